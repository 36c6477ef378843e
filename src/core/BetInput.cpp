/*
 * Checks what the bet form's user typed and turns spinner positions into text. Each figure check
 * returns the language entry of its message or nothing. The command checks run these in a fixed
 * order and add the match and bookmaker checks, stopping at the first failure with the field to
 * focus. Decimal text goes out with the program's separator.
 */
#include "core/BetInput.h"

#include "core/Bets.h"
#include "core/NumberFormat.h"
#include "platform/FormatSettings.h"

#include <algorithm>

namespace core::betinput {

// Every '.' and ',' is replaced, so "1.5" with ',' becomes "1,5"; a text holding both gets two of
// the same separator.
QString WithSeparator(const QString& text, QChar decimalSeparator)
{
    QString result = text;
    for (QChar& c : result) {
        if (c == QChar('.') || c == QChar(','))
            c = decimalSeparator;
    }
    return result;
}

int Step(const Spinner& spinner, int position, bool up)
{
    // Clamped to 0..maximum: ValueSpinner at 3 going down gives 0, OddsSpinner at 19999 going up
    // gives 20000.
    const int moved = position + (up ? spinner.increment : -spinner.increment);
    return std::clamp(moved, 0, spinner.maximum);
}

QString SpinnerText(const Spinner& spinner, int position)
{
    // Dividing whole numbers keeps 1.1 from showing as 1.1000000000000001.
    const double value = double(position + spinner.offset * spinner.divisor) / spinner.divisor;
    return DecimalText(value, platform::FormatSettings::DecimalSeparator());
}

std::optional<int> ValueProblem(const QString& typed)
{
    const std::optional<double> value = ReadDecimal(typed);
    // Text that ReadDecimal cannot read gets its own entry, before any range check.
    if (!value)
        return 480;
    if (!WithinBound(*value, kMostValue))
        return ValueTooLargeEntry;
    return std::nullopt;
}

std::optional<int> OddsProblem(const QString& typed)
{
    const std::optional<double> odds = ReadDecimal(typed);
    if (!odds)
        return 481;
    // Odds of exactly 1 pass.
    if (*odds < 1)
        return OddsBelowOneEntry;
    if (*odds > kMostOdds)
        return OddsTooLargeEntry;
    return std::nullopt;
}

std::optional<int> StakeProblem(const QString& typed)
{
    const std::optional<double> stake = ReadDecimal(typed);
    if (!stake)
        return 482;
    // Zero is refused together with negative stakes.
    if (*stake <= 0)
        return StakeNotPositiveEntry;
    if (*stake > kMostStake)
        return StakeTooLargeEntry;
    return std::nullopt;
}

namespace {

std::optional<Failure> Refused(std::optional<int> entry, Field focus)
{
    // Keeps the field to focus only when the figure check found something.
    if (!entry)
        return std::nullopt;
    return Failure{*entry, focus};
}

std::optional<Failure> CheckMatch(const Form& form)
{
    // The two players' texts are compared before either is checked as chosen.
    if (form.player1 == form.player2)
        return Failure{488, Field::Player2};
    if (!form.player1Chosen)
        return Failure{483, Field::Player1};
    // The second player and the round count only while secondPlayerShown is set.
    if (!form.player2Chosen && form.secondPlayerShown)
        return Failure{484, Field::Player2};
    if (!form.tourChosen)
        return Failure{485, Field::Tour};
    if (!form.roundChosen && form.secondPlayerShown)
        return Failure{486, Field::Round};
    return std::nullopt;
}

} // namespace

std::optional<Failure> CheckSingleBet(const Form& form)
{
    // Order: value, odds, stake, then the match, then the bookmaker; the first failure is
    // returned.
    if (auto failure = Refused(ValueProblem(form.value), Field::Value))
        return failure;
    if (auto failure = Refused(OddsProblem(form.odds), Field::Odds))
        return failure;
    if (auto failure = Refused(StakeProblem(form.stake), Field::Stake))
        return failure;
    if (auto failure = CheckMatch(form))
        return failure;
    if (!form.bookmakerChosen)
        return Failure{487, Field::Bookmaker};
    return std::nullopt;
}

std::optional<Failure> CheckLeg(const Form& form)
{
    if (auto failure = Refused(ValueProblem(form.value), Field::Value))
        return failure;
    if (auto failure = Refused(OddsProblem(form.odds), Field::Odds))
        return failure;
    // The match checks are the last ones a leg gets.
    return CheckMatch(form);
}

std::optional<Failure> CheckPlacing(const Form& form)
{
    if (auto failure = Refused(StakeProblem(form.stake), Field::Stake))
        return failure;
    if (!form.bookmakerChosen)
        return Failure{487, Field::Bookmaker};
    return std::nullopt;
}

QString CombinedOddsText(const QList<double>& legOdds, QChar decimalSeparator)
{
    const std::optional<float> product = core::CombinedOdds(legOdds);
    // FormatTwoDecimals gets the float product; without a product the text is "?".
    return product ? FormatTwoDecimals(*product, decimalSeparator) : QStringLiteral("?");
}

} // namespace core::betinput
