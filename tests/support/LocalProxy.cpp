/*
 * Runs the proxy. Each accepted connection buffers bytes until a blank line ends a request head,
 * records the request with its connection's number, and asks Refusal whether it may pass. A
 * refused request gets a 407 built from the challenges Refusal returns, and parsing goes on with
 * what follows on the same connection. A request that passes stops being parsed and goes to Relay,
 * which opens a socket to the target and pipes bytes both ways. Everything written to the client
 * goes through Send and Close, which use a Pacer when Trickle was set before the connection
 * arrived.
 */
#include "support/LocalProxy.h"

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QTimer>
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
    // Each pass reads a name up to '=', then a value that is quoted up to the next quote or bare
    // up to the next comma, and moves past the following comma. For example, username="u",
    // realm="a, b", nc=00000001 gives u, "a, b" and 00000001. An unclosed quote takes the rest of
    // the text, and text with no '=' ends the loop.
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

// NTLM's messages: a signature, the message's type, then fields at fixed places.
constexpr char kNtlmSignature[] = "NTLMSSP";

// Reads four bytes as a little-endian number, so bytes 03 00 00 00 read as 3; past the end it
// gives 0, so a short message reads as type 0 and as empty fields.
quint32 Read32(const QByteArray& bytes, qsizetype at)
{
    if (at + 4 > bytes.size())
        return 0;
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
           quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
}

int NtlmType(const QByteArray& message)
{
    // The signature is compared with its trailing zero byte, 8 bytes in all, and the type is the
    // number right after it.
    return message.startsWith(QByteArray(kNtlmSignature, 8)) ? int(Read32(message, 8)) : 0;
}

// The proxy's challenge: no target, the client's names in UTF-16, NTLM's own hashes.
QByteArray NtlmChallenge()
{
    // 8 bytes of signature, 4 of type, 8 for the empty target name, 4 more, 8 of challenge and 16
    // zero bytes make 48, so offset 48 points at the empty end.
    QByteArray message(kNtlmSignature, 8);
    const auto append32 = [&](quint32 value) {
        for (int shift = 0; shift < 32; shift += 8)
            message += char((value >> shift) & 0xff);
    };
    append32(2);
    append32(0);  // target name: no length
    append32(48); // ... at the end
    append32(0x00000201);
    message += QByteArray("\x01\x23\x45\x67\x89\xab\xcd\xef", 8); // the server's challenge
    message += QByteArray(16, '\0');
    return message;
}

// The user name of the client's last message, in UTF-16 as the challenge asked.
QByteArray NtlmUser(const QByteArray& message)
{
    // The low 16 bits of the word at 36 give the name's byte length, and the word at 40 gives its
    // offset. A name that runs past the message or has an odd length gives an empty name; a length
    // of 8 gives 4 characters.
    const quint32 field = Read32(message, 36);
    const qsizetype length = qsizetype(field & 0xffff);
    const qsizetype offset = qsizetype(Read32(message, 40));
    if (offset + length > message.size() || length % 2 != 0)
        return {};
    const QByteArray utf16 = message.mid(offset, length);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), length / 2)
        .toUtf8();
}

// Writes to a socket a piece at a time.
class Pacer : public QObject
{
  public:
    // A child of the socket, so it is destroyed with it; the timer ticks from the start, even with
    // nothing queued.
    Pacer(QTcpSocket* socket, qsizetype bytes, int everyMs)
        : QObject(socket), m_socket(socket), m_bytes(bytes)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Pump(); });
        m_timer.start(everyMs);
    }

    void Write(const QByteArray& bytes) { m_queue += bytes; }
    void CloseWhenSent() { m_close = true; }

  private:
    // Each tick writes at most m_bytes from the front; a requested close waits until the queue is
    // empty, so 10 queued bytes at 4 a tick go out as 4, 4, 2 and only then does the socket close.
    void Pump()
    {
        if (!m_queue.isEmpty()) {
            m_socket->write(m_queue.left(m_bytes));
            m_queue.remove(0, std::min(m_bytes, m_queue.size()));
        }
        if (m_queue.isEmpty() && m_close) {
            m_timer.stop();
            m_socket->disconnectFromHost();
        }
    }

    QTcpSocket* m_socket;
    qsizetype m_bytes;
    QTimer m_timer;
    QByteArray m_queue;
    bool m_close = false;
};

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
    // Drains every waiting connection. Entries of m_connectionNumber are never removed, so
    // connections count 1, 2, 3 for the proxy's whole life.
    while (QTcpSocket* client = m_server.nextPendingConnection()) {
        client->setParent(this);
        m_pending.insert(client, QByteArray());
        m_connectionNumber.insert(client, int(m_connectionNumber.size()) + 1);
        if (m_trickleBytes > 0)
            m_pacers.insert(client, new Pacer(client, m_trickleBytes, m_trickleMs));
        connect(client, &QTcpSocket::readyRead, this, [this, client] { OnReadyRead(client); });
        // Dropping the NTLM mark here means a final NTLM message on a later connection is refused.
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            m_pending.remove(client);
            m_ntlmChallenged.remove(client);
            m_pacers.remove(client);
            client->deleteLater();
        });
    }
}

void LocalProxy::OnReadyRead(QTcpSocket* client)
{
    // A relayed connection has no pending entry, because Relay's own connection pipes its bytes.
    if (!m_pending.contains(client))
        return; // relayed
    m_pending[client].append(client->readAll());
    // One read may hold several heads; each is cut at its blank line, and the bytes after it stay
    // pending or, when the request passes, go to Relay.
    for (;;) {
        QByteArray& pending = m_pending[client];
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = pending.left(end + 4);
        const QByteArray rest = pending.mid(end + 4);
        pending = rest;
        const Request request = LocalHttpServer::ReadRequest(head);
        m_requests.append(request);
        m_connectionOfRequest.append(m_connectionNumber.value(client));
        const std::optional<QList<QByteArray>> refusal = Refusal(client, request);
        if (!refusal) {
            m_pending.remove(client);
            Relay(client, request, rest);
            return;
        }
        // Each non-empty challenge becomes its own header, and the page goes with its exact
        // length, so the client can read the answer and reuse the connection.
        QByteArray answer = "HTTP/1.1 407 Proxy Authentication Required\r\n";
        for (const QByteArray& challenge : *refusal) {
            if (!challenge.isEmpty())
                answer += "Proxy-Authenticate: " + challenge + "\r\n";
        }
        answer += "Content-Type: text/html\r\nContent-Length: " +
                  QByteArray::number(m_challengePage.size()) + "\r\n";
        // A close asked by either header, in any case, ends the connection after the 407, and so
        // does CloseAfterEachChallenge; Close lets a paced page finish first.
        const bool closeAsked =
            request.headers.value("connection").toLower().contains("close") ||
            request.headers.value("proxy-connection").toLower().contains("close");
        if (m_closeAfterChallenge || closeAsked) {
            Send(client, answer + "Connection: close\r\n\r\n" + m_challengePage);
            m_pending.remove(client);
            Close(client);
            return;
        }
        Send(client, answer + "\r\n" + m_challengePage);
    }
}

std::optional<QList<QByteArray>> LocalProxy::Refusal(QTcpSocket* client, const Request& request)
{
    if (m_challenges.isEmpty())
        return std::nullopt;
    const QByteArray sent = request.headers.value("proxy-authorization");
    // Credentials that were sent but refused get the ChallengeCredentialsWith list when it is set,
    // else the first challenges.
    const QList<QByteArray>& again = m_againChallenges.isEmpty() ? m_challenges : m_againChallenges;
    if (m_refuseAll)
        return sent.isEmpty() ? m_challenges : again;
    const bool offersBasic = std::any_of(m_challenges.begin(), m_challenges.end(),
                                         [](const QByteArray& c) { return c.startsWith("Basic"); });
    // Basic passes only when some challenge starts with Basic and the header matches exactly: user
    // u with password p must send "Basic dTpw".
    if (offersBasic && sent == "Basic " + (m_user + ':' + m_password).toBase64())
        return std::nullopt;
    if (sent.startsWith("Digest ") && DigestAccepted(request, sent))
        return std::nullopt;
    // A first NTLM message marks this connection and is refused with the fixed challenge plus the
    // OfferBesideNtlm list. A third message passes only on a marked connection, and only the user
    // name is compared.
    if (sent.startsWith("NTLM ")) {
        const QByteArray message = QByteArray::fromBase64(sent.mid(5));
        if (NtlmType(message) == 1) {
            m_ntlmChallenged.insert(client);
            return QList<QByteArray>{"NTLM " + NtlmChallenge().toBase64()} + m_besideNtlm;
        }
        if (NtlmType(message) == 3 && m_ntlmChallenged.contains(client) &&
            NtlmUser(message) == m_user) {
            m_ntlmCompleted = true;
            return std::nullopt;
        }
    }
    return sent.isEmpty() ? m_challenges : again;
}

bool LocalProxy::DigestAccepted(const Request& request, const QByteArray& sent) const
{
    const QHash<QByteArray, QByteArray> f = DigestFields(sent.mid(7));
    // The uri is the request line's: as written, or without the scheme and host of an
    // absolute address.
    const QByteArray uri = f.value("uri");
    const QUrl target(QString::fromLatin1(request.target));
    const bool sameUri = uri == request.target ||
                         (request.method != "CONNECT" &&
                          uri == target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
    // The expected response combines the fixed realm and nonce and the configured user and
    // password with the client's own nc, cnonce, qop and uri; sameUri ties that uri to this
    // request.
    const QByteArray ha1 = Md5Hex(m_user + ':' + kRealm + ':' + m_password);
    const QByteArray ha2 = Md5Hex(request.method + ':' + uri);
    const QByteArray expected = Md5Hex(ha1 + ':' + kNonce + ':' + f.value("nc") + ':' +
                                       f.value("cnonce") + ':' + f.value("qop") + ':' + ha2);
    return sameUri && f.value("username") == m_user && f.value("nonce") == kNonce &&
           f.value("response") == expected;
}

void LocalProxy::Send(QTcpSocket* client, const QByteArray& bytes)
{
    if (QObject* pacer = m_pacers.value(client))
        static_cast<Pacer*>(pacer)->Write(bytes);
    else
        client->write(bytes);
}

void LocalProxy::Close(QTcpSocket* client)
{
    if (QObject* pacer = m_pacers.value(client))
        static_cast<Pacer*>(pacer)->CloseWhenSent();
    else
        client->disconnectFromHost();
}

void LocalProxy::Relay(QTcpSocket* client, const Request& request, const QByteArray& rest)
{
    const bool tunnel = request.method == "CONNECT";
    const QUrl url = tunnel ? QUrl("tcp://" + QString::fromLatin1(request.target))
                            : QUrl(QString::fromLatin1(request.target));
    // A child of the client socket, so it goes when the client is deleted after disconnecting;
    // each lambda below is dropped with its context socket.
    auto* server = new QTcpSocket(client);
    connect(server, &QTcpSocket::connected, client, [=, this] {
        if (tunnel) {
            Send(client, "HTTP/1.1 200 Connection established\r\n\r\n");
        } else {
            // The request line is rewritten in origin form as HTTP/1.1, and every header not
            // starting with proxy- is passed on, in lower case and in hash order.
            QByteArray out = request.method + ' ' +
                             url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                             " HTTP/1.1\r\n";
            for (auto h = request.headers.cbegin(); h != request.headers.cend(); ++h) {
                if (!h.key().startsWith("proxy-"))
                    out += h.key() + ": " + h.value() + "\r\n";
            }
            server->write(out + "\r\n");
        }
        // Bytes that came after the head are sent before the pipe takes over, so nothing read with
        // the head is lost.
        server->write(rest);
        connect(client, &QTcpSocket::readyRead, server,
                [client, server] { server->write(client->readAll()); });
        connect(client, &QTcpSocket::disconnected, server,
                [server] { server->disconnectFromHost(); });
        // Server bytes go through Send, so relayed answers are paced too; the server's close
        // becomes a Close that waits for paced bytes.
        connect(server, &QTcpSocket::readyRead, client,
                [this, client, server] { Send(client, server->readAll()); });
        connect(server, &QTcpSocket::disconnected, client, [this, client] { Close(client); });
    });
    connect(server, &QTcpSocket::errorOccurred, client,
            [client](QAbstractSocket::SocketError error) {
                // A server that closes in order has its close passed on by the pipe.
                if (error != QAbstractSocket::RemoteHostClosedError)
                    client->abort();
            });
    server->connectToHost(url.host(), quint16(url.port(80)));
}
