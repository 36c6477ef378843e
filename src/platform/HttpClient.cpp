#include "platform/HttpClient.h"

#include "platform/Convert.h"
#include "platform/LocalWait.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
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

HttpClient::HttpClient() : m_manager(std::make_unique<QNetworkAccessManager>())
{
    // Proxy credentials travel inside the QNetworkProxy: Qt answers a proxy's challenge
    // with them once and fails the request when they are refused.
    m_manager->setProxy(QNetworkProxy::NoProxy);
}

HttpClient::~HttpClient()
{
    // A request still running ends silently: its handler may belong to what is going away.
    Drop();
}

void HttpClient::SetProxy(const ProxySettings& proxy)
{
    m_proxy = proxy;
    if (proxy.host.isEmpty()) {
        m_manager->setProxy(QNetworkProxy::NoProxy);
    } else {
        m_manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host, quint16(proxy.port),
                                          proxy.user, proxy.password));
    }
    m_manager->clearConnectionCache();
}

namespace {

// How much of an answer waits in the reply before the client takes it: with a bound, Qt
// stops reading from the connection while the client has not taken the last piece.
constexpr qint64 kPieceBytes = 64 * 1024;

// Failures of the connection itself, as opposed to an answer with an error status: after
// one of these the body is not the server's whole answer. Under a success status any error
// is one (Qt gives 200 with "Decompression failed" and no body).
bool BrokeOff(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::NoError)
        return false;
    return (status >= 200 && status < 300) ||
           (error < QNetworkReply::ContentAccessDenied &&
            error != QNetworkReply::ProxyAuthenticationRequiredError);
}

// Qt leaves some texts open ("Decompression failed: " when it takes a body for a bomb).
QString Reason(const QNetworkReply& reply)
{
    QString text = reply.errorString().trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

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
        m_manager.get(),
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
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        Refuse(QStringLiteral("Only http and https addresses are fetched."), std::move(done));
        return;
    }
    if (m_running) {
        Refuse(QStringLiteral("Another download is still running."), std::move(done));
        return;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = m_manager->get(request);
    reply->setReadBufferSize(kPieceBytes);
    m_running = reply;
    m_done = std::move(done);
    m_body = QByteArray();
    m_cancelled = false;
    m_timedOut = false;
    m_tooLarge = false;
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setSingleShot(true);
        QObject::connect(m_timer.get(), &QTimer::timeout, m_manager.get(), [this] {
            m_timedOut = true;
            if (m_running)
                m_running->abort();
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, m_manager.get(), [this] { Finish(); });
    QObject::connect(reply, &QNetworkReply::readyRead, m_manager.get(), [this] {
        if (!TakeBody(*m_running)) {
            m_tooLarge = true;
            m_running->abort();
        }
    });
    if (m_maxBodyBytes > 0) {
        // A stated length over the largest body ends the request before its body comes.
        QObject::connect(reply, &QNetworkReply::downloadProgress, m_manager.get(),
                         [this](qint64, qint64 total) {
                             if (total > m_maxBodyBytes) {
                                 m_tooLarge = true;
                                 m_running->abort();
                             }
                         });
    }
    m_timer->start(m_timeoutMs);
}

bool HttpClient::TakeBody(QNetworkReply& reply)
{
    while (reply.bytesAvailable() > 0) {
        // Never more than one byte over the largest body, however far Qt has unpacked.
        const qint64 room = m_maxBodyBytes > 0
                                ? std::min(kPieceBytes, m_maxBodyBytes + 1 - m_body.size())
                                : kPieceBytes;
        const QByteArray piece = reply.read(room);
        if (piece.isEmpty())
            break;
        m_body += piece;
        if (m_maxBodyBytes > 0 && m_body.size() > m_maxBodyBytes) {
            m_body = QByteArray();
            return false;
        }
    }
    return true;
}

void HttpClient::Finish()
{
    QNetworkReply* reply = m_running;
    if (!reply)
        return;
    m_timer->stop();
    m_running = nullptr;

    const HttpResponse response = Outcome(*reply);
    m_body = QByteArray();
    reply->disconnect(m_manager.get());
    reply->deleteLater();
    // The handler may start the next request on this client.
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(response);
}

HttpResponse HttpClient::Outcome(QNetworkReply& reply)
{
    HttpResponse response;
    // An aborted reply is closed: nothing of it is read.
    if (m_cancelled) {
        response.cancelled = true;
        response.error = QStringLiteral("The download was cancelled.");
        return response;
    }
    if (m_timedOut) {
        response.error = QStringLiteral("The server did not answer within %1 seconds.")
                             .arg(m_timeoutMs / 1000.0);
        return response;
    }
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (m_tooLarge || (status.isValid() && !TakeBody(reply))) {
        response.error =
            m_maxBodyBytes >= 1024 * 1024
                ? QStringLiteral("The answer is larger than %1 MB.")
                      .arg(m_maxBodyBytes / (1024 * 1024))
                : QStringLiteral("The answer is larger than %1 KB.").arg(m_maxBodyBytes / 1024);
        return response;
    }
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    if (status.isValid() && length.isValid() && length.toLongLong() != m_body.size() &&
        !reply.hasRawHeader("Content-Encoding")) {
        // Qt unpacks a compressed body; only a plain one must match the length.
        response.error = QStringLiteral("The connection broke off after %1 of %2 bytes.")
                             .arg(m_body.size())
                             .arg(length.toLongLong());
    } else if (status.isValid() && !BrokeOff(reply.error(), status.toInt())) {
        response.status = status.toInt();
        response.body = std::exchange(m_body, QByteArray());
    } else {
        // A status line followed by part of the body is no answer. Qt's texts name the host
        // and the failure, never the proxy credentials.
        response.error = Reason(reply);
    }
    return response;
}

void HttpClient::Cancel()
{
    if (!m_running)
        return;
    m_cancelled = true;
    m_running->abort();
}

void HttpClient::Drop()
{
    if (!m_running)
        return;
    QNetworkReply* reply = std::exchange(m_running, nullptr);
    m_timer->stop();
    m_done = nullptr;
    m_body = QByteArray();
    reply->disconnect(m_manager.get());
    reply->abort();
    reply->deleteLater();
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
