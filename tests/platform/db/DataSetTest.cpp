/*
 * Tests db::DataSet, db::Field and db::RowReader against an SQLite database that
 * testsupport::SqliteFixture fills for each test. The queries use Jet-style forms such as
 * #mm/dd/yyyy# dates, double-quoted text and `true`, and the tests check which rows they select.
 * DataSetTest connects a db::Connection to the fixture's connection string and hands it to the
 * data set. Each test adds rows through fixture.Exec, sets a command text and any numbered
 * parameters, opens, and then reads. The expectations cover field naming, cursor movement, text
 * formatting (dd.mm.yyyy dates, decimal comma), string sharing between equal texts, and heap
 * growth.
 */
#include "platform/db/DataSet.h"
#include "platform/FormatSettings.h"
#include "platform/db/Connection.h"
#include "support/SqliteFixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <malloc.h>

namespace {

// The match list as the three views build it.
const char* const kPlayerColumns =
    "select player1.name_p, player2.name_p, player1.id_p, player2.id_p, matches.result_g, "
    "matches.date_g, "
    "matches.id_r_g, odd1, oddx, odd2, rounds.name_r, tours.rank_t, tours.id_t, tours.name_t, "
    "tours.bdate_t, "
    "stats.stat1_s, stats.stat2_s, player1.country_p, player2.country_p ";
// The same nineteen columns as kPlayerColumns in another order, so FieldNames must follow the
// select list rather than any table order.
const char* const kTourColumns = "select player1.name_p, player2.name_p, player1.id_p, "
                                 "player2.id_p, matches.result_g, matches.id_r_g, "
                                 "matches.date_g, rounds.name_r, tours.id_t, tours.name_t, "
                                 "tours.rank_t, tours.bdate_t, stat1_s, stat2_s, odd1, "
                                 "oddx, odd2, player1.country_p, player2.country_p ";
// The RIGHT JOIN from Stats keeps a match that has no stats row, giving null stats. It repeats a
// match once for each stats row that agrees on tour and both players. With the seed data, match
// (1,3,11) meets two stats rows and so appears twice.
const char* const kSource =
    "from Stats RIGHT JOIN (Players AS Player2 INNER JOIN (Tours INNER JOIN (Rounds INNER JOIN "
    "(Players AS Player1 "
    "INNER JOIN Matches ON Player1.ID_P = Matches.ID1_G) ON Rounds.ID_R = Matches.ID_R_G) ON "
    "(Tours.ID_T = "
    "Matches.ID_T_G) AND (Tours.ID_T = Matches.ID_T_G)) ON Player2.ID_P = Matches.ID2_G) ON "
    "(Stats.IDT_S = "
    "Matches.ID_T_G) AND (Stats.ID2_S = Matches.ID2_G) AND (Stats.ID1_S = Matches.ID1_G)";
// Newest match first; on equal dates, rows fall back to the tour start date and then the round id.
const char* const kOrder = " order by matches.date_g desc, tours.bdate_t desc, rounds.id_r desc";

// Each test gets a freshly seeded database, one connection and one data set bound to it.
class DataSetTest : public ::testing::Test
{
  protected:
    DataSetTest()
    {
        // Seeds three players, two tours, three rounds and three matches. Only Bob Birch has cat3
        // set. The final (2 v 1, tour 11) has no stats row, and the quarter-final (1 v 3, tour 11)
        // has two.
        fixture.Exec(R"(
            insert into players (id_p, name_p, country_p, date_p, rank_p, cat3) values
              (1, 'Ann Alder', 'ENG', '1990-04-02', 1, 0), (2, 'Bob Birch', 'SCO', NULL, 5, 1),
              (3, 'Cid Cole', 'ENG', '1985-12-31', NULL, 0);
            insert into tours (id_t, name_t, rank_t, bdate_t, country_t) values
              (10, 'Autumn Open', 2, '2019-09-01', 'ENG'), (11, 'Summer Masters', 3, '2020-06-01', 'CHN');
            insert into rounds values (1, 'Last 128'), (8, 'Quarter-final'), (19, 'Final');
            insert into matches values (1, 2, 10, 8, '6-3', '2019-09-03', 1.5, NULL, 2.5),
              (2, 1, 11, 19, '10-8', '2020-06-07', 2.0, 3.25, 1.8), (1, 3, 11, 8, '6-1 ret.', '2020-06-05', NULL, NULL, NULL);
            insert into stats values (1, 2, 10, '70-10', '20-60'), (1, 3, 11, 'a', 'b'), (1, 3, 11, 'c', 'd');
        )");
        connection.SetConnectionString(fixture.ConnectionString());
        // The data set keeps this pointer, so the connection must be configured before any Open.
        data.SetConnection(&connection);
    }

    void OpenSql(const QString& sql)
    {
        // Closing first makes the new command text take effect on the following Open.
        data.Close();
        data.SetCommandText(sql);
        data.Open();
    }

    // Members are destroyed in reverse order, so the data set goes before the connection it points
    // at, and the connection before the fixture's database.
    testsupport::SqliteFixture fixture;
    db::Connection connection;
    db::DataSet data;
};

TEST_F(DataSetTest, MatchListNamesFieldsLikeJet)
{
    // Columns found in just one table lose their table prefix, while the three columns both
    // Players aliases share keep "player1." or "player2.".
    const QStringList playerNames{"player1.name_p",
                                  "player2.name_p",
                                  "player1.id_p",
                                  "player2.id_p",
                                  "result_g",
                                  "date_g",
                                  "id_r_g",
                                  "odd1",
                                  "oddx",
                                  "odd2",
                                  "name_r",
                                  "rank_t",
                                  "id_t",
                                  "name_t",
                                  "bdate_t",
                                  "stat1_s",
                                  "stat2_s",
                                  "player1.country_p",
                                  "player2.country_p"};
    const QStringList tourNames{"player1.name_p",
                                "player2.name_p",
                                "player1.id_p",
                                "player2.id_p",
                                "result_g",
                                "id_r_g",
                                "date_g",
                                "name_r",
                                "id_t",
                                "name_t",
                                "rank_t",
                                "bdate_t",
                                "stat1_s",
                                "stat2_s",
                                "odd1",
                                "oddx",
                                "odd2",
                                "player1.country_p",
                                "player2.country_p"};
    struct View
    {
        const char* name;
        QString sql;
        QStringList fields;
        QStringList results; // result_g of the records in order
    };
    // Expected results follow from the seed data. Player 1 is in all three matches, and the
    // 2020-06-05 match appears twice because of its two stats rows, giving 4 rows. Tour 11 has the
    // final plus that doubled match, giving 3 rows. Players 1 and 2 met in the final and in the
    // 2019 quarter-final, giving 2 rows.
    const View views[] = {
        {"player view",
         QString(kPlayerColumns) + kSource + " where (matches.id1_g=1 or matches.id2_g=1)" + kOrder,
         playerNames,
         {"10-8", "6-1 ret.", "6-1 ret.", "6-3"}},
        {"tournament view",
         QString(kTourColumns) + kSource + "  where matches.id_t_g=11" + kOrder,
         tourNames,
         {"10-8", "6-1 ret.", "6-1 ret."}},
        {"head-to-head view",
         QString(kTourColumns) + kSource +
             " where ((matches.id1_g=1 and matches.id2_g=2) or (matches.id2_g=1 and "
             "matches.id1_g=2))" +
             kOrder,
         tourNames,
         {"10-8", "6-3"}},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        OpenSql(view.sql);
        // Compares names in select order, so it checks both the prefix rule and the column order
        // of each view.
        EXPECT_EQ(data.FieldNames(), view.fields);
        QStringList results;
        for (data.First(); !data.Eof(); data.Next())
            results.append(data.FieldByName("RESULT_G").AsString());
        EXPECT_EQ(results, view.results);

        // In every view the newest row is the 2020 final, so one set of expectations below serves
        // all three.
        data.First(); // the final: no stats row
        EXPECT_EQ(data.FieldByName("player1.name_p").AsString(), "Bob Birch");
        // Mixed case on a qualified name must find player2.name_p just as the lower-case form
        // does.
        EXPECT_EQ(data.FieldByName("Player2.Name_P").AsString(), "Ann Alder");
        EXPECT_EQ(data.FieldByName("player2.country_p").AsString(), "ENG");
        EXPECT_EQ(data.FieldByName("id_t").AsInteger(), 11);
        // The date text '2020-06-07' reads back as day.month.year.
        EXPECT_EQ(data.FieldByName("date_g").AsString(), "07.06.2020");
        EXPECT_EQ(data.FieldByName("bdate_t").AsString(), "01.06.2020");
        // The odds value 1.8 is written with a decimal comma.
        EXPECT_EQ(data.FieldByName("odd2").AsString(), "1,8");
        EXPECT_TRUE(data.FieldByName("stat1_s").IsNull());
        // A null field reads as an empty string rather than throwing.
        EXPECT_EQ(data.FieldByName("stat1_s").AsString(), "");
    }
}

TEST_F(DataSetTest, PlayerViewConditionsSelectTheRightMatches)
{
    const QString head = QString(kPlayerColumns) + kSource;
    const QString player = " (matches.id1_g=1 or matches.id2_g=1)";
    struct Filter
    {
        const char* name;
        QString where;
        QVariantList params;
        int count;
    };
    // Counts come from player 1's four rows. Tour 10 starts on 2019-09-01 with one row, and tour
    // 11 starts on 2020-06-01 with three rows. The "off" filter keeps only tour 10, because
    // 2020-06-01 is neither before nor after its own boundary. Bob's cat3 matches both games
    // against him, and LIKE '%RET.%' matches the doubled '6-1 ret.' row despite its lower case.
    const Filter filters[] = {
        {"season 2020/21 off drops a start on 1 June 2020",
         " where" + player + " and (bdate_t<#06/01/2020# or bdate_t>#06/01/2021#)",
         {},
         1},
        {"seasons before 2019/20 off", " where" + player + " and bdate_t>#06/01/2019#", {}, 4},
        {"date range as parameters",
         " where (tours.bdate_t>=:1 and tours.bdate_t<:2) and" + player,
         {QDate(2020, 6, 1), QDate(2021, 6, 1)},
         3},
        {"date range ends before its last day",
         " where (tours.bdate_t>=:1 and tours.bdate_t<:2) and" + player,
         {QDate(2019, 1, 1), QDate(2020, 6, 1)},
         1},
        {"opponent in category 3",
         " where" + player +
             " and (((player1.cat3=true) and (matches.id1_g <>1)) or ((player2.cat3=true) and "
             "(matches.id2_g <>1)))",
         {},
         2},
        {"retired results",
         " where" + player +
             " and (matches.result_g like '%RET.%' or matches.result_g like '%w/o%')",
         {},
         2},
        {"tournament country, any letter case",
         " where" + player + " and tours.country_t =\"chn\"",
         {},
         3},
    };
    for (const Filter& filter : filters) {
        SCOPED_TRACE(filter.name);
        data.Close();
        data.SetCommandText(head + filter.where + kOrder);
        // Parameters are numbered from 1 to match the :1 and :2 placeholders, so list index i
        // binds to number i + 1.
        for (int i = 0; i < filter.params.size(); ++i)
            data.SetParameter(i + 1, filter.params[i]);
        data.Open();
        EXPECT_EQ(data.RecordCount(), filter.count);
    }
}

TEST_F(DataSetTest, SelectStarOverSeveralTablesQualifiesRepeatedNames)
{
    OpenSql("select * from players as player1, players as player2 where player1.id_p=1 and "
            "player2.id_p=2");
    // Both sides come from the same players table, so each alias contributes half of the 44
    // fields.
    EXPECT_EQ(data.FieldCount(), 44);
    EXPECT_EQ(data.Fields(0).FieldName(), "player1.id_p");
    EXPECT_EQ(data.FieldByName("player2.name_p").AsString(), "Bob Birch");
    EXPECT_EQ(data.FieldByName("player1.date_p").AsString(), "02.04.1990");
    // Every name_p field carries an alias prefix, so the bare name matches no field and the lookup
    // throws.
    EXPECT_THROW(data.FieldByName("name_p"), db::Error);

    // Matches and rounds share no column names, so no field here gets a prefix.
    OpenSql("select * from matches, rounds where id_r=id_r_g and id_t_g=10");
    EXPECT_EQ(data.FieldNames(), QStringList({"id1_g", "id2_g", "id_t_g", "id_r_g", "result_g",
                                              "date_g", "odd1", "oddx", "odd2", "id_r", "name_r"}));
    EXPECT_EQ(data.FieldByName("name_r").AsString(), "Quarter-final");
}

TEST_F(DataSetTest, CursorMovesLikeTheClassLibrary)
{
    OpenSql("select id_r from rounds order by id_r");
    struct Step
    {
        const char* name;
        std::function<void(db::DataSet&)> move;
        int recNo;
        bool eof;
        bool bof;
        int id;
    };
    // Each step applies to the position the previous step left. Next on the last record sets Eof
    // without moving, and Prior on the first sets Bof. Last sets Eof and First sets Bof, as
    // opening does.
    const Step steps[] = {
        {"open", [](db::DataSet&) {}, 1, false, true, 1},
        {"next", [](db::DataSet& d) { d.Next(); }, 2, false, false, 8},
        {"next to the last", [](db::DataSet& d) { d.Next(); }, 3, false, false, 19},
        {"next on the last stays", [](db::DataSet& d) { d.Next(); }, 3, true, false, 19},
        {"prior", [](db::DataSet& d) { d.Prior(); }, 2, false, false, 8},
        {"prior to the first", [](db::DataSet& d) { d.Prior(); }, 1, false, false, 1},
        {"prior on the first stays", [](db::DataSet& d) { d.Prior(); }, 1, false, true, 1},
        {"last", [](db::DataSet& d) { d.Last(); }, 3, true, false, 19},
        {"move to 2", [](db::DataSet& d) { d.SetRecNo(2); }, 2, false, false, 8},
        {"first", [](db::DataSet& d) { d.First(); }, 1, false, true, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.move(data);
        EXPECT_EQ(data.RecNo(), step.recNo);
        EXPECT_EQ(data.Eof(), step.eof);
        EXPECT_EQ(data.Bof(), step.bof);
        EXPECT_EQ(data.Fields(0).AsInteger(), step.id);
    }
    EXPECT_EQ(data.RecordCount(), 3);
    // Record 4 is past the three records, so SetRecNo throws, and the next check shows the cursor
    // stays where First left it.
    EXPECT_THROW(data.SetRecNo(4), db::Error);
    EXPECT_EQ(data.RecNo(), 1);

    // A field follows the cursor, as in the class library.
    const db::Field id = data.FieldByName("ID_R");
    data.Last();
    // The Field copy was taken on record 1 but reads 19 after Last, because it reads the data
    // set's current record rather than holding a value.
    EXPECT_EQ(id.AsInteger(), 19);
}

TEST_F(DataSetTest, SnapshotKeepsTheRecordsThroughAnotherQuery)
{
    OpenSql("select id_r, name_r from rounds order by id_r");
    data.Last();
    // The copy is taken while the cursor is on record 3, yet the check below finds it on record 1.
    // Reopening and closing the original leaves the copy's three records readable.
    const std::unique_ptr<db::DataSet> copy = data.Snapshot();
    OpenSql("select name_p from players where id_p = 2");
    data.Close();

    EXPECT_EQ(copy->RecNo(), 1);
    EXPECT_EQ(copy->RecordCount(), 3);
    copy->SetRecNo(3);
    EXPECT_EQ(copy->FieldByName("name_r").AsString(), "Final");
    EXPECT_EQ(copy->Fields(0).AsInteger(), 19);
}

TEST_F(DataSetTest, EmptyResultIsAtBothEnds)
{
    OpenSql("select id_r, name_r from rounds where id_r=0");
    EXPECT_TRUE(data.Active());
    EXPECT_TRUE(data.Eof());
    EXPECT_TRUE(data.Bof());
    EXPECT_EQ(data.RecordCount(), 0);
    // With no records, RecNo is 0 rather than 1.
    EXPECT_EQ(data.RecNo(), 0);
    // Moving on an empty open result does not throw and leaves both Eof and Bof set.
    data.Next();
    data.Last();
    EXPECT_TRUE(data.Eof() && data.Bof());
    EXPECT_TRUE(data.FieldByName("name_r").IsNull());
    EXPECT_EQ(data.FieldByName("name_r").AsString(), "");
    // An empty result still has its fields; reads give null, an empty string and 0.
    EXPECT_EQ(data.Fields(0).AsInteger(), 0);
    EXPECT_THROW(data.SetRecNo(1), db::Error);
    try {
        data.FieldByName("name_x");
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        EXPECT_STREQ(e.what(), "Field 'name_x' not found");
    }

    data.Close();
    // After Close, moving throws and no fields remain.
    EXPECT_THROW(data.Next(), db::Error);
    EXPECT_EQ(data.FieldCount(), 0);
}

class TypedReadTest : public DataSetTest
{
  protected:
    TypedReadTest()
    {
        // Row 1 is all nulls and row 4 has text ' 12 ' with spaces. Row 5 has a year before 1000
        // and a time without seconds, and row 3 has date-shaped text in the text column.
        fixture.Exec(R"(
            create table typed (id integer, d date, t_d datetime, b boolean, r real, i integer, t text);
            insert into typed values (1, NULL, NULL, NULL, NULL, NULL, NULL),
              (2, '2024-03-05', '2024-03-05 14:30:00', 1, 2.5, 42, 'abc'),
              (3, '2024-03-05', '2024-03-05 00:00:00', 0, 3.5, -7, '2024-03-05'),
              (4, NULL, NULL, NULL, 2.0, 1, ' 12 '),
              (5, '0999-01-02', '0999-01-02 00:00', NULL, NULL, NULL, NULL);
        )");
    }
};

TEST_F(TypedReadTest, AsStringFollowsTheClassLibrary)
{
    struct Case
    {
        const char* name;
        const char* sql;
        const char* text;
    };
    // Whether text is formatted as a date depends on the column's declared type. Text from a date
    // column becomes day.month.year. The same shape in a text column stays as stored, while max(d)
    // has no declared type and still reads as a date. sum(i) adds 42, -7 and 1 to make 36,
    // ignoring the nulls.
    const Case cases[] = {
        {"null", "select i from typed where id=1", ""},
        {"null date", "select d from typed where id=1", ""},
        {"date", "select d from typed where id=2", "05.03.2024"},
        {"date and time", "select t_d from typed where id=2", "05.03.2024 14:30:00"},
        {"midnight shows no time", "select t_d from typed where id=3", "05.03.2024"},
        {"a year before 1000 keeps four digits", "select d from typed where id=5", "02.01.0999"},
        {"midnight without seconds", "select t_d from typed where id=5", "02.01.0999"},
        {"date from an expression", "select max(d) from typed", "05.03.2024"},
        {"date-like text in a text column stays text", "select t from typed where id=3",
         "2024-03-05"},
        {"boolean true", "select b from typed where id=2", "True"},
        {"boolean false", "select b from typed where id=3", "False"},
        {"integer", "select i from typed where id=3", "-7"},
        {"integer from an expression", "select sum(i) from typed", "36"},
        {"float", "select r from typed where id=2", "2,5"},
        {"whole float without decimals", "select r from typed where id=4", "2"},
        {"text", "select t from typed where id=2", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSql(c.sql);
        EXPECT_EQ(data.Fields(0).AsString().toStdString(), c.text);
    }
}

TEST_F(TypedReadTest, NumbersAndFlags)
{
    struct Case
    {
        const char* name;
        const char* sql;
        int integer;
        double real;
        bool flag;
    };
    // AsInteger rounds a half to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text with
    // spaces around a number converts to 12 but reads as false. A false boolean gives 0 both as
    // integer and as float.
    const Case cases[] = {
        {"null", "select r from typed where id=1", 0, 0, false},
        {"integer", "select i from typed where id=2", 42, 42, true},
        {"half rounds to even, down", "select r from typed where id=2", 2, 2.5, true},
        {"half rounds to even, up", "select r from typed where id=3", 4, 3.5, true},
        {"integer text", "select t from typed where id=4", 12, 12, false},
        {"boolean", "select b from typed where id=3", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSql(c.sql);
        EXPECT_EQ(data.Fields(0).AsInteger(), c.integer);
        EXPECT_DOUBLE_EQ(data.Fields(0).AsFloat(), c.real);
        EXPECT_EQ(data.Fields(0).AsBoolean(), c.flag);
    }

    // '1,25' parses as a float using the decimal comma, yet the failures below show it is not an
    // integer.
    OpenSql("select '1,25', 'abc', d, t_d, b from typed where id=2");
    EXPECT_DOUBLE_EQ(data.Fields(0).AsFloat(), 1.25);
    // A date-only column reads as a date and time at midnight.
    EXPECT_EQ(data.Fields(2).AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(data.Fields(3).AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    EXPECT_EQ(data.Fields(3).Value(), QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))));
    EXPECT_EQ(data.Fields(4).Value(), QVariant(true));
    struct Failure
    {
        std::function<void()> read;
        const char* message;
    };
    // Each failure throws a db::Error whose message quotes the raw text.
    const Failure failures[] = {
        {[&] { data.Fields(1).AsInteger(); }, "'abc' is not a valid integer value"},
        {[&] { data.Fields(0).AsInteger(); }, "'1,25' is not a valid integer value"},
        {[&] { data.Fields(1).AsFloat(); }, "'abc' is not a valid floating point value"},
        {[&] { data.Fields(1).AsDateTime(); }, "'abc' is not a valid date and time"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.message);
        try {
            failure.read();
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_STREQ(e.what(), failure.message);
        }
    }
}

// A column read at once gives what AsString gives record by record; texts equal to known ones
// share their strings, whatever else the known list holds or misses.
TEST_F(TypedReadTest, ColumnTextsShareWhatIsKnown)
{
    fixture.Exec(R"(
        create table names (id integer, name text collate nocase);
        insert into names values (1, 'Ann Archer'), (2, 'ann archer'), (3, 'Annb'), (4, NULL),
          (5, 'Bob'), (6, 'Émile'), (7, 'Zoë'), (8, 'Ömer'), (9, '2024-03-05'), (10, '');
    )");
    // In the order of the name lists.
    OpenSql("select name, id from names order by name");
    // AsString, record by record, builds the reference that every later call must reproduce.
    QStringList expected;
    for (data.First(); !data.Eof(); data.Next())
        expected << data.Fields(0).AsString();
    data.First();
    const QStringList all = data.Texts(data.Fields(0));
    EXPECT_EQ(all, expected);
    // Ids in name order show the sort: null first, then the empty string and the date text. The
    // two Ann Archer spellings follow, since the nocase collation treats them as equal. Names with
    // accented first letters sort after plain ASCII.
    EXPECT_EQ(data.Texts(data.Fields(1)),
              QStringList({"4", "10", "9", "1", "2", "3", "5", "7", "6", "8"}));
    // Texts reads the whole column without moving the cursor left by First.
    EXPECT_EQ(data.RecNo(), 1) << "the current record stays";

    struct Case
    {
        const char* name;
        QStringList known;
        QStringList shared; // the texts that must come from `known`
    };
    // Sharing needs exact text, so other letter case shares nothing. Entries absent from the
    // column are skipped. In the last case only "Zoë" of the three out-of-order entries is
    // expected to be shared.
    const Case cases[] = {
        {"nothing known", {}, {}},
        {"the same list",
         expected,
         {"2024-03-05", "Ann Archer", "ann archer", "Annb", "Bob", "Zoë", "Émile", "Ömer"}},
        {"a part of it", {"Annb", "Zoë"}, {"Annb", "Zoë"}},
        {"more than is listed",
         {"Aaron", "Ann Archer", "Anna", "Bob", "Carl", "Zed", "Émile", "Ömer"},
         {"Ann Archer", "Bob", "Émile", "Ömer"}},
        {"case differs", {"ANN ARCHER", "annb"}, {}},
        {"in another order", {"Zoë", "Bob", "Ann Archer"}, {"Zoë"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList known = c.known;
        for (QString& text : known)
            text.detach(); // a string of its own, so that sharing shows
        // The result must equal the plain reading whatever the known list holds; only the string
        // sharing differs.
        const QStringList texts = data.Texts(data.Fields(0), known);
        EXPECT_EQ(texts, expected);
        QStringList shared;
        for (const QString& text : texts) {
            for (const QString& k : known) {
                // Empty strings are skipped because they can share storage without any reuse by
                // Texts.
                if (text.isSharedWith(k) && !text.isEmpty())
                    shared << text;
            }
        }
        EXPECT_EQ(shared, c.shared);
    }
}

// Equal texts of a column come as one shared string; every cell reads as AsString gives it.
TEST_F(TypedReadTest, RepeatedColumnTextsShareOneString)
{
    fixture.Exec(R"(
        create table results (id integer, result text);
        insert into results values (1, '6-3'), (2, 'Zoë'), (3, NULL), (4, '6-3'), (5, '2024-03-05'),
          (6, 7), (7, ''), (8, '2024-03-05'), (9, 'zoë'), (10, '6-3');
    )");
    OpenSql("select result from results order by id");
    QStringList expected;
    for (data.First(); !data.Eof(); data.Next())
        expected << data.Fields(0).AsString();
    data.SetRecNo(2);
    // Rows 1, 4 and 10 all hold '6-3', so their texts should share one string. The integer 7 in
    // row 6 reads back as text like the others.
    const QStringList texts = data.RepeatedTexts(data.Fields(0));
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(data.RecNo(), 2);
    EXPECT_TRUE(texts[0].isSharedWith(texts[3]) && texts[0].isSharedWith(texts[9]));
    // 'Zoë' and 'zoë' differ only in case, so they must stay separate strings.
    EXPECT_FALSE(texts[1].isSharedWith(texts[8])) << "case counts";
}

// An expression has no declared type, and its texts that read as dates are dates (a newest
// date, max(d)); a cast declares its column's type as a table does, wherever the item stands.
TEST_F(TypedReadTest, ACastDeclaresItsColumnsType)
{
    struct Case
    {
        const char* name;
        const char* sql;
        int column;
        const char* text;
    };
    // A cast keeps date-shaped text as text in any select position. Column 7 follows the seven
    // columns that * expands to in typed. An expression wrapped around a cast, as coalesce is
    // here, has no declared type, so the same text formats as a date.
    const Case cases[] = {
        {"a date-shaped text", "select cast(t as text) from typed where id=3", 0, "2024-03-05"},
        {"a date and time", "select cast(t_d as text) from typed where id=2", 0,
         "2024-03-05 14:30:00"},
        {"named", "select cast(substr(t, 1, 10) as text) as [n] from typed where id=3", 0,
         "2024-03-05"},
        {"named without AS", "select id, cast(t as text) n from typed where id=3", 1, "2024-03-05"},
        {"after a star", "select *, cast(t as text) from typed where id=3", 7, "2024-03-05"},
        {"before a star", "select cast(t as text), * from typed where id=3", 0, "2024-03-05"},
        {"an expression", "select max(d) from typed", 0, "05.03.2024"},
        {"an expression around a cast",
         "select coalesce(cast(t as text), '') from typed where id=3", 0, "05.03.2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSql(c.sql);
        EXPECT_EQ(data.Fields(c.column).AsString().toStdString(), c.text);
        // The forward-only reader runs the same SQL and must match both the text and the value the
        // data set gives.
        db::RowReader reader(connection, c.sql);
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.Text(c.column).toStdString(), c.text);
        EXPECT_EQ(reader.Value(c.column), data.Fields(c.column).Value());
    }
}

// A row read forward gives every column as the data set's fields give it, and equal texts of
// a column, dates too, as one shared string.
TEST_F(TypedReadTest, RowReaderReadsAsTheFieldsRead)
{
    // The boolean column holds the text 'Yes', which must read the same way through both the
    // reader and the data set.
    fixture.Exec("insert into typed values (6, '2024-03-05', NULL, 'Yes', NULL, NULL, 'abc')");
    const QString sql = QStringLiteral("select * from typed order by id");
    OpenSql(sql);
    db::RowReader reader(connection, sql);
    // Turns either a number or the thrown message into one string, so failing conversions are
    // compared as well as successful ones.
    const auto integer = [](const std::function<int()>& read) -> std::string {
        try {
            return std::to_string(read());
        } catch (const db::Error& e) {
            return e.what();
        }
    };
    QStringList texts, dates;
    for (; !data.Eof(); data.Next()) {
        // The reader advances once for each data set record, so both stay on the same row.
        ASSERT_TRUE(reader.Next());
        ASSERT_EQ(reader.FieldCount(), data.FieldCount());
        for (int column = 0; column < data.FieldCount(); ++column) {
            SCOPED_TRACE(
                QStringLiteral("record %1, column %2").arg(data.RecNo()).arg(column).toStdString());
            const db::Field field = data.Fields(column);
            EXPECT_EQ(reader.Value(column), field.Value());
            EXPECT_EQ(reader.Text(column), field.AsString());
            EXPECT_EQ(reader.Boolean(column), field.AsBoolean());
            EXPECT_EQ(integer([&] { return reader.Integer(column); }),
                      integer([&] { return field.AsInteger(); }));
        }
        // Column 1 is d and column 6 is t. Rows with ids 2, 3 and 6 share the date '2024-03-05',
        // at list positions 1, 2 and 5, and ids 2 and 6 share 'abc'.
        dates << reader.Text(1);
        texts << reader.Text(6);
    }
    EXPECT_TRUE(dates[1].isSharedWith(dates[2]) && dates[1].isSharedWith(dates[5]));
    EXPECT_TRUE(texts[1].isSharedWith(texts[5]));
    EXPECT_FALSE(reader.Next());
    EXPECT_TRUE(reader.Value(0).isNull()) << "no row after the last";
    // The select has seven columns, numbered 0 to 6, so column 7 throws.
    EXPECT_THROW(reader.Text(7), db::Error);
    // An unknown table makes the constructor itself throw.
    EXPECT_THROW(db::RowReader(connection, "select * from nothing"), db::Error);
}

TEST_F(DataSetTest, ParametersBindByNumber)
{
    fixture.Exec("insert into players (id_p, name_p, date_p, cat0) values (4, 'Dee O''Dell', "
                 "'2001-01-01', 1)");
    // Placeholders are numbered rather than positional, so :2 binds the second value even though
    // it appears first.
    data.SetCommandText(
        "select id_p from players where name_p=:2 and date_p>=:1 and cat0=:3 and :4 is null");
    data.SetParameter(1, QDate(2000, 12, 31));
    // The stored name is 'Dee O''Dell' but the value is lower case, and the expected single match
    // shows the comparison ignores letter case.
    data.SetParameter(2, QString("dee o'dell"));
    data.SetParameter(3, true);
    // An empty QVariant binds as null, which makes ':4 is null' true.
    data.SetParameter(4, QVariant());
    data.Open();
    ASSERT_EQ(data.RecordCount(), 1);
    EXPECT_EQ(data.Fields(0).AsInteger(), 4);

    // A new command text starts without the old values.
    data.SetCommandText("select count(*) from players where :1 is null");
    data.Open();
    // Parameter 1 was a date before, but under the new text it is null, so all four players are
    // counted.
    EXPECT_EQ(data.Fields(0).AsInteger(), 4);
}

// Bytes the allocator has handed out, large blocks included.
std::size_t HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    // Large allocations are served outside the regular blocks, so both counters are added to
    // include them.
    return heap.uordblks + heap.hblkhd;
}

// A name of a megabyte in every row of a long list is kept once, not once per row; every
// cell still reads its own text.
TEST_F(DataSetTest, LongTextsThatComeAgainAreKeptOnce)
{
    // hex(zeroblob(500000)) gives a million '0' characters, which replace turns into T or P. Of
    // the 100 new tour 10 matches, the 33 with k divisible by 3 put player 2 against player 1. The
    // other 67 put player 1 against player 3.
    fixture.Exec(R"(
        update tours set name_t = 'Long ' || replace(hex(zeroblob(500000)), '0', 'T') where id_t = 10;
        update players set name_p = 'Long ' || replace(hex(zeroblob(500000)), '0', 'P') where id_p = 1;
        create table many (k integer);
        with recursive n(k) as (select 1 union all select k + 1 from n where k < 100)
          insert into many select k from n;
        insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g)
          select case when k % 3 = 0 then 2 else 1 end, case when k % 3 = 0 then 1 else 3 end, 10, 8,
                 '4-' || (k % 4), '2019-09-0' || (k % 9 + 1)
          from many;
    )");
    // The measurement brackets only the Open, which is when the rows are read.
    const std::size_t before = HeapInUse();
    OpenSql(QString(kTourColumns) + kSource + " where matches.id_t_g=10" + kOrder);
    // Marked maybe_unused because the check that reads it is compiled out under the address
    // sanitizer.
    [[maybe_unused]] const std::size_t grown = HeapInUse() - before;
    // The 100 new matches plus the seed quarter-final make 101. Those new matches have no stats
    // row, and the quarter-final has one.
    ASSERT_EQ(data.RecordCount(), 101);
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer's allocator is not the one measured
    // Each long name is about 2 MB as a QString, so one copy per row would need roughly 400 MB,
    // and 16 MB leaves room only for shared copies.
    EXPECT_LT(grown, std::size_t(16) << 20) << grown;
#endif

    const QString tour = "Long " + QString(1000000, 'T');
    const QString player = "Long " + QString(1000000, 'P');
    int wins = 0;
    for (data.First(); !data.Eof(); data.Next()) {
        EXPECT_EQ(data.FieldByName("name_t").AsString(), tour);
        const bool won = data.FieldByName("player1.name_p").AsString() == player;
        // Player 1 is in every row, so exactly one side must carry the long name.
        EXPECT_NE(data.FieldByName("player2.name_p").AsString() == player, won);
        wins += won;
    }
    // Player 1 is first in the 67 new matches and in the seed quarter-final, which makes 68.
    EXPECT_EQ(wins, 68);
}

} // namespace
