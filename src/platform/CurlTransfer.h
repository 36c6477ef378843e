#pragma once

#include "platform/ProxyAuthRounds.h"
#include "platform/SocketTally.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>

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
// inside a tunnel, which is the server's and is never answered; one that libcurl keeps as its
// answer after all ends it too. The page of an answered challenge, which libcurl reads and
// throws away, is counted by what came on the socket after its header (whatever libcurl parses
// itself on the way) against kMaxChallengeBodyBytes. Guards count what comes, never the clock:
// no answer sent in good order is ended by one, and a call into libcurl hands on a bounded
// part of the body, so that it gives the caller's loop back soon however fast the answer
// comes.
class CurlTransfer : public QObject
{
  public:
    // The largest body of a proxy's challenge that libcurl reads and throws away before it
    // answers: well above a real page (a proxy's branded one included). libcurl reads the
    // tunnel's a byte at a time, in one call while bytes are there: this many take it a
    // fraction of a second.
    static constexpr qint64 kMaxChallengeBodyBytes = 256 * 1024;
    // The most of the body that one call into libcurl hands on: the rest waits for the next
    // turn of the caller's loop, so that reading and unpacking a fast answer (up to 40 times
    // its size) never holds the loop long. The call's last piece may go beyond it, by at most
    // what libcurl hands on at once (CURL_MAX_WRITE_SIZE).
    static constexpr qint64 kMaxBodyBytesPerCall = 256 * 1024;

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
        ProxyAsksAnotherWay,     // the proxy's first 407 offers no scheme libcurl can answer
        ProxyAnswerTooLarge,     // the header of the proxy's answer to the tunnel's request
        ChallengeTooLarge,       // the body of a proxy's challenge, beyond the largest
        SystemCertificates,      // the system's authorities could not be read (`detail` says)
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
    // The most of the body handed on in one call into libcurl so far.
    qint64 MostBodyBytesInOneCall() const { return m_mostCallBodyBytes; }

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
    bool TakeBody(QByteArrayView data);
    // At the end of a 407's header: whether libcurl may answer it.
    bool AnswersChallenge();
    // A 407 judged answered that libcurl keeps as its answer after all.
    bool ChallengeKept();
    bool Stopping(Stop stop);
    // Whether libcurl may read on: the page of an answered challenge is within its bound.
    bool GoesOn();
    void Watch(int socket, int what);
    void Act(int socket, int events);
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
    SocketTally m_tally;
    quint64 m_bytesReported = 0; // to the owner

    bool m_proxied = false;
    bool m_proxyUser = false; // credentials for the proxy are set
    bool m_tunnel = false;    // through the proxy to a secure server
    bool m_tunnelUp = false;  // the proxy has opened it
    bool m_sent = false;      // the request went out
    Head m_head;
    ProxyAuthRounds m_rounds;
    quint64 m_requestFrom = 0; // the bytes read off the sockets when the request went out
    // Where the page of a challenge that libcurl answers begins, in the bytes come on the
    // sockets; none while the answer read is no such challenge.
    std::optional<quint64> m_pageFrom;
    int m_pageReports = 0; // libcurl's reports while it reads the tunnel's page
    Stop m_stop = Stop::None;
    qint64 m_callBodyBytes = 0; // of the body, handed on in the running call
    qint64 m_mostCallBodyBytes = 0;
};

} // namespace platform
