#pragma once

#include <QString>

#include <array>

namespace core {

// The line that copies a match-grid row: the texts of columns 0 to 6, the tournament and
// date cells without their markers.
QString MatchCopyLine(const std::array<QString, 7>& cells);

} // namespace core
