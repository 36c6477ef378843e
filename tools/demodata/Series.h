#pragma once

#include "demodata/Random.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The events of the demo world: the series that come back every season, and how one
// edition is played (its rounds, frames to win and days).
namespace demo {

// Names of the round ids 1 to 19 (index 0 is id 1). 1-6 qualifying, 7 a wildcard round,
// 8 upwards the main draw; 16 is a league's group stage; 17, 18, 19 quarter-final,
// semi-final and final.
const QStringList& RoundNames();

inline constexpr int kWildcardRound = 7;
inline constexpr int kGroupRound = 16;
inline constexpr int kFinalRound = 19;

enum class Format {
    World,  // 16 seeds and 16 qualifiers in a main draw of 32
    League, // a group of eight, then semi-finals and final
    Invitational16,
    Invitational32,
    InvitationalL24, // 12 matches of the last 24, then 4 seeds join in the last 16
    Ranking64,
    Ranking64Q, // 32 seeds wait for 32 qualifiers
    RankingL48, // 24 matches of the last 48, then 8 seeds join in the last 32
    Ranking128,
    Ranking128Q,
};

struct Series
{
    QString name;
    int rank = 2; // the tournament category 0-3
    QString country;
    Format format = Format::Ranking64;
    int from = 0; // first and last season (first years)
    int to = 9999;
    int offset = 0; // days after 1 July when an edition starts
    bool wildcards = false;
};

// The fixed series first, then 'invented' made-up ones; World Championship first, the
// League second.
std::vector<Series> MakeSeriesCatalog(Random& random, int firstSeason, int lastSeason,
                                      int invented);

struct Stage
{
    int round = 0;
    int firstTo = 0; // frames to win; 0 for the six-frame league nights
    int matches = 0;
    int day = 0; // first day, counted from the edition's start
    int days = 1;
    bool weekly = false; // one evening a week
};

// How one edition is played with the players available.
struct Plan
{
    Format format = Format::Ranking64;
    int groupSize = 0;  // league only
    int mainSize = 0;   // players in the first round of the main draw
    int seeds = 0;      // of them, placed directly
    int qualifying = 0; // qualifying rounds (ids 1..n) that feed the other places
    int preRound = 0;   // matches of a last-48 or last-24 round that feed them instead
    bool wildcards = false;
    std::vector<Stage> stages; // in playing order

    int Entrants() const;
    int Matches() const;
    int Duration() const; // days
    int FeederPlaces() const { return mainSize - seeds; }
};

// Empty when there are not enough players for the format at all.
std::optional<Plan> MakePlan(Format format, bool wildcards, int available);

// Round id of a main-draw round by its number of players (128 -> 8 ... 2 -> 19).
int MainRoundId(int players);

} // namespace demo
