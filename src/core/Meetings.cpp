/*
 * Builds the rows of the head-to-head meetings list and keeps the pair's Matches and Frames
 * totals. AddMeeting is called once per match record: it formats the cells through MatchGridFill
 * and adds the frames into the boards the caller passes in. The boards therefore carry state from
 * call to call and must start at zero for a new pair. MeetingColumnWidths sizes the columns for
 * the screen step and the number of meetings.
 */
#include "core/Meetings.h"

#include "core/ListedName.h"
#include "core/ResultParsers.h"
#include "core/ViewState.h"

namespace core {

MeetingRow AddMeeting(const MatchRecord& match, const QString& pair1, MeetingBoards& boards)
{
    int framesPlayed = 0;
    int winnerFrames = 0;
    int loserFrames = 0;
    // If either parser throws, including SplitFrameScore after CountFramesPlayed has already
    // succeeded, all three counts are reset, so no partial score reaches the boards.
    try {
        framesPlayed = CountFramesPlayed(match.ResultG);
        SplitFrameScore(match.ResultG, winnerFrames, loserFrames);
    } catch (...) {
        // An unreadable result keeps the rest of the list and the window usable.
        framesPlayed = winnerFrames = loserFrames = 0;
    }
    const bool pair1Won = IsListedName(match.Player1Name, pair1);

    MeetingRow row;
    auto& cells = row.Cells;
    cells[MeetWinner] = match.Player1Name;
    cells[MeetLoser] = match.Player2Name;
    cells[MeetTour] = MatchGridFill::TourCell(match.TourName, match.TourRank);
    cells[MeetDate] = MatchGridFill::DateCell(match.DateG, match.TourStartDate);
    cells[MeetRound] = match.RoundName;
    cells[MeetResult] = match.ResultG;
    cells[MeetFramesPlayed] = QString::number(framesPlayed);
    cells[MeetFrameDiff] =
        MatchGridFill::FrameDifference(HeadToHeadViewMode, pair1Won, winnerFrames, loserFrames);
    cells[MeetOdd1] = MatchGridFill::OddsText(match.Odd1);
    cells[MeetOddX] = MatchGridFill::OddsText(match.OddX);
    cells[MeetOdd2] = MatchGridFill::OddsText(match.Odd2);
    row.FrameScoreList = MatchGridFill::FrameScoreList(match.Stat1, match.Stat2);

    // A level score, including the 0-0 of an unreadable result, adds no match to either side, but
    // its frames are still credited. For example, 6-4 with pair1 losing adds 4 to Frames1 and 6 to
    // Frames2.
    if (winnerFrames != loserFrames)
        ++(pair1Won ? boards.Matches1 : boards.Matches2);
    (pair1Won ? boards.Frames1 : boards.Frames2) += winnerFrames;
    (pair1Won ? boards.Frames2 : boards.Frames1) += loserFrames;
    return row;
}

std::array<int, MeetingColumns> MeetingColumnWidths(int dpiStep, int meetings)
{
    const int s = dpiStep;
    std::array<int, MeetingColumns> widths{120 + 20 * s, 120 + 20 * s, 186 + 69 * s, 58 + 10 * s,
                                           64 + 15 * s,  44 + 10 * s,  26 + 5 * s,   26 + 5 * s,
                                           26 + 5 * s,   26 + 5 * s,   26 + 5 * s,   0};
    // At step 1 the tournament column is 186 + 69 = 255 wide. With fewer than 12 meetings it grows
    // by 16 + 4 = 20, to 275.
    if (meetings < 12)
        widths[MeetTour] += 16 + 4 * s;
    return widths;
}

} // namespace core
