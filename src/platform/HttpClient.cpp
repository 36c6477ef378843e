/*
 * Runs one HTTP or HTTPS GET at a time over a CurlTransfer, feeds its header lines and body bytes
 * into an HttpAnswerReader, and hands a single HttpResponse to the caller's handler. Two
 * single-shot timers bound the whole request and any silence, and each byte received restarts the
 * silence timer. Finish is the one exit that calls the handler: it stops both timers, closes the
 * transfer, drops the reader and clears m_running before the handler runs. Get wraps Start in a
 * LocalWait to give a blocking call. Error texts are built from the transfer's stop reason,
 * libcurl's code, the OS error and the stage reached, and they keep user info out.
 */
#include "platform/HttpClient.h"

#include "platform/HttpAnswerReader.h"
#include "platform/LocalWait.h"

#include <QTimer>

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <optional>
#include <utility>

namespace platform {

namespace {

// libcurl's words on a secure connection that failed, plainer where OpenSSL's name only the
// step that failed.
QString SecureFailureText(const QString& detail)
{
    // What OpenSSL says of a server that speaks no TLS 1.2 or later.
    for (const char* tooOld :
         {"unsupported protocol", "protocol version", "no protocols available", "legacy sigalg"}) {
        // The match ignores case, so a detail such as "TLSV1 alert protocol version" matches
        // "protocol version".
        if (detail.contains(QLatin1String(tooOld), Qt::CaseInsensitive))
            return QStringLiteral("the server speaks only versions of TLS older than 1.2");
    }
    // Any other detail is passed on word for word.
    return detail;
}

} // namespace

HttpClient::HttpClient()
    : m_timer(std::make_unique<QTimer>()), m_stallTimer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    m_stallTimer->setSingleShot(true);
    // Both timers end a request the same way and differ only in which limit the text names; a
    // timeout after the request has finished does nothing, because Finish checks m_running.
    const auto endAt = [this](Limit limit) {
        HttpResponse response;
        response.error = LimitText(limit);
        Finish(response);
    };
    // The timer is the connection's context object, so the connection goes away with the timer,
    // which this client owns.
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
    // Read before Start: when another request is running, Running() is still true after Start
    // refuses, and without this check the call would drop a request that is not its own.
    const bool busy = Running();
    Start(url, wait.Handler());
    // A refusal comes from the loop; only a request this call started is its to drop.
    const bool started = !busy && Running();
    if (std::optional<HttpResponse> answer = wait.Wait())
        return *std::move(answer);
    // Only the application's exit ends every loop, this one too.
    if (started)
        Drop();
    // Reached only when the wait ended without an answer.
    HttpResponse response;
    response.cancelled = true;
    response.error = QStringLiteral("The download was cancelled: the program is closing.");
    return response;
}

void HttpClient::Refuse(const QString& error, Done done)
{
    // Queued so that `done` never runs inside Start: the caller always gets the refusal after
    // Start returns, just as with a real answer. No state of the client changes.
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
    // The request number lets a queued end from an earlier request recognise that it is stale.
    ++m_request;
    m_url = url;
    m_done = std::move(done);
    m_answer = std::make_unique<HttpAnswerReader>(m_maxBodyBytes);
    // Which stages have heard a byte is kept per request, for the timeout texts.
    std::fill(std::begin(m_heard), std::end(m_heard), false);
    if (m_timeoutMs > 0)
        m_timer->start(m_timeoutMs);
    if (m_stallLimitMs > 0)
        m_stallTimer->start(m_stallLimitMs);
    // The user name and password are removed from the address the transfer is given.
    const CurlTransfer::Request request{url.adjusted(QUrl::RemoveUserInfo), &m_proxy,
                                        m_caCertificates};
    CurlTransfer::Handlers handlers;
    handlers.sending = [this] { Sending(); };
    handlers.received = [this](Stage stage) { Received(stage); };
    // Header lines go to the same reader as the body; the result of Feed is handed back to the
    // transfer.
    handlers.headerLine = [this](QByteArrayView line) { return m_answer->Feed(line); };
    handlers.body = [this](QByteArrayView data) { return TakeBody(data); };
    handlers.ended = [this](const CurlTransfer::Ended& ended) { Ended(ended); };
    m_transfer = new CurlTransfer(request, std::move(handlers));
}

void HttpClient::Sending()
{
    // What came before was a proxy's challenge, not the answer.
    m_answer = std::make_unique<HttpAnswerReader>(m_maxBodyBytes);
    // Only the answer stage is reset; bytes heard in the tunnel or the handshake still count.
    m_heard[int(Stage::Answer)] = false;
}

void HttpClient::Received(Stage stage)
{
    // Every byte that comes counts, also of a header or a handshake that trickles.
    m_heard[int(stage)] = true;
    // start() restarts a running QTimer, so the stall limit counts from the last byte.
    if (m_stallLimitMs > 0)
        m_stallTimer->start(m_stallLimitMs);
}

bool HttpClient::TakeBody(QByteArrayView data)
{
    // Once the reader has failed, false is handed back to the transfer.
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
    // An end that comes after Finish or Drop is ignored.
    if (m_running)
        Finish(Outcome(ended));
}

HttpResponse HttpClient::Outcome(const CurlTransfer::Ended& ended)
{
    HttpResponse response;
    // True for any https address, with or without a proxy; it matters only for the 407 cases
    // below.
    const bool tunnelled = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (ended.stop == CurlTransfer::Stop::ProxyRefused ||
        ended.stop == CurlTransfer::Stop::ProxyAsksAnotherWay) {
        // The proxy's 407, read no further; a plain request's comes with its status, as a
        // whole one does.
        response.status = tunnelled ? 0 : 407;
        response.error = StopText(ended);
        return response;
    }
    // Checked before the other stops, so that the reader's own wording (too large, not HTTP) is
    // what the caller sees.
    if (m_answer->Failed()) {
        response.error = m_answer->Error();
        return response;
    }
    if (ended.stop == CurlTransfer::Stop::TunnelledProxyChallenge) {
        // The server's refusal, read no further.
        response.status = 407;
        return response;
    }
    if (ended.stop != CurlTransfer::Stop::None) {
        response.error = StopText(ended);
        return response;
    }
    // Only an orderly end of the connection may end an answer without a stated length; a
    // reset or any other failure leaves it broken off.
    const bool orderly = ended.code == CURLE_OK || ended.code == CURLE_PARTIAL_FILE ||
                         ended.code == CURLE_GOT_NOTHING;
    if (!m_answer->Done() && orderly)
        m_answer->End();
    if (m_answer->Failed()) {
        response.error = m_answer->Error();
    } else if (!m_answer->Done()) {
        // The reader is neither failed nor done, so the connection's failure names the cause, for
        // example a reset in the middle of the body.
        response.error = FailureOf(ended);
    } else {
        response.status = m_answer->Status();
        response.body = m_answer->TakeBody();
        // Through a tunnel the answer is the server's; only a plain request's is the proxy's.
        if (response.status == 407 && !m_proxy.host.isEmpty() && !tunnelled)
            response.error = ProxyRefusalText();
    }
    return response;
}

QString HttpClient::ProxyRefusalText() const
{
    // Without a user name the proxy is asking for one; with one it has refused it.
    return m_proxy.user.isEmpty()
               ? QStringLiteral("The proxy asks for a user name and password (HTTP 407).")
               : QStringLiteral("The proxy refused the user name and password (HTTP 407).");
}

QString HttpClient::ServerName() const
{
    // Host and port: a user name and password in the address stay out of every message.
    return m_url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded);
}

QString HttpClient::SecureConnectionFailed(const QString& why) const
{
    return QStringLiteral("The secure connection to the server %1 failed: %2.")
        .arg(ServerName(), why);
}

QString HttpClient::StopText(const CurlTransfer::Ended& ended) const
{
    using Stop = CurlTransfer::Stop;
    switch (ended.stop) {
    case Stop::SetUp:
        return ended.detail;
    case Stop::ProxyRefused:
        return ProxyRefusalText();
    case Stop::ProxyAsksAnotherWay:
        return QStringLiteral("The proxy asks for a way of signing in that this program does "
                              "not speak (HTTP 407).");
    case Stop::ProxyAnswerTooLarge:
        return QStringLiteral("The proxy's answer is larger than %1 KB.")
            .arg(HttpAnswerReader::kMaxHeaderBytes / 1024);
    case Stop::ChallengeTooLarge:
        return QStringLiteral("The proxy's page that asks for the password is larger than %1 "
                              "KB.")
            .arg(CurlTransfer::kMaxChallengeBodyBytes / 1024);
    case Stop::SystemCertificates:
        return SecureConnectionFailed(ended.detail);
    case Stop::None:
    case Stop::TunnelledProxyChallenge:
        break;
    }
    // Stop::None and the tunnel challenge fall through to the text for libcurl's code.
    return FailureOf(ended);
}

QString HttpClient::FailureOf(const CurlTransfer::Ended& ended) const
{
    const QString proxy = QStringLiteral("%1:%2").arg(m_proxy.host).arg(m_proxy.port);
    const QString server = ServerName();
    // A reset shows to OpenSSL as a broken pipe.
    const int osError = ended.osError == EPIPE ? ECONNRESET : ended.osError;
    // The OS error's text is preferred to libcurl's detail whenever the transfer recorded one.
    const QString why = osError != 0 ? qt_error_string(osError) : ended.detail;
    const bool proxied = !m_proxy.host.isEmpty();
    switch (ended.code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("The proxy %1 could not be found.").arg(proxy);
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("The server %1 could not be found.").arg(server);
    case CURLE_COULDNT_CONNECT:
        // With a proxy set, the connection goes to the proxy first, so the proxy is the one named.
        return (proxied ? QStringLiteral("Could not connect to the proxy %1 (%2).").arg(proxy)
                        : QStringLiteral("Could not connect to the server %1 (%2).").arg(server))
            .arg(why);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("The server's answer is not HTTP.");
    case CURLE_OUT_OF_MEMORY:
        // libcurl refuses a header line over 100 KB so.
        if (ended.stage == Stage::Answer && !m_answer->HeaderDone())
            return HttpAnswerReader::HeaderTooLargeText();
        // Otherwise the request falls through to libcurl's own detail.
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return SecureConnectionFailed(SecureFailureText(ended.detail));
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        // The checks run from the most specific to the least: the proxy's 407 on CONNECT, any
        // other proxy refusal, an over-long proxy line, a bad chunk size, then whether any byte of
        // the answer had come.
        if (ended.proxyConnectStatus == 407)
            return ProxyRefusalText();
        if (ended.proxyConnectStatus >= 300)
            return QStringLiteral("The proxy refused the connection to the server (HTTP %1).")
                .arg(ended.proxyConnectStatus);
        if (ended.detail.startsWith(QLatin1String("CONNECT response too large")))
            return QStringLiteral("The proxy's answer has a line longer than 16 KB.");
        // libcurl's reader of chunks, which reads the same bytes as ours, may find a bad
        // chunk size before the line that holds it has ended.
        if (ended.detail.endsWith(QLatin1String(" in chunked-encoding")))
            return QStringLiteral("The server's answer is not HTTP.");
        if (m_answer->Started())
            return QStringLiteral("The connection broke off in the middle of the answer (%1).")
                .arg(why);
        return QStringLiteral("The connection broke off before an answer came (%1).").arg(why);
    default:
        break;
    }
    // Codes not handled above are reported in libcurl's own words.
    return ended.detail;
}

QString HttpClient::LimitText(Limit limit) const
{
    // For example, a stall limit of 30000 ms gives 30, which QString::arg prints as "30".
    const double seconds = (limit == Limit::Stall ? m_stallLimitMs : m_timeoutMs) / 1000.0;
    // With no transfer, the answer stage is assumed.
    const Stage stage = m_transfer ? m_transfer->Where() : Stage::Answer;
    // For the answer stage, bytes the reader has taken count as well, since Sending clears that
    // stage's flag when the request is sent again.
    const bool heard = m_heard[int(stage)] || (stage == Stage::Answer && m_answer->Started());
    switch (stage) {
    case Stage::Tunnel:
        if (!heard)
            return QStringLiteral("The proxy did not answer within %1 seconds.").arg(seconds);
        if (limit == Limit::Stall)
            return QStringLiteral("The proxy sent nothing more of its answer for %1 seconds.")
                .arg(seconds);
        return QStringLiteral("The proxy did not finish its answer within %1 seconds.")
            .arg(seconds);
    case Stage::Handshake:
        // A handshake that heard nothing gets the general "did not answer" text below.
        if (!heard)
            break;
        if (limit == Limit::Stall)
            return QStringLiteral("The secure connection to the server %1 stalled: nothing came "
                                  "for %2 seconds.")
                .arg(ServerName())
                .arg(seconds);
        return QStringLiteral("The secure connection to the server %1 was not set up within %2 "
                              "seconds.")
            .arg(ServerName())
            .arg(seconds);
    case Stage::Answer:
        // A server that began its answer did answer; it did not finish.
        if (!heard)
            break;
        if (limit == Limit::Stall)
            return QStringLiteral("The server sent nothing more of its answer for %1 seconds.")
                .arg(seconds);
        return QStringLiteral("The server did not finish its answer within %1 seconds.")
            .arg(seconds);
    }
    // Reached by the handshake or answer stage when nothing was heard there.
    return QStringLiteral("The server did not answer within %1 seconds.").arg(seconds);
}

void HttpClient::Finish(const HttpResponse& response)
{
    if (!m_running)
        return;
    // All teardown happens before the handler runs; the response was built beforehand, so
    // resetting the reader loses nothing.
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
    // The field is cleared first, so a call made again from inside Close finds no transfer.
    CurlTransfer* transfer = std::exchange(m_transfer, nullptr);
    if (!transfer)
        return;
    transfer->Close();
    // One of its own handlers may be what runs this.
    transfer->deleteLater();
}

// Unlike Drop, the handler is called, with a cancelled response.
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
    // The same teardown as Finish, but `done` is discarded without being called.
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
    // An error already set wins over the status.
    if (!response.error.isEmpty())
        return response.error;
    const int status = response.status;
    // A 2xx answer with no error gives an empty text; all other status codes, such as 403, get one
    // of the texts below.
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
