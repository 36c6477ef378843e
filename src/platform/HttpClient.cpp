#include "platform/HttpClient.h"

#include "platform/Convert.h"
#include "platform/HttpAnswerReader.h"
#include "platform/LocalWait.h"

#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <optional>
#include <utility>

namespace platform {

ProxySettings MakeProxy(bool useProxy, const QString& addr, const QString& portText,
                        const QString& user, const QString& password, const ProxySettings& base)
{
    ProxySettings proxy = base;
    if (!useProxy)
        return proxy;
    if (!addr.isEmpty())
        proxy.host = addr;
    if (!portText.isEmpty())
        proxy.port = StrToInt(portText);
    if (!user.isEmpty()) {
        proxy.user = user;
        proxy.password = password;
    }
    return proxy;
}

HttpClient::HttpClient() : m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        m_timedOut = true;
        Finish();
    });
}

HttpClient::~HttpClient()
{
    // A request still running ends silently: its handler may belong to what is going away.
    Drop();
}

void HttpClient::SetProxy(const ProxySettings& proxy)
{
    m_proxy = proxy;
}

namespace {

// How much of the connection is read at a time: the socket takes no more from the system
// until the client has read it, so a server never gets further ahead than this.
constexpr qint64 kPieceBytes = 64 * 1024;

} // namespace

HttpResponse HttpClient::Get(const QUrl& url)
{
    LocalWait<HttpResponse> wait;
    const bool busy = Running();
    Start(url, wait.Handler());
    // A refusal comes from the loop; only a request this call started is its to drop.
    const bool started = !busy && Running();
    if (std::optional<HttpResponse> answer = wait.Wait())
        return *std::move(answer);
    // Only the application's exit ends every loop, this one too.
    if (started)
        Drop();
    HttpResponse response;
    response.cancelled = true;
    response.error = QStringLiteral("The download was cancelled: the program is closing.");
    return response;
}

void HttpClient::Refuse(const QString& error, Done done)
{
    QMetaObject::invokeMethod(
        m_timer.get(),
        [error, done = std::move(done)] {
            HttpResponse response;
            response.error = error;
            done(response);
        },
        Qt::QueuedConnection);
}

void HttpClient::Start(const QUrl& url, Done done)
{
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        Refuse(QStringLiteral("Only http and https addresses are fetched."), std::move(done));
        return;
    }
    if (m_running) {
        Refuse(QStringLiteral("Another download is still running."), std::move(done));
        return;
    }
    m_running = true;
    m_url = url;
    m_done = std::move(done);
    m_proxyAuthSent = false;
    m_cancelled = false;
    m_timedOut = false;
    m_timer->start(m_timeoutMs);
    Connect();
}

void HttpClient::Connect()
{
    const bool secure = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool proxied = !m_proxy.host.isEmpty();
    QTcpSocket* socket = secure ? new QSslSocket : new QTcpSocket;
    m_socket = socket;
    m_answer = std::make_unique<HttpAnswerReader>(m_maxBodyBytes);
    m_connectionError.clear();
    socket->setReadBufferSize(kPieceBytes);
    // A secure address goes through the proxy's tunnel, with its credentials; a plain one is
    // asked of the proxy by its whole address.
    if (secure && proxied) {
        socket->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, m_proxy.host,
                                       quint16(m_proxy.port), m_proxy.user, m_proxy.password));
    } else {
        socket->setProxy(QNetworkProxy::NoProxy);
    }
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { Read(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { Closed(true); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [this](QAbstractSocket::SocketError error) {
                         Closed(error == QAbstractSocket::RemoteHostClosedError);
                     });
    const QString host = m_url.host();
    if (secure) {
        auto* ssl = static_cast<QSslSocket*>(socket);
        QObject::connect(ssl, &QSslSocket::encrypted, ssl, [this] { Send(); });
        ssl->connectToHostEncrypted(host, quint16(m_url.port(443)));
    } else {
        QObject::connect(socket, &QTcpSocket::connected, socket, [this] { Send(); });
        if (proxied)
            socket->connectToHost(m_proxy.host, quint16(m_proxy.port));
        else
            socket->connectToHost(host, quint16(m_url.port(80)));
    }
}

void HttpClient::Send()
{
    const bool secure = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool askProxy = !secure && !m_proxy.host.isEmpty();
    QUrl address = m_url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    if (address.path().isEmpty())
        address.setPath(QStringLiteral("/"));
    const QByteArray target =
        askProxy ? address.toEncoded()
                 : address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " +
                         address.authority(QUrl::FullyEncoded).toLatin1() +
                         "\r\nAccept-Encoding: gzip, deflate\r\nUser-Agent: Mozilla/5.0\r\n"
                         "Connection: close\r\n";
    if (m_proxyAuthSent)
        request += "Proxy-Authorization: Basic " +
                   (m_proxy.user + QLatin1Char(':') + m_proxy.password).toUtf8().toBase64() +
                   "\r\n";
    m_socket->write(request + "\r\n");
}

void HttpClient::Read()
{
    QTcpSocket* socket = m_socket;
    while (socket == m_socket && socket->bytesAvailable() > 0) {
        const QByteArray piece = socket->read(kPieceBytes);
        if (!m_answer->Feed(piece) || m_answer->Done()) {
            Finish();
            return;
        }
    }
}

void HttpClient::Closed(bool byPeer)
{
    if (!m_socket)
        return;
    // What came before the close is still to be read; its end may have ended the request,
    // and its handler started the next.
    QTcpSocket* socket = m_socket;
    Read();
    if (m_socket != socket)
        return;
    if (byPeer)
        m_answer->End();
    else
        m_connectionError = m_socket->errorString();
    Finish();
}

void HttpClient::Finish()
{
    if (!m_running)
        return;
    // A proxy that asks for credentials gets them once, on a new connection (the answer said
    // it closes).
    const bool challenged = !m_cancelled && !m_timedOut && m_answer->Done() &&
                            !m_answer->Failed() && m_answer->Status() == 407;
    if (challenged && !m_proxyAuthSent && !m_proxy.user.isEmpty() &&
        m_answer->Header("Proxy-Authenticate").toLower().contains("basic")) {
        m_proxyAuthSent = true;
        CloseConnection();
        Connect();
        return;
    }
    const HttpResponse response = Outcome();
    m_timer->stop();
    CloseConnection();
    m_answer.reset();
    m_running = false;
    // The handler may start the next request on this client.
    Done done = std::exchange(m_done, nullptr);
    if (done)
        done(response);
}

HttpResponse HttpClient::Outcome()
{
    HttpResponse response;
    if (m_cancelled) {
        response.cancelled = true;
        response.error = QStringLiteral("The download was cancelled.");
    } else if (m_timedOut) {
        // A server that began its answer did answer; it did not finish.
        response.error = (m_answer && m_answer->Started()
                              ? QStringLiteral("The server did not finish its answer within %1 "
                                               "seconds.")
                              : QStringLiteral("The server did not answer within %1 seconds."))
                             .arg(m_timeoutMs / 1000.0);
    } else if (m_answer->Failed()) {
        response.error = m_answer->Error();
    } else if (m_answer->Done()) {
        response.status = m_answer->Status();
        response.body = m_answer->TakeBody();
    } else {
        response.error = m_connectionError;
    }
    return response;
}

void HttpClient::CloseConnection()
{
    QTcpSocket* socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    socket->disconnect();
    socket->abort();
    // Its own signal may be what runs this.
    socket->deleteLater();
}

void HttpClient::Cancel()
{
    if (!m_running)
        return;
    m_cancelled = true;
    Finish();
}

void HttpClient::Drop()
{
    if (!m_running)
        return;
    m_timer->stop();
    CloseConnection();
    m_answer.reset();
    m_done = nullptr;
    m_running = false;
}

QString FailureText(const HttpResponse& response)
{
    if (!response.error.isEmpty())
        return response.error;
    const int status = response.status;
    if (status >= 200 && status < 300)
        return QString();
    if (status >= 300 && status < 400)
        return QStringLiteral("The server sent the request to another address (HTTP %1); "
                              "such redirects are not followed.")
            .arg(status);
    if (status == 404)
        return QStringLiteral("The server has no such file (HTTP 404).");
    if (status >= 500)
        return QStringLiteral("The server failed to answer (HTTP %1).").arg(status);
    return QStringLiteral("The server refused the request (HTTP %1).").arg(status);
}

} // namespace platform
