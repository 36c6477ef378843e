#pragma once

#include "core/SqlQuery.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <array>

namespace db {
class DataSet;
}

// The head-to-head window's comparison of two players over one set of matches: which
// matches each choice takes, and the fifteen figures of one player over them.
namespace core::StatsComparison {

// The choices of the set, in the order of the window's list.
enum Choice {
    LastMatch,       // each player's own newest match at a tournament of category above 0
    Last3,           // ... his newest 3
    Last5,           // ... 5
    Last10,          // ... 10
    LastMeeting,     // the pair's newest meeting at such a tournament
    AllMeetings,     // all their meetings at such tournaments
    ThisSeason,      // the player's matches at the tournaments of this season
    PreviousSeason,  // ... of the season before
    CurrentTour,     // ... at the today tournament
    PreviousEdition, // ... at its previous edition
    PickedTour,      // ... at the tournament picked, in the rounds picked
    ChoiceCount
};

// What the choices beyond the players' own matches restrict them to.
struct Restrictions
{
    QDate Today;            // the seasons
    int TourId = 0;         // the today tournament; 0 when there is none
    int PrevTourId = 0;     // its previous edition; 0 likewise
    int PickedTourId = 0;   // the picker's tournament; 0 when the pick was cancelled
    QString RoundFilterSql; // the picker's round restriction on table matches, or empty
};

// The matches of the set for the player `sideId` (`otherId` the other player of the pair):
// the winner's and loser's ids, the tournament's id and the result, newest first. A season
// runs from 1 June inclusive to the next 1 June exclusive and takes its tournaments of a
// category above 0; a season without any gives no match. The "top" choices give exactly
// their number of rows, ties or not.
SqlQuery MatchSetQuery(Choice choice, int sideId, int otherId, const Restrictions& restrictions);

// The frame-by-frame lists of a match, looked up by winner, loser and tournament alone: two
// meetings at one tournament both read the first row found.
SqlQuery FrameListQuery(int winnerId, int loserId, int tourId);

// One player's sums over a set. Player 1 of a match is its winner (result's left side).
struct Totals
{
    int Matches = 0;
    int Frames = 0;
    int FramesWon = 0;
    int FramesLost = 0;
    int MatchesWithScores = 0; // matches with a frame-by-frame list
    int FramesWithScores = 0;  // frames of those
    int PointsScored = 0;
    int PointsConceded = 0;
    int BreaksOver50 = 0; // breaks over 100 included
    int BreaksOver100 = 0;
    int HighestBreak = 0;
    int OpponentHighestBreak = 0;

    bool operator==(const Totals&) const = default;
};

// Adds one match of the set to the side's sums: its result, and the frame-by-frame list of
// its stats row (stat1 empty: it has none). The parsers' conversion errors pass through.
void AddMatch(Totals& totals, int sideId, int player1Id, const QString& result,
              const QString& stat1, const QString& stat2);

// The figures of rows 1 to 15, as the grid shows them; ratios in "##.##" with the given
// separator. Row 5, the share of frames won, counts every frame of the set, while the
// per-frame rows count only the frames of matches with a list; the two parsers read some
// results differently (a walk-over after frames), so the share may pass 100.
inline constexpr int kRows = 15;
using Figures = std::array<QString, kRows>;
Figures FiguresOf(const Totals& totals, QChar decimalSeparator);

// Runs `matchSet` on `matches` and walks its records, looking each match's list up on
// `frameLists`. No window messages are processed on the way.
Totals ComputeSide(db::DataSet& matches, db::DataSet& frameLists, const SqlQuery& matchSet,
                   int sideId);

} // namespace core::StatsComparison
