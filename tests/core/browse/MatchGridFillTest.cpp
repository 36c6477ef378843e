/*
 * Tests the per-record grid fill and its helpers. MatchGridFill turns each MatchRecord into a row
 * of MatchGridColumnCount optional cells and adds the match to the win/loss boards of BoardCounts,
 * seen from the reference player. The fill takes two result parsers, the frame count and the
 * frame-score split. A record whose result or tour start date cannot be read comes back Failed,
 * keeping the cells written before the failure. Season boards depend on the date passed as today,
 * so each fill gets one explicitly.
 */
#include "core/MatchGridFill.h"
#include "core/BoardCounts.h"
#include "core/ResultParsers.h"
#include "core/TourCategory.h"
#include "core/TourViewButtons.h"
#include "core/ViewState.h"
#include "support/DecimalSeparator.h"

#include <gtest/gtest.h>

using core::BoardCounts;
using core::MatchGridFill;
using core::MatchRecord;
using core::WinLoss;

namespace core {
// Lets gtest print a WinLoss in failure messages as wins:losses. It sits in namespace core so that
// argument-dependent lookup finds it.
void PrintTo(const WinLoss& board, std::ostream* out)
{
    *out << board.Wins << ':' << board.Losses;
}
} // namespace core

namespace {

// Every fill here gets the same two parsers in the same order; only the view mode, reference name
// and today vary.
MatchGridFill Fill(int viewMode, const QString& reference, const QDate& today)
{
    return MatchGridFill({core::CountFramesPlayed, core::SplitFrameScore}, viewMode, reference,
                         today);
}

// The winner is always Player1 and the loser Player2. Every record shares tour 900 named "Open",
// and the round name is "R" plus the round id, so the cells can be predicted.
MatchRecord Match(const QString& winner, const QString& loser, const QString& result, int round,
                  const QString& rank, const QString& tourStart)
{
    MatchRecord r;
    r.Player1Name = winner;
    r.Player2Name = loser;
    r.ResultG = result;
    r.RoundId = round;
    r.RoundName = QString("R%1").arg(round);
    r.TourId = 900;
    r.TourName = "Open";
    r.TourRank = rank;
    r.TourStartDate = tourStart;
    return r;
}

} // namespace

TEST(BoardCounts, SeasonsOfTheBoardsFollowToday)
{
    struct Case
    {
        QDate today;
        const char* newest;
        const char* oldest;
    };
    // Seasons turn over on 1 June: on 31 May 2025 the newest board is still 2024/25, and one day
    // later it is 2025/26. Board 4 is four seasons back from board 0.
    const Case cases[] = {
        {QDate(2025, 5, 15), "2024/25", "2020/21"},
        {QDate(2025, 5, 31), "2024/25", "2020/21"},
        {QDate(2025, 6, 1), "2025/26", "2021/22"},
        {QDate(2003, 1, 1), "2002/03", "1998/99"},
    };
    for (const Case& c : cases) {
        const BoardCounts boards(c.today);
        EXPECT_EQ(boards.SeasonCaption(0), c.newest);
        EXPECT_EQ(boards.SeasonCaption(4), c.oldest);
    }
    // The second year is printed with two digits, so 1999 gives "1999/00".
    EXPECT_EQ(BoardCounts::SeasonName(1999), "1999/00");
}

// Season y holds 1 June of y up to 30 May of y+1, so 31 May falls in neither neighbouring season.
TEST(BoardCounts, SeasonBoundsExcludeThirtyFirstOfMay)
{
    EXPECT_FALSE(BoardCounts::SeasonHolds(2024, QDate(2024, 5, 31)));
    EXPECT_FALSE(BoardCounts::SeasonHolds(2023, QDate(2024, 5, 31)));
    EXPECT_TRUE(BoardCounts::SeasonHolds(2024, QDate(2024, 6, 1)));
    EXPECT_TRUE(BoardCounts::SeasonHolds(2024, QDate(2025, 5, 30)));
    EXPECT_FALSE(BoardCounts::SeasonHolds(2024, QDate(2025, 5, 31)));
}

TEST(MatchGridFill, CountsTheBoardsFromTheReferencePlayersSide)
{
    MatchGridFill fill = Fill(core::PlayerViewMode, "Ann", QDate(2025, 5, 15));
    // Ann is the reference, so rows 1 and 4 are her wins and rows 2 and 5 her losses, giving All
    // 2:2; 10-9 and 9-8 are the deciders. The walk-over in row 3 reaches no All or season board.
    // It still counts on the World Championship board (rank "3", with row 1) and the quarter-final
    // board (round 17). Seasons[1] is 1:0 although rows 3 and 4 both start in 2023/24, and
    // 31.05.2024 and 2018 reach no season.
    const MatchRecord rows[] = {
        Match("Ann", "Bob", "10-8", 19, "3", "01.06.2024"),   // WC final, season 2024/25
        Match("Bob", "Ann", "10-9", 18, "2", "31.05.2024"),   // decider, in no season
        Match("Ann", "Carl", "w/o", 17, "3", "15.09.2023"),   // no decision
        Match("Ann", "Dan", "4-2 2-1", 5, "1", "01.06.2023"), // season 2023/24
        Match("Eve", "Ann", "9-8", 8, "0", "02.01.2018"),     // decider, before the boards
    };
    for (const MatchRecord& row : rows)
        EXPECT_FALSE(fill.FillRow(row).Failed);

    const BoardCounts& b = fill.Boards();
    EXPECT_EQ(b.All, (WinLoss{2, 2}));
    EXPECT_EQ(b.Decider, (WinLoss{0, 2}));
    EXPECT_EQ(b.WorldChampionship, (WinLoss{2, 0}));
    EXPECT_EQ(b.Final, (WinLoss{1, 0}));
    EXPECT_EQ(b.SemiFinal, (WinLoss{0, 1}));
    EXPECT_EQ(b.QuarterFinal, (WinLoss{1, 0}));
    EXPECT_EQ(b.Seasons[0], (WinLoss{1, 0}));
    EXPECT_EQ(b.Seasons[1], (WinLoss{1, 0}));
    EXPECT_EQ(b.Seasons[2], WinLoss{});
}

TEST(MatchGridFill, RowCells)
{
    // The scope sets the decimal separator to a comma, so the odds 1.5 read "1,5".
    const testsupport::DecimalSeparatorScope comma(QChar(','));
    MatchGridFill fill = Fill(core::PlayerViewMode, "Ann", QDate(2025, 5, 15));
    MatchRecord r = Match("Ann", "Bob", "5-2", 18, "2", "01.06.2024");
    r.DateG = "03.06.2024";
    r.Odd1 = 1.5;
    r.Stat1 = "(56) 72-15";
    r.Stat2 = "0-80";
    const core::MatchGridRow row = fill.FillRow(r);
    // The tour cell is the name plus the rank digit, and the date cell is the match date plus 'g'.
    // "7" is the frame total of 5-2 and "-3" the difference for Ann as Player1. "*" marks a
    // present Stat1, and the last cell joins both stat strings.
    const QStringList expected = {
        "Ann", "Bob", "Open2", "03.06.2024g",     "R18", "5-2", "7", "-3", "1,5", "",
        "",    "*",   "900",   "(56) 72-15, 0-80"};
    for (int col = 0; col < core::MatchGridColumnCount; ++col) {
        ASSERT_TRUE(row.Cells[col].has_value()) << col;
        EXPECT_EQ(*row.Cells[col], expected[col]) << col;
    }

    // Without a match date the tour start date is shown with 't'. Without Stat1 the star cell is
    // empty and the frame list stays unset instead of empty.
    r.DateG.clear();
    r.Stat1.clear();
    const core::MatchGridRow plain = fill.FillRow(r);
    EXPECT_EQ(*plain.Cells[core::ColDate], "01.06.2024t");
    EXPECT_EQ(*plain.Cells[core::ColStatsStar], "");
    EXPECT_FALSE(plain.Cells[core::ColFrameList].has_value());
}

TEST(MatchGridFill, AFailedRecordKeepsWhatWasDoneBeforeTheFailure)
{
    MatchGridFill fill = Fill(core::PlayerViewMode, "Ann", QDate(2025, 5, 15));

    // "4-x" fails the frame count.
    const core::MatchGridRow bad = fill.FillRow(Match("Ann", "Bob", "4-x", 19, "3", "01.06.2024"));
    EXPECT_TRUE(bad.Failed);
    // The ids, names, tour, date and result are set, while the cells after the count are left
    // unset and no board changes.
    for (int col : {core::ColTourId, core::ColResult, core::ColPlayer1, core::ColPlayer2,
                    core::ColTour, core::ColDate})
        EXPECT_TRUE(bad.Cells[col].has_value()) << col;
    for (int col : {core::ColFrames, core::ColRound, core::ColFrameDiff, core::ColOdd1})
        EXPECT_FALSE(bad.Cells[col].has_value()) << col;
    EXPECT_EQ(fill.Boards().All, WinLoss{});
    EXPECT_EQ(fill.Boards().Final, WinLoss{});

    // Without a start date only the season boards miss the match.
    const core::MatchGridRow undated = fill.FillRow(Match("Bob", "Ann", "4-1 ret.", 19, "3", ""));
    // Here the frame parsers already ran: "+3" is Ann's difference as Player2 of 4-1, and the
    // retirement counts as her loss on All and Final.
    EXPECT_TRUE(undated.Failed);
    EXPECT_EQ(*undated.Cells[core::ColFrameDiff], "+3");
    EXPECT_EQ(fill.Boards().All, (WinLoss{0, 1}));
    EXPECT_EQ(fill.Boards().Final, (WinLoss{0, 1}));
    for (const WinLoss& season : fill.Boards().Seasons)
        EXPECT_EQ(season, WinLoss{});
}

TEST(MatchGridFill, ARepeatedResultReadsAsTheFirstTime)
{
    struct Case
    {
        const char* result;
        bool failed;
        bool framesWritten;
    };
    const Case cases[] = {
        {"5-2", false, true},
        {"4-x", true, false},  // the count fails
        {"x w/o", true, true}, // the count passes (a walk-over plays no frames), the split fails
        {"2147483647-1", true, false}, // a sum past the int range is no result either
    };
    // Each case fills one record twice in a fresh fill, and both rows must agree, so a failed
    // parse leaves no state behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        MatchGridFill fill = Fill(core::PlayerViewMode, "Ann", QDate(2025, 5, 15));
        const MatchRecord record = Match("Ann", "Bob", c.result, 19, "3", "01.06.2024");
        const core::MatchGridRow first = fill.FillRow(record);
        const core::MatchGridRow again = fill.FillRow(record);
        for (const core::MatchGridRow& row : {first, again}) {
            EXPECT_EQ(row.Failed, c.failed);
            EXPECT_EQ(row.Cells[core::ColFrames].has_value(), c.framesWritten);
        }
        EXPECT_EQ(again.Cells, first.Cells);
        // A readable result wins the final twice, giving 2:0; a failed one adds nothing.
        EXPECT_EQ(fill.Boards().Final, (WinLoss{c.failed ? 0 : 2, 0}));
    }
}

TEST(MatchGridFill, TourStartIsReadAsTheDataSetGivesIt)
{
    struct Case
    {
        const char* tourStart;
        bool failed;
        int season; // the board that counts the win, -1 none
    };
    // Only dd.MM.yyyy is read, optionally followed by a time. An impossible day, ISO order or a
    // two-digit year fails the row and counts no season. 15.09.2021 lands on board 3, three
    // seasons before 2024/25.
    const Case cases[] = {
        {"01.06.2024", false, 0}, {"01.06.2024 10:30:00", false, 0}, {"15.09.2021", false, 3},
        {"30.02.2024", true, -1}, {"2024-06-01", true, -1},          {"01.06.24", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tourStart);
        MatchGridFill fill = Fill(core::PlayerViewMode, "Ann", QDate(2025, 5, 15));
        EXPECT_EQ(fill.FillRow(Match("Ann", "Bob", "5-2", 8, "2", c.tourStart)).Failed, c.failed);
        for (int k = 0; k < BoardCounts::SeasonBoardCount; ++k)
            EXPECT_EQ(fill.Boards().Seasons[k], k == c.season ? (WinLoss{1, 0}) : WinLoss{}) << k;
    }
}

TEST(MatchGridFill, FrameDifference)
{
    struct Case
    {
        int viewMode;
        bool player1IsReference;
        int left, right;
        const char* text;
    };
    // With Player1 as the reference in player or head-to-head view, the text is right minus left,
    // so 5-2 gives "-3". Otherwise the text is a "+" before left minus right, and the tour view
    // gives "+3" even with Player1 as the reference. Equal scores give "0".
    const Case cases[] = {
        {core::PlayerViewMode, true, 5, 2, "-3"},
        {core::PlayerViewMode, false, 5, 2, "+3"},
        {core::HeadToHeadViewMode, true, 10, 9, "-1"},
        {core::HeadToHeadViewMode, false, 4, 0, "+4"},
        {core::TourViewMode, true, 5, 2, "+3"},
        {core::PlayerViewMode, true, 0, 0, "0"},
        {core::PlayerViewMode, false, 0, 0, "0"},
        {core::PlayerViewMode, false, 1, 4, "+-3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchGridFill::FrameDifference(c.viewMode, c.player1IsReference, c.left, c.right),
                  c.text)
            << c.viewMode << ' ' << c.left << '-' << c.right;
}

TEST(MatchGridFill, OddsText)
{
    const testsupport::DecimalSeparatorScope comma(QChar(','));
    // Odds are rounded to two decimals, with trailing zeros and a leading zero dropped, in the
    // current separator. Anything rounding to zero, such as 0.004, is empty, and 1.999 gives "2".
    const std::pair<double, const char*> cases[] = {
        {0, ""},           {0.004, ""},   {2.0, "2"},   {1.5, "1,5"}, {1.83, "1,83"}, {0.5, ",5"},
        {12.345, "12,35"}, {1.10, "1,1"}, {101, "101"}, {1.999, "2"}, {1.05, "1,05"}, {0.07, ",07"},
    };
    for (const auto& [odds, text] : cases)
        EXPECT_EQ(MatchGridFill::OddsText(odds), text) << odds;
}

// The second string follows ", " only when the first is present; an empty first string empties the
// list.
TEST(MatchGridFill, FrameScoreList)
{
    EXPECT_EQ(MatchGridFill::FrameScoreList("(56) 72-15", "0-80 (61)"), "(56) 72-15, 0-80 (61)");
    EXPECT_EQ(MatchGridFill::FrameScoreList("72-15", ""), "72-15");
    EXPECT_EQ(MatchGridFill::FrameScoreList("", "0-80"), "");
    EXPECT_EQ(MatchGridFill::FrameScoreList("", ""), "");
}

TEST(TourViewButtons, DrawButtonsFromTheRounds)
{
    // mainDraw is ten round-12 records and one round-19 record.
    QList<int> mainDraw(10, 12);
    mainDraw << 19;
    QList<int> short10 = mainDraw.mid(1);
    QList<int> withRound16 = mainDraw;
    withRound16[0] = 16;
    QList<int> twoFinals = mainDraw;
    twoFinals[0] = 19;
    QList<int> qualifying(17, 4);
    QList<int> qualifying16(16, 4);

    struct Case
    {
        const char* name;
        int tourId;
        QList<int> rounds;
        bool draw, q;
    };
    // The 11 main-draw records give the draw button, but ten records, a round 16 or a second round
    // 19 lose it. Adding 17 round-4 records also gives the Q button, 16 of them alone give
    // neither, and ids above 1000000 get neither.
    const Case cases[] = {
        {"main draw of 11", 5, mainDraw, true, false},
        {"10 records", 5, short10, false, false},
        {"a round-16 match", 5, withRound16, false, false},
        {"two finals", 5, twoFinals, false, false},
        {"17 qualifying matches", 5, qualifying + mainDraw, true, true},
        {"16 qualifying matches", 5, qualifying16, false, false},
        {"tour id without draws", 1000001, qualifying + mainDraw, false, false},
        {"last tour id with draws", 1000000, qualifying + mainDraw, true, true},
    };
    for (const Case& c : cases) {
        const auto buttons = core::TourViewButtons::FromRounds(c.tourId, c.rounds);
        EXPECT_EQ(buttons.DrawButton, c.draw) << c.name;
        EXPECT_EQ(buttons.QButton, c.q) << c.name;
    }
}

// Ranks 0 to 3 have names; anything outside, negative included, reads "Error".
TEST(TourCategory, Names)
{
    EXPECT_EQ(core::TourRankName(0), "Premier League");
    EXPECT_EQ(core::TourRankName(3), "World Championships");
    EXPECT_EQ(core::TourRankName(4), "Error");
    EXPECT_EQ(core::TourRankName(-1), "Error");
}
