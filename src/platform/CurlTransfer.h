#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>

class QSocketNotifier;
class QTimer;

namespace platform {

struct ProxySettings;

// One GET through libcurl, run on the caller's event loop (socket notifiers and a timer).
// libcurl speaks HTTP, TLS and the proxy's authentication; what it reads of the answer is
// handed on as it comes, untouched: each header line, then the body still framed and packed
// as the server sent it. Nothing is taken from the environment (no proxy, no .netrc), no
// redirect is followed, and proxy credentials go only to the proxy.
class CurlTransfer : public QObject
{
  public:
    struct Request
    {
        QUrl url;
        const ProxySettings* proxy = nullptr; // none: a direct connection
        QByteArray caCertificates;            // PEM; empty: the system's
    };
    struct Ended
    {
        int code = 0;               // libcurl's result
        QString detail;             // libcurl's words, which name no credentials
        int osError = 0;            // errno of the failed connect or read
        int proxyConnectStatus = 0; // the proxy's answer to the tunnel's CONNECT
    };
    // A handler that returns false stops the transfer; `ended` then comes with libcurl's
    // write error.
    using Bytes = std::function<bool(QByteArrayView)>;
    using EndedHandler = std::function<void(const Ended&)>;

    // `sending` is called as each request goes out: a proxy's challenge makes libcurl ask
    // again, and what came before is no answer then.
    CurlTransfer(const Request& request, std::function<void()> sending, Bytes headerLine,
                 Bytes body, EndedHandler ended);
    // Closes the connection at once, without calling `ended`.
    ~CurlTransfer() override;
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // The same as the destructor, for a transfer whose object must outlive the call (it may
    // be in one of its own handlers); nothing is called afterwards.
    void Close();

  private:
    static int OnSocket(void* easy, int socket, int what, void* self, void* socketData);
    static int OnTimer(void* multi, long timeoutMs, void* self);
    static int OnSending(void* self, char*, char*, int, int);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    void Watch(int socket, int what);
    void Act(int socket, int events);
    void CheckEnded();

    void* m_multi = nullptr;
    void* m_easy = nullptr;
    void* m_headers = nullptr;
    char m_errorText[256] = {};
    std::function<void()> m_sending;
    Bytes m_headerLine;
    Bytes m_body;
    EndedHandler m_ended;
    QTimer* m_timer = nullptr;
    struct Notifiers
    {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };
    std::map<int, Notifiers> m_sockets;
};

} // namespace platform
