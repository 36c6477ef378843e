// The windows of the whole run as the today window has them shown, through the main window.
#include "shell/WholeRunWindows.h"

#include "live/Live.h"
#include "live/Odds.h"
#include "live/Scoring.h"
#include "support/FakeServices.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// Builds a match header from the four ids. The odds and scoring windows name their match file from
// these ids joined by hyphens, in the order player 1, player 2, tour, round, so ids 1, 2, 10, 19
// give "1-2-10-19.txt".
core::MatchHeader Match(const QString& player1, const QString& player2, const QString& tour,
                        const QString& round)
{
    core::MatchHeader match;
    match.Player1Id = player1;
    match.Player2Id = player2;
    match.TourId = tour;
    match.RoundId = round;
    return match;
}

// A today match reaches only the windows that are shown. Showing a window loads the match that is
// current at that moment, and a reload updates just the visible windows.
TEST(WholeRunWindows, TheTodayMatchLoadsIntoTheOddsAndLiveScoreWindowsThatShow)
{
    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
    main.state.UpdateURL25 = "http://127.0.0.1:9/update.php"; // nothing answers
    shell::WholeRunWindows windows;
    // Not made yet: nothing to load or show.
    windows.ShowTodayMatchOdds();
    windows.ShowTodayMatchScoring();
    windows.ReloadTodayMatchWindows();
    windows.ShowLivePage();

    // The calls before Create must do nothing. Only after Create do Odds() and Scoring() return
    // the windows that the test dereferences.
    windows.Create(main, shell::Later::WaitAndFilterWindows);
    TOddsForm& odds = *windows.Odds();
    TScoringForm& scoring = *windows.Scoring();
    // The file name of a window that has loaded no match yet, kept as the baseline for "nothing
    // loaded".
    const QString none = odds.MatchFile();
    main.state.TodayMatch = Match("1", "2", "10", "19");
    // Both windows are still hidden, so this reload with the first today match must leave them
    // untouched.
    windows.ReloadTodayMatchWindows();
    EXPECT_EQ(odds.MatchFile(), none) << "a hidden window loads nothing";

    // Showing the odds window loads the match current at that moment. The scoring window is not
    // shown and stays hidden.
    windows.ShowTodayMatchOdds();
    EXPECT_TRUE(odds.isVisible());
    EXPECT_EQ(odds.MatchFile(), "1-2-10-19.txt");
    EXPECT_FALSE(scoring.isVisible());

    main.state.TodayMatch = Match("5", "1", "11", "18");
    // The second today match now reaches only the visible odds window. The hidden scoring window
    // still holds no match.
    windows.ReloadTodayMatchWindows();
    EXPECT_EQ(odds.MatchFile(), "5-1-11-18.txt");
    EXPECT_EQ(scoring.MatchFile(), none);
    // Showing the scoring window loads the match current now, which is the second one, not the one
    // current when the windows were created.
    windows.ShowTodayMatchScoring();
    EXPECT_TRUE(scoring.isVisible());
    EXPECT_EQ(scoring.MatchFile(), "5-1-11-18.txt");

    EXPECT_FALSE(windows.Live()->isVisible());
    windows.ShowLivePage();
    EXPECT_TRUE(windows.Live()->isVisible());
    EXPECT_TRUE(odds.isVisible() && scoring.isVisible()) << "each stays beside the others";
}

} // namespace
