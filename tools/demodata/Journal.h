#pragma once

#include "demodata/World.h"

#include <sqlite3.h>

namespace demo {

// The betting journal of the demo: the four bookmakers and nine bet types, `bets` bets on the
// matches of the newest season (singles and accumulators of every type and status; some
// single match-winner bets left open although their match has been played, so that settling
// has work), and an accumulator of two legs under construction.
void WriteBetsJournal(sqlite3* db, const World& world, int bets, quint64 seed);

} // namespace demo
