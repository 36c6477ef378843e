/*
 * Tests core::TourPicker. It covers season arithmetic from today's date, the row a season's
 * tournament list starts on, name cells that carry a category digit, and the final panel. It also
 * runs the SQL queries that TourPicker builds against a small SQLite database, which the fixture
 * fills freshly for each test. Queries are checked both by their bound params and by the rows
 * returned through testsupport::QueryColumn.
 */
#include "core/TourPicker.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/QueryColumn.h"
#include "support/SqliteFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace TourPicker = core::TourPicker;

namespace {

TEST(TourPicker, SeasonsRunToTheCurrentOneAndCheckIt)
{
    struct Case
    {
        QDate today;
        int season; // the season that holds today
        int last;   // the last radio
        int checked;
    };
    // A season turns over on 1 June, so 31 May 2025 still belongs to season 2024. The last radio
    // is 2027 until a later season begins, then follows the current season. The checked season is
    // the current one, but never earlier than 1994: in 1994/5, season 1993 checks 1994.
    const Case cases[] = {
        {QDate(2025, 5, 31), 2024, 2027, 2024},
        {QDate(2025, 6, 1), 2025, 2027, 2025},
        {QDate(2024, 5, 31), 2023, 2027, 2023},
        {QDate(2028, 5, 31), 2027, 2027, 2027},
        {QDate(2028, 6, 1), 2028, 2028, 2028},
        {QDate(2029, 3, 10), 2028, 2028, 2028},
        {QDate(2029, 12, 31), 2029, 2029, 2029},
        {QDate(1994, 5, 31), 1993, 2027, 1994}, // before the first radio: the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(TourPicker::SeasonOf(c.today), c.season);
        EXPECT_EQ(TourPicker::LastSeason(c.today), c.last);
        EXPECT_EQ(TourPicker::CheckedSeason(c.today), c.checked);
    }
    // The caption appends the next year's last two digits, zero-padded, so 1999 gives "1999/00"
    // and 2100 gives "2100/01".
    EXPECT_EQ(TourPicker::SeasonCaption(1994), "1994/95");
    EXPECT_EQ(TourPicker::SeasonCaption(1999), "1999/00");
    EXPECT_EQ(TourPicker::SeasonCaption(2027), "2027/28");
    EXPECT_EQ(TourPicker::SeasonCaption(2100), "2100/01");
}

TEST(TourPicker, StartRowIsThisWeeksTournamentInTheCalendarYearOfTheSeason)
{
    const QStringList starts = {"02.06.2025", "09.06.2025", "08.09.2025", "08.09.2025",
                                "12.01.2026"};
    const QStringList later = {"04.06.2029", "11.06.2029"};
    struct Case
    {
        const char* name;
        QStringList startDates;
        int listedSeason;
        QDate today;
        int row;
    };
    // Rows are 1-based: a hit gives its index plus one, and every miss falls back to row 1. For
    // example, 14 September 2025 is a Sunday, so its Monday is 8 September, which first appears at
    // index 2, giving row 3. Only dates in the listed season's first calendar year are searched,
    // so 12.01.2026 is never found.
    const Case cases[] = {
        {"Monday itself", starts, 2025, QDate(2025, 6, 9), 2},
        {"Sunday: the Monday before", starts, 2025, QDate(2025, 9, 14), 3},
        {"the first of two on that Monday", starts, 2025, QDate(2025, 9, 10), 3},
        {"no tournament this week", starts, 2025, QDate(2025, 6, 18), 1},
        {"the season's second calendar year is not searched", starts, 2025, QDate(2026, 1, 14), 1},
        {"another season listed", starts, 2024, QDate(2025, 6, 9), 1},
        {"a year after 2025 is searched too", later, 2029, QDate(2029, 6, 13), 2},
        {"an empty list", {}, 2025, QDate(2025, 6, 9), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TourPicker::StartRow(c.startDates, c.listedSeason, c.today), c.row);
    }
}

TEST(TourPicker, NameCellsCarryTheCategoryDigit)
{
    struct Case
    {
        QString name;
        QString category; // rank_t as text
        QString cell;
        int drawnCategory;
    };
    // NameCell appends the category text to the name. CellCategory reads the cell's last character
    // back and accepts only 0 to 3, so "4" gives -1.
    const Case cases[] = {
        {"Premier League", "0", "Premier League0", 0},
        {"Masters", "1", "Masters1", 1},
        {"Open 2025", "2", "Open 20252", 2},
        {"World Championship", "3", "World Championship3", 3},
        {"Odd Event", "4", "Odd Event4", -1},
        // Without a category the name keeps its own last character.
        {"Open 2025", "", "Open 2025 ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        EXPECT_EQ(TourPicker::NameCell(c.name, c.category), c.cell);
        EXPECT_EQ(TourPicker::CellCategory(c.cell), c.drawnCategory);
        // SelectionOf recovers the name by dropping the cell's last character and parses the id
        // text, so "42" gives TourId 42.
        const TourPicker::Selection selected = TourPicker::SelectionOf(c.cell, "42");
        EXPECT_EQ(selected.TourId, 42);
        EXPECT_EQ(selected.TourName, c.name);
    }
    EXPECT_EQ(TourPicker::CellCategory(""), -1);
    // An empty or non-numeric id gives a zero id and an empty name even though the cell itself is
    // well formed.
    for (const QString& id : {QString(), QStringLiteral("x")}) {
        const TourPicker::Selection none = TourPicker::SelectionOf("Masters1", id);
        EXPECT_EQ(none.TourId, 0);
        EXPECT_EQ(none.TourName, "");
    }
}

TEST(TourPicker, FinalShowsOnlyWhenThereIsExactlyOne)
{
    const TourPicker::Final one{"Ann Archer", "Bob O'Brien"};
    // With no finals, or with more than one, the panel stays hidden and its names stay empty.
    EXPECT_FALSE(TourPicker::FinalPanelOf({}).Shown);
    const TourPicker::FinalPanel shown = TourPicker::FinalPanelOf({one});
    EXPECT_TRUE(shown.Shown);
    EXPECT_EQ(shown.Names.Winner, "Ann Archer");
    EXPECT_EQ(shown.Names.RunnerUp, "Bob O'Brien");
    const TourPicker::FinalPanel two = TourPicker::FinalPanelOf({one, one});
    EXPECT_FALSE(two.Shown);
    EXPECT_EQ(two.Names.Winner, "");
}

// The queries on a small database: which tournaments a season lists, which matches a round
// choice keeps.
class TourPickerQueries : public ::testing::Test
{
  protected:
    TourPickerQueries()
    {
        // The tours sit on the 2019 season's edges. 31 May 2019 falls before it, 1 June 2019 is
        // its first day, 31 May 2020 its last, and 1 June 2020 starts the next season. Tours 3 and
        // 4 share a date and category, so only their names order them. Tour 5 has category 0 on
        // that same date. Every match belongs to tour 3, one each in rounds 6, 7, 8 and 19.
        fixture.Exec(R"(
            insert into players (id_p, name_p) values (1, 'Ann'), (2, 'Bob'), (3, 'Cy');
            insert into tours (id_t, name_t, rank_t, bdate_t, edate_t, country_t) values
                (1, 'Before', 2, '2019-05-31', '2019-06-02', 'ENG'),
                (2, 'First Day', 2, '2019-06-01', '2019-06-03', 'ENG'),
                (3, 'Beta', 2, '2019-09-10', '2019-09-12', 'ENG'),
                (4, 'Alpha', 2, '2019-09-10', '2019-09-12', 'ENG'),
                (5, 'Premier', 0, '2019-09-10', '2019-12-12', 'ENG'),
                (6, 'Last Day', 3, '2020-05-31', '2020-06-01', 'ENG'),
                (7, 'Next', 1, '2020-06-01', '2020-06-02', 'ENG');
            insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g) values
                (1, 2, 3, 6, '4-0'), (2, 1, 3, 7, '4-1'), (1, 3, 3, 8, '4-2'),
                (3, 2, 3, 19, '10-8');
        )");
        // Column queries through this connection, so it must point at the fixture's file before
        // any test body runs.
        connection.SetConnectionString(fixture.ConnectionString());
    }

    // One column of every row.
    QStringList Column(const core::SqlQuery& query, int column = 0)
    {
        return testsupport::QueryColumn(connection, query, column);
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
};

TEST_F(TourPickerQueries, ASeasonListsTheTournamentsStartingFromItsFirstJune)
{
    const core::SqlQuery season = TourPicker::SeasonTours(2019);
    // The two params bound the season. The rows show the first as inclusive and the second as
    // exclusive: "Last Day" on 31 May 2020 is listed, while "Next" on 1 June 2020 belongs only to
    // 2020.
    EXPECT_EQ(season.params, (QVariantList{QDate(2019, 6, 1), QDate(2020, 6, 1)}));
    // By start, then category, then name.
    EXPECT_EQ(Column(season, 1),
              (QStringList{"First Day", "Premier", "Alpha", "Beta", "Last Day"}));
    EXPECT_EQ(Column(TourPicker::SeasonTours(2020), 1), QStringList{"Next"});
    EXPECT_EQ(Column(TourPicker::SeasonTours(2021), 1), QStringList());
}

TEST_F(TourPickerQueries, FinalsAreTheRound19MatchesWinnerFirst)
{
    // Tour 3's only round-19 match is Cy against Bob, 10-8. Column 0 is id1_g's name (the winner)
    // and column 1 id2_g's. Tour 4 has no matches, so its finals are empty.
    const core::SqlQuery finals = TourPicker::Finals(3);
    EXPECT_EQ(finals.params, QVariantList{3});
    EXPECT_EQ(Column(finals, 0), QStringList{"Cy"});
    EXPECT_EQ(Column(finals, 1), QStringList{"Bob"});
    EXPECT_EQ(Column(TourPicker::Finals(4)), QStringList());
}

// Round 7 is in neither restriction: only all rounds count it.
TEST_F(TourPickerQueries, RoundChoicesKeepTheirRounds)
{
    // Texts 620 and 621 are the two restriction captions. The All choice joins them with " + ".
    core::LanguageTable texts;
    texts.Set(620, "Main rounds");
    texts.Set(621, "Qualifying rounds");
    struct Case
    {
        TourPicker::Rounds choice;
        QString sql;
        QString caption;
        QStringList rounds;
    };
    // Each Sql fragment starts with " and", so it can be appended straight onto an existing where
    // clause, as the query below does. All adds nothing.
    const Case cases[] = {
        {TourPicker::Rounds::Main, " and id_r_g>7", "Main rounds", {"8", "19"}},
        {TourPicker::Rounds::Qualifying, " and id_r_g<7", "Qualifying rounds", {"6"}},
        {TourPicker::Rounds::All, "", "Main rounds + Qualifying rounds", {"6", "7", "8", "19"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const TourPicker::RoundFilter filter = TourPicker::RoundFilterOf(c.choice, texts);
        EXPECT_EQ(filter.Sql, c.sql);
        EXPECT_EQ(filter.Caption, c.caption);
        EXPECT_EQ(
            Column({"select id_r_g from matches where id_t_g=3" + filter.Sql + " order by id_r_g",
                    {}}),
            c.rounds);
    }
}

} // namespace
