#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace core {

// One line of an odds history as the odds window shows it.
struct OddsRow
{
    QString Date;  // local "DD.MM.YYYY", or "Error" when the stamp is not whole
    QString Time;  // local "HH:MM", or empty with "Error"
    QString Odds1; // player 1's odds with the program's decimal separator
    QString Odds2;
    double Value1 = 0; // the same as numbers, for the best odds
    double Value2 = 0;
};

// The server's "YYYY-MM-DD HH:MM:SS" as local "YYYY-MM-DD HH:MM", "Error" for another length;
// throws platform::ConvertError for a stamp that is no time.
using ToLocalTime = std::function<QString(const QString& serverTime)>;

// A line "date TAB time TAB odds TAB odds [TAB ...]" after every "NULL" is taken out. The
// odds are those of the file's first and second player; `swapped` (a file found under the
// swapped name) exchanges them, so Odds1 always belongs to the window's player 1. Nothing
// when the line can't be read: fewer than four fields, odds that are no number, or a whole
// stamp that is no time.
std::optional<OddsRow> ReadOddsLine(const QString& line, bool swapped, const ToLocalTime& toLocal);

// The row (index into rows) of each player's best odds: the first row of the greatest value
// above 0, -1 when no odds of that player are above 0.
struct BestOdds
{
    int Row1 = -1;
    int Row2 = -1;
    bool operator==(const BestOdds&) const = default;
};
BestOdds FindBestOdds(const std::vector<OddsRow>& rows);

} // namespace core
