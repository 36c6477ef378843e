/*
 * Shared painting helpers: ARGB canvases with a chosen fill, antialiasing hints for a painter, one
 * fixed pixel-sized font, and centred text. CentredText saves and restores the painter around its
 * font and pen changes, so callers keep their own state.
 */
#include "Drawing.h"

namespace resgen {

QImage Canvas(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

void Prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont PictureFont(int pixelSize, bool bold)
{
    // A named family with a pixel size, not a point size, keeps the text the same number of pixels
    // whatever the screen resolution.
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void CentredText(QPainter& painter, const QRectF& box, const QString& text, const QColor& color,
                 int pixelSize, bool bold)
{
    painter.save();
    painter.setFont(PictureFont(pixelSize, bold));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace resgen
