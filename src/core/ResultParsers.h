#pragma once

#include <QString>

namespace core {

// Readers of a match result ("4-3", "2-1 1-1", "4-1 ret.", "w/o") and of a frame-by-frame
// list ("(56) 72-15, 0-80 (54,61)"). Every number goes through platform::StrToInt, so a
// malformed text throws platform::ConvertError; so does a sum that would leave int ("Integer
// overflow in '<text>'"). Sums made before the failure stay in the out-parameters.

// Frames of both players; 0 when the result holds "w" or "n", and everything from the
// first "r" (or, when there is none, the first "d") on is ignored.
int CountFramesPlayed(const QString& result);

// Frames of player 1 into left and of player 2 into right, up to the first part that
// begins with "r", "d", "w" or "n". left - right and right - left fit in int, or it throws.
void SplitFrameScore(const QString& result, int& left, int& right);

struct FrameScoreTotals
{
    int points1 = 0;
    int points2 = 0;
    int breaksOver100_1 = 0;
    int breaksOver100_2 = 0;
    int breaksOver50_1 = 0;
    int breaksOver50_2 = 0;
    int highestBreak1 = 0;
    int highestBreak2 = 0;

    bool operator==(const FrameScoreTotals&) const = default;
};

// Sums the frames of stat1, followed by those of stat2 when that is not empty.
void ParseFrameScores(const QString& stat1, const QString& stat2, FrameScoreTotals& totals);

} // namespace core
