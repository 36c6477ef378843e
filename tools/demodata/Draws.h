#pragma once

#include "demodata/DemoData.h"
#include "demodata/World.h"

namespace demo {

// Two invitational events of the season before the current one whose draws take shapes the
// regular series never take, so that the draw picture shows them with real data:
// - a main draw that three early matches and a round of as many matches as the next lead
//   into, its qualifying rounds a knockout down to one qualifier;
// - qualifying rounds in tiers, each match a winner of the tier before against a newcomer.
// Played with a random stream of their own, so the rest of the world stays as it was. An
// event that needs more players than the world has is left out.
void AddShowcaseDraws(World& world, const Options& options);

} // namespace demo
