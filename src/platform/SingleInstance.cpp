/*
 * Keeps one running instance per name. IsFirst takes the lock file without waiting and, once it
 * holds it, clears any leftover socket file and listens. A later instance's AskFirstToShow
 * connects to that socket and sends "show", which the first instance turns into ShowRequested.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace platform {

namespace {
constexpr int kConnectTimeoutMs = 2000;
const QByteArray kShowCommand = QByteArrayLiteral("show");

// Falls back to the temporary folder when no runtime location is reported, so both paths always
// name a folder.
QString RuntimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}
} // namespace

QString SingleInstance::LockFilePath(const QString& name)
{
    return RuntimeFolder() + QStringLiteral("/torvale-") + name + QStringLiteral(".lock");
}

QString SingleInstance::SocketPath(const QString& name)
{
    return RuntimeFolder() + QStringLiteral("/torvale-") + name + QStringLiteral(".socket");
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_name(name), m_lock(LockFilePath(name))
{
    // Only a dead holder makes the lock stale, never its age: the program runs for hours.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::IsFirst()
{
    // A second call after success returns true without locking or listening again.
    if (m_server)
        return true;
    if (!m_lock.tryLock(0))
        return false;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = SocketPath(m_name);
    // A socket file left by a crashed run would block listening; we hold the lock, so it is stale.
    QLocalServer::removeServer(path);
    m_server->listen(path);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    return true;
}

bool SingleInstance::AskFirstToShow()
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath(m_name));
    // Gives up after two seconds to connect, and again after two more to send.
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(kShowCommand);
    const bool sent = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Waits until all four bytes of the command have come; a shorter message gets no
            // answer until more arrives or the peer leaves.
            if (socket->bytesAvailable() < kShowCommand.size())
                return;
            // Only the first four bytes count, and anything else means no signal; the connection
            // is closed either way, which deletes the socket.
            if (socket->read(kShowCommand.size()) == kShowCommand)
                emit ShowRequested();
            socket->disconnectFromServer();
        });
    }
}

} // namespace platform
