/*
 * A canned HTTP or HTTPS server on localhost. Each socket's bytes wait in m_pending until the head
 * ends; ReadRequest parses them, and OnReadyRead logs the request and picks a Response by path.
 * Reply either writes the whole answer through Answer or starts a stream. In a stream, Pump writes
 * pieces as the socket drains or a pacer ticks, tracking each path in m_streams and each socket in
 * m_pumped. A disconnect removes the socket from both maps and marks its stream closed.
 */
#include "support/LocalHttpServer.h"

#include <QFile>
#include <QPointer>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <sys/socket.h>

#include <zlib.h>

namespace {

// How much a streamed answer keeps written ahead of what the client has taken.
constexpr qint64 kPumpAhead = 256 * 1024;
// Size of one chunk of a chunked body, and the least size of a stream's piece, to which a short
// body is repeated.
constexpr qsizetype kPieceSize = 64 * 1024;

// Chunked bodies carry no Content-Length, and noLength leaves it out so the body runs to the
// close. Each socket serves one request, hence Connection: close.
QByteArray Head(const LocalHttpServer::Response& response, qint64 length)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
    if (response.chunked)
        out += "Transfer-Encoding: chunked\r\n";
    else if (!response.noLength)
        out += "Content-Length: " + QByteArray::number(length) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    return out + "\r\n";
}

QByteArray ReadTestFile(const char* name)
{
    QFile file(QStringLiteral(TORVALE_TEST_DATA "/tls/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 300-byte chunk starts with "12c" and CRLF; the empty chunk, "0\r\n\r\n", ends a chunked body.
QByteArray Chunk(const QByteArray& data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

} // namespace

LocalHttpServer::LocalHttpServer(QObject* parent)
    : QObject(parent), m_server(std::make_unique<QTcpServer>())
{
    connect(m_server.get(), &QTcpServer::newConnection, this, &LocalHttpServer::OnNewConnection);
    m_server->listen(QHostAddress::LocalHost, 0);
}

LocalHttpServer::LocalHttpServer(Tls options, QObject* parent) : QObject(parent), m_tls(true)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(ReadTestFile("server.pem")));
    tls.setPrivateKey(QSslKey(ReadTestFile("server.key"), QSsl::Rsa));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (options.only11) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        tls.setProtocol(QSsl::TlsV1_1);
        QT_WARNING_POP
        tls.setCiphers({QSslCipher(QStringLiteral("AES128-SHA"))});
        // OpenSSL's own words: its defaults take no TLS 1.1 at all.
        tls.setBackendConfigurationOption("CipherString", "AES128-SHA:@SECLEVEL=0");
    }
    server->setSslConfiguration(tls);
    // The handshake comes first: a connection is pending once it is encrypted.
    connect(server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &LocalHttpServer::OnNewConnection);
    m_server = std::move(server);
    m_server->listen(QHostAddress::LocalHost, 0);
}

QByteArray LocalHttpServer::TestCa()
{
    return ReadTestFile("ca.pem");
}

bool LocalHttpServer::ListenOn(quint16 port, const QHostAddress& address)
{
    m_server->close();
    return m_server->listen(address, port);
}

QUrl LocalHttpServer::Url(const QString& path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(Port())
                    .arg(path));
}

void LocalHttpServer::OnNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        // deleteLater keeps the socket alive until the handlers of this signal are done.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            const auto pumped = m_pumped.constFind(socket);
            if (pumped != m_pumped.constEnd()) {
                m_streams[pumped->path].closed = true;
                m_pumped.erase(pumped);
            }
            socket->deleteLater();
        });
    }
}

LocalHttpServer::Request LocalHttpServer::ReadRequest(const QByteArray& head)
{
    // Lines split on LF and are trimmed, so CRLF endings parse too. Header lines with no colon, or
    // starting with one, are dropped, and names are lowercased for lookup.
    const QList<QByteArray> lines = head.trimmed().split('\n');
    Request request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    return request;
}

void LocalHttpServer::OnReadyRead(QTcpSocket* socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return; // already answered
    it->append(socket->readAll());
    // Without the blank line, bytes wait for the next readyRead unless they pass kMaxRequestSize,
    // which gets a 431. Any body after the head is ignored, since the socket leaves m_pending
    // here.
    const qsizetype headerEnd = it->indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (it->size() > kMaxRequestSize) {
            m_pending.erase(it);
            Answer(socket, Response{431, "request too large", {}, false});
        }
        return;
    }

    const Request request = ReadRequest(it->left(headerEnd));
    m_pending.erase(it);
    m_requests.append(request);
    if (m_onRequest)
        m_onRequest(request);

    // Requests lacking Proxy-Authorization get a 407; with m_rejectAllProxyAuth set, every request
    // does, whatever it sends.
    if (m_requireProxyAuth &&
        (m_rejectAllProxyAuth || !request.headers.contains("proxy-authorization"))) {
        Answer(socket, Response{407,
                                "proxy credentials required",
                                {{"Proxy-Authenticate", "Basic realm=\"test\""}},
                                false});
        return;
    }

    // A proxy gets the absolute address, a server only its path.
    const QString target = QString::fromLatin1(request.target);
    const QString path = target.startsWith(QLatin1String("http://")) ? QUrl(target).path()
                                                                     : target.section('?', 0, 0);
    const auto found = m_responses.constFind(path);
    if (found == m_responses.constEnd()) {
        Answer(socket, Response{404, "not found", {}, false});
        return;
    }
    // A silent response leaves the connection open with nothing sent. A delayed one is answered
    // only if the socket is still connected, though m_delayedDue counts every due timer.
    if (found->closeWithoutAnswer) {
        socket->disconnectFromHost();
    } else if (found->delayMs > 0) {
        const QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(found->delayMs, this, [this, alive, path, response = *found] {
            ++m_delayedDue;
            if (alive && alive->state() == QAbstractSocket::ConnectedState)
                Reply(alive, path, response);
        });
    } else if (!found->silent) {
        Reply(socket, path, *found);
    }
}

void LocalHttpServer::Reply(QTcpSocket* socket, const QString& path, const Response& response)
{
    if (response.streamBytes > 0)
        StartStream(socket, path, response);
    else
        Answer(socket, response);
}

void LocalHttpServer::Answer(QTcpSocket* socket, const Response& response)
{
    if (!response.raw.isEmpty()) {
        socket->write(response.raw);
        if (!response.rawKeepsOpen)
            socket->disconnectFromHost();
        return;
    }
    // The head counts the whole body, so cutBodyAfter sends fewer bytes than Content-Length
    // promises.
    QByteArray out = Head(response, response.body.size());
    if (response.chunked) {
        for (qsizetype at = 0; at < response.body.size(); at += kPieceSize)
            out += Chunk(response.body.mid(at, kPieceSize));
        out += Chunk({});
    } else {
        out +=
            response.cutBodyAfter >= 0 ? response.body.left(response.cutBodyAfter) : response.body;
    }
    if (response.pieceEveryMs > 0 && response.pieceBytes > 0) {
        // A slow server: a piece at a time.
        auto* pacer = new QTimer(socket);
        connect(pacer, &QTimer::timeout, socket,
                [socket, pacer, out, piece = response.pieceBytes, at = qsizetype(0)]() mutable {
                    socket->write(out.mid(at, piece));
                    at += piece;
                    if (at >= out.size()) {
                        pacer->stop();
                        socket->disconnectFromHost();
                    }
                });
        pacer->start(response.pieceEveryMs);
        return;
    }
    socket->write(out);
    socket->disconnectFromHost();
}

void LocalHttpServer::StartStream(QTcpSocket* socket, const QString& path, const Response& response)
{
    // An empty body streams "x". A 3-byte unit is repeated 21846 times, to a 65538-byte piece, the
    // first size not below kPieceSize.
    const QByteArray unit = response.body.isEmpty() ? QByteArray("x") : response.body;
    Pumped pumped{path,
                  unit,
                  response.streamBytes,
                  response.chunked,
                  response.endlessHeader,
                  response.pieceBytes > 0 ? response.pieceBytes : kPieceSize,
                  response.resetAtEnd};
    while (pumped.piece.size() < kPieceSize)
        pumped.piece += unit;
    m_streams[path] = Stream{};
    // The endless header sends only the status line and no blank line, so the bytes that follow
    // read to the client as more header.
    socket->write(response.endlessHeader ? QByteArray("HTTP/1.1 200 OK\r\n")
                                         : Head(response, response.streamBytes));
    if (response.pieceEveryMs > 0) {
        pumped.pacer = new QTimer(socket);
        connect(pumped.pacer, &QTimer::timeout, this, [this, socket] { Pump(socket); });
        pumped.pacer->start(response.pieceEveryMs);
    } else {
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { Pump(socket); });
    }
    m_pumped.insert(socket, pumped);
    Pump(socket);
}

void LocalHttpServer::Pump(QTcpSocket* socket)
{
    const auto it = m_pumped.find(socket);
    if (it == m_pumped.end())
        return;
    Stream& stream = m_streams[it->path];
    // A paced stream writes one piece a tick.
    int pieces = it->pacer ? 1 : -1;
    while (it->left > 0 && socket->bytesToWrite() < kPumpAhead && pieces-- != 0) {
        // The piece repeats the body whole: where the stream stands in it is where the
        // body's repetition stands.
        const qsizetype at = qsizetype(stream.written % it->piece.size());
        const QByteArray data = it->piece.mid(
            at, qsizetype(std::min<qint64>({it->left, it->pieceBytes, it->piece.size() - at})));
        socket->write(it->chunked ? Chunk(data) : data);
        it->left -= data.size();
        stream.written += data.size();
    }
    if (it->left == 0 && !stream.whole) {
        if (it->chunked)
            socket->write(Chunk({}));
        stream.whole = true;
        if (it->pacer)
            it->pacer->stop();
        // A header that never ends keeps its connection until the client closes it.
        if (!it->endlessHeader)
            End(socket, it->resetAtEnd);
    }
}

void LocalHttpServer::End(QTcpSocket* socket, bool reset)
{
    if (!reset) {
        socket->disconnectFromHost();
        return;
    }
    // The client takes what was written, then the reset: closed with no time to linger.
    socket->flush();
    const QPointer<QTcpSocket> alive(socket);
    QTimer::singleShot(200, this, [alive] {
        if (!alive)
            return;
        // Linger on with a zero timeout makes the close a reset rather than a normal close; the
        // 200 ms wait lets the written data go first.
        const linger now{1, 0};
        setsockopt(int(alive->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
        alive->abort();
    });
}

// Compresses `times` copies of piece into one gzip stream. Each pass feeds the whole piece, and a
// last pass with no input finishes it. Output drains in 64 KiB steps until deflate leaves room in
// the buffer.
QByteArray LocalHttpServer::Gzip(const QByteArray& piece, int times)
{
    z_stream z{};
    // 16 above the window bits asks for the gzip wrapper.
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out;
    char buffer[64 * 1024];
    for (int i = 0; i <= times; ++i) {
        const bool last = i == times;
        z.next_in = last ? nullptr : reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        z.avail_in = last ? 0 : uInt(piece.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}
