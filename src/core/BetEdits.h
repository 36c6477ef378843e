#pragma once

#include "core/Bets.h"

#include <QString>

#include <vector>

namespace core {

class BetsDatabase;

// What the new-bet and bookmakers pages write into the bets file. Every name, text and
// number is a bound parameter; numbers go in as numbers, days as dates. Errors of the file
// leave as db::Error.
namespace betedits {

// The legs of the accumulator being built (table combo) are bet rows without bookmaker and
// stake, `id` holding the leg number.
// The legs in the order they were added, each with its type's name (null when missing).
std::vector<BetRow> Legs(BetsDatabase& bets);
// Adds the leg under the next leg number (its id is not read).
void AddLeg(BetsDatabase& bets, const BetRow& leg);
void RemoveLeg(BetsDatabase& bets, int legId);
// Writes every leg as a row of one new bet with the stake and the bookmaker, and empties
// the legs: all in one transaction, so a failure leaves both tables as they were. Returns
// the bet's number; nothing is written when there is no leg (0).
int PlaceLegs(BetsDatabase& bets, int bookmakerId, double stake);

// The names that the new-bet page offers, on the main database.
QString PlayerNamesSql(); // id 160 left out
QString TourNamesSql();   // the newest start first
QString RoundNamesSql();  // by id

// Bookmakers, by id. A name is taken when another bookmaker has it, compared without case.
bool BookmakerExists(BetsDatabase& bets, int id);
bool NameTaken(BetsDatabase& bets, const QString& name, int exceptId = 0);
// Returns the new bookmaker's id.
int AddBookmaker(BetsDatabase& bets, const QString& name, const QString& url);
void RenameBookmaker(BetsDatabase& bets, int id, const QString& name);
void ChangeAddress(BetsDatabase& bets, int id, const QString& url);

} // namespace betedits
} // namespace core
