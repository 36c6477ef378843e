#include "widgets/KeptPictures.h"

#include <QPaintEngine>
#include <QPixmap>
#include <QRegion>

#include <cmath>

namespace widgets {

QImage::Format CopyableFormat(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return QImage::Format_Invalid;
    const auto* device = static_cast<const QImage*>(engine->paintDevice());
    if (device->format() != QImage::Format_RGB32 &&
        device->format() != QImage::Format_ARGB32_Premultiplied)
        return QImage::Format_Invalid;
    const QTransform& transform = painter.deviceTransform();
    if (device->devicePixelRatio() != 1 || transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return QImage::Format_Invalid;
    if (painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return QImage::Format_Invalid;
    return device->format();
}

void DrawInBands(QPainter& painter, QPoint at, const QPixmap& picture)
{
    const qreal ratio = picture.devicePixelRatio();
    const QTransform& device = painter.deviceTransform();
    const QPaintEngine* engine = painter.paintEngine();
    const QRegion system = engine ? engine->systemClip() : QRegion();
    if (ratio != 1 || device.type() > QTransform::TxTranslate || system.isEmpty()) {
        // Bands short enough for a few spans a row.
        const int rows = picture.height();
        const int band = qMax(1, int(kBandRows / 4 * ratio));
        for (int top = 0; top < rows; top += band) {
            const QRect source(0, top, picture.width(), qMin(band, rows - top));
            painter.drawPixmap(
                QRectF(QPointF(at) + QPointF(0, top / ratio), source.size() / ratio), picture,
                source);
        }
        return;
    }
    // Only the parts the paint may touch, each a rectangle of one span a row, in bands.
    const QPoint offset(qRound(device.dx()), qRound(device.dy()));
    const QRegion shown = system.translated(-offset) & QRect(at, picture.size());
    for (const QRect& part : shown) {
        for (int top = part.top(); top <= part.bottom(); top += kBandRows) {
            const QRect target(part.left(), top, part.width(),
                               qMin(kBandRows, part.bottom() + 1 - top));
            painter.drawPixmap(target.topLeft(), picture, target.translated(-at));
        }
    }
}

} // namespace widgets
