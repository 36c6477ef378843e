#include "platform/HttpClient.h"

#include "platform/Convert.h"
#include "platform/HttpAnswerReader.h"
#include "platform/LocalWait.h"

#include <QTimer>

#include <curl/curl.h>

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

HttpClient::HttpClient()
    : m_timer(std::make_unique<QTimer>()), m_stallTimer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    m_stallTimer->setSingleShot(true);
    const auto endAt = [this](Limit limit) {
        HttpResponse response;
        response.error = LimitText(limit);
        Finish(response);
    };
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(),
                     [endAt] { endAt(Limit::Whole); });
    QObject::connect(m_stallTimer.get(), &QTimer::timeout, m_stallTimer.get(),
                     [endAt] { endAt(Limit::Stall); });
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
    ++m_request;
    m_url = url;
    m_done = std::move(done);
    m_answer = std::make_unique<HttpAnswerReader>(m_maxBodyBytes);
    if (m_timeoutMs > 0)
        m_timer->start(m_timeoutMs);
    if (m_stallLimitMs > 0)
        m_stallTimer->start(m_stallLimitMs);
    const CurlTransfer::Request request{url.adjusted(QUrl::RemoveUserInfo), &m_proxy,
                                        m_caCertificates};
    m_transfer = new CurlTransfer(
        request, [this] { m_answer = std::make_unique<HttpAnswerReader>(m_maxBodyBytes); },
        [this](QByteArrayView line) { return TakeHeaderLine(line); },
        [this](QByteArrayView data) { return TakeBody(data); },
        [this](const CurlTransfer::Ended& ended) { Ended(ended); });
}

bool HttpClient::TakeHeaderLine(QByteArrayView line)
{
    if (m_stallLimitMs > 0)
        m_stallTimer->start(m_stallLimitMs);
    return m_answer->Feed(line);
}

bool HttpClient::TakeBody(QByteArrayView data)
{
    if (m_stallLimitMs > 0)
        m_stallTimer->start(m_stallLimitMs);
    if (!m_answer->Feed(data))
        return false;
    if (m_answer->Done()) {
        // Whatever the connection brings after the answer is not read.
        QMetaObject::invokeMethod(
            m_timer.get(),
            [this, request = m_request] {
                if (request == m_request)
                    Ended(CurlTransfer::Ended{});
            },
            Qt::QueuedConnection);
    }
    return true;
}

void HttpClient::Ended(const CurlTransfer::Ended& ended)
{
    if (m_running)
        Finish(Outcome(ended));
}

HttpResponse HttpClient::Outcome(const CurlTransfer::Ended& ended)
{
    HttpResponse response;
    // Only an orderly end of the connection may end an answer without a stated length; a
    // reset or any other failure leaves it broken off.
    const bool orderly = ended.code == CURLE_OK || ended.code == CURLE_PARTIAL_FILE ||
                         ended.code == CURLE_GOT_NOTHING;
    if (!m_answer->Failed() && !m_answer->Done() && orderly)
        m_answer->End();
    if (m_answer->Failed()) {
        response.error = m_answer->Error();
    } else if (!m_answer->Done()) {
        response.error = FailureOf(ended);
    } else {
        response.status = m_answer->Status();
        response.body = m_answer->TakeBody();
        // Through a tunnel the answer is the server's; only a plain request's is the proxy's.
        const bool tunnelled =
            m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        if (response.status == 407 && !m_proxy.host.isEmpty() && !tunnelled)
            response.error = m_proxy.user.isEmpty()
                                 ? QStringLiteral("The proxy asks for a user name and password "
                                                  "(HTTP 407).")
                                 : QStringLiteral("The proxy refused the user name and password "
                                                  "(HTTP 407).");
    }
    return response;
}

QString HttpClient::FailureOf(const CurlTransfer::Ended& ended) const
{
    const QString proxy = QStringLiteral("%1:%2").arg(m_proxy.host).arg(m_proxy.port);
    const QString server = m_url.authority(QUrl::FullyEncoded);
    const QString why = ended.osError != 0 ? qt_error_string(ended.osError) : ended.detail;
    const bool proxied = !m_proxy.host.isEmpty();
    switch (ended.code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("The proxy %1 could not be found.").arg(proxy);
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("The server %1 could not be found.").arg(server);
    case CURLE_COULDNT_CONNECT:
        return (proxied ? QStringLiteral("Could not connect to the proxy %1 (%2).").arg(proxy)
                        : QStringLiteral("Could not connect to the server %1 (%2).").arg(server))
            .arg(why);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("The server's answer is not HTTP.");
    case CURLE_OUT_OF_MEMORY:
        // libcurl refuses a header line over 100 KB so.
        if (m_answer->Started() && !m_answer->HeaderDone())
            return HttpAnswerReader::HeaderTooLargeText();
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return QStringLiteral("The secure connection to the server %1 failed: %2.")
            .arg(server, ended.detail);
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        if (ended.proxyConnectStatus == 407)
            return m_proxy.user.isEmpty()
                       ? QStringLiteral("The proxy asks for a user name and password (HTTP 407).")
                       : QStringLiteral("The proxy refused the user name and password (HTTP 407).");
        if (ended.proxyConnectStatus >= 300)
            return QStringLiteral("The proxy refused the connection to the server (HTTP %1).")
                .arg(ended.proxyConnectStatus);
        if (m_answer->Started())
            return QStringLiteral("The connection broke off in the middle of the answer (%1).")
                .arg(why);
        return QStringLiteral("The connection broke off before an answer came (%1).").arg(why);
    default:
        break;
    }
    return ended.detail;
}

QString HttpClient::LimitText(Limit limit) const
{
    // A server that began its answer did answer; it did not finish.
    const bool started = m_answer && m_answer->Started();
    const double seconds = (limit == Limit::Stall ? m_stallLimitMs : m_timeoutMs) / 1000.0;
    if (!started)
        return QStringLiteral("The server did not answer within %1 seconds.").arg(seconds);
    if (limit == Limit::Stall)
        return QStringLiteral("The server sent nothing more of its answer for %1 seconds.")
            .arg(seconds);
    return QStringLiteral("The server did not finish its answer within %1 seconds.").arg(seconds);
}

void HttpClient::Finish(const HttpResponse& response)
{
    if (!m_running)
        return;
    m_timer->stop();
    m_stallTimer->stop();
    CloseConnection();
    m_answer.reset();
    m_running = false;
    // The handler may start the next request on this client.
    Done done = std::exchange(m_done, nullptr);
    if (done)
        done(response);
}

void HttpClient::CloseConnection()
{
    CurlTransfer* transfer = std::exchange(m_transfer, nullptr);
    if (!transfer)
        return;
    transfer->Close();
    // One of its own handlers may be what runs this.
    transfer->deleteLater();
}

void HttpClient::Cancel()
{
    if (!m_running)
        return;
    HttpResponse response;
    response.cancelled = true;
    response.error = QStringLiteral("The download was cancelled.");
    Finish(response);
}

void HttpClient::Drop()
{
    if (!m_running)
        return;
    m_timer->stop();
    m_stallTimer->stop();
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
