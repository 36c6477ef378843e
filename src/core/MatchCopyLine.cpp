#include "core/MatchCopyLine.h"

#include "core/MatchGridFill.h"

namespace core {

namespace {

QString WithoutSuffix(QString text, const QString& suffix)
{
    if (text.endsWith(suffix))
        text.chop(suffix.size());
    return text;
}

QString WithoutDateMarker(QString text)
{
    if (text.endsWith(QChar('g')) || text.endsWith(QChar('t')))
        text.chop(1);
    return text;
}

} // namespace

QString MatchCopyLine(const std::array<QString, 7>& cells, const QString& tourCategory)
{
    return cells[ColPlayer1] + " - " + cells[ColPlayer2] + "  *" +
           WithoutSuffix(cells[ColTour], tourCategory) + "*  " + WithoutDateMarker(cells[ColDate]) +
           "  " + cells[ColRound] + "  " + cells[ColResult] + "  " + cells[ColFrames];
}

} // namespace core
