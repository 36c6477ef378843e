/*
 * Builds the two preset filters. StartState starts from ResetState, so any change to the reset
 * values also reaches start-up, except the first season flag, which StartState turns off.
 */
#include "core/MatchFilter.h"

namespace core {

MatchFilter MatchFilter::ResetState()
{
    MatchFilter filter;
    filter.SeasonFlags.fill(true);
    filter.CategoryFlags.fill(true);
    filter.QualifyingFlag = true;
    filter.ResultAll = true;
    filter.OpponentCode = QStringLiteral("ALL");
    filter.TourCountryCode = QStringLiteral("ALL");
    return filter;
}

MatchFilter MatchFilter::StartState()
{
    MatchFilter filter = ResetState();
    filter.SeasonFlags[0] = false;
    return filter;
}

} // namespace core
