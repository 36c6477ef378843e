#pragma once

#include "platform/ProxyAuthRounds.h"

#include <QByteArray>
#include <QByteArrayList>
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
// libcurl speaks HTTP, TLS (1.2 at least, checked against the system's authorities read once
// a run, see CurlLibrary) and the proxy's authentication; what it reads of the answer is
// handed on as it comes, untouched: each header line, then the body still framed and packed
// as the server sent it. Nothing is taken from the environment (no proxy, no .netrc, no file
// for TLS secrets), and no redirect is followed.
//
// The proxy's credentials go to the proxy alone, in the scheme it asked for first and for
// only the rounds that scheme takes (ProxyAuthRounds): a challenge beyond them, or one that
// will not be answered, ends the transfer at the end of its header, and so does a 407 from
// inside a tunnel, which is the server's and is never answered. The body of an answered
// challenge, which libcurl reads and throws away, is counted against kMaxChallengeBodyBytes.
// Guards count what comes, never the clock: no answer sent in good order is ended by one, and
// a call into libcurl hands on a bounded part of the body, so that it gives the caller's loop
// back soon however fast the answer comes.
class CurlTransfer : public QObject
{
  public:
    // The largest body of a proxy's challenge that libcurl reads and throws away before it
    // answers: well above a real page (a proxy's branded one included). libcurl reads the
    // tunnel's a byte at a time, in one call while bytes are there: this many take it a
    // fraction of a second.
    static constexpr qint64 kMaxChallengeBodyBytes = 256 * 1024;

    struct Request
    {
        QUrl url;
        const ProxySettings* proxy = nullptr; // none: a direct connection
        QByteArray caCertificates;            // PEM, in place of the system's; empty: the system's
    };

    // Where the transfer stands: waiting for the proxy to open the tunnel to a secure
    // server, setting up the connection to the server (TLS), or the request gone out (for a
    // plain address through a proxy, the proxy's answers are among the server's).
    enum class Stage { Tunnel, Handshake, Answer };

    // Why the transfer ended of itself, beyond what libcurl says.
    enum class Stop {
        None,
        SetUp,                   // this libcurl does not take an option it needs
        TunnelledProxyChallenge, // the server answered 407 from inside the tunnel
        ProxyRefused,            // a 407 of the proxy that is not answered (again)
        ProxyAsksAnotherWay,     // the proxy's first 407 offers no scheme libcurl takes
        ProxyAnswerTooLarge,     // the header of the proxy's answer to the tunnel's request
        ChallengeTooLarge,       // the body of a proxy's challenge, beyond the largest
    };

    struct Ended
    {
        int code = 0;               // libcurl's result
        QString detail;             // libcurl's words, which name no credentials
        int osError = 0;            // errno of the failed connect or read
        int proxyConnectStatus = 0; // the proxy's answer to the tunnel's CONNECT
        Stop stop = Stop::None;
        Stage stage = Stage::Answer; // where it ended
    };

    // A handler that returns false stops the transfer; `ended` then comes with libcurl's
    // write error.
    using Bytes = std::function<bool(QByteArrayView)>;
    struct Handlers
    {
        // Called as each request goes out: a proxy's challenge makes libcurl ask again, and
        // what came before is no answer then.
        std::function<void()> sending;
        // Bytes came on the connection at that stage (also ones libcurl read in a call its
        // timer started, or has not read yet); called after the call into libcurl.
        std::function<void(Stage)> received;
        // The answer's header lines and body (the proxy's answers to the tunnel's request are
        // not among them).
        Bytes headerLine;
        Bytes body;
        std::function<void(const Ended&)> ended;
    };

    CurlTransfer(const Request& request, Handlers handlers);
    // Closes the connection at once, without calling `ended`.
    ~CurlTransfer() override;
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // The same as the destructor, for a transfer whose object must outlive the call (it may
    // be in one of its own handlers); nothing is called afterwards.
    void Close();

    Stage Where() const;

  private:
    // The head of one answer, read line by line as libcurl hands it on.
    struct Head
    {
        int status = 0;
        bool statusNext = true;
        QByteArrayList challenges; // its Proxy-Authenticate values
        qint64 bytes = 0;
        // True at the blank line that ends it.
        bool Take(QByteArrayView line);
    };

    static int OnSocket(void* easy, int socket, int what, void* self, void* socketData);
    static int OnTimer(void* multi, long timeoutMs, void* self);
    static int OnSending(void* self, char*, char*, int, int);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    // Sets the options of the transfer and keeps the first that libcurl did not take.
    class Options;
    bool SetUp(const Request& request);
    void SetRequestOptions(Options& options, const Request& request);
    void SetProxyOptions(Options& options, const ProxySettings& proxy);
    bool StartMulti();
    bool TakeHeaderLine(QByteArrayView line);
    bool TakeProxyLine(QByteArrayView line);
    // At the end of a 407's header: whether libcurl may answer it.
    bool AnswersChallenge();
    bool Stopping(Stop stop);
    // Whether libcurl may read on, `received` bytes into the body.
    bool GoesOn(qint64 received);
    void Watch(int socket, int what);
    void Act(int socket, int events);
    // Adds what came on the open sockets since the last look; false when one cannot tell.
    bool TallyBytesIn();
    int CloseSocket(int socket);
    void CheckEnded();
    // Tells the owner the transfer has ended with libcurl's result.
    void EndNow(int code);
    // Lets libcurl hand on the rest of the body once the caller's loop has turned.
    void ResumeLater();

    void* m_multi = nullptr;
    void* m_easy = nullptr;
    void* m_headers = nullptr;
    char m_errorText[256] = {};
    Handlers m_handlers;
    QTimer* m_timer = nullptr;
    struct Notifiers
    {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };
    std::map<int, Notifiers> m_sockets;
    // Bytes that came on each open socket of the transfer when last looked at, and in all.
    std::map<int, quint64> m_socketBytes;
    quint64 m_bytesIn = 0;
    quint64 m_bytesReported = 0; // to the owner

    bool m_proxied = false;
    bool m_proxyUser = false; // credentials for the proxy are set
    bool m_tunnel = false;    // through the proxy to a secure server
    bool m_tunnelUp = false;  // the proxy has opened it
    bool m_sent = false;      // the request went out
    Head m_head;
    ProxyAuthRounds m_rounds;
    bool m_challengeAnswered = false; // the answer read is a challenge libcurl answers
    // libcurl reads the body of the proxy's answered challenge to the tunnel's request a
    // byte at a time and reports each; -1 while none is read.
    qint64 m_tunnelChallengeBody = -1;
    Stop m_stop = Stop::None;
    qint64 m_callBodyBytes = 0; // of the body, handed on in the running call
};

} // namespace platform
