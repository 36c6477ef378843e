#include "platform/HttpAnswerReader.h"

#include <zlib.h>

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// Unpacked more than this and more than kBombRatio times what came packed, a body is taken
// for a bomb: no answer this program asks for is so large and packs so well.
constexpr qint64 kBombFloor = 10 * 1024 * 1024;
constexpr qint64 kBombRatio = 40;
constexpr int kUnpackPiece = 64 * 1024;

QString SizeText(qint64 bytes)
{
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(bytes / (1024 * 1024))
                                : QStringLiteral("%1 KB").arg(bytes / 1024);
}

bool IsNumber(QByteArrayView text, int base, qint64& value)
{
    // toLongLong takes signs, spaces and "0x"; a length is bare digits.
    const auto digit = [base](char c) {
        return (c >= '0' && c <= '9') ||
               (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    };
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), digit))
        return false;
    bool ok = false;
    value = text.toLongLong(&ok, base);
    return ok;
}

} // namespace

// Unpacks a gzip or deflate body piece by piece; never holds more than one piece of output.
class HttpAnswerReader::Unpacker
{
  public:
    explicit Unpacker(bool gzip) : m_gzip(gzip) {}
    ~Unpacker()
    {
        if (m_open)
            inflateEnd(&m_z);
    }
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;

    // Gives each unpacked piece to `out`; false when the bytes cannot be unpacked or `out`
    // refused a piece.
    bool Feed(QByteArrayView data, const std::function<bool(QByteArrayView)>& out)
    {
        if (m_ended || data.isEmpty())
            return true;
        if (!m_open) {
            // The kind of deflate stream shows in its first two bytes.
            m_head.append(data);
            if (!m_gzip && m_head.size() < 2)
                return true;
            if (!Open(m_head))
                return false;
            const QByteArray head = std::exchange(m_head, QByteArray());
            return Unpack(head, out);
        }
        return Unpack(data, out);
    }

    // The packed stream has come to its end.
    bool Ended() const { return m_ended; }
    qint64 Packed() const { return qint64(m_z.total_in); }
    qint64 Unpacked() const { return qint64(m_z.total_out); }

  private:
    bool Unpack(QByteArrayView data, const std::function<bool(QByteArrayView)>& out)
    {
        m_z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        m_z.avail_in = uInt(data.size());
        char piece[kUnpackPiece];
        for (;;) {
            m_z.next_out = reinterpret_cast<Bytef*>(piece);
            m_z.avail_out = sizeof piece;
            const int result = inflate(&m_z, Z_NO_FLUSH);
            // What came before a damaged byte counts as unpacked, however the bytes were
            // split: the caps see it before the damage is named.
            const qsizetype made = qsizetype(sizeof piece - m_z.avail_out);
            if (made > 0 && !out(QByteArrayView(piece, made)))
                return false;
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                return false;
            if (result == Z_STREAM_END) {
                m_ended = true;
                return true;
            }
            if (made == 0 || (m_z.avail_in == 0 && m_z.avail_out > 0))
                return true;
        }
    }

    bool Open(QByteArrayView first)
    {
        // Servers send "deflate" both with and without zlib's two-byte head.
        int bits = 15 + 32;
        if (!m_gzip) {
            const auto b0 = quint8(first[0]);
            const bool zlibHead = (b0 & 0x0f) == 8 && (b0 * 256 + quint8(first[1])) % 31 == 0;
            bits = zlibHead ? 15 : -15;
        }
        m_open = inflateInit2(&m_z, bits) == Z_OK;
        return m_open;
    }

    bool m_gzip;
    QByteArray m_head; // the first bytes, until the stream's kind shows
    bool m_open = false;
    bool m_ended = false;
    z_stream m_z{};
};

HttpAnswerReader::HttpAnswerReader(qint64 maxBodyBytes) : m_maxBodyBytes(maxBodyBytes) {}

HttpAnswerReader::~HttpAnswerReader() = default;

QByteArray HttpAnswerReader::Header(QByteArrayView name) const
{
    for (const auto& [key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray HttpAnswerReader::AllOf(QByteArrayView name) const
{
    QByteArrayList values;
    for (const auto& [key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values << value;
    }
    return values.join(", ");
}

bool HttpAnswerReader::Fail(const QString& error)
{
    if (m_error.isEmpty())
        m_error = error;
    m_state = State::Done;
    return false;
}

bool HttpAnswerReader::NextLine(QByteArray& line)
{
    // A line that comes a byte at a time is searched once, not once a byte.
    const qsizetype end = m_pending.indexOf('\n', m_searched);
    if (end < 0) {
        m_searched = m_pending.size();
        if (m_pending.size() > kMaxHeaderBytes)
            FailHeaderTooLarge();
        return false;
    }
    line = m_pending.left(end > 0 && m_pending[end - 1] == '\r' ? end - 1 : end);
    m_pending.remove(0, end + 1);
    m_searched = 0;
    return true;
}

bool HttpAnswerReader::NextHeaderLine(QByteArray& line)
{
    if (!NextLine(line))
        return false;
    m_headerBytes += line.size() + 2;
    return m_headerBytes <= kMaxHeaderBytes || FailHeaderTooLarge();
}

QString HttpAnswerReader::HeaderTooLargeText()
{
    return QStringLiteral("The answer's header is larger than %1.").arg(SizeText(kMaxHeaderBytes));
}

bool HttpAnswerReader::FailHeaderTooLarge()
{
    return Fail(HeaderTooLargeText());
}

bool HttpAnswerReader::Feed(QByteArrayView data)
{
    if (Failed())
        return false;
    if (m_state == State::Done)
        return true;
    m_started = m_started || !data.isEmpty();
    m_pending.append(data);
    for (;;) {
        const State before = m_state;
        const qsizetype left = m_pending.size();
        bool ok = true;
        switch (m_state) {
        case State::Header:
            ok = TakeHeader();
            break;
        case State::ChunkSize:
        case State::ChunkEnd:
            ok = TakeChunkLine();
            break;
        case State::Trailer:
            ok = TakeTrailer();
            break;
        case State::ChunkData:
        case State::Body: {
            qint64 room = m_pending.size();
            if (m_state == State::ChunkData)
                room = std::min(room, m_chunkLeft);
            else if (m_length >= 0)
                room = std::min(room, m_length - m_taken);
            ok = AddBody(QByteArrayView(m_pending).first(qsizetype(room)));
            if (!ok)
                break;
            m_pending.remove(0, qsizetype(room));
            if (m_state == State::ChunkData) {
                m_chunkLeft -= room;
                if (m_chunkLeft == 0)
                    m_state = State::ChunkEnd;
            } else if (m_length >= 0 && m_taken == m_length) {
                ok = EndBody();
            }
            break;
        }
        case State::Done:
            break;
        }
        if (!ok || Failed()) {
            // Nothing of a failed answer is kept.
            m_pending = QByteArray();
            m_body = QByteArray();
            return false;
        }
        if (m_state == State::Done) {
            m_pending = QByteArray();
            return true;
        }
        if (m_state == before && m_pending.size() == left)
            return true; // waits for more
    }
}

bool HttpAnswerReader::TakeHeader()
{
    QByteArray line;
    while (NextHeaderLine(line)) {
        if (!m_statusLine) {
            // "HTTP/1.1 200 OK"
            const QList<QByteArray> parts = line.split(' ');
            qint64 status = 0;
            if (!line.startsWith("HTTP/") || parts.size() < 2 || parts[1].size() != 3 ||
                !IsNumber(parts[1], 10, status) || status < 100)
                return Fail(QStringLiteral("The server's answer is not HTTP."));
            m_statusLine = true;
            m_status = int(status);
            continue;
        }
        if (line.isEmpty())
            return StartBody();
        if ((line.front() == ' ' || line.front() == '\t') && !m_headers.isEmpty()) {
            m_headers.back().second += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return Fail(QStringLiteral("The server's answer is not HTTP."));
        m_headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return !Failed();
}

bool HttpAnswerReader::StartBody()
{
    m_statusLine = false;
    if (m_status < 200) {
        // An interim answer ("100 Continue"); the real one follows.
        m_status = 0;
        m_headers.clear();
        return true;
    }
    if (m_status == 204 || m_status == 304) {
        m_state = State::Done;
        return true;
    }
    const QByteArray framing = AllOf("Transfer-Encoding");
    const QByteArray packing = Header("Content-Encoding").trimmed().toLower();
    if (packing == "gzip" || packing == "x-gzip" || packing == "deflate")
        m_unpacker = std::make_unique<Unpacker>(packing != "deflate");
    else if (!packing.isEmpty() && packing != "identity")
        return Fail(QStringLiteral("Decompression failed"));

    // Chunks are the one framing besides a length: a server that packs them otherwise, or
    // states two lengths, says nothing this reader could trust about where the body ends.
    if (!framing.isEmpty()) {
        if (framing.compare("chunked", Qt::CaseInsensitive) != 0)
            return Fail(QStringLiteral("The server's answer is framed in a way not read here: "
                                       "a transfer coding other than chunks alone."));
        m_state = State::ChunkSize;
        return true;
    }
    const QByteArray length = Header("Content-Length");
    for (const auto& [key, value] : m_headers) {
        if (key.compare("Content-Length", Qt::CaseInsensitive) == 0 && value != length)
            return Fail(QStringLiteral("The server's answer states two different lengths."));
    }
    if (!length.isEmpty() && !IsNumber(length, 10, m_length))
        return Fail(QStringLiteral("The server's answer states no valid length."));
    // A stated length over the largest body ends the request before its body comes.
    if (!m_unpacker && m_maxBodyBytes > 0 && m_length > m_maxBodyBytes) {
        m_tooLarge = true;
        return FailTooLarge();
    }
    if (m_length == 0)
        return EndBody();
    m_state = State::Body;
    return true;
}

bool HttpAnswerReader::TakeChunkLine()
{
    QByteArray line;
    if (!NextLine(line))
        return !Failed();
    if (m_state == State::ChunkEnd) {
        if (!line.isEmpty())
            return Fail(QStringLiteral("The server's answer is not HTTP."));
        m_state = State::ChunkSize;
        return true;
    }
    const qsizetype extension = line.indexOf(';');
    const QByteArray size = (extension < 0 ? line : line.left(extension)).trimmed();
    if (!IsNumber(size, 16, m_chunkLeft))
        return Fail(QStringLiteral("The server's answer is not HTTP."));
    m_state = m_chunkLeft == 0 ? State::Trailer : State::ChunkData;
    return true;
}

bool HttpAnswerReader::TakeTrailer()
{
    QByteArray line;
    while (NextHeaderLine(line)) {
        if (line.isEmpty())
            return EndBody();
    }
    return !Failed();
}

bool HttpAnswerReader::EndBody()
{
    if (m_tooLarge)
        return FailTooLarge();
    // An empty body packed as nothing is empty.
    if (m_unpacker && m_taken > 0 && !m_unpacker->Ended()) {
        m_body = QByteArray();
        return Fail(QStringLiteral("The packed answer breaks off before its end."));
    }
    m_state = State::Done;
    return true;
}

bool HttpAnswerReader::AddBody(QByteArrayView data)
{
    m_taken += data.size();
    if (!m_unpacker)
        return Keep(data);
    bool bomb = false;
    const bool unpacked = m_unpacker->Feed(data, [&](QByteArrayView piece) {
        const qint64 made = m_unpacker->Unpacked();
        if (made > kBombFloor && made > kBombRatio * m_unpacker->Packed()) {
            bomb = true;
            return false;
        }
        // Past the largest body nothing is kept, but what comes is unpacked on to the bomb's
        // floor to tell a bomb from an answer that is only too large.
        if (m_tooLarge || (m_maxBodyBytes > 0 && m_body.size() + piece.size() > m_maxBodyBytes)) {
            m_tooLarge = true;
            m_body = QByteArray();
            return made <= kBombFloor;
        }
        m_body.append(piece);
        return true;
    });
    if (bomb)
        return Fail(QStringLiteral("Decompression failed"));
    if (m_tooLarge) {
        // Told once the floor is passed or the stream breaks, or once so much came packed
        // that the floor can no longer be passed at a bomb's rate; until then, whatever the
        // pieces the bytes come in, the body is read on and nothing of it kept.
        const bool told =
            !unpacked || kBombRatio * m_unpacker->Packed() > kBombFloor + kUnpackPiece;
        return !told || FailTooLarge();
    }
    if (!unpacked)
        return Fail(QStringLiteral("Decompression failed"));
    return true;
}

bool HttpAnswerReader::FailTooLarge()
{
    return Fail(QStringLiteral("The answer is larger than %1.").arg(SizeText(m_maxBodyBytes)));
}

bool HttpAnswerReader::Keep(QByteArrayView data)
{
    if (m_maxBodyBytes > 0 && m_body.size() + data.size() > m_maxBodyBytes) {
        m_tooLarge = true;
        return FailTooLarge();
    }
    m_body.append(data);
    return true;
}

bool HttpAnswerReader::End()
{
    if (m_state == State::Done)
        return !Failed();
    if (m_tooLarge)
        return FailTooLarge();
    if (m_state == State::Header)
        return Fail(m_started ? QStringLiteral("The connection closed in the answer's header.")
                              : QStringLiteral("The server closed the connection without an "
                                               "answer."));
    if (m_state == State::Body && m_length < 0)
        return EndBody();
    m_body = QByteArray();
    if (m_state == State::Body)
        return Fail(QStringLiteral("The connection broke off after %1 of %2 bytes.")
                        .arg(m_taken)
                        .arg(m_length));
    return Fail(QStringLiteral("The connection closed in the middle of the answer."));
}

} // namespace platform
