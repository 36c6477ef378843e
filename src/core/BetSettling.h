#pragma once

#include "core/Bets.h"

namespace db {
class Connection;
}

namespace core {
class BetsDatabase;

// Settling open bets from the match results of the main database. Bets keep their players,
// tournament and round by name; a name gives its id only when exactly one row has it.

// The outcome of an open bet: won or lost, or none when it stays open (its match is not
// found exactly once, the match has no result yet, or its type is not settled from results:
// only the match winner's type is).
std::optional<bool> OutcomeFromResults(db::Connection& main, const BetRow& bet);

// Settles every open row it can, leg by leg; returns how many it settled.
int SettleOpenBets(BetsDatabase& bets, db::Connection& main);

} // namespace core
