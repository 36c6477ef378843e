#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The betting journal's plain types: bet types and what they ask for, the pick column's
// text, the four states of a bet row, the list's rows and the journal's statistics.
namespace core {

// --- bet types ---

inline constexpr int kBetTypeCount = 9; // ids 1 to 9 without gaps
// The type that leaves out the second player and the round.
inline constexpr int kBetTypeWithoutOpponent = 7;

// What the new-bet page shows for a type.
struct BetTypeInputs
{
    bool valueBox = false;     // the value box, its spinner and its label
    int valueLabelEntry = 472; // language entry of the value's label
    bool secondPlayerAndRound = true;
    bool pickRadios = true;

    bool operator==(const BetTypeInputs&) const = default;
};

// Types outside 1 to 9 ask what type 1 asks.
BetTypeInputs InputsOfBetType(int typeId);

// The pick column of the bets list and of the accumulator grid. `value` is the stored value
// as text, `typeName` the type's name; an unknown type (no row in the types table, or an id
// outside 1 to 9) gives "?".
QString PickText(int typeId, int pick, const QString& value, const QString& typeName);

// --- the state of a bet row ---

enum class BetStatus { Unsettled, Lost, Won, Returned };

struct BetFlags
{
    bool result = false;   // settled
    bool outcome = false;  // won
    bool returned = false; // stake returned

    bool operator==(const BetFlags&) const = default;
};

// The first rule that applies: not settled, returned, won, lost.
BetStatus StatusOfFlags(const BetFlags& flags);
// The one combination of the flags each status is written as.
BetFlags FlagsOfStatus(BetStatus status);
// "betunk", "betlos", "betwin", "betret": the picture's name, also the list cell's text.
QString StatusPicture(BetStatus status);
// The status a list cell names; none for any other text.
std::optional<BetStatus> StatusOfPicture(const QString& picture);

// --- numbers ---

// A typed or stored number with "." or "," as the decimal separator, whatever the locale's;
// none when the text is no number (empty, "abc", "1.000.5", two separators). Digits beyond
// what a double holds read as infinity, so that they count as too large, not as no number.
std::optional<double> ReadDecimal(const QString& text);

// The largest figures the journal takes: a typed one beyond them is refused. A stored one
// beyond them, a stake of 0 or less, odds below 1, or no finite number at all shows as "?"
// and stays out of the sums, so that no list or statistic shows an overflow or a figure
// that lowers them.
inline constexpr double kMostStake = 1e9;
inline constexpr double kMostOdds = 1e6;
inline constexpr double kMostValue = 1e6; // either side of 0
// The largest return a bet counts with: the largest stake at the largest odds.
inline constexpr double kMostReturn = kMostStake * kMostOdds;
// An accumulator's combined odds go as far as a return may.
inline constexpr double kMostCombinedOdds = kMostReturn;
// A finite figure no further from 0 than `most`.
bool WithinBound(double figure, double most);
// A stake above 0, up to kMostStake.
bool StakeWithinBound(double stake);
// Odds from 1 up to kMostOdds.
bool OddsWithinBound(double odds);
// The stake as FormatTwoDecimals writes it, or "?" outside its bound.
QString StakeText(double stake, QChar decimalSeparator);
// The odds as FormatTwoDecimals writes them, or "?" outside their bound.
QString OddsText(double odds, QChar decimalSeparator);
// The combined odds of an accumulator's legs: their 32-bit product, rounded at every leg as
// the journal has always shown it; none when a leg's odds or the product lie outside their
// bounds. What this gives none for shows as "?" and stays out of the sums.
std::optional<float> CombinedOdds(const QList<double>& legOdds);
// A bet type's value as the pick text shows it (DecimalText), or "?" beyond its bound.
QString ValueText(double value, QChar decimalSeparator);
// The shortest decimal form of a stored value with the program's separator: 0, 0,5, 1,85.
QString DecimalText(double value, QChar decimalSeparator);

// --- the bets list ---

// One row of table bets, with its bookmaker's and type's names (null when that row is
// missing). `leg` is the row's own key: it tells apart the legs of one accumulator.
struct BetRow
{
    int id = 0;
    qint64 leg = 0;
    QString date; // "dd.mm.yyyy"
    QString p1, p2, tour, round;
    int pick = 1;
    int type = 1;
    int bookie = 0;
    double value = 0;
    double odds = 1;
    double stake = 0;
    BetFlags flags;
    QString bookieName; // null: no such bookmaker
    QString typeName;   // null: no such type
};

// Which row is one bet's first (its number and stake are shown there only).
struct BetKey
{
    int id = 0;
    qint64 leg = 0;

    bool operator==(const BetKey&) const = default;
};

inline constexpr int kBetListColumns = 11;
// The texts of one row of the bets list; `firstOfBet` shows the number and the stake.
std::array<QString, kBetListColumns> BetListCells(const BetRow& row, bool firstOfBet,
                                                  QChar decimalSeparator);

// --- statistics ---

// Counts per bet (an accumulator counts once), sums in 32-bit floating point, rounded at
// every step as the journal has always shown them.
struct BetStatistics
{
    int won = 0, lost = 0, returned = 0, unsettled = 0;
    float staked = 0;
    float returnedSum = 0;
    float unsettledStakes = 0;

    int Settled() const { return won + lost + returned; }
    bool operator==(const BetStatistics&) const = default;
};

// The figures of one bets-list row that the statistics need.
struct BetFigures
{
    int id = 0;
    double odds = 1;
    double stake = 0;
    BetStatus status = BetStatus::Unsettled;
};

// Rows in list order, the rows of one bet next to each other. A group of two or more rows
// is an accumulator: its stake counts once, its odds multiply, a returned leg drops out of
// its return. A bet with a figure outside its bound (an accumulator's combined odds of all
// its legs among them), or a return beyond kMostReturn, is counted by its status but adds
// nothing to the sums.
BetStatistics ComputeBetStatistics(const std::vector<BetFigures>& rows);

// The texts of the statistics labels. An empty win percentage hides its label.
struct BetStatisticsTexts
{
    QString won, lost, returned, unsettled;
    QString winPercentage; // " (50%)", or empty when nothing is settled
    QString staked;
    QString returnedSum; // "15 (-25%)"
    QString unsettledStakes;

    bool operator==(const BetStatisticsTexts&) const = default;
};
BetStatisticsTexts StatisticsTexts(const BetStatistics& stats, QChar decimalSeparator);

} // namespace core
