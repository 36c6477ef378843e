#include "platform/CurlTransfer.h"

#include "platform/HttpAnswerReader.h"
#include "platform/ProxySettings.h"

#include "platform/CurlLibrary.h"

#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

// Sets the options of one transfer and keeps the first that libcurl did not take.
class CurlTransfer::Options
{
  public:
    explicit Options(CURL* easy) : m_easy(easy) {}

    template <typename Value> void Set(CURLoption option, Value value)
    {
        if (curl_easy_setopt(m_easy, option, value) != CURLE_OK && m_failed.isEmpty()) {
            const curl_easyoption* known = curl_easy_option_by_id(option);
            m_failed = known ? QString::fromLatin1(known->name) : QString::number(int(option));
        }
    }
    const QString& Failed() const { return m_failed; }

  private:
    CURL* m_easy;
    QString m_failed;
};

namespace {

// How often libcurl's reports of the tunnel's page, a byte each, look at the socket.
constexpr int kReportsPerLook = 4096;

// libcurl's set-up of a secure connection: the system's authorities, as read once a run.
// `stop` is the transfer's, told when they could not be read.
CURLcode UseSystemCertificates(CURL*, void* context, void* stop)
{
    X509_STORE* certificates = CurlLibrary::SystemCertificates();
    if (!certificates) {
        *static_cast<CurlTransfer::Stop*>(stop) = CurlTransfer::Stop::SystemCertificates;
        return CURLE_SSL_CACERT_BADFILE;
    }
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), certificates);
    return CURLE_OK;
}

QByteArray ProxyAddress(const ProxySettings& proxy)
{
    QByteArray host = proxy.host.toUtf8();
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    return "http://" + host + ':' + QByteArray::number(proxy.port);
}

QByteArrayView WithoutLineEnd(QByteArrayView line)
{
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    return line;
}

} // namespace

bool CurlTransfer::Head::Take(QByteArrayView line)
{
    bytes += line.size();
    line = WithoutLineEnd(line);
    if (statusNext) {
        // "HTTP/1.1 407 Proxy Authentication Required"
        statusNext = false;
        challenges.clear();
        const qsizetype space = line.startsWith("HTTP/") ? line.indexOf(' ') : -1;
        const QByteArrayView code =
            space > 0
                ? line.sliced(space + 1).first(std::min<qsizetype>(3, line.size() - space - 1))
                : QByteArrayView();
        status = code.size() == 3 ? code.toInt() : 0;
        return false;
    }
    if (line.isEmpty()) {
        statusNext = true;
        return true;
    }
    constexpr QByteArrayView kChallenge = "Proxy-Authenticate:";
    if (line.size() >= kChallenge.size() &&
        line.first(kChallenge.size()).compare(kChallenge, Qt::CaseInsensitive) == 0)
        challenges << line.sliced(kChallenge.size()).trimmed().toByteArray();
    return false;
}

CurlTransfer::CurlTransfer(const Request& request, Handlers handlers)
    : m_handlers(std::move(handlers)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
    const ProxySettings* proxy = request.proxy;
    m_proxied = proxy && !proxy->host.isEmpty();
    m_tunnel =
        m_proxied && request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (SetUp(request))
        return;
    // Told from the loop, as a transfer that ended.
    Ended ended;
    ended.code = CURLE_FAILED_INIT;
    ended.stop = Stop::SetUp;
    ended.detail = QString::fromUtf8(m_errorText);
    QMetaObject::invokeMethod(
        this,
        [this, ended] {
            const auto handler = std::exchange(m_handlers.ended, nullptr);
            if (handler)
                handler(ended);
        },
        Qt::QueuedConnection);
}

bool CurlTransfer::SetUp(const Request& request)
{
    const auto failed = [this](const QString& what) {
        qstrncpy(m_errorText, what.toUtf8().constData(), sizeof m_errorText);
        return false;
    };
    if (!CurlLibrary::Ready())
        return failed(QStringLiteral("libcurl was not set up at the program's start."));
    CURL* easy = curl_easy_init();
    if (!easy)
        return failed(QStringLiteral("libcurl could not be set up."));
    m_easy = easy;
    Options options(easy);
    SetRequestOptions(options, request);
    if (m_proxied)
        SetProxyOptions(options, *request.proxy);
    else
        options.Set(CURLOPT_PROXY, "");
    if (!options.Failed().isEmpty())
        return failed(
            QStringLiteral("This libcurl does not take the option %1.").arg(options.Failed()));
    return StartMulti() || failed(QStringLiteral("libcurl could not start the request."));
}

void CurlTransfer::SetRequestOptions(Options& options, const Request& request)
{
    const auto set = [&](CURLoption option, auto value) { options.Set(option, value); };
    const QByteArray url = request.url.adjusted(QUrl::RemoveFragment).toEncoded();
    set(CURLOPT_URL, url.constData());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_NOSIGNAL, 1L);
    // A transfer has a multi handle, so a connection cache, of its own: nothing is reused
    // from another request, and its connection closes when it ends. Within it an NTLM
    // exchange keeps its connection, as it must.
    set(CURLOPT_FORBID_REUSE, 1L);
    // Cancel must not wait for a name look-up to finish.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_USERAGENT, "Mozilla/5.0");
    // The body comes as sent: our reader checks its framing and unpacks it against the caps.
    set(CURLOPT_HTTP_TRANSFER_DECODING, 0L);
    set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    m_headers = curl_slist_append(nullptr, "Accept-Encoding: gzip, deflate");
    set(CURLOPT_HTTPHEADER, static_cast<curl_slist*>(m_headers));
    set(CURLOPT_ERRORBUFFER, m_errorText);
    set(CURLOPT_PREREQFUNCTION, &CurlTransfer::OnSending);
    set(CURLOPT_PREREQDATA, this);
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    set(CURLOPT_WRITEDATA, this);
    // Called between the bytes libcurl reads, also of a proxy's challenge it throws away.
    set(CURLOPT_NOPROGRESS, 0L);
    set(
        CURLOPT_XFERINFOFUNCTION,
        +[](void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
            return static_cast<CurlTransfer*>(self)->GoesOn() ? 0 : 1;
        });
    set(CURLOPT_XFERINFODATA, this);
    // The sockets of the connection, to count what comes on them.
    set(
        CURLOPT_SOCKOPTFUNCTION, +[](void* self, curl_socket_t socket, curlsocktype) -> int {
            static_cast<CurlTransfer*>(self)->m_tally.Add(socket);
            return CURL_SOCKOPT_OK;
        });
    set(CURLOPT_SOCKOPTDATA, this);
    set(
        CURLOPT_CLOSESOCKETFUNCTION, +[](void* self, curl_socket_t socket) -> int {
            return static_cast<CurlTransfer*>(self)->CloseSocket(socket);
        });
    set(CURLOPT_CLOSESOCKETDATA, this);
    if (request.caCertificates.isEmpty()) {
        // The system's, read once a run rather than by every secure request.
        set(CURLOPT_SSL_CTX_FUNCTION, &UseSystemCertificates);
        set(CURLOPT_SSL_CTX_DATA, &m_stop);
    } else {
        curl_blob blob{const_cast<char*>(request.caCertificates.constData()),
                       size_t(request.caCertificates.size()), CURL_BLOB_COPY};
        set(CURLOPT_CAINFO_BLOB, &blob);
    }
    // Neither the system's file nor its folder beside the certificates set here.
    set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    // An empty exception list turns off what the environment names.
    set(CURLOPT_NOPROXY, "");
}

void CurlTransfer::SetProxyOptions(Options& options, const ProxySettings& proxy)
{
    const auto set = [&](CURLoption option, auto value) { options.Set(option, value); };
    const QByteArray address = ProxyAddress(proxy);
    set(CURLOPT_PROXY, address.constData());
    set(CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
    // The proxy's answers to the tunnel's request come to the header handler, which reads
    // them apart from the server's: they carry its challenges.
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 0L);
    m_proxyUser = !proxy.user.isEmpty();
    if (!m_proxyUser)
        return;
    const QByteArray user = proxy.user.toUtf8();
    const QByteArray password = proxy.password.toUtf8();
    set(CURLOPT_PROXYUSERNAME, user.constData());
    set(CURLOPT_PROXYPASSWORD, password.constData());
    // The schemes that take a user name and password, Digest as the standard has it (the
    // query part of its uri kept); Negotiate would take the desktop's Kerberos ticket instead.
    set(CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST | CURLAUTH_NTLM));
}

bool CurlTransfer::StartMulti()
{
    CURLM* multi = curl_multi_init();
    m_multi = multi;
    return multi &&
           curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &CurlTransfer::OnSocket) == CURLM_OK &&
           curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this) == CURLM_OK &&
           curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &CurlTransfer::OnTimer) == CURLM_OK &&
           curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this) == CURLM_OK &&
           curl_multi_add_handle(multi, m_easy) == CURLM_OK;
}

CurlTransfer::~CurlTransfer()
{
    Close();
}

void CurlTransfer::Close()
{
    m_handlers = Handlers{};
    m_timer->stop();
    if (m_multi)
        curl_multi_remove_handle(m_multi, m_easy);
    // Removing the transfer before its end closes its connection; the cleanups close
    // whatever else is left.
    if (m_easy)
        curl_easy_cleanup(m_easy);
    if (m_multi)
        curl_multi_cleanup(m_multi);
    curl_slist_free_all(static_cast<curl_slist*>(m_headers));
    m_multi = m_easy = m_headers = nullptr;
    for (auto& [socket, notifiers] : m_sockets) {
        for (QSocketNotifier* notifier : {notifiers.read, notifiers.write}) {
            if (notifier) {
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
        }
    }
    m_sockets.clear();
}

CurlTransfer::Stage CurlTransfer::Where() const
{
    if (m_sent)
        return Stage::Answer;
    return m_tunnel && !m_tunnelUp ? Stage::Tunnel : Stage::Handshake;
}

int CurlTransfer::OnSocket(void*, int socket, int what, void* self, void*)
{
    static_cast<CurlTransfer*>(self)->Watch(socket, what);
    return 0;
}

void CurlTransfer::Watch(int socket, int what)
{
    Notifiers& notifiers = m_sockets[socket];
    const auto watch = [&](QSocketNotifier*& notifier, QSocketNotifier::Type type, bool on) {
        if (!notifier && on) {
            notifier = new QSocketNotifier(socket, type);
            const int events = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
            connect(notifier, &QSocketNotifier::activated, this,
                    [this, socket, events] { Act(socket, events); });
        }
        if (notifier)
            notifier->setEnabled(on);
    };
    const bool remove = what == CURL_POLL_REMOVE;
    watch(notifiers.read, QSocketNotifier::Read, !remove && (what & CURL_POLL_IN));
    watch(notifiers.write, QSocketNotifier::Write, !remove && (what & CURL_POLL_OUT));
    if (remove) {
        // The socket may be one of these notifiers' own: they go once their signal is done.
        for (QSocketNotifier* notifier : {notifiers.read, notifiers.write}) {
            if (notifier)
                notifier->deleteLater();
        }
        m_sockets.erase(socket);
    }
}

int CurlTransfer::OnTimer(void*, long timeoutMs, void* self)
{
    QTimer* timer = static_cast<CurlTransfer*>(self)->m_timer;
    if (timeoutMs < 0)
        timer->stop();
    else
        timer->start(int(timeoutMs));
    return 0;
}

int CurlTransfer::OnSending(void* self, char*, char*, int, int)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    transfer->m_sent = true;
    transfer->m_tunnelUp = transfer->m_tunnel;
    transfer->m_head = Head{};
    transfer->m_pageFrom.reset();
    // libcurl has read what came before, so the answer begins after it.
    transfer->m_requestFrom = transfer->m_tally.BytesRead();
    if (transfer->m_handlers.sending)
        transfer->m_handlers.sending();
    return CURL_PREREQFUNC_OK;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self)
{
    const size_t bytes = size * count;
    return static_cast<CurlTransfer*>(self)->TakeHeaderLine(QByteArrayView(data, qsizetype(bytes)))
               ? bytes
               : 0;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    if (transfer->m_callBodyBytes >= kMaxBodyBytesPerCall) {
        transfer->ResumeLater();
        return CURL_WRITEFUNC_PAUSE; // libcurl keeps these bytes until then
    }
    return transfer->TakeBody(QByteArrayView(data, qsizetype(bytes))) ? bytes : 0;
}

bool CurlTransfer::TakeBody(QByteArrayView data)
{
    // libcurl hands on no page of a challenge it answers.
    if (m_pageFrom)
        return ChallengeKept();
    m_callBodyBytes += data.size();
    m_mostCallBodyBytes = std::max(m_mostCallBodyBytes, m_callBodyBytes);
    return m_handlers.body && m_handlers.body(data);
}

void CurlTransfer::ResumeLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_easy)
                return;
            // libcurl hands on what it kept at once, then reads on from its timer.
            m_callBodyBytes = 0;
            const CURLcode result = curl_easy_pause(m_easy, CURLPAUSE_CONT);
            if (result != CURLE_OK)
                EndNow(result);
        },
        Qt::QueuedConnection);
}

int CurlTransfer::CloseSocket(int socket)
{
    // What came on it up to its close counts.
    m_tally.Remove(socket);
    return ::close(socket);
}

bool CurlTransfer::Stopping(Stop stop)
{
    m_stop = stop;
    return false;
}

bool CurlTransfer::TakeHeaderLine(QByteArrayView line)
{
    if (m_tunnel && !m_sent)
        return TakeProxyLine(line);
    const bool ended = m_head.Take(line);
    // Inside the tunnel a 407 is the server's: it may not have the proxy's password, and
    // libcurl would take its challenge for the proxy's.
    if (m_tunnel && m_head.status == 407)
        return Stopping(Stop::TunnelledProxyChallenge);
    // A plain request's 407 is the proxy's, judged before the reader sees its end: one that
    // libcurl answers is no answer, and one that it does not ends the request here, whatever
    // its page would have been. The page begins where its header ends.
    if (ended && m_proxied && m_head.status == 407) {
        if (!AnswersChallenge())
            return false;
        m_pageFrom = m_requestFrom + quint64(m_head.bytes);
        return true;
    }
    return m_handlers.headerLine && m_handlers.headerLine(line);
}

bool CurlTransfer::TakeProxyLine(QByteArrayView line)
{
    if (m_head.statusNext)
        m_pageFrom.reset(); // the next answer has begun
    if (!m_head.Take(line)) {
        return m_head.bytes <= HttpAnswerReader::kMaxHeaderBytes ||
               Stopping(Stop::ProxyAnswerTooLarge);
    }
    const qint64 size = m_head.bytes;
    m_head.bytes = 0;
    if (size > HttpAnswerReader::kMaxHeaderBytes)
        return Stopping(Stop::ProxyAnswerTooLarge);
    if (m_head.status == 407) {
        if (!AnswersChallenge())
            return false;
        // libcurl reads the tunnel's answers a byte at a time: its page begins at what it has
        // read.
        m_pageFrom = m_tally.BytesRead();
        m_pageReports = 0;
    }
    if (m_head.status >= 200 && m_head.status < 300)
        m_tunnelUp = true;
    return true;
}

bool CurlTransfer::AnswersChallenge()
{
    const bool first = m_rounds.Rounds() == 0;
    if (!m_rounds.MayAnswer(m_head.challenges))
        return Stopping(Stop::ProxyRefused);
    // Before any password went: a way of signing in libcurl does not speak, or no user to
    // sign in with. libcurl would read the challenge as the answer.
    if (first && m_rounds.First() == ProxyAuthRounds::Scheme::None)
        return Stopping(Stop::ProxyAsksAnotherWay);
    return m_proxyUser || Stopping(Stop::ProxyRefused);
}

bool CurlTransfer::ChallengeKept()
{
    // No password went: the challenge asked in a way libcurl could not answer after all (a
    // Digest without a nonce, say). Later, the exchange has failed.
    return Stopping(m_rounds.Rounds() <= 1 ? Stop::ProxyAsksAnotherWay : Stop::ProxyRefused);
}

bool CurlTransfer::GoesOn()
{
    // libcurl reads the page of a challenge it answers and throws it away, past our reader,
    // and parses its framing itself: what counts is what came on the socket. It reads the
    // tunnel's page a byte at a time and reports each: a look at the socket costs more.
    if (!m_pageFrom || (Where() == Stage::Tunnel && ++m_pageReports % kReportsPerLook != 0))
        return true;
    m_tally.Update();
    const quint64 page = m_tally.BytesIn() - std::min(*m_pageFrom, m_tally.BytesIn());
    return page <= quint64(kMaxChallengeBodyBytes) || Stopping(Stop::ChallengeTooLarge);
}

void CurlTransfer::Act(int socket, int events)
{
    if (!m_multi)
        return;
    const Stage stage = Where();
    m_callBodyBytes = 0;
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    if (!m_multi)
        return;
    // Whichever call read them, or none yet: a socket that cannot tell counts its events.
    const bool counted = m_tally.Update();
    const bool came =
        m_tally.BytesIn() > m_bytesReported || (!counted && (events & CURL_CSELECT_IN));
    m_bytesReported = m_tally.BytesIn();
    if (came && m_handlers.received)
        m_handlers.received(stage);
    CheckEnded();
}

void CurlTransfer::CheckEnded()
{
    int left = 0;
    while (m_multi) {
        CURLMsg* message = curl_multi_info_read(m_multi, &left);
        if (!message)
            return;
        if (message->msg == CURLMSG_DONE) {
            EndNow(message->data.result);
            return;
        }
    }
}

void CurlTransfer::EndNow(int code)
{
    Ended ended;
    ended.code = code;
    ended.detail = QString::fromUtf8(m_errorText);
    if (ended.detail.isEmpty())
        ended.detail = QString::fromUtf8(curl_easy_strerror(CURLcode(code)));
    long value = 0;
    curl_easy_getinfo(m_easy, CURLINFO_OS_ERRNO, &value);
    ended.osError = int(value);
    value = 0;
    curl_easy_getinfo(m_easy, CURLINFO_HTTP_CONNECTCODE, &value);
    ended.proxyConnectStatus = int(value);
    // A challenge judged answered that no request followed: libcurl kept it as the answer,
    // whole (a plain request's, without a page), or as the tunnel's refusal.
    const bool kept =
        m_tunnel ? !m_tunnelUp && code == CURLE_RECV_ERROR && ended.proxyConnectStatus == 407
                 : code == CURLE_OK;
    if (m_stop == Stop::None && m_pageFrom && kept)
        ChallengeKept();
    if (m_stop == Stop::SystemCertificates)
        ended.detail = CurlLibrary::SystemCertificatesProblem();
    ended.stop = m_stop;
    ended.stage = Where();
    // The handler may close this transfer, or end its owner.
    const auto handler = std::exchange(m_handlers.ended, nullptr);
    if (handler)
        handler(ended);
}

} // namespace platform
