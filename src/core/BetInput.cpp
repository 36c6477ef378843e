#include "core/BetInput.h"

#include "core/Bets.h"
#include "platform/FormatSettings.h"

#include <algorithm>

namespace core::betinput {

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
    const int moved = position + (up ? spinner.increment : -spinner.increment);
    return std::clamp(moved, 0, spinner.maximum);
}

QString SpinnerText(const Spinner& spinner, int position)
{
    // Dividing whole numbers keeps 1.1 from showing as 1.1000000000000001.
    const double value = double(position + spinner.offset * spinner.divisor) / spinner.divisor;
    return DecimalText(value, platform::FormatSettings::DecimalSeparator());
}

namespace {

bool IsNumber(const QString& text)
{
    return ReadDecimal(text).has_value();
}

std::optional<Failure> CheckOdds(const Form& form)
{
    if (!IsNumber(form.odds))
        return Failure{481, Field::Odds};
    if (*ReadDecimal(form.odds) < 1)
        return Failure{OddsBelowOneEntry, Field::Odds};
    return std::nullopt;
}

std::optional<Failure> CheckStake(const Form& form)
{
    if (!IsNumber(form.stake))
        return Failure{482, Field::Stake};
    if (*ReadDecimal(form.stake) <= 0)
        return Failure{StakeNotPositiveEntry, Field::Stake};
    return std::nullopt;
}

std::optional<Failure> CheckMatch(const Form& form)
{
    if (form.player1 == form.player2)
        return Failure{488, Field::Player2};
    if (!form.player1Chosen)
        return Failure{483, Field::Player1};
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
    if (!IsNumber(form.value))
        return Failure{480, Field::Value};
    if (auto failure = CheckOdds(form))
        return failure;
    if (auto failure = CheckStake(form))
        return failure;
    if (auto failure = CheckMatch(form))
        return failure;
    if (!form.bookmakerChosen)
        return Failure{487, Field::Bookmaker};
    return std::nullopt;
}

std::optional<Failure> CheckLeg(const Form& form)
{
    if (!IsNumber(form.value))
        return Failure{480, Field::Value};
    if (auto failure = CheckOdds(form))
        return failure;
    return CheckMatch(form);
}

std::optional<Failure> CheckPlacing(const Form& form)
{
    if (auto failure = CheckStake(form))
        return failure;
    if (!form.bookmakerChosen)
        return Failure{487, Field::Bookmaker};
    return std::nullopt;
}

float CombinedOdds(const QList<double>& legOdds)
{
    float product = 1.0f;
    for (double odds : legOdds)
        product = static_cast<float>(product * odds);
    return product;
}

} // namespace core::betinput
