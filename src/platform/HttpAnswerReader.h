#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <utility>

namespace platform {

// Reads one HTTP/1.1 answer from its bytes as they come: the status line and header, then the
// body however it is framed (a length, chunks or the connection's end) and packed (gzip,
// deflate). The web client hands it what libcurl reads, the body undecoded, so that the
// framing is read strictly and the unpacking bounded here, whatever libcurl would let pass.
// Everything it keeps is bounded: the header and each chunk line by kMaxHeaderBytes, the
// unpacked body by the largest body. It never reads past the answer.
class HttpAnswerReader
{
  public:
    static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

    // `maxBodyBytes` 0 takes any length.
    explicit HttpAnswerReader(qint64 maxBodyBytes = 0);
    ~HttpAnswerReader();
    HttpAnswerReader(const HttpAnswerReader&) = delete;
    HttpAnswerReader& operator=(const HttpAnswerReader&) = delete;

    // Takes the next bytes of the connection; false once the answer has failed. Bytes after
    // the end of the answer are ignored.
    bool Feed(QByteArrayView data);
    // The connection has ended; false when the answer is not whole.
    bool End();

    bool Failed() const { return !m_error.isEmpty(); }
    bool Done() const { return m_state == State::Done; }
    bool Started() const { return m_started; } // a byte of the answer came
    bool HeaderRead() const { return m_status != 0; }
    // The final answer's header is whole: what comes now is its body.
    bool HeaderDone() const { return m_state != State::Header; }
    // Why the answer failed, in plain words; empty while it has not.
    const QString& Error() const { return m_error; }

    int Status() const { return m_status; }
    static QString HeaderTooLargeText();
    // The value of the first header of that name (any case); empty when there is none.
    QByteArray Header(QByteArrayView name) const;
    // The values of all headers of that name, joined as one list.
    QByteArray AllOf(QByteArrayView name) const;
    // The body unpacked; whole once Done().
    const QByteArray& Body() const { return m_body; }
    QByteArray TakeBody() { return std::exchange(m_body, QByteArray()); }

  private:
    enum class State { Header, ChunkSize, ChunkData, ChunkEnd, Trailer, Body, Done };
    class Unpacker;

    bool Fail(const QString& error);
    bool TakeHeader();
    bool StartBody();
    bool TakeChunkLine();
    bool TakeTrailer();
    bool AddBody(QByteArrayView data);
    // The body has come whole: a packed one must have reached its stream's end.
    bool EndBody();
    bool Keep(QByteArrayView data);
    bool FailTooLarge();
    // A line from the bytes not yet taken; false while it has not ended.
    bool NextLine(QByteArray& line);
    // The same for a line of the header or the trailer, counted against the largest header.
    bool NextHeaderLine(QByteArray& line);
    bool FailHeaderTooLarge();

    qint64 m_maxBodyBytes;
    State m_state = State::Header;
    QByteArray m_pending;     // taken from the connection, not yet read
    qsizetype m_searched = 0; // of m_pending, holds no line end
    bool m_started = false;
    bool m_statusLine = false; // of the header being read
    qint64 m_headerBytes = 0;  // of the header and the chunks' trailer
    int m_status = 0;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    qint64 m_length = -1;   // the stated length, -1 when none
    qint64 m_taken = 0;     // body bytes as they came (packed)
    qint64 m_chunkLeft = 0; // of the current chunk
    std::unique_ptr<Unpacker> m_unpacker;
    QByteArray m_body;
    QString m_error;
    bool m_tooLarge = false;
};

} // namespace platform
