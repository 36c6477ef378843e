#pragma once

#include "demodata/DemoData.h"
#include "demodata/World.h"

namespace demo {

// Plays out the seasons from options.firstSeason to the one holding options.today and
// returns every row of the six files. Deterministic: the same options give the same rows.
World Generate(const Options& options);

// The season (by its first year) that a date belongs to; seasons turn on 1 June.
int SeasonOf(const QDate& date);

} // namespace demo
