/*
 * Checks the demo database generator. One main database is written once per suite and shared,
 * checked against demo::CheckMainDatabase, and probed for the players, ratings and today's matches
 * the program shows. Tests that alter data work on in-memory backup copies. Determinism is shown
 * by digesting every row for equal and changed seeds. Faults injected into copies must produce
 * named problems. The folder writer is run twice, and its files, password record, presets, bets
 * and links are inspected.
 */
#include "demodata/DemoData.h"
#include "demodata/Check.h"
#include "demodata/Sql.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using demo::DbKind;
using demo::sql::Database;
using demo::sql::Statement;

// Small counts keep generation quick. Other fields, such as seed and madeOn, keep their defaults,
// and some tests vary them.
demo::Options SmallOptions()
{
    demo::Options options;
    options.players = 40;
    options.matches = 800;
    options.password = "fixture-password";
    return options;
}

qint64 Count(sqlite3* db, const QString& sql)
{
    // A missing value becomes -1, so a count of zero or more can be told apart from no result at
    // all.
    return demo::sql::ScalarInt(db, sql).value_or(-1);
}

QString Text(sqlite3* db, const QString& sql)
{
    Statement query(db, sql);
    // The first column of the first row, or an empty string when there is no row.
    return query.Next() ? query.Text(0) : QString();
}

// Every row of the tables that the generator fills, as one digest.
QByteArray Digest(sqlite3* db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Tables are read in the order demo::TableNames gives for the main kind.
    for (const QString& table : demo::TableNames(DbKind::Main)) {
        Statement query(db, "SELECT * FROM \"" + table + "\"");
        while (query.Next())
            for (int i = 0; i < query.ColumnCount(); ++i)
                hash.addData(query.Text(i).toUtf8() + '|');
    }
    return hash.result();
}

QStringList Columns(sqlite3* db, const QString& table)
{
    QStringList names;
    Statement query(db, "PRAGMA table_info(\"" + table + "\")");
    while (query.Next())
        names << query.Text(1);
    return names;
}

class DemoDataTest : public ::testing::Test
{
  protected:
    // The database is generated once for the whole suite and only read by the tests. A test that
    // changes data takes a Copy.
    static void SetUpTestSuite()
    {
        // A raw static pointer owned by the suite. TearDownTestSuite deletes it and resets it to
        // null.
        m_pristine = new Database(":memory:");
        demo::WriteDemoDatabase(m_pristine->Handle(), DbKind::Main, SmallOptions());
    }
    static void TearDownTestSuite()
    {
        delete m_pristine;
        m_pristine = nullptr;
    }

    // A fresh in-memory copy of the generated main database.
    static std::unique_ptr<Database> Copy()
    {
        auto copy = std::make_unique<Database>(":memory:");
        // SQLite's online backup copies the whole shared database into the new one in a single
        // step of -1 pages. The return codes are not checked.
        sqlite3_backup* backup =
            sqlite3_backup_init(copy->Handle(), "main", m_pristine->Handle(), "main");
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        return copy;
    }

    static Database* m_pristine;
};

Database* DemoDataTest::m_pristine = nullptr;

TEST_F(DemoDataTest, GeneratedDatabaseKeepsEveryRule)
{
    sqlite3* db = m_pristine->Handle();
    // An empty list means the checker found no problem.
    EXPECT_EQ(demo::CheckMainDatabase(db), QStringList());

    EXPECT_GT(Count(db, "SELECT count(*) FROM matches"), 500);
    EXPECT_GT(Count(db, "SELECT count(*) FROM stats"), 0);
    // Id 160 is the player named "Unknown Player". Deleting it makes the checker report a missing
    // placeholder.
    EXPECT_EQ(Text(db, "SELECT name_p FROM players WHERE id_p=160"), "Unknown Player");
    // At least one name holds an apostrophe, one a hyphen and one a double quote. The apostrophe
    // is doubled inside the SQL literal.
    EXPECT_GE(Count(db, "SELECT count(*) FROM players WHERE name_p LIKE '%''%'"), 1);
    EXPECT_GE(Count(db, "SELECT count(*) FROM players WHERE name_p LIKE '%-%'"), 1);
    EXPECT_GE(Count(db, "SELECT count(*) FROM players WHERE name_p LIKE '%\"%'"), 1);
    // The first start copies the newest ratings: the two marks differ.
    EXPECT_NE(Text(db, "SELECT new_r FROM version"), Text(db, "SELECT last_r FROM version"));
    // Count reads the maximum of date_r as an integer and compares it with a fixed year.
    EXPECT_EQ(Count(db, "SELECT max(date_r) FROM ratings"), 2026);
    // Nothing is played after the data date, and the today list has matches to show.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM matches WHERE date_g > '2026-12-14'"), 0);
    // Today's list must hold unplayed matches between two real players, and also matches that
    // involve the placeholder id.
    EXPECT_GT(
        Count(db, "SELECT count(*) FROM today WHERE result IS NULL AND id1<>160 AND id2<>160"), 0);
    EXPECT_GT(Count(db, "SELECT count(*) FROM today WHERE id1=160 OR id2=160"), 0);
}

TEST_F(DemoDataTest, SameSeedGivesTheSameDatabase)
{
    Database again(":memory:");
    demo::WriteDemoDatabase(again.Handle(), DbKind::Main, SmallOptions());
    // The same options, and so the same seed, give an identical digest. A seed changed by one must
    // change it.
    EXPECT_EQ(Digest(again.Handle()), Digest(m_pristine->Handle()));

    demo::Options other = SmallOptions();
    other.seed += 1;
    Database different(":memory:");
    demo::WriteDemoDatabase(different.Handle(), DbKind::Main, other);
    EXPECT_NE(Digest(different.Handle()), Digest(m_pristine->Handle()));
}

// The players named for the windows: a pair that met often, with frame lists holding breaks
// and odds, and the birthdays on 29 February and on the day the demo is made.
TEST_F(DemoDataTest, RivalsAndBirthdaysOfTheNamedPlayers)
{
    sqlite3* db = m_pristine->Handle();
    // A subquery that yields the ids of both rival players. The name constants are inserted with
    // their text as it stands.
    const QString rivals = QString("(SELECT id_p FROM players WHERE name_p IN ('%1', '%2'))")
                               .arg(demo::kRivalOne, demo::kRivalTwo);
    // At least ten meetings of the pair carry odds.
    EXPECT_GE(Count(db, "SELECT count(*) FROM matches WHERE id1_g IN " + rivals + " AND id2_g IN " +
                            rivals + " AND odd1 IS NOT NULL"),
              10);
    // At least five of their frame lists hold a '(', the form in which a break is written, as in
    // "(60) 70-10" further down.
    EXPECT_GE(Count(db, "SELECT count(*) FROM stats WHERE id1_s IN " + rivals + " AND id2_s IN " +
                            rivals + " AND stat1_s LIKE '%(%'"),
              5);
    // The player's name is quoted for SQL by doubling its apostrophes, and exactly one row must
    // carry it.
    EXPECT_EQ(Count(db, QString("SELECT count(*) FROM players WHERE name_p = '%1'")
                            .arg(QString(demo::kQuotedPlayer).replace("'", "''"))),
              1);

    const auto birth = [](sqlite3* generated, const char* name) {
        return Text(generated, QString("SELECT date_p FROM players WHERE name_p = '%1'").arg(name));
    };
    // mid(4) drops the four-digit year and leaves "-MM-dd".
    EXPECT_EQ(birth(db, demo::kRivalOne).mid(4), "-02-29");
    // The second rival's birthday falls on the month and day of madeOn.
    EXPECT_EQ(birth(db, demo::kRivalTwo).mid(4), SmallOptions().madeOn.toString("-MM-dd"));
    // Made on 29 February, the birthday falls on that day of a leap year.
    demo::Options leapDay = SmallOptions();
    // Made on a leap day, the second rival's full birth date is fixed, so the chosen birth year
    // must also be a leap year.
    leapDay.madeOn = QDate(2028, 2, 29);
    Database made(":memory:");
    demo::WriteDemoDatabase(made.Handle(), DbKind::Main, leapDay);
    EXPECT_EQ(birth(made.Handle(), demo::kRivalTwo), "1984-02-29");
}

TEST_F(DemoDataTest, CheckFindsFaultyRows)
{
    // Picks the lowest-rowid match with a plain result of digits, dash and digits, no retirement,
    // a round other than 16 and a date, so each change lands on an ordinary match.
    const QString plainMatch =
        "(SELECT min(rowid) FROM matches WHERE result_g GLOB '[0-9]*-[0-9]*' "
        "AND result_g NOT LIKE '%ret.%' AND id_r_g<>16 AND date_g IS NOT NULL)";
    // expected is a substring that must appear in the checker's problems, joined with newlines.
    struct Fault
    {
        const char* name;
        QString change;
        const char* expected;
    };
    const Fault faults[] = {
        {"loser first", "UPDATE matches SET result_g='2-4' WHERE rowid=" + plainMatch,
         "winner's frames"},
        {"unreadable result", "UPDATE matches SET result_g='4 -1' WHERE rowid=" + plainMatch,
         "does not read"},
        {"missing tournament",
         "INSERT INTO matches VALUES (1,2,99999,19,'4-1',NULL,NULL,NULL,NULL)",
         "tournament 99999 does not exist"},
        {"missing round", "DELETE FROM rounds WHERE id_r=18", "18 rounds instead of 19"},
        {"date outside the event",
         "UPDATE matches SET date_g='1990-01-01' WHERE rowid=" + plainMatch,
         "outside its tournament"},
        {"frames against the result",
         "UPDATE stats SET stat1_s='(60) 70-10', stat2_s=NULL WHERE rowid=(SELECT min(rowid) FROM "
         "stats)",
         "do not agree"},
        {"break above the points",
         "UPDATE stats SET stat1_s='(90) 70-10' WHERE rowid=(SELECT min(rowid) FROM stats)",
         "does not read"},
        {"second championship",
         "INSERT INTO tours (id_t, name_t, rank_t, bdate_t, edate_t, link_t) "
         "VALUES (99998, 'Other Championship', 3, '2010-02-01', '2010-02-05', 0)",
         "season 2009 has 2 World Championships"},
        {"no placeholder", "DELETE FROM players WHERE id_p=160", "placeholder"},
    };
    // Each fault gets its own fresh copy, so faults never add up and the shared database stays
    // unchanged.
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const auto copy = Copy();
        demo::sql::Exec(copy->Handle(), fault.change);
        const QString problems = demo::CheckMainDatabase(copy->Handle()).join('\n');
        // On failure, the full problem text is printed.
        EXPECT_TRUE(problems.contains(fault.expected)) << problems.toStdString();
    }
}

// The two events whose draws the regular series never give, by their matches per round.
TEST(DemoDataShowcase, DrawsOfTheirOwnShape)
{
    // More players than SmallOptions gives, with the same seed.
    demo::Options options = SmallOptions();
    options.players = 100;
    Database db(":memory:");
    demo::WriteDemoDatabase(db.Handle(), DbKind::Main, options);
    EXPECT_EQ(demo::CheckMainDatabase(db.Handle()), QStringList());
    auto rounds = [&db](const QString& name) {
        // Each group becomes "round x count", ordered by round. For example, "1x16" means round 1
        // has 16 matches.
        Statement query(db.Handle(), "SELECT id_r_g || 'x' || count(*) FROM matches JOIN tours ON "
                                     "id_t = id_t_g WHERE name_t = '" +
                                         name + "' GROUP BY id_r_g ORDER BY id_r_g");
        QStringList counts;
        while (query.Next())
            counts << query.Text(0);
        return counts.join(' ');
    };
    // In the shoot-out, rounds 1 to 5 halve from 16 matches down to 1, and the later rounds
    // follow.
    EXPECT_EQ(rounds("Marrowby Shoot-out 2025"),
              "1x16 2x8 3x4 4x2 5x1 8x3 11x16 12x16 14x8 17x4 18x2 19x1");
    EXPECT_EQ(rounds("Kelvedon Tiered Cup 2026"), "1x16 2x16 3x16 12x16 14x8 17x4 18x2 19x1");
}

TEST(DemoDataFolder, WritesSixFilesWithPasswordMarkOnTheMainOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const demo::Options options = SmallOptions();
    // The second call writes over the files from the first. The checks below see only the final
    // state.
    demo::WriteDemoFolder(folder.path(), options);
    demo::WriteDemoFolder(folder.path(), options); // replaces the files in place

    for (DbKind kind : demo::kAllKinds) {
        SCOPED_TRACE(demo::FileName(kind).toStdString());
        Database db(folder.filePath(demo::FileName(kind)));
        // Every table of the kind must be queryable. A failed query counts as -1 and fails the >=
        // 0 check.
        for (const QString& table : demo::TableNames(kind))
            EXPECT_GE(Count(db.Handle(), "SELECT count(*) FROM \"" + table + "\""), 0)
                << table.toStdString();
        // Neither run leaves a ".part" file behind.
        EXPECT_FALSE(QFile::exists(folder.filePath(demo::FileName(kind) + ".part")));
    }

    Database main(folder.filePath("viveded.mdb"));
    const QString salt = Text(main.Handle(), "SELECT salt FROM db_password");
    // The stored hash is the hex SHA-256 of the salt followed by the password, encoded in UTF-8.
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash((salt + options.password).toUtf8(), QCryptographicHash::Sha256)
            .toHex());
    EXPECT_EQ(Count(main.Handle(), "SELECT count(*) FROM db_password"), 1);
    EXPECT_FALSE(salt.isEmpty());
    EXPECT_EQ(Text(main.Handle(), "SELECT hash FROM db_password"), expected);
    QFile file(folder.filePath("viveded.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The plain password must appear nowhere among the file's bytes.
    EXPECT_FALSE(file.readAll().contains(options.password.toUtf8()));

    Database user(folder.filePath("MyData.mdb"));
    // The user database holds category ids 1 to 10 and a preset named 'default'.
    EXPECT_EQ(Count(user.Handle(), "SELECT count(*) FROM categories WHERE id_cat BETWEEN 1 AND 10"),
              10);
    EXPECT_EQ(
        Count(user.Handle(), "SELECT count(*) FROM player_presets WHERE name_preset='default'"), 1);
    // The program inserts presets by position.
    EXPECT_EQ(Columns(user.Handle(), "player_presets").join(' '),
              "name_preset Y01 Y02 Y03 Y04 Y05 Y06 Y07 WC RT IT PL QL DT1 DT2 COUNTRY OPPONENT ALL "
              "WIN LOS RET");
    // Category marks are mirrored in the main database.
    EXPECT_EQ(Count(user.Handle(), "SELECT count(*) FROM player_categories"),
              Count(main.Handle(), "SELECT count(*) FROM players WHERE "
                                   "cat0+cat1+cat2+cat3+cat4+cat5+cat6+cat7+cat8+cat9>0"));

    Database bets(folder.filePath("mybets.mdb"));
    EXPECT_EQ(Count(bets.Handle(), "SELECT count(*) FROM types WHERE id_t BETWEEN 1 AND 9"), 9);
    EXPECT_EQ(Count(bets.Handle(), "SELECT count(*) FROM bookies WHERE url_b NOT LIKE 'http%'"), 0);
    EXPECT_EQ(Count(bets.Handle(), "SELECT count(*) FROM bookies"), 4);
    // Every type and status, singles and accumulators, and open winner bets on played matches.
    EXPECT_EQ(Count(bets.Handle(), "SELECT count(DISTINCT type_s) FROM bets"), 9);
    // Four distinct combinations of result, outcome and return appear among the bets.
    EXPECT_EQ(
        Count(bets.Handle(), "SELECT count(DISTINCT result_s || outcome_s || return_s) FROM bets"),
        4);
    // An id_s on more than one row is an accumulator.
    EXPECT_GT(
        Count(bets.Handle(),
              "SELECT count(*) FROM (SELECT id_s FROM bets GROUP BY id_s HAVING count(*) > 1)"),
        0);
    EXPECT_EQ(
        Count(
            bets.Handle(),
            "SELECT count(*) FROM bets WHERE typeof(odds_s) <> 'real' OR typeof(date_s) <> 'text'"),
        0);
    // Attaching the bets file lets a single query join its bets to the players and matches of the
    // main database.
    demo::sql::Exec(main.Handle(), "ATTACH '" + folder.filePath("mybets.mdb") + "' AS journal");
    // Bets with result_s 0 and type_s 1 must name two players who have a match between them.
    EXPECT_GT(Count(main.Handle(),
                    "SELECT count(*) FROM journal.bets b JOIN players p1 ON p1.name_p = b.p1_s "
                    "JOIN players p2 ON p2.name_p = b.p2_s JOIN matches m ON "
                    "m.id1_g IN (p1.id_p, p2.id_p) AND m.id2_g IN (p1.id_p, p2.id_p) "
                    "WHERE b.result_s = 0 AND b.type_s = 1"),
              0);

    Database links(folder.filePath("mylinks.mdb"));
    // The first column is skipped, and the rest must be these four names in this order.
    EXPECT_EQ(Columns(links.Handle(), "links").mid(1).join(' '), "lang_id category name link");
}

} // namespace
