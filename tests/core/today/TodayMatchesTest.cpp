/*
 * Checks the queries and helpers behind the list of today's matches. An SQLite fixture feeds
 * TourList and MatchQuery through db::DataSet, and ReadRow and RowCells turn each record into grid
 * cells. The remaining tests cover the grid's row count, restoring the remembered tournament and
 * row through TodayContext, searching the row texts, and exporting a tournament to a one-sheet
 * workbook.
 */
#include "core/TodayMatches.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "support/DecimalSeparator.h"
#include "support/SqliteFixture.h"

#include <gtest/gtest.h>

namespace Today = core::Today;

namespace {

class TodayQueries : public ::testing::Test
{
  protected:
    // The players, tours and rounds tables already exist in the fixture; only today is created
    // here, holding the tournament, both player ids, round, draw, result, curr and three odds.
    void SetUp() override
    {
        // Tournament 7 starts first; 5 and 6 share a start and go by name; 9 has no row in
        // tours; 8 has only played matches and the placeholder player left.
        fixture.Exec(R"(
            create table today (tour integer, id1 integer, id2 integer, round integer,
                draw integer, result text, curr text, odd1 real, oddx real, odd2 real);
            insert into players (id_p, name_p, country_p) values
                (1, 'Ann Archer', 'ENG'), (2, 'Bob O''Brien', 'IRL'), (3, 'Cy Doe', 'WAL'),
                (4, 'Dee Idle', 'SCO'), (160, 'Nobody Yet', '');
            insert into tours (id_t, name_t, rank_t, bdate_t, edate_t, country_t) values
                (5, 'Zeta Open', 2, '2026-12-17', '2026-12-23', 'ENG'),
                (6, 'Alpha Masters', 1, '2026-12-17', '2026-12-20', 'SCO'),
                (7, 'Winter Cup', 2, '2026-12-11', '2026-12-17', 'WAL'),
                (8, 'Done Classic', 2, '2026-12-20', '2026-12-22', 'ENG');
            insert into rounds (id_r, name_r) values (8, 'Last 32'), (10, 'Last 16'),
                (17, 'Semi-final');
            insert into today values
                (5, 1, 2, 10, 2, null, 'Tue 13:00', 1.5, 0, 2.62),
                (5, 3, 4, 8, 9, null, '', null, null, null),
                (5, 2, 3, 8, 1, null, '', 1.8, 3.1, 2),
                (5, 1, 4, 8, 3, '5-2', '', 1.1, 0, 7),
                (5, 1, 160, 10, 1, null, '', 0, 0, 0),
                (5, 160, 3, 10, 3, null, '', 0, 0, 0),
                (6, 4, 1, 17, 1, null, '', 0, 0, 0),
                (7, 2, 1, 8, 1, null, '', 0, 0, 0),
                (8, 1, 2, 8, 1, '5-0', '', 0, 0, 0),
                (8, 160, 2, 8, 2, null, '', 0, 0, 0),
                (9, 1, 3, 8, 1, null, '', 0, 0, 0);
        )");
        // data was built with this connection, so every OpenQuery below reads the fixture's
        // database.
        connection.SetConnectionString(fixture.ConnectionString());
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
    db::DataSet data{&connection};
};

TEST_F(TodayQueries, EveryTournamentByStartAndNameAndItsUnplayedMatchesByRoundAndDraw)
{
    db::OpenQuery(data, Today::TourList());
    QStringList tours;
    for (data.First(); !data.Eof(); data.Next())
        tours << data.FieldByName("tour").AsString() + ' ' + data.FieldByName("name_t").AsString();
    // Tournament 9, which has no row in tours, comes first with an empty name, and 8 is listed
    // although it has no unplayed match left.
    EXPECT_EQ(tours, (QStringList{"9 ", "7 Winter Cup", "6 Alpha Masters", "5 Zeta Open",
                                  "8 Done Classic"}));

    // The separator is set to a comma for this scope and also passed to RowCells, so odds print as
    // 1,8 and 2,62.
    const testsupport::DecimalSeparatorScope comma(QChar(','));
    db::OpenQuery(data, Today::MatchQuery(5));
    QStringList rows;
    for (data.First(); !data.Eof(); data.Next()) {
        const Today::TodayRow row = Today::ReadRow(data);
        const auto cells = Today::RowCells(row, QChar(','));
        // After the cells come the ids, the tournament name and curr, so the expected text also
        // checks what ReadRow stores.
        rows << QStringList(cells.begin(), cells.end()).join(" | ") +
                    QStringLiteral(" # %1 %2 %3 %4 %5 %6")
                        .arg(row.Player1Id, row.Player2Id)
                        .arg(row.RoundId)
                        .arg(row.TourId)
                        .arg(row.TourName, row.Curr);
    }
    // Order is round id, then draw: round 8 draws 1 and 9, then round 10 draw 2. Null odds and an
    // odd of 0 both show as empty cells, and a whole number such as 2 shows no decimals.
    EXPECT_EQ(rows, (QStringList{
                        "Bob O'Brien (IRL) - Cy Doe (WAL) | Last 32 | 1,8 | 3,1 | 2 # 2 3 8 5 "
                        "Zeta Open ",
                        "Cy Doe (WAL) - Dee Idle (SCO) | Last 32 |  |  |  # 3 4 8 5 Zeta Open ",
                        "Ann Archer (ENG) - Bob O'Brien (IRL) | Last 16 | 1,5 |  | 2,62 # 1 2 10 "
                        "5 Zeta Open Tue 13:00",
                    }));

    db::OpenQuery(data, Today::MatchQuery(8));
    EXPECT_EQ(data.RecordCount(), 0) << "played rows and the placeholder player are left out";
}

TEST(TodayMatches, TheGridKeepsElevenRowsBelowItsHeader)
{
    // The count is the header plus the matches but never under twelve, so 11 matches still give 12
    // rows and 12 matches give 13.
    const std::pair<int, int> cases[] = {{0, 12}, {1, 12}, {11, 12}, {12, 13}, {30, 31}};
    for (const auto& [matches, rows] : cases)
        EXPECT_EQ(Today::GridRowCount(matches), rows) << matches << " matches";
}

TEST(TodayMatches, TheRememberedTournamentAndRowAreFoundAgainById)
{
    struct Case
    {
        const char* name;
        QList<int> listed;
        int rememberedTour;
        int rememberedRow;
        int matches; // of the tournament that opens
        int index;   // the list entry that opens
        int row;     // the grid row selected
        int keptRow; // TodayGridRow afterwards
    };
    // OpeningIndex returns the remembered tournament's place in the list: 0 when it is absent or
    // nothing is remembered, and -1 for an empty list. ShowTour returns the remembered row when it
    // lies within the matches and 1 otherwise, a remembered 0 also giving 1. TodayGridRow is kept
    // for the remembered tournament and set to 0 for another one.
    const Case cases[] = {
        {"the remembered tournament moved down the list", {3, 9, 4}, 4, 14, 20, 2, 14, 14},
        {"its row beyond the matches now", {3, 9, 4}, 4, 14, 10, 2, 1, 14},
        {"row 1 and row 0 select row 1", {3, 9, 4}, 9, 0, 5, 1, 1, 0},
        {"the remembered tournament is gone", {3, 9}, 4, 14, 20, 0, 1, 0},
        {"nothing remembered", {3, 9}, 0, 0, 20, 0, 1, 0},
        {"an empty list", {}, 4, 14, 0, -1, -1, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::TodayContext context;
        Today::Remember(context, 1, c.rememberedTour, c.rememberedRow);
        const int index = Today::OpeningIndex(c.listed, c.rememberedTour);
        EXPECT_EQ(index, c.index);
        // With an empty list ShowTour is not called, so the remembered row stays 14.
        const int row = index < 0 ? -1 : Today::ShowTour(context, c.listed[index], c.matches);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(context.TodayGridRow, c.keptRow);
    }

    // Another tournament shown forgets the place: back on the first one it starts at row 1.
    core::TodayContext context;
    Today::Remember(context, 1, 9, 14);
    // Once tournament 3 has been shown, tournament 9 no longer gets its row 14, and TodayListIndex
    // and TodayTourId end at 0.
    EXPECT_EQ(Today::ShowTour(context, 3, 20), 1);
    EXPECT_EQ(Today::ShowTour(context, 9, 20), 1);
    EXPECT_EQ(context.TodayListIndex, 0);
    EXPECT_EQ(context.TodayTourId, 0);
}

TEST(TodayMatches, SearchFindsTheFirstRowHoldingTheTextInAnyCase)
{
    const QStringList texts = {"Ann Archer (ENG) - Bob O'Brien (IRL)",
                               "Zoë Ärger (GER) - Cy Doe (WAL)", "Dee Idle (SCO) - Bob Ward (ENG)"};
    struct Case
    {
        QString search;
        int row;
    };
    const Case cases[] = {
        {"bob", 1},   {"BOB W", 3}, {"o'b", 1}, {"zoë ä", 2}, {"ZOË ÄRGER", 2},
        {"(sco)", 3}, {"", 7},      {"xyz", 7}, {"bob  ", 7}, {" - cy", 2},
    };
    // SearchRow returns the 1-based row of the first text that contains the search in any case,
    // accented letters included. An empty search, no match, or trailing spaces that no text holds
    // give back the last argument, 7.
    for (const Case& c : cases)
        EXPECT_EQ(Today::SearchRow(texts, c.search, 7), c.row) << c.search.toStdString();
}

TEST(TodayMatches, ExportWritesTheTitleAndEveryMatchAsText)
{
    // With no matches, ExportBook returns no workbook at all.
    EXPECT_FALSE(Today::ExportBook("Empty Open", {}).has_value());

    QList<Today::TodayRow> rows;
    for (int i = 1; i <= 30; ++i) {
        Today::TodayRow row;
        row.Player1Name = i == 1 ? "=1+1" : QStringLiteral("Player %1").arg(i);
        row.Player1Country = "ENG";
        row.Player2Name = "Other";
        row.Player2Country = "WAL";
        row.RoundName = i == 30 ? "Final" : "Last 32";
        rows << row;
    }
    // A leading "=" in the title or in a name is kept as a QString value, not turned into a
    // formula.
    const std::optional<platform::Workbook> book = Today::ExportBook("=Winter Cup", rows);
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->Sheets.size(), 1u);
    const platform::Worksheet& sheet = book->Sheets[0];
    EXPECT_EQ(sheet.Name, "Torvale");
    EXPECT_EQ(sheet.Columns[0].Width, 50.0);
    EXPECT_EQ(sheet.Columns[1].Width, 12.0);
    const platform::Cell& title = sheet.At(0, 0);
    EXPECT_EQ(std::get<QString>(title.Value), "=Winter Cup");
    EXPECT_TRUE(title.Format.Bold);
    EXPECT_EQ(title.Format.Align, platform::HorizontalAlign::Centre);
    // Row 1 is left blank and the matches start at row 2, so 30 matches end at row 31 and the
    // sheet has 32 rows.
    EXPECT_TRUE(sheet.At(1, 0).IsEmpty());
    EXPECT_EQ(std::get<QString>(sheet.At(2, 0).Value), "=1+1 (ENG) - Other (WAL)");
    EXPECT_EQ(sheet.At(2, 1).Text(), "Last 32");
    EXPECT_EQ(sheet.At(31, 0).Text(), "Player 30 (ENG) - Other (WAL)");
    EXPECT_EQ(sheet.At(31, 1).Text(), "Final");
    EXPECT_EQ(sheet.Rows.size(), 32u);
}

} // namespace
