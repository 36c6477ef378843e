#pragma once

#include "core/SqlQuery.h"

namespace core {

// The player's matches against the players of user category `category` (0 to 9): those whose
// other player carries the category's flag, whoever won, oldest first, in the columns of
// PlayerMatchQuery so that ReadPlayerMatches reads them. Throws std::out_of_range for any
// other category, whose flag column does not exist.
SqlQuery CategoryMatchQuery(int playerId, int category);

// The grid of such a list: at least 8 rows, and from 10 rows on, when the grid scrolls, the
// tournament column gives the vertical scroll bar its room.
struct CategoryGridShape
{
    int Rows = 0;
    int TourWidth = 0;

    bool operator==(const CategoryGridShape&) const = default;
};
CategoryGridShape CategoryGridShapeFor(int matches);

} // namespace core
