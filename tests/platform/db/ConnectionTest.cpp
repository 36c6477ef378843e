/*
 * Tests db::Connection, Command, DataSet and Transaction on SQLite files that SqliteFixture makes.
 * They cover the password check driven by the connection string, picking the file by its exact
 * spelling, missing files, running exactly one statement, parameter binding, releasing failed
 * statements, error wording and nested rollback. OpenError opens a connection and returns its
 * error text, and ExecuteTest points a connection at a fixture file that holds two rounds rows.
 */
#include "platform/db/Connection.h"
#include "core/ConnectionStrings.h"
#include "platform/db/Command.h"
#include "platform/db/DataSet.h"
#include "support/SqliteFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

namespace {

// Returns an empty string on success and the error text otherwise, and checks in both cases that
// Connected agrees.
std::string OpenError(const QString& connectionString)
{
    db::Connection connection(connectionString);
    try {
        connection.Open();
    } catch (const db::Error& e) {
        EXPECT_FALSE(connection.Connected());
        return e.what();
    }
    EXPECT_TRUE(connection.Connected());
    return std::string();
}

// Every option the program writes, with the password among them.
QString FullConnectionString(const QString& source, const QString& password)
{
    // Only the file and the database password vary; the empty Password field ahead of them is
    // another option, and the right password in Database Password still opens the file.
    return "Provider=Microsoft.Jet.OLEDB.4.0;Password=;User ID=Admin;Data Source=" + source +
           ";Mode=Share Deny None;Extended Properties=;Jet OLEDB:System database=;Jet "
           "OLEDB:Registry Path=;"
           "Jet OLEDB:Database Password=" +
           password +
           ";Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial "
           "Bulk Ops=2;"
           "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password=;Jet OLEDB:Create "
           "System "
           "Database=False;Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on "
           "Compact=False;"
           "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False";
}

TEST(ConnectionTest, PasswordIsChecked)
{
    // The file is spelled with a capital letter on disk, while the connection strings below ask
    // for it in lower case.
    testsupport::SqliteFixture fixture("Viveded.mdb");
    // A file with no password mark opens whatever password is given.
    EXPECT_EQ(OpenError(FullConnectionString("viveded.mdb", "anything")), "")
        << "no mark: any password";

    // The password holds a semicolon, so the first case quotes it with single quotes and the
    // second with double quotes.
    db::SetDatabasePassword(fixture.Handle(), "s3cret;pw");
    struct Case
    {
        const char* name;
        QString connectionString;
        std::string error;
    };
    const Case cases[] = {
        {"right password, file name in another case",
         FullConnectionString("viveded.mdb", "'s3cret;pw'"), ""},
        {"key names in any case",
         "data source=VIVEDED.MDB;JET OLEDB:DATABASE PASSWORD=\"s3cret;pw\"", ""},
        {"wrong password", FullConnectionString("viveded.mdb", "s3cret"), "Not a valid password."},
        {"no password", "Data Source=viveded.mdb", "Not a valid password."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenError(c.connectionString), c.error);
    }

    // An empty QString removes the mark, so no password is needed again.
    db::SetDatabasePassword(fixture.Handle(), QString());
    EXPECT_EQ(OpenError("Data Source=viveded.mdb"), "") << "mark removed";
}

// The password as the program writes it into its connection string, whatever it holds.
TEST(ConnectionTest, PasswordWithQuotesAndSeparatorsOpensItsFile)
{
    testsupport::SqliteFixture fixture("viveded.mdb");
    for (const char* text : {"Rp4zWn7cKe2yTs9", "a;b", "x=y", "say \"hi\"", "it's", "  spaced  ",
                             "\";'= all; \"\" of ''them", "\"quoted\"", "'single'"}) {
        const QString password = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        db::SetDatabasePassword(fixture.Handle(), password);
        // MainConnectionString has to quote each of these so the full text reaches the check
        // unchanged.
        EXPECT_EQ(OpenError(core::MainConnectionString(password)), "");
        // A near miss fails: "  spaced  " becomes "spacedx", for instance.
        EXPECT_EQ(OpenError(core::MainConnectionString(password.trimmed() + "x")),
                  "Not a valid password.");
    }
}

// A password cannot name another file: it stays one value of the connection string.
TEST(ConnectionTest, PasswordCannotNameAnotherFile)
{
    testsupport::SqliteFixture fixture("viveded.mdb");
    // The main file's row reads 'main' and other.db's row reads 'other', so the text read back
    // shows which file was opened.
    fixture.Exec("insert into rounds values (1, 'main')");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(fixture.Folder() + "/other.db").constData(), &other),
              SQLITE_OK);
    sqlite3_exec(
        other,
        "create table rounds (id_r integer, name_r text); insert into rounds values (1, 'other')",
        nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const QStringList attempts{"x;Data Source=other.db",
                               "x;Data Source=" + fixture.Folder() + "/other.db",
                               "x\";Data Source=\"other.db", "x';Data Source='other.db"};
    for (const QString& injected : attempts) {
        SCOPED_TRACE(injected.toStdString());
        // With another password on the main file each attempt fails; had it switched to other.db,
        // which has no mark, the open would have worked.
        db::SetDatabasePassword(fixture.Handle(), "secret");
        EXPECT_EQ(OpenError(core::MainConnectionString(injected)), "Not a valid password.");

        // With the injected text as the real password, the main file opens and 'main' comes back.
        db::SetDatabasePassword(fixture.Handle(), injected);
        db::Connection connection(core::MainConnectionString(injected));
        db::DataSet data(&connection);
        data.SetCommandText("select name_r from rounds");
        data.Open();
        EXPECT_EQ(data.Fields(0).AsString(), "main");
    }
}

TEST(ConnectionTest, NameSpelledAsOnDiskWinsOverOneInAnotherCase)
{
    testsupport::SqliteFixture fixture("viveded.mdb");
    // The copy keeps 'in the copy', while the original is updated afterwards, so each spelling
    // reads back its own file.
    fixture.Exec("insert into rounds values (1, 'in the copy')");
    ASSERT_TRUE(QFile::copy(fixture.FilePath(), fixture.Folder() + "/Viveded.mdb"));
    fixture.Exec("update rounds set name_r = 'in the original' where id_r = 1");
    const std::pair<const char*, const char*> cases[] = {{"viveded.mdb", "in the original"},
                                                         {"Viveded.mdb", "in the copy"}};
    for (const auto& [name, text] : cases) {
        db::Connection connection(QStringLiteral("Data Source=%1").arg(QLatin1String(name)));
        db::DataSet data(&connection);
        data.SetCommandText("select name_r from rounds");
        data.Open();
        EXPECT_EQ(data.Fields(0).AsString(), text) << name;
        EXPECT_EQ(connection.FilePath(), fixture.Folder() + '/' + name) << "the file it reads";
    }
    // A quoted Data Source may hold spaces; with no Data Source at all the path is empty.
    EXPECT_EQ(db::Connection("Data Source=\"/data/my bets.mdb\"").FilePath(), "/data/my bets.mdb");
    EXPECT_EQ(db::Connection("Provider=Microsoft.Jet.OLEDB.4.0").FilePath(), "");
}

TEST(ConnectionTest, MissingFileIsAnErrorAndNotCreated)
{
    testsupport::SqliteFixture fixture;
    const std::string error = OpenError("Data Source=mynotes.mdb");
    EXPECT_NE(error.find("Could not find file"), std::string::npos) << error;
    EXPECT_NE(error.find("mynotes.mdb"), std::string::npos) << error;
    // SQLite's open would create a missing file, so this checks that the connection refuses
    // instead.
    EXPECT_FALSE(QFile::exists(fixture.Folder() + "/mynotes.mdb"));

    // The first query opens the connection, and reports the same failure.
    db::Connection connection("Data Source=mynotes.mdb");
    db::DataSet data(&connection);
    data.SetCommandText("select * from notes");
    EXPECT_THROW(data.Open(), db::Error);
    EXPECT_FALSE(data.Active());
}

class ExecuteTest : public ::testing::Test
{
  protected:
    ExecuteTest()
    {
        fixture.Exec("insert into rounds values (1, 'Last 128'), (2, 'Last 64')");
        // Only the connection string is set, so the first command opens the connection.
        connection.SetConnectionString(fixture.ConnectionString());
    }

    int Count(const QString& table)
    {
        db::DataSet data(&connection);
        data.SetCommandText("select count(*) from " + table);
        data.Open();
        return data.Fields(0).AsInteger();
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
};

TEST_F(ExecuteTest, CommandBindsAndCountsRows)
{
    db::Command command(&connection);
    command.SetCommandText("insert into rounds values (:1, :2)");
    command.SetParameter(1, 19);
    command.SetParameter(2, QString("Fi\"nal's"));
    EXPECT_EQ(command.Execute(), 1);
    EXPECT_TRUE(connection.Connected());
    // :1 is bound to 19, so rows 1 and 2 both change and the count is 2.
    EXPECT_EQ(connection.Execute("update rounds set name_r=\"x\" where id_r<:1", {19}), 2);

    db::DataSet data(&connection);
    data.SetCommandText("select name_r from rounds where id_r=19");
    data.Open();
    EXPECT_EQ(data.Fields(0).AsString(), "Fi\"nal's");
}

TEST_F(ExecuteTest, RunsExactlyOneStatement)
{
    // Neither a second statement nor a blank one is accepted, and the delete in the first text
    // does not run, so the count stays at 2.
    EXPECT_THROW(connection.Execute("delete from rounds; delete from players"), db::Error);
    EXPECT_THROW(connection.Execute("  "), db::Error);
    EXPECT_EQ(Count("rounds"), 2);
    // A single trailing semicolon is still one statement.
    EXPECT_EQ(connection.Execute("delete from rounds where id_r=2;"), 1);
}

// Descriptors of this process open on `path`.
int OpenDescriptors(const QString& path)
{
    // Each entry in /proc/self/fd is a symbolic link to an open file, so both sides are compared
    // as canonical paths.
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir::Filters filters = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(filters)) {
        if (fd.symLinkTarget() == target)
            ++count;
    }
    return count;
}

// A statement that fails after it was prepared is finalised all the same: otherwise closing the
// connection leaves it alive, holding the file open.
TEST_F(ExecuteTest, FailedStatementsLeaveNothingOpenAfterClose)
{
    // This count includes the fixture's own connection, so after Close only the tested
    // connection's descriptors have to be gone.
    const int before = OpenDescriptors(fixture.FilePath());
    ASSERT_GE(before, 1) << "the fixture's own connection";
    connection.Open();
    // Limiting text to 100 bytes makes the 200-character parameter below fail at bind time.
    sqlite3_limit(connection.Handle(), SQLITE_LIMIT_LENGTH, 100);
    const std::pair<const char*, QVariantList> failures[] = {
        {"select id_r from rounds; select 2", {}},                        // trailing statement
        {"select id_r from rounds where name_r=:1", {QString(200, 'x')}}, // bind: too long
        {"insert into rounds values (1, 'again')", {}},                   // step: constraint
        {"select nothing from rounds", {}},                               // prepare
    };
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (const auto& [sql, params] : failures) {
            SCOPED_TRACE(sql);
            EXPECT_THROW(connection.Execute(sql, params), db::Error);
            db::DataSet data(&connection);
            data.SetCommandText(sql);
            // Parameters are numbered from 1, matching :1 in the SQL.
            for (int i = 0; i < params.size(); ++i)
                data.SetParameter(i + 1, params[i]);
            EXPECT_THROW(data.Open(), db::Error);
        }
    }
    connection.Close();
    EXPECT_EQ(OpenDescriptors(fixture.FilePath()), before);
}

// A table or column that the file lacks is told with the file's name and the bare name, as
// the user cannot tell the program's aliases or which of its files is meant; other failures
// and text from outside keep SQLite's words.
TEST_F(ExecuteTest, ATableOrColumnTheFileLacksIsNamedWithTheFile)
{
    // The path is shown with native separators and the missing name is put in at %1.
    const QString damaged = "The database file '" + QDir::toNativeSeparators(fixture.FilePath()) +
                            "' %1: it is damaged, or another file took its name.";
    const struct
    {
        const char* sql;
        bool restricted;
        QString error;
    } cases[] = {
        {"select * from Nowhere", false, damaged.arg("holds no table Nowhere")},
        {"select * from main.nowhere", false, damaged.arg("holds no table nowhere")},
        {"select r.missing from rounds r", false, damaged.arg("lacks the column missing")},
        {"select from rounds", false, "near \"from\": syntax error"},
        {"select missing from rounds", true, "no such column: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        std::optional<db::TableRestriction> restriction;
        // Under a TableRestriction for rounds, the missing column keeps SQLite's own message.
        if (c.restricted)
            restriction.emplace(connection, QStringList{"rounds"});
        db::DataSet data(&connection);
        data.SetCommandText(c.sql);
        try {
            data.Open();
            ADD_FAILURE() << "opened";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.what(), c.error.toStdString());
        }
    }
}

TEST_F(ExecuteTest, TransactionRollsBackOnException)
{
    // The transaction is left by the exception without Commit, so its destructor rolls back the
    // delete and both rows remain.
    try {
        db::Transaction transaction(connection);
        connection.Execute("delete from rounds where id_r=1");
        connection.Execute("insert into nowhere values (1)");
        transaction.Commit();
    } catch (const db::Error&) {
    }
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_EQ(Count("rounds"), 2);

    {
        // The inner transaction rolls back only its own delete; the outer commit keeps row 1's
        // delete, which leaves one row.
        db::Transaction outer(connection);
        connection.Execute("delete from rounds where id_r=1");
        {
            db::Transaction inner(connection);
            connection.Execute("delete from rounds where id_r=2");
        } // rolled back alone
        outer.Commit();
    }
    EXPECT_EQ(Count("rounds"), 1);
    // No transaction is open any more, so committing throws.
    EXPECT_THROW(connection.CommitTrans(), db::Error);
}

} // namespace
