#pragma once

#include "support/LocalHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// An HTTP proxy on 127.0.0.1 for tests of the web client: it passes a request for an
// absolute http address on to its server and tunnels a CONNECT, after checking the
// credentials its challenges ask for (Basic and Digest are checked; other schemes are only
// offered). Each connection carries one request; a refused one gets 407 and is closed.
class LocalProxy : public QObject
{
    Q_OBJECT
  public:
    using Request = LocalHttpServer::Request;

    explicit LocalProxy(QObject* parent = nullptr);

    quint16 Port() const { return m_server.serverPort(); }
    // The challenges of a 407, one Proxy-Authenticate header each, and the user they take;
    // none lets every request through.
    void RequireCredentials(const QList<QByteArray>& challenges, const QByteArray& user,
                            const QByteArray& password);

    const QList<Request>& Requests() const { return m_requests; }
    // The Proxy-Authorization values it was sent.
    QByteArrayList Credentials() const;

    static constexpr const char* kRealm = "proxy, basic or not";
    static constexpr const char* kNonce = "c0ffee";

  private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket* client);
    bool Accepted(const Request& request) const;
    void Relay(QTcpSocket* client, const Request& request, const QByteArray& head);

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<Request> m_requests;
    QList<QByteArray> m_challenges;
    QByteArray m_user;
    QByteArray m_password;
};
