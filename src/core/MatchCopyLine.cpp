#include "core/MatchCopyLine.h"

#include "core/MatchGridFill.h"

namespace core {

namespace {

// The tournament cell ends in its category digit or a blank (MatchGridFill::TourCell).
QString WithoutCategoryMarker(QString text)
{
    text.chop(1);
    return text;
}

QString WithoutDateMarker(QString text)
{
    if (text.endsWith(QChar('g')) || text.endsWith(QChar('t')))
        text.chop(1);
    return text;
}

} // namespace

QString MatchCopyLine(const std::array<QString, 7>& cells)
{
    return cells[ColPlayer1] + " - " + cells[ColPlayer2] + "  *" +
           WithoutCategoryMarker(cells[ColTour]) + "*  " + WithoutDateMarker(cells[ColDate]) +
           "  " + cells[ColRound] + "  " + cells[ColResult] + "  " + cells[ColFrames];
}

} // namespace core
