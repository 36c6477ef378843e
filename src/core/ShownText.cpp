#include "core/ShownText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace core {

QString CutToWidth(const QString& text, int pixels)
{
    if (text.size() <= pixels)
        return text;
    if (pixels <= 0)
        return QString();
    qsizetype kept = pixels;
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + kEllipsis;
}

QString OneLine(QString text)
{
    for (QChar& c : text) {
        switch (c.unicode()) {
        case u'\t':
        case u'\n':
        case u'\r':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            c = u' ';
            break;
        default:
            break;
        }
    }
    return text;
}

QString FittedName(const QString& name, int room, const std::function<int(const QString&)>& width)
{
    // Measuring lays the text out: a name longer than the room in pixels is cut first, which
    // ends it the same way, since the characters past the room never fit.
    const QString shown = OneLine(CutToWidth(name, room));
    if (width(shown) < room)
        return shown;
    // The name loses a character as the user sees it at a time: half an emoji, or a letter
    // without its accent, would be drawn as a box.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, shown);
    characters.toEnd();
    QString text = shown + kEllipsis;
    while (width(text) > room && text.size() > 1) {
        const qsizetype end = characters.toPreviousBoundary();
        text = shown.left(std::max<qsizetype>(end, 0)) + kEllipsis;
    }
    return text;
}

QString QuotedName(const QString& name)
{
    return OneLine(CutToWidth(name, kQuotedNameLength));
}

} // namespace core
