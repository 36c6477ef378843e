// Odds, stakes and values typed into the betting journal or stored as texts in its file.
// Input: the typed or stored text.
#include "FuzzSupport.h"

#include "core/BetInput.h"
#include "core/Bets.h"
#include "core/BetsDatabase.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString typed =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<double> figure = core::ReadDecimal(typed);
    // Both separators read alike, and the box's own form of the text reads the same.
    fuzz::Check(core::ReadDecimal(core::betinput::WithSeparator(typed, QLatin1Char(','))) == figure,
                "the shown form of a typed number reads as the typed one", typed);
    // A figure the journal takes lies within its bound, so that no sum overflows.
    using namespace core::betinput;
    const struct
    {
        std::optional<int> problem;
        double least, most;
    } bounds[] = {{StakeProblem(typed), 0, core::kMostStake},
                  {OddsProblem(typed), 1, core::kMostOdds},
                  {ValueProblem(typed), -core::kMostValue, core::kMostValue}};
    for (const auto& bound : bounds)
        fuzz::Check(bound.problem.has_value() ||
                        (figure && *figure >= bound.least && *figure <= bound.most),
                    "a figure taken lies within its bound", typed);
    // A stored text reads as its figure or as none, never as 0 in its place; the list shows a
    // stake only above 0 within its bound, odds only from 1 within theirs, and the total of
    // two legs only where both legs show and the product lies within its own bound.
    const double stored = core::BetsDatabase::Number(QVariant(typed));
    fuzz::Check(figure ? stored == *figure : std::isnan(stored),
                "a stored text reads as the typed one or as none", typed);
    const QString stake = core::StakeText(stored, QLatin1Char(','));
    fuzz::Check(stake == QLatin1String("?") || (stored > 0 && stored <= core::kMostStake),
                "a stake shows only within its bound", typed);
    const QString odds = core::OddsText(stored, QLatin1Char(','));
    fuzz::Check(odds == QLatin1String("?") || (stored >= 1 && stored <= core::kMostOdds),
                "odds show only within their bound", typed);
    const QString total = CombinedOddsText({stored, stored}, QLatin1Char(','));
    const std::optional<double> shownTotal = core::ReadDecimal(total);
    fuzz::Check(total == QLatin1String("?") ||
                    (odds != QLatin1String("?") && shownTotal && *shownTotal >= 1 &&
                     *shownTotal <= core::kMostCombinedOdds),
                "combined odds show only where their legs do, within their bound", typed);
    if (!figure)
        return 0;
    // Whatever a file holds, the list shows no overflow.
    for (const QString& shown :
         {core::StakeText(*figure, QLatin1Char(',')), core::OddsText(*figure, QLatin1Char(','))}) {
        fuzz::Check(!shown.contains(QLatin1String("INF")) && !shown.contains(QLatin1String("NAN")),
                    "a figure never shows as an overflow", typed);
    }
    if (std::isfinite(*figure)) {
        const std::optional<double> again =
            core::ReadDecimal(core::DecimalText(*figure, QLatin1Char(',')));
        fuzz::Check(again && std::abs(*again - *figure) <= std::abs(*figure) * 1e-14,
                    "a stored number reads back as itself", typed);
    }
    return 0;
}
