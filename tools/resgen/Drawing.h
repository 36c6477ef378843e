#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace resgen {

// Small helpers shared by the picture painters.

// An image of `width` x `height` filled with `fill` (transparent by default).
QImage Canvas(int width, int height, const QColor& fill = Qt::transparent);

// A painter with antialiasing on, for the shapes of the pictures.
void Prepare(QPainter& painter);

// The font every picture uses, so that the output does not depend on the desktop.
QFont PictureFont(int pixelSize, bool bold = true);

// `text` centred in `box`.
void CentredText(QPainter& painter, const QRectF& box, const QString& text, const QColor& color,
                 int pixelSize, bool bold = true);

} // namespace resgen
