#include "support/LocalProxy.h"

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>

namespace {

QByteArray Md5Hex(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

// The name="value" pairs of a Digest answer; commas inside quotes stay in their value.
QHash<QByteArray, QByteArray> DigestFields(const QByteArray& text)
{
    QHash<QByteArray, QByteArray> fields;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype equals = text.indexOf('=', at);
        if (equals < 0)
            break;
        const QByteArray name = text.mid(at, equals - at).trimmed().toLower();
        qsizetype end = equals + 1;
        QByteArray value;
        if (end < text.size() && text[end] == '"') {
            const qsizetype close = text.indexOf('"', end + 1);
            value = text.mid(end + 1, (close < 0 ? text.size() : close) - end - 1);
            end = close < 0 ? text.size() : close + 1;
        } else {
            const qsizetype comma = text.indexOf(',', end);
            value = text.mid(end, (comma < 0 ? text.size() : comma) - end).trimmed();
            end = comma < 0 ? text.size() : comma;
        }
        fields.insert(name, value);
        const qsizetype comma = text.indexOf(',', end);
        at = comma < 0 ? text.size() : comma + 1;
    }
    return fields;
}

void Pipe(QTcpSocket* from, QTcpSocket* to)
{
    QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
    QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
}

} // namespace

LocalProxy::LocalProxy(QObject* parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalProxy::OnNewConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

void LocalProxy::RequireCredentials(const QList<QByteArray>& challenges, const QByteArray& user,
                                    const QByteArray& password)
{
    m_challenges = challenges;
    m_user = user;
    m_password = password;
}

QByteArrayList LocalProxy::Credentials() const
{
    QByteArrayList sent;
    for (const Request& request : m_requests) {
        if (request.headers.contains("proxy-authorization"))
            sent << request.headers.value("proxy-authorization");
    }
    return sent;
}

void LocalProxy::OnNewConnection()
{
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        client->setParent(this);
        m_pending.insert(client, QByteArray());
        connect(client, &QTcpSocket::readyRead, this, [this, client] { OnReadyRead(client); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void LocalProxy::OnReadyRead(QTcpSocket* client)
{
    const auto it = m_pending.find(client);
    if (it == m_pending.end())
        return; // relayed
    it->append(client->readAll());
    const qsizetype end = it->indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray head = it->left(end + 4);
    const QByteArray rest = it->mid(end + 4);
    m_pending.erase(it);
    const Request request = LocalHttpServer::ReadRequest(head);
    m_requests.append(request);
    if (!Accepted(request)) {
        QByteArray answer = "HTTP/1.1 407 Proxy Authentication Required\r\n";
        for (const QByteArray& challenge : m_challenges)
            answer += "Proxy-Authenticate: " + challenge + "\r\n";
        client->write(answer + "Content-Length: 0\r\nConnection: close\r\n\r\n");
        client->disconnectFromHost();
        return;
    }
    Relay(client, request, rest);
}

bool LocalProxy::Accepted(const Request& request) const
{
    if (m_challenges.isEmpty())
        return true;
    const QByteArray sent = request.headers.value("proxy-authorization");
    const bool offersBasic = std::any_of(m_challenges.begin(), m_challenges.end(),
                                         [](const QByteArray& c) { return c.startsWith("Basic"); });
    if (offersBasic && sent == "Basic " + (m_user + ':' + m_password).toBase64())
        return true;
    if (!sent.startsWith("Digest "))
        return false;
    const QHash<QByteArray, QByteArray> f = DigestFields(sent.mid(7));
    const QByteArray ha1 = Md5Hex(m_user + ':' + kRealm + ':' + m_password);
    const QByteArray ha2 = Md5Hex(request.method + ':' + f.value("uri"));
    const QByteArray expected = Md5Hex(ha1 + ':' + kNonce + ':' + f.value("nc") + ':' +
                                       f.value("cnonce") + ':' + f.value("qop") + ':' + ha2);
    return f.value("username") == m_user && f.value("nonce") == kNonce &&
           f.value("response") == expected;
}

void LocalProxy::Relay(QTcpSocket* client, const Request& request, const QByteArray& rest)
{
    const bool tunnel = request.method == "CONNECT";
    const QUrl url = tunnel ? QUrl("tcp://" + QString::fromLatin1(request.target))
                            : QUrl(QString::fromLatin1(request.target));
    auto* server = new QTcpSocket(client);
    connect(server, &QTcpSocket::connected, client, [=] {
        if (tunnel) {
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        } else {
            QByteArray out = request.method + ' ' +
                             url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                             " HTTP/1.1\r\n";
            for (auto h = request.headers.cbegin(); h != request.headers.cend(); ++h) {
                if (!h.key().startsWith("proxy-"))
                    out += h.key() + ": " + h.value() + "\r\n";
            }
            server->write(out + "\r\n");
        }
        server->write(rest);
        Pipe(client, server);
        Pipe(server, client);
    });
    connect(server, &QTcpSocket::errorOccurred, client,
            [client](QAbstractSocket::SocketError error) {
                // A server that closes in order has its close passed on by the pipe.
                if (error != QAbstractSocket::RemoteHostClosedError)
                    client->abort();
            });
    server->connectToHost(url.host(), quint16(url.port(80)));
}
