/*
 * Decides whether a picked pair is taken, records it among the recent players, and finds where a
 * name list scrolls to show one of the pair.
 */
#include "core/PairPick.h"

#include "core/MainSettings.h"

#include <algorithm>

namespace core::PairPick {

bool Accepts(const QString& first, const QString& second)
{
    return !first.isEmpty() && !second.isEmpty() && first != second;
}

void AddToRecent(std::array<QString, 8>& players, const QString& first, const QString& second)
{
    const auto absent = [&players](const QString& name) {
        return std::find(players.begin(), players.end(), name) == players.end();
    };
    const bool firstAbsent = absent(first);
    const bool secondAbsent = absent(second);
    if (firstAbsent)
        AddRecentPlayer(players, first);
    if (secondAbsent)
        AddRecentPlayer(players, second);
}

int TopEntry(int index, int side)
{
    // Any nonzero side counts as the second list; for example, index 15 on side 0 gives top entry
    // 10.
    const int lastStill = side == 0 ? 11 : 12;
    return index > lastStill ? index - 5 : -1;
}

} // namespace core::PairPick
