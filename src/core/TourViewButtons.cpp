/*
 * Decides which draw buttons the tournament view offers by counting the final, round-16 and early
 * round ids in the match list. Tournaments at or above the no-draw id get neither button.
 */
#include "core/TourViewButtons.h"

#include "core/RoundIds.h"

namespace core {

namespace {
// Tournaments from this id on carry no draw.
constexpr int kFirstTourWithoutDraw = 1000001;
constexpr int kRound16 = 16;
} // namespace

TourViewButtons TourViewButtons::FromRounds(int tourId, const QList<int>& roundIds)
{
    TourViewButtons buttons;
    if (tourId >= kFirstTourWithoutDraw)
        return buttons;
    int finals = 0;
    int round16 = 0;
    int early = 0;
    for (int round : roundIds) {
        finals += round == FinalRound;
        round16 += round == kRound16;
        early += round < 5;
    }
    // A draw needs at least 11 matches, exactly one final and no round-16 match.
    buttons.DrawButton = roundIds.size() >= 11 && finals == 1 && round16 == 0;
    buttons.QButton = early > 16;
    return buttons;
}

} // namespace core
