#include "core/CategoryMatches.h"

#include "core/PlayerComputations.h"

#include <algorithm>
#include <stdexcept>

namespace core {

SqlQuery CategoryMatchQuery(int playerId, int category)
{
    if (category < 0 || category >= kUserCategoryCount)
        throw std::out_of_range("no user category " + std::to_string(category));
    // The category is a checked number, so its flag column may be named in the text.
    return PlayerMatchQuery(playerId,
                            QStringLiteral("((player1.cat%1=true) and (game.id1_g<>:1)) "
                                           "or ((player2.cat%1=true) and (game.id2_g<>:1))")
                                .arg(category));
}

CategoryGridShape CategoryGridShapeFor(int matches)
{
    constexpr int kLeastRows = 8;
    constexpr int kRowsInView = 9;
    const int rows = std::max(kLeastRows, matches);
    return {rows, rows > kRowsInView ? 238 : 254};
}

} // namespace core
