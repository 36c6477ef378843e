#pragma once

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace testsupport {

// Points the user's cache folder (XDG_CACHE_HOME) into a temp dir while the object lives.
// A broken one lies below a plain file, so that nothing, not even root, can make it.
class CacheFolder
{
  public:
    explicit CacheFolder(bool broken = false)
        : m_wasSet(qEnvironmentVariableIsSet("XDG_CACHE_HOME")), m_old(qgetenv("XDG_CACHE_HOME"))
    {
        QString home = m_dir.path();
        if (broken) {
            QFile blocker(m_dir.filePath(QStringLiteral("file")));
            blocker.open(QIODevice::WriteOnly);
            home = blocker.fileName() + QStringLiteral("/cache");
        }
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home));
    }
    ~CacheFolder()
    {
        if (m_wasSet)
            qputenv("XDG_CACHE_HOME", m_old);
        else
            qunsetenv("XDG_CACHE_HOME");
    }
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;

    // The program's own folder inside it.
    static QString Path()
    {
        return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    }
    static QStringList Files() { return QDir(Path()).entryList(QDir::Files); }

  private:
    QTemporaryDir m_dir;
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace testsupport
