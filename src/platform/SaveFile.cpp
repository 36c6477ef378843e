#include "platform/SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Qt's own save names its file "<name>.XXXXXX" just before the rename, as a user may name a
// copy; ours is hidden and marked, so that only our leftovers are ever removed.
const QString kAsideMark = QStringLiteral(".torvale-save-");
constexpr int kAsideLetters = 6;
constexpr qint64 kLeftoverAgeSeconds = 60;

QString& InjectedFailure()
{
    thread_local QString reason;
    return reason;
}

[[noreturn]] void Fail(const QString& reason)
{
    throw SaveFileError(reason.toStdString());
}

[[noreturn]] void FailWithErrno()
{
    Fail(QString::fromLocal8Bit(std::strerror(errno)));
}

QString UserName(uid_t uid)
{
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QStringLiteral("user %1").arg(uid);
}

// The file a save replaces: a symbolic link's target, as far as the links lead.
QString Target(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

QString AsidePrefix(const QString& target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + kAsideMark;
}

// The file written aside: owner-only from its creation, since it may hold a secret, and
// removed unless it was renamed over the target.
class Aside
{
  public:
    Aside(const QString& target, mode_t mode)
    {
        static const char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        const QString prefix = AsidePrefix(target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString name = prefix;
            for (int i = 0; i < kAsideLetters; ++i)
                name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
            const QByteArray native = QFile::encodeName(name);
            m_fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          mode);
            if (m_fd >= 0) {
                m_name = native;
                return;
            }
            if (errno != EEXIST)
                FailWithErrno();
        }
        Fail(QStringLiteral("no name beside it is free"));
    }
    ~Aside()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;

    int Descriptor() const { return m_fd; }

    void Write(const QByteArray& data)
    {
        qsizetype done = 0;
        while (done < data.size()) {
            const ssize_t written =
                ::write(m_fd, data.constData() + done, size_t(data.size() - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                FailWithErrno();
            done += written;
        }
        // Written is not yet stored: a full disk or a lost server tells it here.
        if (::fsync(m_fd) != 0 && errno != EINVAL)
            FailWithErrno();
    }

    void RenameOver(const QByteArray& target)
    {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            FailWithErrno();
        if (::rename(m_name.constData(), target.constData()) != 0)
            FailWithErrno();
        m_name.clear();
    }

  private:
    int m_fd = -1;
    QByteArray m_name;
};

// The new file takes the replaced one's owner, group and permissions (only the owner's with
// OwnerOnly). A file that another user owns is not given away: a save as root keeps it the
// user's, and a save that cannot do so does not replace it.
void KeepOwnerAndMode(int fd, const struct stat& old, FileReaders readers)
{
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        // Only the group cannot be kept when this user is not in it: the file stays theirs.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && old.st_uid != ::geteuid())
            Fail(QStringLiteral("it belongs to %1, and the program runs as %2, who cannot give "
                                "a file to %1")
                     .arg(UserName(old.st_uid), UserName(::geteuid())));
    }
    mode_t mode = old.st_mode & 07777;
    if (readers == FileReaders::OwnerOnly)
        mode &= S_IRWXU;
    if (::fchmod(fd, mode) != 0)
        FailWithErrno();
}

} // namespace

void WriteFileAsUnit(const QString& path, const QByteArray& data, FileReaders readers)
{
    const QString target = Target(path);
    const QByteArray native = QFile::encodeName(target);
    struct stat old
    {
    };
    const bool replaces = ::stat(native.constData(), &old) == 0;
    if (!replaces && errno != ENOENT)
        FailWithErrno();
    if (replaces && S_ISDIR(old.st_mode))
        Fail(QStringLiteral("it is a folder"));
    if (replaces && ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0)
        FailWithErrno();

    // A new file gets the default permissions through the process's mask, or the owner's.
    Aside aside(target, replaces || readers == FileReaders::OwnerOnly ? 0600 : 0666);
    aside.Write(data);
    if (!InjectedFailure().isEmpty())
        Fail(InjectedFailure());
    if (replaces)
        KeepOwnerAndMode(aside.Descriptor(), old, readers);
    aside.RenameOver(native);
}

int RemoveLeftoverSaves(const QString& path)
{
    const QString prefix = AsidePrefix(Target(path));
    const QFileInfo start(prefix);
    const QRegularExpression name(QStringLiteral("^%1[A-Za-z0-9]{%2}$")
                                      .arg(QRegularExpression::escape(start.fileName()))
                                      .arg(kAsideLetters));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kLeftoverAgeSeconds);
    int removed = 0;
    const QFileInfoList entries =
        start.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!name.match(entry.fileName()).hasMatch() || !entry.isFile() ||
            entry.ownerId() != ::geteuid() || entry.lastModified().toUTC() >= before)
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

FailFileWritesForTesting::FailFileWritesForTesting(const QString& reason)
    : m_previous(InjectedFailure())
{
    InjectedFailure() = reason;
}

FailFileWritesForTesting::~FailFileWritesForTesting()
{
    InjectedFailure() = m_previous;
}

} // namespace platform
