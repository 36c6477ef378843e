#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace platform {

// One running program per user: the first start holds a lock file and listens on
// a local socket; a later start finds the lock taken and asks the first, through
// the socket, to show itself. A lock left by a dead process is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT
  public:
    explicit SingleInstance(const QString& name = QStringLiteral("TVL"), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening; false when another instance holds it.
    bool IsFirst();
    // Sends "show" to the first instance; false when none answers.
    bool AskFirstToShow();

    // In the user's runtime folder, so that other users neither block nor reach us.
    static QString LockFilePath(const QString& name);
    static QString SocketPath(const QString& name);

  signals:
    void ShowRequested();

  private:
    void OnNewConnection();

    QString m_name;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace platform
