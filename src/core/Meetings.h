#pragma once

#include "core/MatchGridFill.h"

#include <QString>

#include <array>

namespace core {

// The list of a pair's meetings in the head-to-head window: one row per match of the two,
// read from the head-to-head view's list, and the Matches and Frames boards.
enum MeetingColumn : int {
    MeetWinner,
    MeetLoser,
    MeetTour, // name_t + category digit (marker)
    MeetDate, // date_g + "g", or bdate_t + "t" (marker)
    MeetRound,
    MeetResult,
    MeetFramesPlayed,
    MeetFrameDiff,
    MeetOdd1,
    MeetOddX,
    MeetOdd2,
    MeetBlank, // hidden
    MeetingColumns,
};

struct MeetingRow
{
    std::array<QString, MeetingColumns> Cells;
    QString FrameScoreList; // never drawn: the frame panel shows it for the selected row
};

// Upper values of both boards belong to the pair's first player, lower ones to the second.
struct MeetingBoards
{
    int Matches1 = 0;
    int Matches2 = 0;
    int Frames1 = 0;
    int Frames2 = 0;

    bool operator==(const MeetingBoards&) const = default;
};

// The cells of one meeting, counted into the boards. `pair1` is compared exactly with the
// winner's name. A result the parsers cannot read shows as stored and counts 0-0: no frames
// played, no winner, frame difference "0".
MeetingRow AddMeeting(const MatchRecord& match, const QString& pair1, MeetingBoards& boards);

// Widths of the list's columns at the screen's step; the tournament column takes the room
// of the scroll bar that fewer than 12 rows do not need.
std::array<int, MeetingColumns> MeetingColumnWidths(int dpiStep, int meetings);

} // namespace core
