/*
 * Tests how an update file is applied to the main database. The fixture builds that database with
 * a password, a version row of 120 and one player. It opens a connection of its own with the same
 * password. ApplyUpdateFile expands each line, runs it under a restriction on which tables and
 * statements may be used, and bounds each statement in size and time. It then checks that the
 * version reached the file's number. A refused, failing or stopped line undoes the whole file, and
 * the restriction and bounds end with the file.
 */
#include "core/UpdateRunner.h"
#include "demodata/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/ProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The fixture's data version: a file with this number leaves the version as it is.
constexpr int kSame = 120;

// A main database with every table, one player and the password mark, on a connection of
// its own as the update windows open it.
class UpdateRunner : public ::testing::Test
{
  protected:
    // Player 1 gets no rank_p, so reading it gives "" until a line sets it; later tests read that
    // to see whether a rollback happened.
    void SetUp() override
    {
        folder.CreateDatabases({demo::DbKind::Main});
        folder.SetPassword("viveded.mdb", "pw");
        folder.Exec("viveded.mdb", "insert into version values (120, '2026-12-01', '7', '7');"
                                   "insert into players (id_p, name_p) values (1, 'Ann');");
        // The connection string carries the password set just above.
        connection.SetConnectionString("Data Source=viveded.mdb;Jet OLEDB:Database Password=pw");
    }

    // Opens sql on the fixture's connection and returns the first field of the current row as
    // text, so counts and values are compared as strings and a NULL column reads as "".
    QString Query(const QString& sql)
    {
        db::DataSet data(&connection);
        data.SetCommandText(sql);
        data.Open();
        return data.Fields(0).AsString();
    }

    int Players() { return Query("select count(*) from players").toInt(); }

    // The folder owns the database files, while the connection is the fixture's own and not the
    // program's.
    testsupport::ProgramFolder folder{false};
    db::Connection connection;
};

// The tables an update may touch are exactly the table names the schema gives for the main
// database.
TEST_F(UpdateRunner, UpdateTablesAreTheMainDatabasesDataTables)
{
    EXPECT_EQ(core::UpdateTables(), demo::TableNames(demo::DbKind::Main));
}

TEST_F(UpdateRunner, AppliesExpandedLinesAndCommits)
{
    // "ip (" becomes "insert into players values (" and each NNU becomes that many NULLs, so Bob's
    // 3 lands in the sixth column, point_p. "up (" becomes "update players set ", and the last
    // line sets ver to the requested 121, so the file is accepted.
    core::ApplyUpdateFile(connection, 121,
                          {"ip (2,'Bob',3NU,3,6NU,10NU)", "up (rank_p=4 where id_p=1",
                           "update version set ver=121, dat=#12/24/2026#"});
    EXPECT_EQ(Players(), 2);
    EXPECT_EQ(Query("select point_p from players where id_p=2"), "3");
    EXPECT_EQ(Query("select rank_p from players where id_p=1"), "4");
    const core::DatabaseVersion version = core::ReadDatabaseVersion(connection);
    EXPECT_EQ(version.version, "121");
    // The #month/day/year# literal reads back in day.month.year form.
    EXPECT_EQ(version.date, "24.12.2026");
    // The file's own transaction is committed, so none is left open.
    EXPECT_FALSE(connection.InTransaction());
}

// Each line runs after an insert of its file; a refused line rolls that insert back.
TEST_F(UpdateRunner, OnlyRowsOfTheDataTablesMayBeReadOrChanged)
{
    struct Case
    {
        const char* line;
        bool allowed;
    };
    const Case cases[] = {
        {"insert into matches values (1,1,1,1,'5-0',#01/02/2026#,NULL,NULL,NULL)", true},
        {"update tours set name_t='X' where id_t in (select id_t_g from matches)", true},
        {"delete from today where tour=1", true},
        {"update version set new_r=(select max(date_r) from ratings)", true},
        {"insert into links values ('a','b','http://x', 1)", true},
        {"insert into records (id, CapEng) values (1, upper('a') & lower('B'))", true},
        {"select count(*) from rounds", true},
        {"insert into events values (1, 2027, 1, substr('ABCD', 1, 2))", true},
        {"update points set event1_p=abs(-3) where id_p_p=1", true},
        {"insert into url values (1, 'x')", true},
        {"update stats set stat1_s='1' where id1_s=2", true},
        {"ATTACH DATABASE 'other.db' AS o", false},
        {"DETACH DATABASE main", false},
        {"PRAGMA writable_schema=1", false},
        {"PRAGMA user_version", false},
        {"select * from pragma_table_info('players')", false},
        {"create table evil (a)", false},
        {"create temp table evil (a)", false},
        {"create index evil on players(name_p)", false},
        {"create trigger evil after insert on matches begin delete from players; end", false},
        {"create view evil as select * from players", false},
        {"drop table matches", false},
        {"drop index matches_id1", false},
        {"alter table players add column evil", false},
        {"alter table players rename to evil", false},
        {"begin", false},
        {"commit", false},
        {"rollback", false},
        {"savepoint s", false},
        {"release s", false},
        {"vacuum", false},
        {"vacuum into 'copy.db'", false},
        {"analyze", false},
        {"reindex", false},
        {"reindex players", false},
        {"select load_extension('libevil')", false},
        {"select * from db_password", false},
        {"delete from db_password", false},
        {"update players set name_p=(select hash from db_password)", false},
        {"select * from sqlite_master", false},
        {"update sqlite_master set sql=''", false},
        {"insert into players (id_p) select 9 from sqlite_schema", false},
        {"select * from json_each('[1]')", false},
        {"with recursive c(x) as (select 1 union all select x+1 from c) select count(*) from c",
         false},
        {"update players set rank_p=1; drop table matches", false},
        {"delete from players; delete from matches", false},
        {"insert into nosuchtable values (1)", false},
        {"", false},
    };
    // Counts accepted files so each leading insert gets a new id from 100 upward; a refused file's
    // insert is undone, so its id stays free.
    int applied = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const int before = Players();
        const QStringList lines = {QStringLiteral("ip (%1,'P',10NU,10NU)").arg(100 + applied),
                                   c.line};
        if (c.allowed) {
            // kSame keeps the version at 120, so only the restriction decides whether the file
            // goes through.
            EXPECT_NO_THROW(core::ApplyUpdateFile(connection, kSame, lines));
            EXPECT_EQ(Players(), before + 1);
            ++applied;
        } else {
            try {
                core::ApplyUpdateFile(connection, kSame, lines);
                ADD_FAILURE() << "not refused";
            } catch (const core::UpdateLineError& error) {
                EXPECT_EQ(error.Line(), 1);
                EXPECT_EQ(error.Text(), c.line);
            }
            // The leading insert is gone again, so the whole file was undone and not only its
            // failing line.
            EXPECT_EQ(Players(), before) << "the file is rolled back";
            EXPECT_FALSE(connection.InTransaction());
        }
    }
    // Nothing refused left a trace.
    EXPECT_EQ(Query("select count(*) from sqlite_master where name like 'evil%'"), "0");
    // The password table still holds its single row, so neither the delete nor the update that
    // read it took effect.
    EXPECT_EQ(Query("select count(*) from db_password"), "1");
    // One row in the database list means nothing was attached beside the main database.
    EXPECT_EQ(Query("select count(*) from pragma_database_list"), "1");
    // These files would exist had "vacuum into" or the attach run.
    EXPECT_FALSE(QFile::exists(folder.Path("copy.db")));
    EXPECT_FALSE(QFile::exists(folder.Path("other.db")));
}

// The reason names what the line asked for. A table-valued function is declared on its first
// use and kept by the connection, so each is asked for twice; the program's own look-ups may
// have declared one before.
TEST_F(UpdateRunner, ARefusalNamesWhatTheLineAskedFor)
{
    EXPECT_EQ(Query("select count(*) from pragma_table_info('players') where name='id_p'"), "1");
    struct Case
    {
        const char* line;
        const char* reason;
    };
    // Each reason starts with "Not authorized: " and names the action. For schema changes the
    // expected text includes the closing full stop, so the object's name must end right there.
    const Case cases[] = {
        {"select * from pragma_integrity_check", "the pragma function pragma_integrity_check"},
        {"select * from pragma_integrity_check", "the pragma function pragma_integrity_check"},
        {"select 1 from pragma_quick_check", "the pragma function pragma_quick_check"},
        {"update players set rank_p=(select count(*) from pragma_table_list)",
         "the pragma function pragma_table_list"},
        {"select * from pragma_table_info('players')", "the pragma function pragma_table_info"},
        {"select * from json_each('[1]')", "the table json_each"},
        {"select count(*) from json_each('[1]')", "the table json_each"},
        {"PRAGMA integrity_check", "PRAGMA"},
        {"delete from db_password", "deleting from the table db_password"},
        {"select * from sqlite_master", "reading the table sqlite_master"},
        {"insert into players (id_p) select rowid from sqlite_master", "the table sqlite_master"},
        // A schema change names its object, not the schema table it writes first.
        {"drop table matches", "dropping the table matches."},
        {"drop index ix_players_name_p", "dropping the index ix_players_name_p."},
        {"create table evil (a)", "creating the table evil."},
        {"create temp table evil (a)", "creating the temporary table evil."},
        {"create index evil on players(name_p)", "creating the index evil."},
        {"create view evil as select * from players", "creating the view evil."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            core::ApplyUpdateFile(connection, kSame, {c.line});
            ADD_FAILURE() << "not refused";
        } catch (const core::UpdateLineError& error) {
            // The reason is read from what() because Text() returns the line itself.
            const QString reason = QString::fromUtf8(error.what());
            EXPECT_TRUE(reason.startsWith("Not authorized: ")) << error.what();
            EXPECT_TRUE(reason.contains(c.reason)) << error.what();
        }
    }
    // Every line was refused, so the single fixture player is all that remains.
    EXPECT_EQ(Players(), 1);
}

TEST_F(UpdateRunner, AStatementKeptFromAnUnrestrictedRunIsNotReused)
{
    // Reads are kept for the next run of the same text; a line of an update file with that
    // text must still meet the restriction.
    EXPECT_EQ(Query("select count(*) from db_password"), "1");
    // The second identical read runs the statement kept from the first; the update line with that
    // same text must still be checked and refused.
    EXPECT_EQ(Query("select count(*) from db_password"), "1");
    EXPECT_THROW(core::ApplyUpdateFile(connection, kSame, {"select count(*) from db_password"}),
                 core::UpdateLineError);
}

TEST_F(UpdateRunner, TheFailingLineIsNamedAndTheFileRolledBack)
{
    const QStringList lines = {"up (rank_p=9 where id_p=1", "ip (2,'Bob')",
                               "insert into players values (3,'Chen',2NU)", "im (this is not sql)",
                               "up (rank_p=8 where id_p=1"};
    try {
        core::ApplyUpdateFile(connection, kSame, lines);
        FAIL() << "no error";
    } catch (const core::UpdateLineError& error) {
        // Bob's row has too few values.
        EXPECT_EQ(error.Line(), 1);
        EXPECT_EQ(error.Text(), "ip (2,'Bob')");
        EXPECT_FALSE(QString::fromUtf8(error.what()).isEmpty());
    }
    EXPECT_EQ(Query("select rank_p from players where id_p=1"), "");
    EXPECT_EQ(Players(), 1);
}

TEST_F(UpdateRunner, AnEmptyLineOrFileFails)
{
    try {
        core::ApplyUpdateFile(connection, kSame, {"up (rank_p=9 where id_p=1", "", "ip (2,'Bob')"});
        FAIL() << "no error";
    } catch (const core::UpdateLineError& error) {
        EXPECT_EQ(error.Line(), 1);
        // The empty line at index 1 reaches the command as an empty text, and this is the message
        // it fails with.
        EXPECT_STREQ(error.what(), "Command text was not set for the command object.");
    }
    EXPECT_EQ(Query("select rank_p from players where id_p=1"), "");

    try {
        // An empty file fails with Line() -1 and no text, since no single line is at fault.
        core::ApplyUpdateFile(connection, kSame, {});
        FAIL() << "no error";
    } catch (const core::UpdateLineError& error) {
        EXPECT_EQ(error.Line(), -1);
        EXPECT_TRUE(error.Text().isEmpty());
    }
}

TEST_F(UpdateRunner, InsideAnOpenTransactionAFileIsASavepoint)
{
    // With a transaction already open, each file runs as a savepoint inside it. The first file's
    // rank 1 survives while the second file's rank 2 is undone, and the outer transaction stays
    // open.
    db::Transaction all(connection);
    core::ApplyUpdateFile(connection, kSame, {"up (rank_p=1 where id_p=1"});
    EXPECT_THROW(
        core::ApplyUpdateFile(connection, kSame, {"up (rank_p=2 where id_p=1", "drop table x"}),
        core::UpdateLineError);
    EXPECT_TRUE(connection.InTransaction());
    EXPECT_EQ(Query("select rank_p from players where id_p=1"), "1");
    // The restriction ends with the file.
    EXPECT_EQ(Query("select count(*) from sqlite_master where name='players'"), "1");
}

// A file must leave ver equal to its own number, 121 here; otherwise it fails with Line() -1 and a
// message containing "not 121". Nothing is kept, and the version stays 120.
TEST_F(UpdateRunner, AFileThatDoesNotReachItsOwnVersionIsRefused)
{
    struct Case
    {
        const char* name;
        QStringList lines;
        bool applied;
    };
    const Case cases[] = {
        // Cut off after its second line: the second is whole SQL, without its where clause.
        {"cut off", {"up (rank_p=rank_p where id_p=1", "up (rank_p=3"}, false},
        {"another number", {"up (rank_p=3 where id_p=1", "update version set ver=122"}, false},
        {"no version left", {"up (rank_p=3 where id_p=1", "delete from version"}, false},
        {"version as text", {"up (rank_p=3 where id_p=1", "update version set ver='x'"}, false},
        {"whole", {"up (rank_p=3 where id_p=1", "update version set ver=121"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.applied) {
            // The accepted case runs last because it moves the version to 121, which would change
            // the starting point of any case after it.
            EXPECT_NO_THROW(core::ApplyUpdateFile(connection, 121, c.lines));
            EXPECT_EQ(Query("select rank_p from players where id_p=1"), "3");
            continue;
        }
        try {
            core::ApplyUpdateFile(connection, 121, c.lines);
            ADD_FAILURE() << "applied";
        } catch (const core::UpdateLineError& error) {
            EXPECT_EQ(error.Line(), -1);
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains("not 121")) << error.what();
        }
        EXPECT_EQ(Query("select rank_p from players where id_p=1"), "");
        EXPECT_EQ(core::ReadDatabaseVersion(connection).version, "120");
        EXPECT_FALSE(connection.InTransaction());
    }
}

// A hundred players: four of them joined give 10^8 rows, far beyond any budget below.
TEST_F(UpdateRunner, StatementsAreBoundedInSizeTimeAndByTheUsersStop)
{
    // Adds players 2 to 101 through the folder, so there are 101 players: four copies joined give
    // 101^4, about 1.04e8 rows, and three give 1,030,301.
    folder.Exec("viveded.mdb", "with recursive n(i) as (select 2 union all select i+1 from n"
                               " where i<101) insert into players (id_p) select i from n");
    const QString slow = "select count(*) from players a, players b, players c, players d";
    struct Case
    {
        const char* name;
        QString line;
        int budgetMs;
        int stopAtCall;     // 0: never
        const char* reason; // empty: cancelled
    };
    // A 900,000,000-byte blob and a 1,200,000-character hex text are both "too big". The second
    // case shows the size bound during a file is under 1.2 million characters, although a
    // 2,000,000-byte blob is allowed afterwards. A budget of 100 ms is reported in seconds as 0.1.
    const Case cases[] = {
        {"a value too long", "up (lives_p=zeroblob(900000000) where id_p=1", 60000, 0, "too big"},
        {"a text too long", "up (name_p=hex(zeroblob(600000)) where id_p=1", 60000, 0, "too big"},
        {"over its time", slow, 100, 0, "longer than 0.1 seconds"},
        {"stopped inside a statement", slow, 600000, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        core::UpdateLimits limits;
        limits.statementBudgetMs = c.budgetMs;
        if (c.stopAtCall > 0)
            limits.stopRequested = [&] { return ++calls >= c.stopAtCall; };
        const QStringList lines = {"up (rank_p=1 where id_p=1", c.line};
        try {
            core::ApplyUpdateFile(connection, kSame, lines, limits);
            ADD_FAILURE() << "not stopped";
        } catch (const core::UpdateCancelled&) {
            EXPECT_STREQ(c.reason, "");
        } catch (const core::UpdateLineError& error) {
            EXPECT_EQ(error.Line(), 1);
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(c.reason)) << error.what();
        }
        EXPECT_EQ(Query("select rank_p from players where id_p=1"), "") << "rolled back";
        EXPECT_FALSE(connection.InTransaction());
    }
    // The bounds end with the file.
    EXPECT_EQ(Query("select length(zeroblob(2000000))"), "2000000");
    EXPECT_EQ(Query("select count(*) from players a, players b, players c"), "1030301");
}

// Lines of up to 200 UTF-16 units are shown whole. Longer ones keep 200 units and add "... (N
// characters)", where N is the full length in UTF-16 units.
TEST(UpdateLineForMessage, ShowsAtMostTwoHundredCharactersAndTheLength)
{
    struct Case
    {
        QString line;
        QString shown;
    };
    const QString a200(200, 'a');
    // A single character outside the basic plane, two UTF-16 units long. With 199 a's before it, a
    // cut at 200 would split it, so only the 199 a's are kept; the length is 199 + 2 + 1 = 202.
    const QString pair = QString::fromUtf16(u"\U0001F600");
    const Case cases[] = {
        {"", ""},
        {"up (rank_p=1", "up (rank_p=1"},
        {a200, a200},
        {a200 + "b", a200 + "... (201 characters)"},
        {QString(5'000'000, 'x'), QString(200, 'x') + "... (5000000 characters)"},
        // A character outside the basic plane is not cut in two.
        {QString(199, 'a') + pair + "b", QString(199, 'a') + "... (202 characters)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::LineForMessage(c.line), c.shown) << c.line.left(20).toStdString();
}

} // namespace
