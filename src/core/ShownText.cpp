#include "core/ShownText.h"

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
    QString text = shown + kEllipsis;
    while (width(text) > room && text.size() > 1)
        text = text.left(text.size() - 2) + kEllipsis;
    return text;
}

QString QuotedName(const QString& name)
{
    return OneLine(CutToWidth(name, kQuotedNameLength));
}

} // namespace core
