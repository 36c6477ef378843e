#include "platform/HttpClient.h"

#include "platform/Convert.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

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
    if (m_running) {
        m_running->disconnect(m_manager.get());
        m_running->abort();
        m_running = nullptr;
    }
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

// Failures of the connection itself, as opposed to an answer with an error status: after
// one of these the body is not the server's whole answer.
bool BrokeOff(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied &&
           error != QNetworkReply::ProxyAuthenticationRequiredError;
}

} // namespace

HttpResponse HttpClient::Get(const QUrl& url)
{
    HttpResponse response;
    bool finished = false;
    QEventLoop loop;
    Start(url, [&](const HttpResponse& answer) {
        response = answer;
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec();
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
    m_running = reply;
    m_done = std::move(done);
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
    if (m_maxBodyBytes > 0) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, m_manager.get(),
                         [this](qint64 received, qint64 total) {
                             if (received > m_maxBodyBytes || total > m_maxBodyBytes) {
                                 m_tooLarge = true;
                                 m_running->abort();
                             }
                         });
    }
    m_timer->start(m_timeoutMs);
}

void HttpClient::Finish()
{
    QNetworkReply* reply = m_running;
    if (!reply)
        return;
    m_timer->stop();
    m_running = nullptr;

    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray body = reply->readAll();
    if (m_cancelled) {
        response.cancelled = true;
        response.error = QStringLiteral("The download was cancelled.");
    } else if (m_tooLarge) {
        response.error =
            m_maxBodyBytes >= 1024 * 1024
                ? QStringLiteral("The answer is larger than %1 MB.")
                      .arg(m_maxBodyBytes / (1024 * 1024))
                : QStringLiteral("The answer is larger than %1 KB.").arg(m_maxBodyBytes / 1024);
    } else if (m_timedOut) {
        response.error = QStringLiteral("The server did not answer within %1 seconds.")
                             .arg(m_timeoutMs / 1000.0);
    } else if (status.isValid() && length.isValid() && length.toLongLong() != body.size() &&
               !reply->hasRawHeader("Content-Encoding")) {
        // Qt unpacks a compressed body; only a plain one must match the length.
        response.error = QStringLiteral("The connection broke off after %1 of %2 bytes.")
                             .arg(body.size())
                             .arg(length.toLongLong());
    } else if (status.isValid() && BrokeOff(reply->error())) {
        // A status line followed by part of the body is no answer.
        response.error = reply->errorString();
    } else if (status.isValid()) {
        response.status = status.toInt();
        response.body = body;
    } else {
        // Qt's texts name the host and the failure, never the proxy credentials.
        response.error = reply->errorString();
    }
    reply->disconnect(m_manager.get());
    reply->deleteLater();
    // The handler may start the next request on this client.
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(response);
}

void HttpClient::Cancel()
{
    if (!m_running)
        return;
    m_cancelled = true;
    m_running->abort();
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
