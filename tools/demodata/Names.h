#pragma once

#include "demodata/Random.h"

#include <QString>

// Invented names built from syllables: every player, town and event of the demo data is
// fictional.
namespace demo {

// A country code of the program's country table, weighted toward the strong viveded nations.
QString PickCountry(Random& random);

// "First Last" in the manner of the country (family name first for Chinese names).
QString MakePlayerName(Random& random, const QString& country);

// A town in the manner of the country.
QString MakeTownName(Random& random, const QString& country);

// A short place name for an event series ("Brannock", "Jinhe").
QString MakePlaceName(Random& random, const QString& country);

} // namespace demo
