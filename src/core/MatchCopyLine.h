#pragma once

#include <QString>

#include <array>

namespace core {

// The line that copies a match-grid row: the texts of columns 0 to 6, the tournament and
// date cells without their markers. `tourCategory` is the row's rank_t as text, empty when
// the tournament has none: only then does the tournament cell end in no marker, and a name
// that ends in a digit keeps it.
QString MatchCopyLine(const std::array<QString, 7>& cells, const QString& tourCategory);

} // namespace core
