/*
 * Loads a zip archive into memory once, records each entry from its central directory, and serves
 * names and contents from those records. Read locates an entry's data through its local header and
 * inflates deflated data with zlib.
 */
#include "platform/ZipReader.h"

#include <QFile>

#include <zlib.h>

namespace platform {

namespace {

// Little-endian value of `bytes` bytes at `at`, or 0 when any of them lies out of range: bytes 34
// 12 give 0x1234.
quint32 Le(const QByteArray& data, qsizetype at, int bytes)
{
    if (at < 0 || at + bytes > data.size())
        return 0;
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | quint8(data[at + i]);
    return value;
}

QByteArray Inflate(const QByteArray& raw, quint32 size)
{
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits select raw deflate data without a header, as zip entries store it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // Only a stream that ends exactly filling the declared size counts; anything else gives a null
    // array.
    if (status != Z_STREAM_END || stream.total_out != size)
        return {};
    return out;
}

} // namespace

ZipReader::ZipReader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_data = file.readAll();
    // The end record sits at the very end when the archive has no comment.
    const qsizetype end = m_data.size() - 22;
    if (end < 0 || Le(m_data, end, 4) != 0x06054b50)
        return;
    const quint32 count = Le(m_data, end + 10, 2);
    qsizetype at = Le(m_data, end + 16, 4);
    // A record lacking its signature stops parsing with the reader left invalid, keeping the
    // entries read so far.
    for (quint32 i = 0; i < count; ++i) {
        if (Le(m_data, at, 4) != 0x02014b50)
            return;
        Entry entry;
        entry.method = int(Le(m_data, at + 10, 2));
        entry.compressedSize = Le(m_data, at + 20, 4);
        entry.size = Le(m_data, at + 24, 4);
        const quint32 nameLength = Le(m_data, at + 28, 2);
        entry.localOffset = Le(m_data, at + 42, 4);
        entry.name = QString::fromUtf8(m_data.mid(at + 46, nameLength));
        m_entries.append(entry);
        // A record is 46 fixed bytes, then the name, extra field and comment of the lengths it
        // stores.
        at += 46 + nameLength + Le(m_data, at + 30, 2) + Le(m_data, at + 32, 2);
    }
    m_valid = true;
}

QStringList ZipReader::Names() const
{
    QStringList names;
    for (const Entry& entry : m_entries)
        names << entry.name;
    return names;
}

QByteArray ZipReader::Read(const QString& name) const
{
    for (const Entry& entry : m_entries) {
        if (entry.name != name)
            continue;
        const qsizetype local = entry.localOffset;
        if (Le(m_data, local, 4) != 0x04034b50)
            return {};
        // Data starts after the local header's own name and extra fields, whose lengths may differ
        // from the central record's.
        const qsizetype start = local + 30 + Le(m_data, local + 26, 2) + Le(m_data, local + 28, 2);
        const QByteArray raw = m_data.mid(start, entry.compressedSize);
        if (entry.method == 0)
            return raw;
        return entry.method == 8 ? Inflate(raw, entry.size) : QByteArray();
    }
    return {};
}

} // namespace platform
