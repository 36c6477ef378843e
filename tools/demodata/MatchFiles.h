#pragma once

#include <sqlite3.h>

#include <QString>

// The files of the product's web server that the local server hands out with the updates:
// odds histories ("odds/<id1>-<id2>-<tour>-<round>.txt") and live-score lines
// ("livescore/...") of the coming matches of table `today` and of the newest played matches,
// and the live page ("live.html", whose "<!--served-->" the server replaces with the time).
// Most matches have both files under their own name, some only under the name with the
// players swapped (written from the second player's side), some none.
namespace demo {

struct MatchFileCounts
{
    int named = 0;
    int swapped = 0;
    int missing = 0;
};

// Deterministic for the same database. Throws std::runtime_error when the database cannot be
// read or a file cannot be written.
MatchFileCounts WriteMatchFiles(sqlite3* mainDb, const QString& folder, int playedMatches = 400);

} // namespace demo
