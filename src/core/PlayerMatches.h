#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace core {

// One match of a player's match list, as the per-player computations (streaks, titles,
// championship record, season statistics) read it. Player 1 is the winner of a decided match.
struct PlayerMatchRow
{
    QString Player1Name;     // player1.name_p
    QString Player2Name;     // player2.name_p
    QString OpponentCountry; // player2.country_p (only the loser's country is read)
    QString TourCountry;     // country_t
    QString TourName;        // name_t
    int TourId = 0;
    QDate TourStart;   // bdate_t; invalid when empty
    int TourRank = -1; // rank_t 0 to 3; -1 when empty
    QString RoundName; // name_r
    int RoundId = 0;   // id_r_g
    QString Result;    // result_g
    QDate MatchDate;   // date_g; invalid when empty

    bool operator==(const PlayerMatchRow&) const = default;
};

// A player's matches, newest first.
using PlayerMatchList = std::vector<PlayerMatchRow>;

} // namespace core
