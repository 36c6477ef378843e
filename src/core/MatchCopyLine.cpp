#include "core/MatchCopyLine.h"

#include "core/MatchGridFill.h"

namespace core {

namespace {

QString WithoutMarker(QString text, QLatin1String markers)
{
    if (!text.isEmpty() && QString(markers).contains(text.back()))
        text.chop(1);
    return text;
}

} // namespace

QString MatchCopyLine(const std::array<QString, 7>& cells)
{
    return cells[ColPlayer1] + " - " + cells[ColPlayer2] + "  *" +
           WithoutMarker(cells[ColTour], QLatin1String("0123456789")) + "*  " +
           WithoutMarker(cells[ColDate], QLatin1String("gt")) + "  " + cells[ColRound] + "  " +
           cells[ColResult] + "  " + cells[ColFrames];
}

} // namespace core
