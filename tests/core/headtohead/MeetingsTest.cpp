/*
 * Checks AddMeeting and MeetingColumnWidths. AddMeeting turns one match record into a row of
 * display cells and adds its matches and frames into the caller's MeetingBoards, counted from a
 * named player's side. Meeting builds a record with a fixed tour, dates and round, so each case
 * varies only the winner, loser and result. PrintTo lets gtest show boards readably when a
 * comparison fails.
 */
#include "core/Meetings.h"
#include "support/DecimalSeparator.h"

#include <gtest/gtest.h>

using core::MeetingBoards;

namespace core {
// This sits in namespace core so gtest finds it through argument-dependent lookup for
// MeetingBoards.
void PrintTo(const MeetingBoards& b, std::ostream* out)
{
    *out << b.Matches1 << ':' << b.Matches2 << " frames " << b.Frames1 << ':' << b.Frames2;
}
} // namespace core

namespace {

core::MatchRecord Meeting(const QString& winner, const QString& loser, const QString& result)
{
    core::MatchRecord match;
    match.Player1Name = winner;
    match.Player2Name = loser;
    match.ResultG = result;
    match.TourName = "Open";
    match.TourRank = "2";
    match.DateG = "03.04.2021";
    match.TourStartDate = "01.04.2021";
    match.RoundName = "Final";
    return match;
}

// The frame difference is the opponent's frames less the first player's, signed "+" when
// he lost; the boards count from his side.
TEST(Meetings, RowAndBoardsFromTheFirstPlayersSide)
{
    struct Case
    {
        const char* name;
        const char* winner;
        const char* result;
        const char* framesPlayed;
        const char* difference;
        MeetingBoards boards;
    };
    // Worked example, "sets": Bea wins 2-1 1-1, so Ann took 1+1=2 frames and Bea 2+1=3. Frames
    // played is 5, the difference is 3-2 = "+1", and the boards read {0, 1, 2, 3}.
    const Case cases[] = {
        {"first wins 6-3", "Ann", "6-3", "9", "-3", {1, 0, 6, 3}},
        {"second wins 6-3", "Bea", "6-3", "9", "+3", {0, 1, 3, 6}},
        {"sets", "Bea", "2-1 1-1", "5", "+1", {0, 1, 2, 3}},
        {"retirement counts its frames", "Ann", "4-1 ret.", "5", "-3", {1, 0, 4, 1}},
        {"walk-over", "Ann", "w/o", "0", "0", {0, 0, 0, 0}},
        {"walk-over to the second", "Bea", "w/o", "0", "0", {0, 0, 0, 0}},
        {"unreadable result counts 0-0", "Bea", "6-x", "0", "0", {0, 0, 0, 0}},
        {"equal sums", "Bea", "1-1", "2", "0", {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        MeetingBoards boards;
        // The loser is whichever of Ann and Bea did not win, so the named side "Ann" is the winner
        // in some cases and the loser in others.
        const QString loser = c.winner == QString("Ann") ? "Bea" : "Ann";
        const core::MeetingRow row =
            core::AddMeeting(Meeting(c.winner, loser, c.result), "Ann", boards);
        EXPECT_EQ(row.Cells[core::MeetResult], c.result) << c.name;
        EXPECT_EQ(row.Cells[core::MeetFramesPlayed], c.framesPlayed) << c.name;
        EXPECT_EQ(row.Cells[core::MeetFrameDiff], c.difference) << c.name;
        EXPECT_EQ(boards, c.boards) << c.name;
    }
}

TEST(Meetings, CellsAndFrameList)
{
    // Fixes the decimal separator so the odds print as 1.5 and 2.75 whatever the locale.
    const testsupport::DecimalSeparatorScope point('.');
    core::MatchRecord match = Meeting("Ann", "Bea", "6-3");
    match.Odd1 = 1.5;
    match.Odd2 = 2.75;
    match.Stat1 = "(56) 72-15";
    match.Stat2 = "0-80 (61)";
    // The boards start nonzero to show that AddMeeting adds to them: 2+1 = 3 matches, 10+6 = 16
    // and 11+3 = 14 frames.
    MeetingBoards boards{2, 1, 10, 11};
    core::MeetingRow row = core::AddMeeting(match, "Ann", boards);
    EXPECT_EQ(boards, (MeetingBoards{3, 1, 16, 14}));
    const QStringList cells(row.Cells.begin(), row.Cells.end());
    // The tour cell joins name and rank ("Open2"). The date cell carries "g" when it comes from
    // the match date.
    EXPECT_EQ(cells.join('|'), "Ann|Bea|Open2|03.04.2021g|Final|6-3|9|-3|1.5||2.75|");
    EXPECT_EQ(row.FrameScoreList, "(56) 72-15, 0-80 (61)");

    // With no match date, the tour start date is shown with a "t" suffix. With Stat1 cleared the
    // frame list is empty, even though Stat2 is still set.
    match.DateG.clear();
    match.Stat1.clear();
    row = core::AddMeeting(match, "Ann", boards);
    EXPECT_EQ(row.Cells[core::MeetDate], "01.04.2021t");
    EXPECT_EQ(row.FrameScoreList, "");
}

TEST(Meetings, ColumnWidths)
{
    const auto twelve = core::MeetingColumnWidths(0, 12);
    EXPECT_EQ(twelve[core::MeetWinner], 120);
    EXPECT_EQ(twelve[core::MeetTour], 186);
    EXPECT_EQ(twelve[core::MeetBlank], 0);
    EXPECT_EQ(core::MeetingColumnWidths(0, 11)[core::MeetTour], 202);
    EXPECT_EQ(core::MeetingColumnWidths(1, 12)[core::MeetTour], 255);
    EXPECT_EQ(core::MeetingColumnWidths(1, 0)[core::MeetTour], 275);
    EXPECT_EQ(core::MeetingColumnWidths(1, 12)[core::MeetOdd2], 31);
}

} // namespace
