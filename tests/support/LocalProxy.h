#pragma once

#include "support/LocalHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTcpServer>

#include <optional>

class QTcpSocket;

// An HTTP proxy on 127.0.0.1 for tests of the web client: it passes a request for an
// absolute http address on to its server and tunnels a CONNECT, after checking the
// credentials its challenges ask for. Basic is checked; Digest too, its uri against the
// request line; NTLM is taken through its three messages, the last of which must come on the
// connection of the proxy's challenge and name the user. A refused request gets 407 and the
// connection stays open for the next one, as a real proxy keeps it, unless the request asked
// for its close (Connection: close), as a real proxy honours it.
class LocalProxy : public QObject
{
    Q_OBJECT
  public:
    using Request = LocalHttpServer::Request;

    explicit LocalProxy(QObject* parent = nullptr);

    quint16 Port() const { return m_server.serverPort(); }
    // The challenges of a 407, one Proxy-Authenticate header each (an empty one writes no
    // header), and the user they take; none lets every request through.
    void RequireCredentials(const QList<QByteArray>& challenges, const QByteArray& user,
                            const QByteArray& password);
    // The challenges of a 407 to a request that carried credentials, when they differ.
    void ChallengeCredentialsWith(const QList<QByteArray>& challenges)
    {
        m_againChallenges = challenges;
    }
    // The challenges offered beside NTLM's own in its 407 to the first NTLM message.
    void OfferBesideNtlm(const QList<QByteArray>& challenges) { m_besideNtlm = challenges; }
    // The page of every 407, as a proxy's access-denied page comes.
    void ChallengePage(const QByteArray& page) { m_challengePage = page; }
    // Every request is refused, whatever it carries.
    void RefuseAll() { m_refuseAll = true; }
    // The connection closes after each 407.
    void CloseAfterEachChallenge() { m_closeAfterChallenge = true; }
    // What goes to the client goes `bytes` at a time, a piece every `everyMs` milliseconds.
    void Trickle(qsizetype bytes, int everyMs)
    {
        m_trickleBytes = bytes;
        m_trickleMs = everyMs;
    }

    const QList<Request>& Requests() const { return m_requests; }
    // The connection each request came on, counted from 1.
    const QList<int>& Connections() const { return m_connectionOfRequest; }
    // The Proxy-Authorization values it was sent.
    QByteArrayList Credentials() const;
    // An NTLM exchange came to its end: the last message, with the user, on the connection
    // of the challenge.
    bool NtlmCompleted() const { return m_ntlmCompleted; }

    static constexpr const char* kRealm = "proxy, basic or not";
    static constexpr const char* kNonce = "c0ffee";

  private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket* client);
    // The challenges of the 407 that refuses the request; none when it may pass.
    std::optional<QList<QByteArray>> Refusal(QTcpSocket* client, const Request& request);
    bool DigestAccepted(const Request& request, const QByteArray& sent) const;
    void Relay(QTcpSocket* client, const Request& request, const QByteArray& head);
    // Writes to the client, paced when it trickles.
    void Send(QTcpSocket* client, const QByteArray& bytes);
    // Closes the connection to the client once what was sent has gone.
    void Close(QTcpSocket* client);

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QHash<QTcpSocket*, int> m_connectionNumber;
    QList<Request> m_requests;
    QList<int> m_connectionOfRequest;
    QList<QByteArray> m_challenges;
    QList<QByteArray> m_againChallenges;
    QList<QByteArray> m_besideNtlm;
    QByteArray m_challengePage;
    QByteArray m_user;
    QByteArray m_password;
    bool m_refuseAll = false;
    bool m_closeAfterChallenge = false;
    QSet<QTcpSocket*> m_ntlmChallenged;
    bool m_ntlmCompleted = false;
    QHash<QTcpSocket*, QObject*> m_pacers; // of a proxy that trickles
    qsizetype m_trickleBytes = 0;
    int m_trickleMs = 0;
};
