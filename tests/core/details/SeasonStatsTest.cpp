/*
 * Checks the season statistics for one player. SeasonSlot and SeasonName map start dates to season
 * slots and labels. CountSeasonStats counts a match list by season and by category or round for a
 * chosen kind, and SeasonStatsGrid and SeasonStatsChart turn that table into an 18-row text grid
 * and a six-season bar series. Matches are built by Match from kPlayer's side, and the today date
 * passed to CountSeasonStats decides the last season the grid and chart show.
 */
#include "core/SeasonStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

using core::SeasonStatKind;

const QString kPlayer = QStringLiteral("Ann Player");
const QString kOther = QStringLiteral("Bob Other");
// A day of the season 2024/25: the table runs to 2025/26 and the chart to 2024/25.
const QDate kToday(2025, 5, 15);

// One match of kPlayer: won when `won`, else lost to kOther.
core::PlayerMatchRow Match(bool won, const char* tourStart, int rank, int round, const char* result)
{
    // The winner is always Player1, and the result is read with Player1's frames first, so a lost
    // 4-1 counts as 1-4 for kPlayer.
    core::PlayerMatchRow row;
    row.Player1Name = won ? kPlayer : kOther;
    row.Player2Name = won ? kOther : kPlayer;
    // An empty string yields an invalid QDate, which is how the missing-start case is built.
    row.TourStart = QDate::fromString(QString::fromLatin1(tourStart), Qt::ISODate);
    row.TourRank = rank;
    row.RoundId = round;
    row.Result = QString::fromLatin1(result);
    return row;
}

TEST(SeasonStats, SeasonSlots)
{
    // Seasons start on 1 June. With 32 slots, slot 0 is 1994/95 and slot 31 is 2025/26, so
    // 2015-05-31 is slot 20 (1994 + 20 gives 2014/15). Any date outside that span, or an invalid
    // one, has no slot.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2015-05-31", 20}, {"2015-06-01", 21}, // 2014/15, then 2015/16
        {"1994-06-01", 0},  {"1994-05-31", std::nullopt},
        {"2026-05-31", 31}, {"2026-06-01", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [start, slot] : cases) {
        SCOPED_TRACE(start);
        EXPECT_EQ(core::SeasonSlot(QDate::fromString(start, Qt::ISODate), 32), slot);
    }
    EXPECT_EQ(core::SeasonName(0), "1994/95");
    // The second year keeps two digits, so 2000 shows as 00.
    EXPECT_EQ(core::SeasonName(5), "1999/00");
    EXPECT_EQ(core::SeasonName(31), "2025/26");
}

// Each case counts a few matches; every grid cell it does not name must read zero, so a
// count in a wrong row or column shows too.
TEST(SeasonStats, CountsByCategoryAndRound)
{
    // Cells of match counts read won-drawn-lost, cells of frame counts read frames won-lost, and
    // cells of decider counts read won-lost. Categories 0 to 3 are the columns Prem. Leag., Inv.
    // tour., Rank. tour. and World Ch.
    struct Case
    {
        const char* name;
        SeasonStatKind kind;
        core::PlayerMatchList matches;
        std::map<std::pair<QString, QString>, QString> cells; // (row, column) -> text
    };
    // In the frames case the player takes 10 + 2 = 12 frames and gives 7 + 5 = 12, and the
    // walkover adds none. In the out-of-range case, 9-1 and 4-0 make the Main draws total 13-1,
    // and the 3-0 qualifier brings the grand total to 16-1. By round, 19 counts under both Main
    // draws and Finals, 17 and 18 under 1/4 and 1/2, 8 under Main draws, and 3 and 5 under Q.
    // draws.
    const Case cases[] = {
        {"31 May and 1 June fall in different seasons",
         SeasonStatKind::MatchesByCategory,
         {Match(true, "2015-05-31", 2, 10, "4-2"), Match(false, "2015-06-01", 2, 10, "4-2")},
         {{{"2014/15", "Rank. tour."}, "1-0-0"},
          {{"2014/15", "Total"}, "1-0-0"},
          {{"2015/16", "Rank. tour."}, "0-0-1"},
          {{"2015/16", "Total"}, "0-0-1"},
          {{"Total", "Rank. tour."}, "1-0-1"},
          {{"Total", "Total"}, "1-0-1"}}},
        {"walkover and retirement with equal frames count nothing, a league 3-3 is drawn",
         SeasonStatKind::MatchesByCategory,
         {Match(true, "2020-09-01", 1, 10, "w/o"), Match(false, "2020-09-01", 1, 10, "2-2 ret."),
          Match(true, "2020-09-01", 0, 10, "3-3")},
         {{{"2020/21", "Prem. Leag."}, "0-1-0"},
          {{"2020/21", "Total"}, "0-1-0"},
          {{"Total", "Prem. Leag."}, "0-1-0"},
          {{"Total", "Total"}, "0-1-0"}}},
        {"frames of every match, walkovers too, from the player's side",
         SeasonStatKind::FramesByCategory,
         {Match(true, "2020-09-01", 3, 10, "10-7"), Match(false, "2020-09-01", 3, 10, "5-2"),
          Match(true, "2020-09-01", 3, 10, "w/o")},
         {{{"2020/21", "World Ch."}, "12-12"},
          {{"2020/21", "Total"}, "12-12"},
          {{"Total", "World Ch."}, "12-12"},
          {{"Total", "Total"}, "12-12"}}},
        {"deciders are matches won by one frame",
         SeasonStatKind::DecidersByCategory,
         {Match(true, "2021-01-10", 1, 10, "4-3"), Match(false, "2021-01-10", 1, 10, "5-4"),
          Match(true, "2021-01-10", 1, 10, "4-2")},
         {{{"2020/21", "Inv. tour."}, "1-1"},
          {{"2020/21", "Total"}, "1-1"},
          {{"Total", "Inv. tour."}, "1-1"},
          {{"Total", "Total"}, "1-1"}}},
        {"a won final counts as final and main draw, a lost qualifier as qualifying",
         SeasonStatKind::MatchesByRound,
         {Match(true, "2012-08-01", 2, 19, "10-8"), Match(false, "2012-08-01", 2, 5, "6-5")},
         {{{"2012/13", "Main draws"}, "1-0-0"},
          {{"2012/13", "Finals"}, "1-0-0"},
          {{"2012/13", "Q. draws"}, "0-0-1"},
          {{"2012/13", "Total"}, "1-0-1"},
          {{"Total", "Main draws"}, "1-0-0"},
          {{"Total", "Finals"}, "1-0-0"},
          {{"Total", "Q. draws"}, "0-0-1"},
          {{"Total", "Total"}, "1-0-1"}}},
        {"quarter- and semi-final deciders by round",
         SeasonStatKind::DecidersByRound,
         {Match(true, "2018-06-01", 2, 17, "5-4"), Match(false, "2018-06-01", 2, 18, "6-5")},
         {{{"2018/19", "Main draws"}, "1-1"},
          {{"2018/19", "1/4"}, "1-0"},
          {{"2018/19", "1/2"}, "0-1"},
          {{"2018/19", "Total"}, "1-1"},
          {{"Total", "Main draws"}, "1-1"},
          {{"Total", "1/4"}, "1-0"},
          {{"Total", "1/2"}, "0-1"},
          {{"Total", "Total"}, "1-1"}}},
        {"seasons before the grid and after the table count in the total only",
         SeasonStatKind::FramesByRound,
         {Match(true, "2004-10-01", 2, 8, "9-1"), Match(true, "2026-09-01", 2, 8, "4-0"),
          Match(true, "1990-01-01", 2, 3, "3-0")},
         {{{"Total", "Main draws"}, "13-1"},
          {{"Total", "Q. draws"}, "3-0"},
          {{"Total", "Total"}, "16-1"}}},
        {"a category outside 0 to 3 counts in the total column only",
         SeasonStatKind::MatchesByCategory,
         {Match(true, "2019-07-01", -1, 10, "4-1"), Match(false, "2026-07-01", 7, 10, "4-1")},
         {{{"2019/20", "Total"}, "1-0-0"}, {{"Total", "Total"}, "1-0-1"}}},
        {"a malformed result and a missing start date are left out",
         SeasonStatKind::FramesByCategory,
         {Match(true, "2019-07-01", 2, 10, "4-x"), Match(true, "", 2, 10, "4-1"),
          Match(false, "2019-07-01", 2, 10, "4-1")},
         {{{"2019/20", "Rank. tour."}, "1-4"},
          {{"2019/20", "Total"}, "1-4"},
          {{"Total", "Rank. tour."}, "1-4"},
          {{"Total", "Total"}, "1-4"}}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::SeasonStatsTable table =
            core::CountSeasonStats(c.matches, kPlayer, c.kind, kToday);
        // The grid is a header row, sixteen season rows and the total row, and the first cell of
        // each row is its label.
        const std::vector<QStringList> grid = core::SeasonStatsGrid(table, "Total");
        ASSERT_EQ(grid.size(), 18u);
        // Match counts have a drawn part, so an untouched cell reads 0-0-0 there and 0-0 for
        // frames and deciders.
        const QString zero = table.HasDraws() ? "0-0-0" : "0-0";
        // Every named cell found in the grid is erased, so a key that matches no row or column is
        // reported below instead of passing unseen.
        std::map<std::pair<QString, QString>, QString> unmatched = c.cells;
        // Row 0 and column 0 hold the labels and are skipped.
        for (size_t row = 1; row < grid.size(); ++row) {
            ASSERT_EQ(grid[row].size(), grid[0].size());
            for (qsizetype col = 1; col < grid[row].size(); ++col) {
                const auto key = std::make_pair(grid[row][0], grid[0][col]);
                const auto it = c.cells.find(key);
                EXPECT_EQ(grid[row][col], it == c.cells.end() ? zero : it->second)
                    << key.first.toStdString() << " / " << key.second.toStdString();
                unmatched.erase(key);
            }
        }
        EXPECT_TRUE(unmatched.empty()) << "a named cell is not in the grid";
    }
}

TEST(SeasonStats, GridRowsAndColumns)
{
    // A default table lays out the category columns and the seasons 2010/11 to 2025/26.
    const auto byCategory = core::SeasonStatsGrid({}, "Total");
    EXPECT_EQ(byCategory[0],
              (QStringList{"", "Prem. Leag.", "Inv. tour.", "Rank. tour.", "World Ch.", "Total"}));
    EXPECT_EQ(byCategory[1][0], "2010/11");
    EXPECT_EQ(byCategory[16][0], "2025/26");
    EXPECT_EQ(byCategory[17][0], "Total");

    core::SeasonStatsTable rounds;
    rounds.kind = SeasonStatKind::FramesByRound;
    EXPECT_EQ(core::SeasonStatsGrid(rounds, "Total")[0],
              (QStringList{"", "Q. draws", "Main draws", "1/4", "1/2", "Finals", "Total"}));
}

TEST(SeasonStats, ChartShowsSixSeasonsUpTo2024_25AtLeast)
{
    // With kToday in 2024/25 the bars run from 2024/25 back to 2019/20, newest first, and the
    // 2025/26 and 2018/19 matches lie outside them. In 2024/25 the 3-3 draw is neither won nor
    // lost, giving 1 won and 1 lost, while its frames add 6 + 2 + 3 = 11 each way. The 18-5 final
    // makes the 2019/20 bar.
    const core::PlayerMatchList matches = {
        Match(true, "2024-09-01", 2, 10, "6-2"), Match(false, "2024-09-01", 1, 10, "6-2"),
        Match(true, "2024-09-01", 0, 10, "3-3"), Match(true, "2019-06-01", 3, 19, "18-5"),
        Match(true, "2025-09-01", 2, 10, "6-0"), Match(false, "2019-05-31", 2, 10, "6-0"),
    };
    const auto matchCounts =
        core::CountSeasonStats(matches, kPlayer, SeasonStatKind::MatchesByRound, kToday);
    const core::SeasonChartSeries chart = core::SeasonStatsChart(matchCounts);
    EXPECT_EQ(chart.seasons,
              (QStringList{"2024/25", "2023/24", "2022/23", "2021/22", "2020/21", "2019/20"}));
    EXPECT_EQ(chart.won, (std::vector<qint64>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(chart.lost, (std::vector<qint64>{1, 0, 0, 0, 0, 0}));

    const auto frames =
        core::CountSeasonStats(matches, kPlayer, SeasonStatKind::FramesByCategory, kToday);
    EXPECT_EQ(core::SeasonStatsChart(frames).won, (std::vector<qint64>{11, 0, 0, 0, 0, 18}));
    EXPECT_EQ(core::SeasonStatsChart(frames).lost, (std::vector<qint64>{11, 0, 0, 0, 0, 5}));
}

// The grid's sixteen seasons and the chart's six go on with the seasons as they come; a
// match of the current season has its own row and bar.
TEST(SeasonStats, GridAndChartRunToTheCurrentSeason)
{
    // A date before 2024/25 keeps the fixed span, with the grid ending at 2025/26 and the bars
    // starting at 2024/25. Later dates move both so they end on today's season; on 2026-12-14, for
    // example, the grid runs from 2011/12 to 2026/27.
    const struct
    {
        const char* today;
        const char* season;
        const char* firstRow;
        const char* lastRow;
        QStringList bars;
    } cases[] = {
        {"2019-03-01",
         "2018/19",
         "2010/11",
         "2025/26",
         {"2024/25", "2023/24", "2022/23", "2021/22", "2020/21", "2019/20"}},
        {"2025-06-01",
         "2025/26",
         "2010/11",
         "2025/26",
         {"2025/26", "2024/25", "2023/24", "2022/23", "2021/22", "2020/21"}},
        {"2026-12-14",
         "2026/27",
         "2011/12",
         "2026/27",
         {"2026/27", "2025/26", "2024/25", "2023/24", "2022/23", "2021/22"}},
        {"2031-05-31",
         "2030/31",
         "2015/16",
         "2030/31",
         {"2030/31", "2029/30", "2028/29", "2027/28", "2026/27", "2025/26"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today);
        const QDate today = QDate::fromString(c.today, Qt::ISODate);
        // The single match starts on today, so it falls in today's season.
        const core::PlayerMatchList matches = {Match(true, c.today, 2, 10, "4-1")};
        const auto table =
            core::CountSeasonStats(matches, kPlayer, SeasonStatKind::MatchesByCategory, today);
        const std::vector<QStringList> grid = core::SeasonStatsGrid(table, "Total");
        ASSERT_EQ(grid.size(), 18u);
        EXPECT_EQ(grid[1][0], c.firstRow);
        EXPECT_EQ(grid[16][0], c.lastRow);
        const auto row = std::find_if(grid.begin(), grid.end(),
                                      [&](const QStringList& r) { return r[0] == c.season; });
        ASSERT_NE(row, grid.end());
        // Column 5 is the Total column of the category grid.
        EXPECT_EQ((*row)[5], "1-0-0");
        const core::SeasonChartSeries chart = core::SeasonStatsChart(table);
        EXPECT_EQ(chart.seasons, c.bars);
        // In 2018/19 the season has a row but no bar, so only the row is checked.
        if (const qsizetype bar = chart.seasons.indexOf(c.season); bar >= 0) {
            EXPECT_EQ(chart.won[size_t(bar)], 1);
        }
    }
}

} // namespace
