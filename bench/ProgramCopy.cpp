/*
 * Builds a throwaway program folder and points the program at it for the object's lifetime. The
 * constructor copies every .mdb file of the data folder, with viveded.mdb required, plus the
 * language file and the defaults, syncing each to disk. It then sets TORVALE_SETTINGS and the
 * folder override. The destructor clears both before QTemporaryDir removes the folder.
 */
#include "ProgramCopy.h"

#include "platform/ProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <unistd.h>

namespace bench {

void CopyToDisk(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite, so an existing target throws as well.
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString() + " to " + to.toStdString());
    QFile copy(to);
    // A copy that cannot be opened is left unsynced, without an error.
    if (copy.open(QIODevice::ReadWrite))
        ::fsync(copy.handle());
}

ProgramCopy::ProgramCopy(const QString& dataFolder, const QString& sourceFolder)
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    const QStringList databases =
        QDir(dataFolder).entryList({QStringLiteral("*.mdb")}, QDir::Files);
    if (!databases.contains(QStringLiteral("viveded.mdb")))
        throw std::runtime_error("no viveded.mdb in " + dataFolder.toStdString() +
                                 " (build the target demodata_large first)");
    for (const QString& name : databases)
        CopyToDisk(dataFolder + '/' + name, Path(name));
    QDir(m_dir.path()).mkpath(QStringLiteral("lang"));
    CopyToDisk(sourceFolder + "/resources/lang/English.lng", Path("lang/English.lng"));
    CopyToDisk(sourceFolder + "/resources/settings/torvale-defaults.reg",
               Path("torvale-defaults.reg"));

    // The settings file is only named here; it is not created.
    qputenv("TORVALE_SETTINGS", Path("user-settings.reg").toUtf8());
    platform::SetProgramFolderOverride(m_dir.path());
}

ProgramCopy::~ProgramCopy()
{
    platform::SetProgramFolderOverride(QString());
    qunsetenv("TORVALE_SETTINGS");
}

QString ProgramCopy::InstallProgram(const QString& executable) const
{
    const QString path = Path(QFileInfo(executable).fileName());
    CopyToDisk(executable, path);
    return path;
}

QString ProgramCopy::RuntimeFolder() const
{
    const QString path = Path("runtime");
    QDir().mkpath(path);
    // Access is limited to the owner, as XDG_RUNTIME_DIR requires; mkpath succeeds on an existing
    // folder, so repeated calls return the same path.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString ProgramCopy::Path(const QString& name) const
{
    return m_dir.filePath(name);
}

} // namespace bench
