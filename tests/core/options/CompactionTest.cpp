/*
 * Tests CompactDatabase, RecoverInterruptedCompaction and CopyUserCategories against real SQLite
 * files in temporary folders. WriteDatabase builds a password-protected database with most rows
 * deleted, so compaction has space to reclaim. Bytes and Files compare the file and the folder
 * before and after, and PlayerCount reopens the result through the program's connection to prove
 * the password still works. Failures are staged by a file-size limit, a wrong password or an
 * immutable folder. Kills are staged by a step hook that ends a child process, after which
 * recovery must leave the database under its name.
 */
#include "core/Compaction.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The semicolon and the quote make this value need quoting inside a connection string, which
// PlayerCount does with QuoteConnectionValue.
const QString kPassword = QStringLiteral("pa;ss'word");

// Runs SQL through sqlite3 with no password, so it is meant for files not yet protected. A failed
// ASSERT here returns from this helper only, not from the calling test.
void Exec(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A password-protected database with room to reclaim: most of its rows were deleted.
void WriteDatabase(const QString& path)
{
    // 3000 rows, each carrying 40 random bytes written as hex, make the file large. Deleting all
    // rows but ids 1 to 10 leaves free pages for compaction to drop, and the later checks expect
    // exactly those 10 players.
    Exec(path, "create table players (id_p integer primary key, name_p text collate nocase);"
               "create index players_name on players(name_p);"
               "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
               "insert into players select i, 'Player ' || i || hex(randomblob(40)) from n;"
               "delete from players where id_p > 10;");
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // The password is set only after Exec has filled the file, because Exec opens the database
    // without one.
    db::SetDatabasePassword(db, kPassword);
    sqlite3_close(db);
}

// A missing or unreadable file yields an empty array, so a later comparison fails instead of
// throwing.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Files(const QString& dir)
{
    // Hidden files are included and names are sorted, so any leftover beside the database appears
    // in the compared list in a fixed order.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Opens the database by connection string, as the program does. The first test expects a wrong
// password to throw db::Error here.
int PlayerCount(const QString& path, const QString& password)
{
    db::Connection connection(
        QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2")
            .arg(db::QuoteConnectionValue(path), db::QuoteConnectionValue(password)));
    db::DataSet players(&connection);
    players.SetCommandText("select count(*) as n from players");
    players.Open();
    return players.FieldByName("n").AsInteger();
}

// A folder nobody may write in, not even root (the tests may run as root, who ignores the
// permission bits). Undone when the object goes.
class UnwritableFolder
{
  public:
    // Sets the immutable attribute on the folder through the file-system ioctl. If the open, the
    // read of the flags or the set fails, m_set stays false and the caller skips the case. An
    // empty path makes open fail, which is how a test asks for no change.
    explicit UnwritableFolder(const QString& path)
        : m_fd(::open(path.toUtf8().constData(), O_RDONLY))
    {
        int flags = 0;
        if (m_fd < 0 || ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) != 0)
            return;
        flags |= FS_IMMUTABLE_FL;
        m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~UnwritableFolder()
    {
        int flags = 0;
        // Clears only the immutable bit, and only when this object set it, so the temporary folder
        // can be deleted afterwards.
        if (m_set && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Set() const { return m_set; }

  private:
    // Descriptor of the folder, kept open so the flag can be cleared later. It is negative if open
    // failed.
    int m_fd;
    // True only when the constructor set the immutable bit.
    bool m_set = false;
};

} // namespace

// The old bytes must sit unchanged in the .bak file, the reported sizes must match the files, the
// new file must be smaller, no working file may remain, and only the right password may open the
// result.
TEST(Compaction, TheOldFileBecomesTheBakAndTheCompactedOneOpensWithThePassword)
{
    QTemporaryDir dir;
    const QString main = dir.filePath("viveded.mdb");
    WriteDatabase(main);
    const QByteArray before = Bytes(main);

    const core::CompactionResult result = core::CompactDatabase(main, kPassword);

    EXPECT_EQ(Files(dir.path()), (QStringList{"viveded.bak", "viveded.mdb"}));
    EXPECT_EQ(result.backupPath, dir.filePath("viveded.bak"));
    EXPECT_EQ(Bytes(result.backupPath), before);
    EXPECT_EQ(result.sizeBefore, before.size());
    EXPECT_LT(result.sizeAfter, result.sizeBefore);
    EXPECT_EQ(QFileInfo(main).size(), result.sizeAfter);
    EXPECT_EQ(PlayerCount(main, kPassword), 10);
    EXPECT_THROW(PlayerCount(main, "other"), db::Error);
}

// The call names the file in lower case. The existing backup is matched regardless of case and
// overwritten under its own spelling, and the database keeps the spelling it has on disk.
TEST(Compaction, AnOlderBakIsReplacedUnderTheNamesAsOnDisk)
{
    QTemporaryDir dir;
    WriteDatabase(dir.filePath("Viveded.mdb"));
    const QByteArray before = Bytes(dir.filePath("Viveded.mdb"));
    {
        QFile old(dir.filePath("VIVEDED.BAK"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older backup");
    }

    // Asked for in another spelling, as the program's connection names it.
    core::CompactDatabase(dir.filePath("viveded.mdb"), kPassword);

    EXPECT_EQ(Files(dir.path()), (QStringList{"VIVEDED.BAK", "Viveded.mdb"}));
    EXPECT_EQ(Bytes(dir.filePath("VIVEDED.BAK")), before);
    EXPECT_EQ(PlayerCount(dir.filePath("Viveded.mdb"), kPassword), 10);
}

namespace {

struct FailureCase
{
    const char* name;
    // Whether the temporary folder is made immutable before the call.
    bool unwritable;
    QString password;
    // A limit in bytes on any file the process writes. RLIM_INFINITY leaves writing unlimited.
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// One test a case, so that a case the machine cannot stage is the only one skipped.
class AFailure : public ::testing::TestWithParam<FailureCase>
{
};

} // namespace

// Every staged failure must throw CompactionError and leave only the original file, byte for byte
// the same.
TEST_P(AFailure, LeavesTheFileWhereItWas)
{
    const FailureCase& c = GetParam();
    QTemporaryDir dir;
    const QString main = dir.filePath("viveded.mdb");
    WriteDatabase(main);
    const QByteArray before = Bytes(main);
    // An empty path asks the guard to change nothing. The guard lives until the end of the test,
    // so the folder stays unwritable during the call and is restored before QTemporaryDir removes
    // it.
    const UnwritableFolder folder(c.unwritable ? dir.path() : QString());
    if (c.unwritable && !folder.Set())
        GTEST_SKIP() << "this file system cannot make a folder unwritable";

    // Only the FullDisk case sets a limit. The optional holds it for the call alone, and the reset
    // on the next lines lifts it before the files are checked.
    std::optional<testsupport::FileSizeLimit> full;
    if (c.fileSizeLimit != RLIM_INFINITY)
        full.emplace(c.fileSizeLimit);
    EXPECT_THROW(core::CompactDatabase(main, c.password), core::CompactionError);
    full.reset();
    EXPECT_EQ(Files(dir.path()), QStringList{"viveded.mdb"});
    EXPECT_EQ(Bytes(main), before);
}

// The last argument names each instance after its case, so a skipped or failing instance is
// reported by name.
INSTANTIATE_TEST_SUITE_P(Compaction, AFailure,
                         ::testing::Values(FailureCase{"FullDisk", false, kPassword, 4096},
                                           FailureCase{"WrongPassword", false, "wrong"},
                                           FailureCase{"FolderThatCannotBeWritten", true,
                                                       kPassword}),
                         [](const auto& test) { return std::string(test.param.name); });

// A distinctive wrong password makes any echo of it in the error message show up in a plain
// substring search.
TEST(Compaction, MessagesNeverShowThePassword)
{
    QTemporaryDir dir;
    const QString main = dir.filePath("viveded.mdb");
    WriteDatabase(main);
    try {
        core::CompactDatabase(main, "Wr0ngSecret");
        FAIL() << "a wrong password compacted";
    } catch (const core::CompactionError& error) {
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains("Wr0ngSecret")) << error.what();
    }
}

// A kill at any point of the work: the next start finds the database under its name and
// takes away what the work left beside it.
TEST(Compaction, AKillAtAnyStepLeavesTheDatabaseInPlaceAndTheNextStartTidiesUp)
{
    // The expected files are those present after recovery. A kill at CopyChecked leaves only the
    // database, while a kill at BackupKept keeps the backup beside it.
    const struct
    {
        core::CompactionStep step;
        QStringList files; // after the next start
    } cases[] = {
        {core::CompactionStep::CopyChecked, {"viveded.mdb"}},
        {core::CompactionStep::BackupKept, {"viveded.bak", "viveded.mdb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        QTemporaryDir dir;
        const QString main = dir.filePath("viveded.mdb");
        WriteDatabase(main);
        // The hook lambda captures nothing, so it reads the step to stop at from this static.
        static core::CompactionStep killAt;
        killAt = c.step;
        // The block runs in a child process. _Exit ends that process at once, without destructors
        // or cleanup, much as a kill would. Exit code 0 shows that the hook was reached, because a
        // block that returns normally fails EXPECT_EXIT.
        EXPECT_EXIT(
            {
                core::SetCompactionStepHookForTesting([](core::CompactionStep step) {
                    if (step == killAt)
                        std::_Exit(0);
                });
                core::CompactDatabase(main, kPassword);
            },
            testing::ExitedWithCode(0), "");

        // At least one .compacting working file must remain; otherwise the child did not stop in
        // the middle of the work.
        EXPECT_GT(Files(dir.path()).filter(".compacting").size(), 0);
        EXPECT_EQ(PlayerCount(main, kPassword), 10);
        // Recovery must report Cleaned for both steps and leave the database readable with its 10
        // players.
        EXPECT_EQ(core::RecoverInterruptedCompaction(main, kPassword),
                  core::CompactionRecovery::Cleaned);
        EXPECT_EQ(Files(dir.path()), c.files);
        EXPECT_EQ(PlayerCount(main, kPassword), 10);
    }
}

// What a stopped compaction can leave, the older way of working included (the file renamed
// to the backup, the copy not yet renamed to the file).
TEST(Compaction, TheNextStartFinishesOrRollsBackAnInterruptedCompaction)
{
    // How the stray copy is staged: removed, left whole, cut to half its size, or left whole with
    // a journal file beside it.
    enum Copy { NoCopy, Complete, CutShort, WithJournal };
    const struct
    {
        const char* name;
        // Whether the database exists under its own name when recovery runs.
        bool file;
        // Whether a .bak holding the old bytes is present.
        bool backup;
        Copy copy;
        core::CompactionRecovery expected;
        QStringList files;
        bool compacted; // the file is then the compacted copy, else the old file
    } cases[] = {
        {"killed while the copy was written",
         true,
         false,
         WithJournal,
         core::CompactionRecovery::Cleaned,
         {"viveded.mdb"},
         false},
        {"file renamed away, the copy complete",
         false,
         true,
         Complete,
         core::CompactionRecovery::Finished,
         {"viveded.bak", "viveded.mdb"},
         true},
        {"file renamed away, the copy cut short",
         false,
         true,
         CutShort,
         core::CompactionRecovery::RolledBack,
         {"viveded.mdb"},
         false},
        {"file renamed away, the copy with its journal",
         false,
         true,
         WithJournal,
         core::CompactionRecovery::RolledBack,
         {"viveded.mdb"},
         false},
        {"no compaction stopped",
         true,
         true,
         NoCopy,
         core::CompactionRecovery::Nothing,
         {"viveded.bak", "viveded.mdb"},
         false},
        {"the file missing, no compaction stopped",
         false,
         true,
         NoCopy,
         core::CompactionRecovery::Nothing,
         {"viveded.bak"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString main = dir.filePath("viveded.mdb");
        WriteDatabase(main);
        const QByteArray old = Bytes(main);
        // The copy is named with the .compacting suffix used for the work's own copies.
        const QString copy = dir.filePath("viveded.a1B2c3.compacting");
        // VACUUM INTO writes the compacted copy. The ASSERT makes sure it is smaller, so the later
        // byte check can tell the old file from the compacted one.
        Exec(main, QStringLiteral("vacuum into '%1'").arg(copy));
        const QByteArray compacted = Bytes(copy);
        ASSERT_LT(compacted.size(), old.size());
        if (c.copy == CutShort)
            QFile::resize(copy, compacted.size() / 2);
        // With a journal beside it, even a whole copy is rolled back when the file is missing, and
        // it is only cleaned away when the file is present.
        if (c.copy == WithJournal)
            QFile(copy).copy(copy + "-journal");
        if (c.copy == NoCopy)
            QFile::remove(copy);
        if (c.backup)
            QFile::copy(main, dir.filePath("viveded.bak"));
        if (!c.file)
            QFile::remove(main);

        // A complete copy with no file gives Finished, and the copy becomes the file. A cut or
        // journalled copy gives RolledBack, and the backup bytes return as the file. With no copy,
        // recovery reports Nothing.
        EXPECT_EQ(core::RecoverInterruptedCompaction(main, kPassword), c.expected);
        EXPECT_EQ(Files(dir.path()), c.files);
        // When the file is missing and nothing was recovered, there is no file to compare.
        if (c.file || c.expected != core::CompactionRecovery::Nothing) {
            EXPECT_EQ(Bytes(main), c.compacted ? compacted : old);
        }
    }
}

namespace {

class CategoryCopy : public ::testing::Test
{
  protected:
    // All three players start with all ten marks on, so any mark turned off shows that the copy
    // reached that player.
    void SetUp() override
    {
        Exec(dir.filePath("main.db"),
             "create table players (id_p integer primary key, name_p text, cat0 boolean,"
             " cat1 boolean, cat2 boolean, cat3 boolean, cat4 boolean, cat5 boolean,"
             " cat6 boolean, cat7 boolean, cat8 boolean, cat9 boolean);"
             "insert into players (id_p, name_p) values (1, 'Ann'), (2, 'Bob'), (3, 'Chen');"
             "update players set cat0 = 1, cat1 = 1, cat2 = 1, cat3 = 1, cat4 = 1, cat5 = 1,"
             " cat6 = 1, cat7 = 1, cat8 = 1, cat9 = 1;");
        // Same ten mark columns keyed by player id, but no rows; each test fills the table itself.
        Exec(dir.filePath("user.db"),
             "create table player_categories (id_p integer, cat0 boolean, cat1 boolean,"
             " cat2 boolean, cat3 boolean, cat4 boolean, cat5 boolean, cat6 boolean,"
             " cat7 boolean, cat8 boolean, cat9 boolean);");
        main.SetConnectionString("Data Source=" + dir.filePath("main.db"));
        user.SetConnectionString("Data Source=" + dir.filePath("user.db"));
    }

    // The marks of a player as "0101..." from cat0 to cat9.
    QString Marks(int player)
    {
        db::DataSet row(&main);
        row.SetCommandText("select * from players where id_p = :1");
        row.SetParameter(1, player);
        row.Open();
        QString marks;
        for (int c = 0; c < 10; ++c)
            marks += row.FieldByName(QStringLiteral("cat%1").arg(c)).AsBoolean() ? '1' : '0';
        return marks;
    }

    QTemporaryDir dir;
    db::Connection main;
    db::Connection user;
};

} // namespace

// Marks are copied by id, and NULL becomes off. A row whose id has no player adds nothing, and a
// player with no row keeps its marks. The result, 3, equals the rows in the user table, not the 2
// players changed.
TEST_F(CategoryCopy, CopiesEachPlayersMarksNullAsOff)
{
    user.Execute("insert into player_categories values (1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1),"
                 " (2, 0, 0, 0, NULL, 1, NULL, 0, 0, 0, 0),"
                 " (99, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)");
    EXPECT_EQ(core::CopyUserCategories(user, main), 3);
    EXPECT_EQ(Marks(1), "1000000001"); // categories 1 and 10
    EXPECT_EQ(Marks(2), "0000100000");
    EXPECT_EQ(Marks(3), "1111111111"); // not in the user's table
    db::DataSet count(&main);
    count.SetCommandText("select count(*) as n from players");
    count.Open();
    EXPECT_EQ(count.FieldByName("n").AsInteger(), 3); // id 99 has no player: nothing added
}

// An empty table returns 0 and changes nothing.
TEST_F(CategoryCopy, AnEmptyTableChangesNothingAndAFailureChangesNoPlayer)
{
    EXPECT_EQ(core::CopyUserCategories(user, main), 0);
    EXPECT_EQ(Marks(1), "1111111111");

    user.Execute("insert into player_categories values (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
                 " (2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    // The trigger aborts the update of player 2. Player 1 still has all marks afterwards, so no
    // part of a failed copy stays in the main database.
    main.Execute("create trigger refuse before update on players when old.id_p = 2"
                 " begin select raise(abort, 'refused'); end");
    EXPECT_THROW(core::CopyUserCategories(user, main), db::Error);
    EXPECT_EQ(Marks(1), "1111111111");
}
