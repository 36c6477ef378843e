#pragma once

#include <sqlite3.h>

#include <QStringList>

namespace demo {

// Checks the rules that the windows rely on in a main database and returns one line per
// problem (empty when all hold):
// - the 19 rounds exist with distinct names, the placeholder player 160 exists;
// - every match names an existing tournament, round and two different existing players;
// - results read as frame scores, "ret." or "w/o"; the winner (player 1) has more frames
//   unless the match was retired, walked over or drawn in a group;
// - match dates lie within their tournament and not after the data date;
// - every stats row belongs to exactly one match, and its frames agree with the result;
// - every season up to the data date has tournaments and one World Championship, every
//   finished World Championship one final; editions link to earlier ones.
// Throws std::runtime_error when the database cannot be read at all.
QStringList CheckMainDatabase(sqlite3* db);

} // namespace demo
