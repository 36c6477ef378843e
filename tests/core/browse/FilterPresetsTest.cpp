/*
 * Checks the FilterPresets queries against a fresh SQLite MyData schema: Insert stores a
 * MatchFilter in player_presets, Row with FilterOfRow reads it back, and Names, CountNamed and
 * Delete find rows by name. The fixture's constructor creates the schema and points one connection
 * at it. Run executes a query, while Open loads it into the single shared DataSet, so each Open
 * replaces what the last one read. Filter builds the filters from bit masks, and ChoosePreset is
 * checked on plain name lists without a database.
 */
#include "core/FilterPresets.h"
#include "core/FilterCodes.h"
#include "demodata/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "support/SqliteFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

namespace presets = core::FilterPresets;
using core::FilterCodes;
using core::MatchFilter;

// Exactly one of the four result flags is set from this choice.
enum class Result { All, Win, Loss, Retired };

// Bit i of seasons sets SeasonFlags[i] and bit i of kinds sets CategoryFlags[i], so 0b0000001
// turns on only the first season; country and opponent are list positions turned into codes.
MatchFilter Filter(unsigned seasons, unsigned kinds, bool qualifying, QDate from, QDate to,
                   int country, int opponent, Result result)
{
    MatchFilter filter;
    for (int i = 0; i < MatchFilter::SeasonCount; ++i)
        filter.SeasonFlags[i] = (seasons >> i) & 1;
    for (int i = 0; i < MatchFilter::CategoryCount; ++i)
        filter.CategoryFlags[i] = (kinds >> i) & 1;
    filter.QualifyingFlag = qualifying;
    filter.DateFrom = from;
    filter.DateTo = to;
    filter.TourCountryCode = FilterCodes::Code(country);
    filter.OpponentCode = FilterCodes::Code(opponent);
    filter.ResultAll = result == Result::All;
    filter.ResultWin = result == Result::Win;
    filter.ResultLoss = result == Result::Loss;
    filter.ResultRetired = result == Result::Retired;
    return filter;
}

class FilterPresets : public ::testing::Test
{
  protected:
    FilterPresets()
    {
        demo::CreateSchema(fixture.Handle(), demo::DbKind::MyData);
        connection.SetConnectionString(fixture.ConnectionString());
    }

    void Run(const core::SqlQuery& query) { connection.Execute(query.text, query.params); }

    // Reuses data, so the returned reference stays the same while its rows change with every call.
    db::DataSet& Open(const core::SqlQuery& query)
    {
        db::OpenQuery(data, query);
        return data;
    }

    // Expects the name to match one row, then rebuilds the filter by reading each column
    // FilterOfRow asks for.
    MatchFilter Read(const QString& name)
    {
        Open(presets::Row(name));
        EXPECT_EQ(data.RecordCount(), 1) << name.toStdString();
        return presets::FilterOfRow(
            [this](const QString& column) { return data.FieldByName(column).Value(); });
    }

    QStringList Names()
    {
        Open(presets::Names());
        QStringList names;
        for (; !data.Eof(); data.Next())
            names << data.FieldByName("name_preset").AsString();
        return names;
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
    db::DataSet data{&connection};
};

TEST_F(FilterPresets, RoundTripInSeasonAndDateMode)
{
    struct Case
    {
        const char* name;
        MatchFilter saved;
    };
    const QDate none;
    // Positions 0, 13 and 33 are the first and last of their lists; date mode keeps the season
    // flags beside the range, and an inverted range is stored as given.
    const Case cases[] = {
        {"season mode, all results, first positions",
         Filter(0b1111110, 0b1111, true, none, none, 0, 0, Result::All)},
        {"season mode, wins, last positions",
         Filter(0b0000001, 0b0101, false, none, none, 13, 33, Result::Win)},
        {"season mode, losses, a rank group",
         Filter(0b1010101, 0b1000, true, none, none, 6, 14, Result::Loss)},
        {"date mode keeps the seasons; ret.&w/o; a category",
         Filter(0b0110011, 0b0011, false, {2024, 6, 1}, {2025, 5, 31}, 1, 24, Result::Retired)},
        {"date mode, inverted range, a country opponent",
         Filter(0, 0, true, {2025, 3, 1}, {2020, 3, 1}, 7, 13, Result::Loss)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(presets::Insert(c.name, c.saved));
        EXPECT_EQ(Read(c.name), c.saved);
    }

    // The stored row, by position: season mode writes date 0, and Loss stands before ret.&w/o.
    Open({"select * from player_presets where OPPONENT = 14", {}});
    QStringList stored;
    for (int i = 0; i < data.FieldCount(); ++i)
        stored << data.Fields(i).Value().toString();
    // Reading 0b1010101 from its lowest bit gives the seven season flags true false true false
    // true false true, and 0b1000 gives the four category flags false false false true. Then come
    // the qualifying flag, two zero dates, the positions 6 and 14, and All, Win, Loss, ret.&w/o
    // with Loss on.
    EXPECT_EQ(stored.join(' '),
              "season mode, losses, a rank group true false true false true false "
              "true false false false true true 1899-12-30T00:00:00.000 "
              "1899-12-30T00:00:00.000 6 14 false false true false");
}

TEST_F(FilterPresets, RowsWrittenByHandAndOutsideTheLists)
{
    struct Case
    {
        const char* name;
        const char* values; // the SQL values after the name
        MatchFilter expected;
    };
    // Each values list holds twelve flags, the two dates, the two positions and the four result
    // flags; positions 14 and 34 lie one past the last ones, 13 and 33.
    const Case cases[] = {
        {"NULL dates and flags read as season mode and off",
         "NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0,1,0,0,0",
         Filter(0, 0, false, {}, {}, 0, 0, Result::All)},
        {"a range with no end keeps the start",
         "1,1,1,1,1,1,1,1,1,1,1,1,'2021-01-01',NULL,0,0,0,1,0,0",
         Filter(0b1111111, 0b1111, true, {2021, 1, 1}, {}, 0, 0, Result::Win)},
        // No code: the lists then show no choice.
        {"positions outside the lists", "0,0,0,0,0,0,0,0,0,0,0,0,NULL,NULL,14,34,1,0,0,0",
         [] {
             MatchFilter codeless = Filter(0, 0, false, {}, {}, 0, 0, Result::All);
             codeless.TourCountryCode.clear();
             codeless.OpponentCode.clear();
             return codeless;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name goes in as a bound parameter, while the values are spliced into the statement.
        connection.Execute(
            QStringLiteral("insert into player_presets values (:1,%1)").arg(c.values),
            {QString::fromLatin1(c.name)});
        EXPECT_EQ(Read(c.name), c.expected);
    }
}

// A name is a value, never SQL: each of these touches only its own row.
TEST_F(FilterPresets, NamesWithQuotesAndKeywordsStayTheirOwn)
{
    // Each name gets its own season bit and positions i, so reading it back shows whether it
    // reached its own row.
    const QStringList names = {"WIN",     "O'Neil", "\"x\"", "a\" or \"1\"=\"1",
                               "Default", "%",      "Ölçü"};
    for (int i = 0; i < names.size(); ++i) {
        Run(presets::Insert(names[i], Filter(1u << i, 0, false, {}, {}, i, i, Result::All)));
    }
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // Only the season flags are compared; {} for the result gives All, the first enumerator.
        EXPECT_EQ(Read(names[i]).SeasonFlags, Filter(1u << i, 0, 0, {}, {}, 0, 0, {}).SeasonFlags);
        // Looking up the upper-cased name still counts one row: names match without regard to
        // case.
        Open(presets::CountNamed(names[i].toUpper()));
        EXPECT_EQ(data.FieldByName("n").AsInteger(), 1) << "case does not count";
    }
    // Deleting by a lower-case "o'neil" and an upper-case "\"X\"" removes O'Neil and "x" alone.
    Run(presets::Delete("o'neil"));
    Run(presets::Delete("\"X\""));
    // In the table's order, which sorts letters beyond A-Z after them.
    EXPECT_EQ(Names(), QStringList({"%", "a\" or \"1\"=\"1", "Default", "WIN", "Ölçü"}));
    // Case folding reaches Ö and ç as well.
    Open(presets::CountNamed("ölçü"));
    EXPECT_EQ(data.FieldByName("n").AsInteger(), 1);
}

TEST(FilterPresetChoice, WantedElseDefaultElseFirst)
{
    struct Case
    {
        const char* name;
        QStringList names;
        QString wanted;
        int expected;
    };
    const QStringList some = {"Against England", "Default", "Recent seasons"};
    // The result is an index into names: the wanted name in any case, else Default, else the
    // first; "0" asks for Default and an empty list gives -1.
    const Case cases[] = {
        {"the wanted preset", some, "Recent seasons", 2},
        {"its name in another case", some, "recent SEASONS", 2},
        {"\"0\" stands for Default", some, "0", 1},
        {"a missing one gives Default", some, "Gone", 1},
        {"without Default, the first", {"Mine", "Yours"}, "Gone", 0},
        {"an empty wanted name is a missing one", some, "", 1},
        {"an empty list selects nothing", {}, "Default", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(presets::ChoosePreset(c.names, c.wanted), c.expected);
    }
    EXPECT_TRUE(presets::IsDefault("DEFAULT"));
    // Only case is ignored: a trailing blank makes it another name.
    EXPECT_FALSE(presets::IsDefault("Default "));
}

} // namespace
