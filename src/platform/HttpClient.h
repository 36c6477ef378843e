#pragma once

#include "platform/CurlTransfer.h"
#include "platform/ProxySettings.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QTimer;

namespace platform {

class HttpAnswerReader;

struct HttpResponse
{
    int status = 0;         // the server's status code; 0 when no answer arrived
    QByteArray body;        // raw body, also for error statuses
    QString error;          // set when no answer arrived (refused, timed out, too large, ...)
    bool cancelled = false; // by Cancel() or the application's exit
};

// Why a response is not a good answer, in plain words: its error, or what its status means
// (a redirect is not followed). Empty for a 2xx answer.
QString FailureText(const HttpResponse& response);

// A blocking-looking GET: runs a local event loop until the answer, a failure or a time
// limit; the loop takes the user's input too, so the caller must keep its own handlers from
// starting anything new meanwhile (Cancel() is what they may call). When the application's
// exit ends that loop first, the request is dropped and Get returns it as cancelled.
// Redirects are returned as they are, not followed. Only http and https addresses are
// fetched. libcurl speaks HTTP, TLS and the proxy's authentication (CurlTransfer: the
// proxy's credentials go to the proxy alone); the answer it reads is checked here as it
// comes: its header is bounded, its framing read strictly, its body taken as it comes (a
// packed one unpacked, to its end) and the request ends at the first byte beyond the largest
// body, counted unpacked, however the answer is framed or packed, and nothing of it is kept
// (a packed body is unpacked on only as far as it takes to tell a bomb). An answer whose body
// breaks off (a reset, or a close before its stated length or the end of its
// packed stream), grows beyond the largest body or cannot be unpacked is a failure with
// status 0, never a status with part of the body. A request that ends for any reason closes
// its connection at once.
class HttpClient
{
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void SetProxy(const ProxySettings& proxy);
    const ProxySettings& Proxy() const { return m_proxy; }

    // The whole request's limit; 0 sets none.
    void SetTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }
    int TimeoutMs() const { return m_timeoutMs; }
    // How long nothing may come, before the answer and within it; every byte counts, also of
    // the proxy's answer and of the secure connection's handshake. 0 sets none.
    void SetStallLimitMs(int milliseconds) { m_stallLimitMs = milliseconds; }

    // Bodies longer than this fail; 0 takes any length.
    void SetMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }

    // The certificates (PEM) a secure server's chain must lead to, in place of the system's.
    void SetCaCertificates(const QByteArray& pem) { m_caCertificates = pem; }

    HttpResponse Get(const QUrl& url);
    // Starts the same GET and returns at once; `done` gets the response from the event loop
    // (also a refusal, never from inside Start). One request at a time. Destroying the client
    // drops a running request without calling `done`.
    using Done = std::function<void(const HttpResponse&)>;
    void Start(const QUrl& url, Done done);
    bool Running() const { return m_running; }
    // Stops the running request, which ends as cancelled; nothing when none runs.
    void Cancel();

  private:
    enum class Limit { Whole, Stall };
    using Stage = CurlTransfer::Stage;

    void Sending();
    void Received(Stage stage);
    bool TakeBody(QByteArrayView data);
    void Ended(const CurlTransfer::Ended& ended);
    void Finish(const HttpResponse& response);
    HttpResponse Outcome(const CurlTransfer::Ended& ended);
    QString StopText(const CurlTransfer::Ended& ended) const;
    QString FailureOf(const CurlTransfer::Ended& ended) const;
    QString ProxyRefusalText() const;
    QString ServerName() const;
    QString SecureConnectionFailed(const QString& why) const;
    QString LimitText(Limit limit) const;
    // Closes the running request's connection at once.
    void CloseConnection();
    // Ends the running request without calling its handler.
    void Drop();
    void Refuse(const QString& error, Done done);

    std::unique_ptr<QTimer> m_timer; // the whole request's; what queued calls belong to
    std::unique_ptr<QTimer> m_stallTimer;
    ProxySettings m_proxy;
    int m_timeoutMs = 30000;
    int m_stallLimitMs = 0;
    qint64 m_maxBodyBytes = 0;
    QByteArray m_caCertificates;
    bool m_running = false;
    quint64 m_request = 0; // counts the requests started, so a late call finds its own
    QUrl m_url;
    Done m_done;
    CurlTransfer* m_transfer = nullptr;
    std::unique_ptr<HttpAnswerReader> m_answer;
    bool m_heard[3] = {}; // bytes came at each stage of the running request
};

} // namespace platform
