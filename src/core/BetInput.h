#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

namespace core::betinput {

// Typed numbers take "." or "," as their decimal separator, whatever the program's is
// (core::ReadDecimal reads them). The box shows the text with both turned into the
// program's separator.
QString WithSeparator(const QString& text, QChar decimalSeparator);

// The two spinners are not bound to their boxes: each keeps a position, and a click writes
// the value of the new position into the box.
struct Spinner
{
    int maximum;   // positions run from 0
    int increment; // positions per click
    int divisor;   // value = position / divisor + offset
    int offset;
};
inline constexpr Spinner ValueSpinner{200, 5, 10, 0};   // 0 to 20 in steps of 0.5
inline constexpr Spinner OddsSpinner{20000, 1, 100, 1}; // 1 to 201 in steps of 0.01
int Step(const Spinner& spinner, int position, bool up);
// Shortest decimal text of the position's value with the program's separator ("0,5", "1,1").
QString SpinnerText(const Spinner& spinner, int position);

// The inputs as the checks see them.
struct Form
{
    QString value, odds, stake;
    QString player1, player2; // texts of the two player lists
    bool player1Chosen = false;
    bool player2Chosen = false;
    bool secondPlayerShown = true; // also stands for the round list
    bool tourChosen = false;
    bool roundChosen = false;
    bool bookmakerChosen = false;
};

enum class Field { Value, Odds, Stake, Player1, Player2, Tour, Round, Bookmaker };

struct Failure
{
    int entry; // language entry of the message
    Field focus;
    bool operator==(const Failure&) const = default;
};

// Language entries of the range messages.
inline constexpr int OddsBelowOneEntry = 540;
inline constexpr int StakeNotPositiveEntry = 541;
inline constexpr int StakeTooLargeEntry = 543;
inline constexpr int OddsTooLargeEntry = 544;
inline constexpr int ValueTooLargeEntry = 545;

// What is wrong with a typed figure: the language entry of its message, or nothing when it
// may be stored (core::kMostStake and its kin bound them).
std::optional<int> ValueProblem(const QString& typed);
std::optional<int> OddsProblem(const QString& typed);
std::optional<int> StakeProblem(const QString& typed);

// The first failing check of each command, or nothing when all pass.
std::optional<Failure> CheckSingleBet(const Form& form);
std::optional<Failure> CheckLeg(const Form& form);     // stake and bookmaker come at placing
std::optional<Failure> CheckPlacing(const Form& form); // only stake and bookmaker

// The combined odds of an accumulator as the total row shows them (core::CombinedOdds), or
// "?" where that gives none.
QString CombinedOddsText(const QList<double>& legOdds, QChar decimalSeparator);

} // namespace core::betinput
