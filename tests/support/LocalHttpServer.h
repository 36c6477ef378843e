#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <memory>

class QTcpSocket;
class QTimer;

// A small HTTP/1.1 server on 127.0.0.1 with canned answers per path, for tests of the
// HTTP layer. It also serves as a proxy: a request line with an absolute address is
// matched by that address's path, and it can demand proxy credentials (407 with a Basic
// challenge). Each connection answers one request and closes. A long answer is written as
// the client takes it, so the server sees where a client stops reading.
class LocalHttpServer : public QObject
{
    Q_OBJECT
  public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool silent = false; // never answer (for timeouts)
        // A connection that breaks off: the status line and headers with the whole body's
        // length, then only this many bytes of the body.
        qsizetype cutBodyAfter = -1;
        bool closeWithoutAnswer = false; // read the request, close, write nothing
        bool noLength = false;           // no Content-Length: the body ends with the connection
        QByteArray raw{};                // when set, written as it is instead of an answer
        bool chunked = false;            // the body in chunks, with no length
        int delayMs = 0;                 // the answer waits this long after the request
        // When above 0, the body is `body` repeated until it is this long, written as the
        // client reads it.
        qint64 streamBytes = 0;
        // The streamed bytes go out inside the header, which never ends: after the status
        // line comes `body` repeated, with no blank line, and the connection stays open.
        bool endlessHeader = false;
        // The answer (or a streamed body) goes out a piece of this many bytes at a time, one
        // every `pieceEveryMs` milliseconds.
        qsizetype pieceBytes = 0;
        int pieceEveryMs = 0;
        // After the body, the connection is reset (a TCP RST), not closed in order.
        bool resetAtEnd = false;
        bool rawKeepsOpen = false; // `raw` is written and the connection stays open
    };

    // How far the last streamed answer to a path went.
    struct Stream
    {
        qint64 written = 0;  // body bytes handed to the connection
        bool whole = false;  // all of the body was handed over
        bool closed = false; // the connection has closed since
    };

    struct Request
    {
        QByteArray method;
        QByteArray target;                     // as written in the request line
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit LocalHttpServer(QObject* parent = nullptr);
    // A server speaking TLS with the test certificate of 127.0.0.1 (TestCa() signed it).
    struct Tls
    {
        // TLS 1.1 alone, with an RSA key exchange (AES128-SHA), as an old server speaks it.
        bool only11 = false;
    };
    LocalHttpServer(Tls tls, QObject* parent = nullptr);
    // The certificate of the authority that signed the TLS server's certificate (PEM).
    static QByteArray TestCa();

    quint16 Port() const { return m_server->serverPort(); }
    // A port of 127.0.0.1 that nothing listens on any more.
    static quint16 ClosedPort()
    {
        const LocalHttpServer gone;
        return gone.Port();
    }
    // Listens on `port` (0: any) of `address` instead of where it listened; false when it
    // cannot. Another address of the loopback is one that its certificate does not name.
    bool ListenOn(quint16 port, const QHostAddress& address = QHostAddress::LocalHost);
    QUrl Url(const QString& path) const;

    void Serve(const QString& path, const Response& response) { m_responses[path] = response; }
    // Requests without a Proxy-Authorization header get 407; so do all when `always`.
    void RequireProxyAuth(bool on, bool always = false)
    {
        m_requireProxyAuth = on;
        m_rejectAllProxyAuth = always;
    }

    const QList<Request>& Requests() const { return m_requests; }
    Stream Streamed(const QString& path) const { return m_streams.value(path); }
    // How many delayed answers reached their time, written or not (their client may be gone).
    int DelayedAnswersDue() const { return m_delayedDue; }

    // A request's line and header, up to the blank line.
    static Request ReadRequest(const QByteArray& head);
    // `piece` repeated `times` times, packed as a server sends it with Content-Encoding: gzip.
    static QByteArray Gzip(const QByteArray& piece, int times = 1);
    // Called for each request before it is answered (a test can act in the middle of a run).
    void OnRequest(std::function<void(const Request&)> hook) { m_onRequest = std::move(hook); }

  private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    void Reply(QTcpSocket* socket, const QString& path, const Response& response);
    void Answer(QTcpSocket* socket, const Response& response);
    void StartStream(QTcpSocket* socket, const QString& path, const Response& response);
    void Pump(QTcpSocket* socket);
    void End(QTcpSocket* socket, bool reset);

    static constexpr qsizetype kMaxRequestSize = 64 * 1024;

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QHash<QString, Response> m_responses;
    QList<Request> m_requests;
    std::function<void(const Request&)> m_onRequest;
    QHash<QTcpSocket*, QByteArray> m_pending;
    struct Pumped
    {
        QString path;
        QByteArray piece;
        qint64 left = 0;
        bool chunked = false;
        bool endlessHeader = false;
        qsizetype pieceBytes = 0;
        bool resetAtEnd = false;
        QTimer* pacer = nullptr;
    };
    QHash<QTcpSocket*, Pumped> m_pumped;
    QHash<QString, Stream> m_streams;
    int m_delayedDue = 0;
    bool m_requireProxyAuth = false;
    bool m_rejectAllProxyAuth = false;
};
