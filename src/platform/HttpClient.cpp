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

HttpClient::HttpClient() : manager_(std::make_unique<QNetworkAccessManager>())
{
    // Proxy credentials travel inside the QNetworkProxy: Qt answers a proxy's challenge
    // with them once and fails the request when they are refused.
    manager_->setProxy(QNetworkProxy::NoProxy);
}

HttpClient::~HttpClient() = default;

void HttpClient::SetProxy(const ProxySettings& proxy)
{
    proxy_ = proxy;
    if (proxy.host.isEmpty()) {
        manager_->setProxy(QNetworkProxy::NoProxy);
    } else {
        manager_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host, quint16(proxy.port),
                                         proxy.user, proxy.password));
    }
    manager_->clearConnectionCache();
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
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        response.error = QStringLiteral("Only http and https addresses are fetched.");
        return response;
    }
    if (running_) {
        response.error = QStringLiteral("Another download is still running.");
        return response;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = manager_->get(request);
    running_ = reply;
    cancelled_ = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    if (maxBodyBytes_ > 0) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                         [&](qint64 received, qint64 total) {
                             if (received > maxBodyBytes_ || total > maxBodyBytes_) {
                                 tooLarge = true;
                                 reply->abort();
                             }
                         });
    }
    timer.start(timeoutMs_);
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    running_ = nullptr;

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray body = reply->readAll();
    if (cancelled_) {
        response.cancelled = true;
        response.error = QStringLiteral("The download was cancelled.");
    } else if (tooLarge) {
        response.error = maxBodyBytes_ >= 1024 * 1024
                             ? QStringLiteral("The answer is larger than %1 MB.")
                                   .arg(maxBodyBytes_ / (1024 * 1024))
                             : QStringLiteral("The answer is larger than %1 KB.")
                                   .arg(maxBodyBytes_ / 1024);
    } else if (timedOut) {
        response.error =
            QStringLiteral("The server did not answer within %1 seconds.").arg(timeoutMs_ / 1000.0);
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
    reply->deleteLater();
    return response;
}

void HttpClient::Cancel()
{
    if (!running_)
        return;
    cancelled_ = true;
    running_->abort();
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
