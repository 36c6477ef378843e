#include "core/Compaction.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>

namespace core {

namespace {

QString ConnectionTo(const QString& path, const QString& password)
{
    return QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2")
        .arg(db::QuoteConnectionValue(path), db::QuoteConnectionValue(password));
}

// The name of the entry of `dir` that equals `name` without regard to case; `name` itself
// when there is none. Writing under another spelling would leave two files that differ only
// in case.
QString AsOnDisk(const QDir& dir, const QString& name)
{
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (entries.contains(name))
        return name;
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

[[noreturn]] void Fail(const QString& text)
{
    throw CompactionError(text.toStdString());
}

void WriteCompactedCopy(const QString& source, const QString& copy, const QString& password)
{
    try {
        db::Connection connection(ConnectionTo(source, password));
        const db::StatementHandle vacuum = db::Prepare(connection.Handle(), "vacuum into ?1");
        const QByteArray target = QFile::encodeName(copy);
        sqlite3_bind_text(vacuum.get(), 1, target.constData(), int(target.size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(vacuum.get()) != SQLITE_DONE)
            throw db::Error(sqlite3_errmsg(connection.Handle()));
    } catch (const db::Error& error) {
        Fail(QStringLiteral("The compacted copy could not be written: %1")
                 .arg(QString::fromUtf8(error.what())));
    }
}

// The copy must open as the database does and pass SQLite's quick check (every page read,
// the structure of every table and index checked), and be on the disk before it replaces
// anything. The full integrity check would also compare each index with its table through
// the text-case collation, which more than doubles the time on a large file for what SQLite
// has just built itself.
void CheckCopy(const QString& copy, const QString& password)
{
    try {
        db::Connection connection(ConnectionTo(copy, password));
        const db::StatementHandle check = db::Prepare(connection.Handle(), "pragma quick_check");
        const bool sound =
            sqlite3_step(check.get()) == SQLITE_ROW &&
            qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)), "ok") == 0;
        if (!sound)
            Fail(QStringLiteral("The compacted copy failed its integrity check."));
    } catch (const db::Error& error) {
        Fail(QStringLiteral("The compacted copy could not be checked: %1")
                 .arg(QString::fromUtf8(error.what())));
    }
    QFile file(copy);
    if (!file.open(QIODevice::ReadWrite) || ::fsync(file.handle()) != 0)
        Fail(QStringLiteral("The compacted copy could not be saved to the disk: %1")
                 .arg(file.errorString()));
}

void (*g_stepHook)(CompactionStep) = nullptr;

void Step(CompactionStep step)
{
    if (g_stepHook)
        g_stepHook(step);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Renames and links reach the disk only with their folder.
void SyncFolder(const QDir& dir)
{
    const int fd =
        ::open(QFile::encodeName(dir.absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// `file` as it is becomes also `backup`, replacing an older one in one rename: a second
// name of the same file where the file system allows it, else a copy on the disk.
void KeepAsBackup(const QString& file, const QString& backup, const QString& aside)
{
    std::error_code error;
    std::filesystem::create_hard_link(FsPath(file), FsPath(aside), error);
    if (error) {
        std::filesystem::copy_file(FsPath(file), FsPath(aside), error);
        QFile copy(aside);
        if (!error && (!copy.open(QIODevice::ReadWrite) || ::fsync(copy.handle()) != 0))
            error = std::make_error_code(std::errc::io_error);
    }
    if (!error)
        std::filesystem::rename(FsPath(aside), FsPath(backup), error);
    if (error) {
        QFile::remove(aside);
        Fail(QStringLiteral("The database file could not be kept as '%1': %2")
                 .arg(Native(backup), QString::fromLocal8Bit(error.message())));
    }
}

// The names a compaction of `base` writes beside the file while it works: the copy
// "<base>.XXXXXX.compacting", SQLite's journals of it, and the backup on its way.
bool IsWorkFile(const QString& name, const QString& base)
{
    static const QRegularExpression work(QStringLiteral("^\\.\\w{6}\\.compacting(-\\w+)?$"));
    return name.size() > base.size() && name.startsWith(base, Qt::CaseInsensitive) &&
           work.match(name.mid(base.size())).hasMatch();
}

bool IsSoundCopy(const QString& copy, const QString& password)
{
    try {
        CheckCopy(copy, password);
        return true;
    } catch (const CompactionError&) {
        return false;
    }
}

} // namespace

void SetCompactionStepHookForTesting(void (*hook)(CompactionStep))
{
    g_stepHook = hook;
}

CompactionResult CompactDatabase(const QString& path, const QString& password)
{
    const QFileInfo given(path);
    const QDir dir = given.absoluteDir();
    const QString file = dir.filePath(AsOnDisk(dir, given.fileName()));
    if (!QFileInfo(file).isFile())
        Fail(QStringLiteral("The database file '%1' does not exist.").arg(Native(file)));
    const QString base = QFileInfo(file).completeBaseName();

    CompactionResult result;
    result.sizeBefore = QFileInfo(file).size();
    // Removed again on every failure; SQLite writes into the empty file.
    QTemporaryFile copy(dir.filePath(base + QStringLiteral(".XXXXXX.compacting")));
    if (!copy.open())
        Fail(QStringLiteral("The folder '%1' cannot be written: %2")
                 .arg(Native(dir.absolutePath()), copy.errorString()));
    copy.close();
    WriteCompactedCopy(file, copy.fileName(), password);
    CheckCopy(copy.fileName(), password);
    result.sizeAfter = QFileInfo(copy.fileName()).size();
    // The temporary file is the owner's only; the database keeps the access it had.
    QFile::setPermissions(copy.fileName(), QFileInfo(file).permissions());
    Step(CompactionStep::CopyChecked);

    // The file keeps its name until the copy takes it in one rename: whenever the work
    // stops, the name holds the old file or the compacted one.
    result.backupPath = dir.filePath(AsOnDisk(dir, base + QStringLiteral(".bak")));
    KeepAsBackup(file, result.backupPath, copy.fileName() + QStringLiteral("-bak"));
    Step(CompactionStep::BackupKept);
    std::error_code error;
    std::filesystem::rename(FsPath(copy.fileName()), FsPath(file), error);
    if (error)
        Fail(QStringLiteral("The compacted copy could not take the name '%1': %2")
                 .arg(Native(file), QString::fromLocal8Bit(error.message())));
    copy.setAutoRemove(false);
    SyncFolder(dir);
    return result;
}

CompactionRecovery RecoverInterruptedCompaction(const QString& path, const QString& password)
{
    const QFileInfo given(path);
    const QDir dir = given.absoluteDir();
    const QString file = dir.filePath(AsOnDisk(dir, given.fileName()));
    const QString base = given.completeBaseName();
    QStringList work;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Time);
    for (const QFileInfo& entry : entries)
        if (IsWorkFile(entry.fileName(), base))
            work << entry.absoluteFilePath();
    if (work.isEmpty())
        return CompactionRecovery::Nothing;

    CompactionRecovery done = CompactionRecovery::Cleaned;
    if (!QFileInfo::exists(file)) {
        // Stopped between taking the file's name away and giving it to the copy (as the
        // work did once). A copy is complete when no journal of it is left and it passes
        // the check; the newest such copy finishes the work, else the backup goes back.
        for (const QString& candidate : work) {
            if (!candidate.endsWith(QStringLiteral(".compacting")) ||
                work.contains(candidate + QStringLiteral("-journal")) ||
                work.contains(candidate + QStringLiteral("-wal")) ||
                !IsSoundCopy(candidate, password))
                continue;
            std::error_code error;
            std::filesystem::rename(FsPath(candidate), FsPath(file), error);
            if (!error) {
                done = CompactionRecovery::Finished;
                break;
            }
        }
        const QString backup = dir.filePath(AsOnDisk(dir, base + QStringLiteral(".bak")));
        if (done != CompactionRecovery::Finished && QFileInfo(backup).isFile()) {
            std::error_code error;
            std::filesystem::rename(FsPath(backup), FsPath(file), error);
            if (!error)
                done = CompactionRecovery::RolledBack;
        }
    }
    if (!QFileInfo::exists(file))
        return CompactionRecovery::Nothing; // the copies may be all that is left
    for (const QString& leftover : work)
        QFile::remove(leftover);
    SyncFolder(dir);
    return done;
}

int CopyUserCategories(db::Connection& user, db::Connection& main)
{
    db::DataSet marks(&user);
    marks.SetCommandText(QStringLiteral("select * from player_categories"));
    marks.Open();
    const QString update = QStringLiteral(
        "update players set cat0=:1, cat1=:2, cat2=:3, cat3=:4, cat4=:5, cat5=:6, cat6=:7, "
        "cat7=:8, cat8=:9, cat9=:10 where id_p=:11");
    db::Transaction transaction(main);
    marks.First();
    for (int row = 0; row < marks.RecordCount(); ++row, marks.Next()) {
        QVariantList values;
        for (int c = 0; c < 10; ++c)
            values << marks.FieldByName(QStringLiteral("cat%1").arg(c)).AsBoolean();
        values << marks.FieldByName(QStringLiteral("id_p")).Value();
        main.Execute(update, values);
    }
    transaction.Commit();
    return marks.RecordCount();
}

} // namespace core
