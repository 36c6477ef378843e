#include "platform/CurlTransfer.h"

#include "platform/HttpClient.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>

namespace platform {

namespace {

// libcurl's global state, set up once before the first transfer and torn down at exit.
class CurlLibrary
{
  public:
    CurlLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlLibrary() { curl_global_cleanup(); }
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;
};

void UseCurl()
{
    static const CurlLibrary library;
}

template <typename Value> void Set(CURL* easy, CURLoption option, Value value)
{
    curl_easy_setopt(easy, option, value);
}

QByteArray ProxyAddress(const ProxySettings& proxy)
{
    QByteArray host = proxy.host.toUtf8();
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    return "http://" + host + ':' + QByteArray::number(proxy.port);
}

} // namespace

CurlTransfer::CurlTransfer(const Request& request, std::function<void()> sending, Bytes headerLine,
                           Bytes body, EndedHandler ended)
    : m_sending(std::move(sending)), m_headerLine(std::move(headerLine)), m_body(std::move(body)),
      m_ended(std::move(ended)), m_timer(new QTimer(this))
{
    UseCurl();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });

    CURL* easy = curl_easy_init();
    m_easy = easy;
    const QByteArray url = request.url.adjusted(QUrl::RemoveFragment).toEncoded();
    Set(easy, CURLOPT_URL, url.constData());
    Set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Set(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    Set(easy, CURLOPT_FOLLOWLOCATION, 0L);
    Set(easy, CURLOPT_NOSIGNAL, 1L);
    // A request that ends closes its connection, and a later one opens its own.
    Set(easy, CURLOPT_FRESH_CONNECT, 1L);
    Set(easy, CURLOPT_FORBID_REUSE, 1L);
    // Cancel must not wait for a name look-up to finish.
    Set(easy, CURLOPT_QUICK_EXIT, 1L);
    Set(easy, CURLOPT_USERAGENT, "Mozilla/5.0");
    // The body comes as sent: our reader checks its framing and unpacks it against the caps.
    Set(easy, CURLOPT_HTTP_TRANSFER_DECODING, 0L);
    Set(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_slist* headers = curl_slist_append(nullptr, "Accept-Encoding: gzip, deflate");
    headers = curl_slist_append(headers, "Connection: close");
    m_headers = headers;
    Set(easy, CURLOPT_HTTPHEADER, headers);
    Set(easy, CURLOPT_ERRORBUFFER, m_errorText);
    Set(easy, CURLOPT_PREREQFUNCTION, &CurlTransfer::OnSending);
    Set(easy, CURLOPT_PREREQDATA, this);
    Set(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    Set(easy, CURLOPT_HEADERDATA, this);
    Set(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    Set(easy, CURLOPT_WRITEDATA, this);
    if (!request.caCertificates.isEmpty()) {
        curl_blob blob{const_cast<char*>(request.caCertificates.constData()),
                       size_t(request.caCertificates.size()), CURL_BLOB_COPY};
        Set(easy, CURLOPT_CAINFO_BLOB, &blob);
    }

    // An empty proxy turns off what the environment names; so does an empty exception list.
    Set(easy, CURLOPT_NOPROXY, "");
    const ProxySettings* proxy = request.proxy;
    if (proxy && !proxy->host.isEmpty()) {
        const QByteArray address = ProxyAddress(*proxy);
        Set(easy, CURLOPT_PROXY, address.constData());
        Set(easy, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        // The tunnel's own answer is the proxy's, not the server's.
        Set(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        if (!proxy->user.isEmpty()) {
            const QByteArray user = proxy->user.toUtf8();
            const QByteArray password = proxy->password.toUtf8();
            Set(easy, CURLOPT_PROXYUSERNAME, user.constData());
            Set(easy, CURLOPT_PROXYPASSWORD, password.constData());
            // Whichever of the schemes that take a user name and password the proxy asks
            // for; Negotiate would take the desktop's Kerberos ticket instead.
            Set(easy, CURLOPT_PROXYAUTH,
                long(CURLAUTH_BASIC | CURLAUTH_DIGEST | CURLAUTH_DIGEST_IE | CURLAUTH_NTLM));
        }
    } else {
        Set(easy, CURLOPT_PROXY, "");
    }

    CURLM* multi = curl_multi_init();
    m_multi = multi;
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &CurlTransfer::OnSocket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &CurlTransfer::OnTimer);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    curl_multi_add_handle(multi, easy);
}

CurlTransfer::~CurlTransfer()
{
    Close();
}

void CurlTransfer::Close()
{
    m_ended = nullptr;
    m_sending = nullptr;
    m_headerLine = nullptr;
    m_body = nullptr;
    m_timer->stop();
    if (m_multi) {
        // Removing the transfer before its end closes its connection; the cleanups close
        // whatever else is left.
        curl_multi_remove_handle(m_multi, m_easy);
        curl_easy_cleanup(m_easy);
        curl_multi_cleanup(m_multi);
        curl_slist_free_all(static_cast<curl_slist*>(m_headers));
        m_multi = m_easy = m_headers = nullptr;
    }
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
    const std::function<void()>& handler = static_cast<CurlTransfer*>(self)->m_sending;
    if (handler)
        handler();
    return CURL_PREREQFUNC_OK;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self)
{
    const Bytes& handler = static_cast<CurlTransfer*>(self)->m_headerLine;
    const size_t bytes = size * count;
    return handler && handler(QByteArrayView(data, qsizetype(bytes))) ? bytes : 0;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self)
{
    const Bytes& handler = static_cast<CurlTransfer*>(self)->m_body;
    const size_t bytes = size * count;
    return handler && handler(QByteArrayView(data, qsizetype(bytes))) ? bytes : 0;
}

void CurlTransfer::Act(int socket, int events)
{
    if (!m_multi)
        return;
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    CheckEnded();
}

void CurlTransfer::CheckEnded()
{
    int left = 0;
    while (m_multi) {
        CURLMsg* message = curl_multi_info_read(m_multi, &left);
        if (!message)
            return;
        if (message->msg != CURLMSG_DONE)
            continue;
        Ended ended;
        ended.code = message->data.result;
        ended.detail = QString::fromUtf8(m_errorText);
        if (ended.detail.isEmpty())
            ended.detail = QString::fromUtf8(curl_easy_strerror(message->data.result));
        long value = 0;
        curl_easy_getinfo(m_easy, CURLINFO_OS_ERRNO, &value);
        ended.osError = int(value);
        value = 0;
        curl_easy_getinfo(m_easy, CURLINFO_HTTP_CONNECTCODE, &value);
        ended.proxyConnectStatus = int(value);
        // The handler may close this transfer, or end its owner.
        EndedHandler handler = std::exchange(m_ended, nullptr);
        if (handler)
            handler(ended);
        return;
    }
}

} // namespace platform
