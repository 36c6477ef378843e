/*
 * Tells the kinds of live-score line apart by their brackets and mirrors a line's score at its
 * first dash.
 */
#include "core/LiveLines.h"

namespace core {

LiveLineKind ClassifyLiveLine(const QString& line)
{
    if (!line.contains(QChar('(')))
        return LiveLineKind::Plain;
    return line.contains(QStringLiteral(")-")) ? LiveLineKind::LeftBreaks
                                               : LiveLineKind::RightBreaks;
}

QString SwapScore(const QString& line)
{
    const qsizetype dash = line.indexOf(QChar('-'));
    if (dash < 0)
        return line;
    // "3-1 (50)" gives "1 (50)-3".
    return line.mid(dash + 1) + QChar('-') + line.left(dash);
}

} // namespace core
