/*
 * Tells whether a picture can be copied onto a painter's target pixel for pixel. That holds only
 * for a raster engine on a QImage in RGB32 or premultiplied ARGB32, at ratio 1, with a whole-pixel
 * translation, full opacity and SourceOver. Every other case gives Format_Invalid.
 */
#include "widgets/KeptPictures.h"

#include <QPaintEngine>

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
    // A translation of 2.5 fails the floor test, since the copy would land between pixels.
    if (device->devicePixelRatio() != 1 || transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return QImage::Format_Invalid;
    if (painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return QImage::Format_Invalid;
    return device->format();
}

} // namespace widgets
