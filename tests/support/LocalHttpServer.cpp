#include "support/LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::OnNewConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

bool LocalHttpServer::ListenOn(quint16 port)
{
    m_server.close();
    return m_server.listen(QHostAddress::LocalHost, port);
}

QUrl LocalHttpServer::Url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path));
}

void LocalHttpServer::OnNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::OnReadyRead(QTcpSocket* socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return; // already answered
    it->append(socket->readAll());
    const qsizetype headerEnd = it->indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (it->size() > kMaxRequestSize) {
            m_pending.erase(it);
            Answer(socket, Response{431, "request too large", {}, false});
        }
        return;
    }

    const QList<QByteArray> lines = it->left(headerEnd).split('\n');
    m_pending.erase(it);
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
    m_requests.append(request);
    if (m_onRequest)
        m_onRequest(request);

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
    if (found->closeWithoutAnswer)
        socket->disconnectFromHost();
    else if (!found->silent)
        Answer(socket, *found);
}

void LocalHttpServer::Answer(QTcpSocket* socket, const Response& response)
{
    if (!response.raw.isEmpty()) {
        socket->write(response.raw);
        socket->disconnectFromHost();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Canned\r\n";
    if (!response.noLength)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    out += response.cutBodyAfter >= 0 ? response.body.left(response.cutBodyAfter) : response.body;
    socket->write(out);
    socket->disconnectFromHost();
}
