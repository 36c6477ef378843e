#pragma once

#include "demodata/Random.h"

#include <QString>

#include <vector>

// One match played out frame by frame, and its frame-by-frame score text.
namespace demo {

struct Outcome
{
    int winner = 0;
    int loser = 0;
    QString result;           // winner's frames first: "4-2", "3-1 ret.", "w/o", "3-3"
    std::vector<bool> frames; // true when the winner took the frame; empty after ret. and w/o
    bool drawn = false;
};

// The chance that a player of strength a beats one of strength b.
double WinChance(double a, double b);

// Played until one player has firstTo frames; now and then a retirement or a walk-over.
Outcome PlayMatch(Random& random, int playerA, int playerB, double strengthA, double strengthB,
                  int firstTo);

// Exactly six frames, as in a league night; 3-3 is a draw.
Outcome PlayLeagueMatch(Random& random, int playerA, int playerB, double strengthA,
                        double strengthB);

struct FrameList
{
    QString stat1;
    QString stat2; // null when the list fits into stat1
    int winnerHighBreak = 0;
    int loserHighBreak = 0;
};

// Frame scores with breaks over 50 in parentheses, the match winner as player 1:
// "(56) 72-15, 15-72 (56), (103) 110-8". Long lists go on in stat2.
FrameList MakeFrameList(Random& random, const std::vector<bool>& frames);

// Decimal odds with a bookmaker's margin, two decimals.
double Odds(double chance);

} // namespace demo
