#pragma once

#include <QString>

namespace core {

// The three looks of a live-score line, told apart by its brackets.
enum class LiveLineKind {
    Plain,       // no "(": drawn bold red
    LeftBreaks,  // "(" and ")-"
    RightBreaks, // "(" but no ")-"
};
LiveLineKind ClassifyLiveLine(const QString& line);

// The line mirrored at its first dash ("3-1" gives "1-3"); a line without one is unchanged.
QString SwapScore(const QString& line);

} // namespace core
