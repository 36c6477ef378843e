/*
 * Checks that the season-statistics tab's grid and chart match what the core counting functions
 * give for the same career, player and day. It does this for two of the six statistics, and it
 * checks that the layout stays tidy at the tab's minimum size. The clock is pinned before the tab
 * is built, so the tab and the test's own CountSeasonStats call share one today; the clock is
 * reset at the end.
 */
#include "details/SeasonStatsTab.h"

#include "platform/Clock.h"
#include "support/FakeServices.h"
#include "support/TidyLayout.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

const QString kPlayer = QStringLiteral("Ann Archer");

// A career like the demo data's: a few dozen matches a season from 2004/05 to 2026/27 in
// every category and round, some lost, some deciders, a walkover, a league draw and one
// result that cannot be read.
core::PlayerMatchList Career()
{
    core::PlayerMatchList matches;
    // A fixed seed makes the career the same on every run, so a failure always repeats.
    unsigned seed = 7;
    const auto next = [&seed](unsigned n) {
        // A linear congruential step; taking the bits above the lowest sixteen and reducing modulo
        // n gives a value from 0 to n-1.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int season = 2026; season >= 2004; --season) {
        for (int i = 0; i < 30; ++i) {
            core::PlayerMatchRow row;
            // next(3) gives 0, 1 or 2, so the player wins about two matches in three.
            const bool won = next(3) != 0;
            row.Player1Name = won ? kPlayer : QStringLiteral("Rival %1").arg(next(40));
            row.Player2Name = won ? QStringLiteral("Rival %1").arg(next(40)) : kPlayer;
            row.TourStart = QDate(season, 6, 1).addDays(int(next(360)));
            row.TourRank = int(next(4));
            // A row of rank 0 always gets round 8; the other ranks get a round from 1 to 19.
            row.RoundId = row.TourRank == 0 ? 8 : int(1 + next(19));
            const int loser = int(next(6));
            // The winner's score is the loser's plus one or two, e.g. loser 3 with next(2) = 1
            // gives "5-3", so no generated result is even.
            row.Result = QStringLiteral("%1-%2").arg(loser + 1 + int(next(2))).arg(loser);
            matches.push_back(row);
        }
    }
    // The loop starts at 2026, so rows 3, 5 and 8 all fall in the newest year's thirty matches.
    matches[3].Result = QStringLiteral("w/o");
    matches[5].TourRank = 0;
    matches[5].Result = QStringLiteral("3-3");
    matches[8].Result = QStringLiteral("4-x");
    return matches;
}

TEST(SeasonStatsTab, ShowsTheCountsOfTheSelectedStatistic)
{
    // A day of 2026/27: the grid's sixteen seasons and the chart reach that season.
    const QDate today(2026, 12, 14);
    // Pinned before the tab is built, so the tab computes its seasons from this day.
    platform::Clock::SetNowForTesting(QDateTime(today, QTime(12, 0)));
    testsupport::FakeServices owner;
    const core::PlayerMatchList career = Career();
    details::SeasonStatsTab tab(owner, career, kPlayer);

    EXPECT_EQ(tab.Label20->text(), "Statistics:");
    ASSERT_EQ(tab.ComboBox1->count(), 6);
    EXPECT_EQ(tab.ComboBox1->itemText(5), "Deciders by round");
    EXPECT_EQ(tab.ComboBox1->currentIndex(), 0);

    // Whatever the counts, the grid and the chart show what the counts say.
    for (int item : {0, 4}) {
        SCOPED_TRACE(item);
        tab.ComboBox1->setCurrentIndex(item);
        // This cast relies on the combo's item order matching the SeasonStatKind values.
        const auto kind = static_cast<core::SeasonStatKind>(item);
        const auto table = core::CountSeasonStats(career, kPlayer, kind, today);
        const auto rows = core::SeasonStatsGrid(table, "Total");
        // Eighteen rows: the header, sixteen seasons from 2011/12 to 2026/27, and the total row.
        ASSERT_EQ(tab.MainGrid->RowCount(), 18);
        ASSERT_EQ(tab.MainGrid->ColCount(), rows[0].size());
        for (int row = 0; row < 18; ++row)
            for (int col = 0; col < tab.MainGrid->ColCount(); ++col)
                EXPECT_EQ(tab.MainGrid->Cells(col, row), rows[row][col]) << col << "," << row;
        EXPECT_EQ(tab.Chart1->Series().won, core::SeasonStatsChart(table).won);
        EXPECT_EQ(tab.Chart1->Series().lost, core::SeasonStatsChart(table).lost);
    }
    // The loop ends on item 4, so these header and season cells are those of the fifth statistic.
    EXPECT_EQ(tab.MainGrid->Cells(1, 0), "Q. draws");
    EXPECT_EQ(tab.MainGrid->Cells(0, 1), "2011/12");
    EXPECT_EQ(tab.MainGrid->Cells(0, 16), "2026/27");
    EXPECT_EQ(tab.MainGrid->Cells(0, 17), "Total");
    EXPECT_EQ(tab.Chart1->Series().seasons.front(), "2026/27");

    // At its smallest size the tab must still lay out tidily.
    tab.resize(tab.minimumSize());
    testsupport::ExpectTidyLayout(&tab);
    platform::Clock::ResetForTesting();
}

} // namespace
