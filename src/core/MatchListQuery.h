#pragma once

#include "core/MatchFilter.h"
#include "core/SqlQuery.h"

#include <optional>

namespace core {

// The statements of the main window's three match views. Ids are spliced as numbers;
// names, codes and dates go as parameters.
class MatchListQuery
{
  public:
    // The player card of the player view and both cards of the head-to-head view; the name
    // is found without regard to case in any alphabet.
    static SqlQuery PlayerCard(const QString& name);
    // The header of the tournament view.
    static SqlQuery TourHeader(int tourId);

    // The focused player's matches under the filter. ownRank is his rank_p, none when
    // he is unranked (the opponent groups then compare with rank 500).
    static SqlQuery PlayerView(const MatchFilter& filter, int playerId, std::optional<int> ownRank);
    static SqlQuery TourView(int tourId);
    static SqlQuery HeadToHeadView(int player1Id, int player2Id);
};

} // namespace core
