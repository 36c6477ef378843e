/*
 * Paints a tab widget's pane frame from the pixmap cache. In document mode the base class paints
 * as usual. Otherwise the style draws the frame once into a pixmap, with the frame placed at the
 * origin, and later paints with an equal key reuse that pixmap through DrawInBands.
 */
#include "widgets/TabPages.h"

#include "widgets/KeptPictures.h"

#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>

namespace widgets {

namespace {

// Gives "x,y,w,h"; the tab rects are passed in relative to the pane's corner, so the key does not
// change when the pane moves.
QString RectKey(const QRect& rect)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

QString SizeKey(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Everything of the option that the style may draw from, its place aside.
QString FrameKey(const QStyleOptionTabWidgetFrame& option, const QStyle* style, qreal ratio)
{
    const QPoint origin = option.rect.topLeft();
    // QString::arg fills the lowest placeholder first, so %1 to %15 take the first fifteen args
    // and %16 takes the class name. The ratio is part of the key, so each screen scale keeps its
    // own pixmap.
    return QStringLiteral("TabPages/%16/%1/%2/%3/%4/%5/%6/%7/%8/%9/%10/%11/%12/%13/%14/%15")
        .arg(quintptr(style), 0, 16)
        .arg(ratio)
        .arg(SizeKey(option.rect.size()))
        .arg(int(option.state))
        .arg(int(option.direction))
        .arg(option.palette.cacheKey())
        .arg(option.lineWidth)
        .arg(option.midLineWidth)
        .arg(int(option.shape))
        .arg(SizeKey(option.tabBarSize))
        .arg(SizeKey(option.leftCornerWidgetSize))
        .arg(SizeKey(option.rightCornerWidgetSize))
        .arg(RectKey(option.tabBarRect.translated(-origin)))
        .arg(RectKey(option.selectedTabRect.translated(-origin)))
        .arg(option.fontMetrics.height())
        .arg(QLatin1String(style->metaObject()->className()));
}

} // namespace

void TabPages::paintEvent(QPaintEvent* event)
{
    if (documentMode()) {
        QTabWidget::paintEvent(event);
        return;
    }
    // The frame as the tab widget itself draws it, on the pane beside the tab bar.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    // An empty pane has nothing to draw.
    if (option.rect.isEmpty())
        return;
    const qreal ratio = devicePixelRatio();
    const QString key = FrameKey(option, style(), ratio);
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        // Sized in device pixels and then tagged with the ratio: a 200x100 pane at ratio 2 gives
        // 400x200 pixels.
        frame = QPixmap(option.rect.size() * ratio);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        QStyleOptionTabWidgetFrame atOrigin = option;
        const QPoint origin = option.rect.topLeft();
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        // The tab rects shift by the same offset as the pane, so the gap under the selected tab
        // stays aligned.
        atOrigin.tabBarRect.translate(-origin);
        atOrigin.selectedTabRect.translate(-origin);
        QPainter painter(&frame);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &atOrigin, &painter, this);
        // The painter is ended before caching, so the stored pixmap is complete.
        painter.end();
        QPixmapCache::insert(key, frame);
    }
    QPainter painter(this);
    DrawInBands(painter, option.rect.topLeft(), frame);
}

} // namespace widgets
