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

} // namespace core
