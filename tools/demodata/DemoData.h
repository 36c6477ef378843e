#pragma once

#include "demodata/Schema.h"

#include <QDate>
#include <QString>

// The demo databases that the program runs on: fictional players and events from the
// season 1995/96 up to the current one, the same content for the same options.
namespace demo {

struct Options
{
    int players = 300;   // real players; the placeholder player 160 comes on top
    int matches = 25000; // aimed at, not exact
    int bets = 150;      // in the betting journal, on the newest season's matches
    quint64 seed = 20261214;
    QDate today = QDate(2026, 12, 14);
    int firstSeason = 1995; // 1995/96
    QString password;       // of the main database; never printed
    // The one thing that follows the clock: kRivalTwo's birthday is the day the demo is made.
    QDate madeOn = QDate::currentDate();
};

// Players that every demo holds (given room for six), named so that windows can be shown on
// them: two rivals who meet again and again over the seasons with frame lists and odds, one
// of them born on 29 February and the other on the day the demo is made, and a player with
// an apostrophe and a double quote in his name, who never ranks high enough for a photo.
inline constexpr char kRivalOne[] = "Caspar Vellacott";
inline constexpr char kRivalTwo[] = "Idris Marchbank";
inline constexpr char kQuotedPlayer[] = "Fergal \"Hawk\" O'Tierney";

// About 3,000 players, 200,000 matches and 10,000 bets for the benchmarks; `scale` (1 to 10)
// multiplies the matches among the same players.
Options LargeOptions(int scale = 1);

// Writes all six files into the folder, replacing files of the same names. Each file is
// written aside and renamed, so a failure leaves the previous file in place.
// Throws std::runtime_error on failure.
void WriteDemoFolder(const QString& folder, const Options& options);

// Fills one empty database of the given kind: schema and demo rows. Generates the content
// anew on each call; WriteDemoFolder generates once for all six.
void WriteDemoDatabase(sqlite3* db, DbKind kind, const Options& options);

// The main database's password mark: table db_password holds one row with a salt and the
// lowercase hex SHA-256 of the UTF-8 bytes of salt + password.
void WritePasswordMark(sqlite3* db, const QString& password, const QString& salt);
QString PasswordHash(const QString& password, const QString& salt);

} // namespace demo
