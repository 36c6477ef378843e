#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 with canned answers per path, for tests of the
// HTTP layer. It also serves as a proxy: a request line with an absolute address is
// matched by that address's path, and it can demand proxy credentials (407 with a Basic
// challenge). Each connection answers one request and closes.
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
    };

    struct Request
    {
        QByteArray method;
        QByteArray target;                     // as written in the request line
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit LocalHttpServer(QObject* parent = nullptr);

    quint16 Port() const { return m_server.serverPort(); }
    // Listens on `port` instead of the port it was given; false when it cannot.
    bool ListenOn(quint16 port);
    QUrl Url(const QString& path) const;

    void Serve(const QString& path, const Response& response) { m_responses[path] = response; }
    // Requests without a Proxy-Authorization header get 407; so do all when `always`.
    void RequireProxyAuth(bool on, bool always = false)
    {
        m_requireProxyAuth = on;
        m_rejectAllProxyAuth = always;
    }

    const QList<Request>& Requests() const { return m_requests; }
    // Called for each request before it is answered (a test can act in the middle of a run).
    void OnRequest(std::function<void(const Request&)> hook) { m_onRequest = std::move(hook); }

  private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const Response& response);

    static constexpr qsizetype kMaxRequestSize = 64 * 1024;

    QTcpServer m_server;
    QHash<QString, Response> m_responses;
    QList<Request> m_requests;
    std::function<void(const Request&)> m_onRequest;
    QHash<QTcpSocket*, QByteArray> m_pending;
    bool m_requireProxyAuth = false;
    bool m_rejectAllProxyAuth = false;
};
