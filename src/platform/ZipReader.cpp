#include "platform/ZipReader.h"

#include <QFile>

#include <zlib.h>

namespace platform {

namespace {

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
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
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
    data_ = file.readAll();
    // The end record sits at the very end when the archive has no comment.
    const qsizetype end = data_.size() - 22;
    if (end < 0 || Le(data_, end, 4) != 0x06054b50)
        return;
    const quint32 count = Le(data_, end + 10, 2);
    qsizetype at = Le(data_, end + 16, 4);
    for (quint32 i = 0; i < count; ++i) {
        if (Le(data_, at, 4) != 0x02014b50)
            return;
        Entry entry;
        entry.method = int(Le(data_, at + 10, 2));
        entry.compressedSize = Le(data_, at + 20, 4);
        entry.size = Le(data_, at + 24, 4);
        const quint32 nameLength = Le(data_, at + 28, 2);
        entry.localOffset = Le(data_, at + 42, 4);
        entry.name = QString::fromUtf8(data_.mid(at + 46, nameLength));
        entries_.append(entry);
        at += 46 + nameLength + Le(data_, at + 30, 2) + Le(data_, at + 32, 2);
    }
    valid_ = true;
}

QStringList ZipReader::Names() const
{
    QStringList names;
    for (const Entry& entry : entries_)
        names << entry.name;
    return names;
}

QByteArray ZipReader::Read(const QString& name) const
{
    for (const Entry& entry : entries_) {
        if (entry.name != name)
            continue;
        const qsizetype local = entry.localOffset;
        if (Le(data_, local, 4) != 0x04034b50)
            return {};
        const qsizetype start = local + 30 + Le(data_, local + 26, 2) + Le(data_, local + 28, 2);
        const QByteArray raw = data_.mid(start, entry.compressedSize);
        if (entry.method == 0)
            return raw;
        return entry.method == 8 ? Inflate(raw, entry.size) : QByteArray();
    }
    return {};
}

} // namespace platform
