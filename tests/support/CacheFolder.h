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
        : wasSet_(qEnvironmentVariableIsSet("XDG_CACHE_HOME")), old_(qgetenv("XDG_CACHE_HOME"))
    {
        QString home = dir_.path();
        if (broken) {
            QFile blocker(dir_.filePath(QStringLiteral("file")));
            blocker.open(QIODevice::WriteOnly);
            home = blocker.fileName() + QStringLiteral("/cache");
        }
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home));
    }
    ~CacheFolder()
    {
        if (wasSet_)
            qputenv("XDG_CACHE_HOME", old_);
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
    QTemporaryDir dir_;
    bool wasSet_;
    QByteArray old_;
};

} // namespace testsupport
