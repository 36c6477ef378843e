#include "widgets/KeptScrollBar.h"

#include "widgets/KeptPictures.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace widgets {

namespace {

// A tall bar's look takes some 50 KB; each scroll position is a look of its own.
constexpr qsizetype kMaxBytes = qsizetype(8) << 20;

// Everything of a bar's option that changes its pixels.
struct Look
{
    const QStyle* style = nullptr;
    QString styleName;
    int format = 0;
    qint64 palette = 0;
    int width = 0;
    int height = 0;
    int orientation = 0;
    int direction = 0;
    int state = 0;
    int subControls = 0;
    int activeSubControls = 0;
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    int value = 0;
    int singleStep = 0;
    int pageStep = 0;
    bool upsideDown = false;

    bool operator==(const Look&) const = default;
};

size_t qHash(const Look& look, size_t seed = 0)
{
    return qHashMulti(seed, look.style, look.format, look.palette, look.width, look.height,
                      look.orientation, look.direction, look.state, look.subControls,
                      look.activeSubControls, look.minimum, look.maximum, look.position, look.value,
                      look.singleStep, look.pageStep, look.upsideDown);
}

Look LookOf(const QStyleOptionSlider& option, const QStyle* style, QImage::Format format)
{
    Look look;
    look.style = style;
    look.styleName = style->name();
    look.format = format;
    look.palette = option.palette.cacheKey();
    look.width = option.rect.width();
    look.height = option.rect.height();
    look.orientation = option.orientation;
    look.direction = option.direction;
    look.state = int(option.state);
    look.subControls = int(option.subControls);
    look.activeSubControls = int(option.activeSubControls);
    look.minimum = option.minimum;
    look.maximum = option.maximum;
    look.position = option.sliderPosition;
    look.value = option.sliderValue;
    look.singleStep = option.singleStep;
    look.pageStep = option.pageStep;
    look.upsideDown = option.upsideDown;
    return look;
}

// A null picture marks a look that leaves pixels uncovered: it is painted on the bar itself.
struct LookStore
{
    QHash<Look, QImage> pictures;
    qsizetype bytes = 0;
};

LookStore& Kept()
{
    static LookStore kept;
    return kept;
}

bool Opaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

KeptScrollBar::KeptScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

int KeptScrollBar::KeptLooks()
{
    return int(Kept().pictures.size());
}

void KeptScrollBar::ForgetLooks()
{
    Kept() = {};
}

void KeptScrollBar::paintEvent(QPaintEvent* event)
{
    // The option of a bar at rest: nothing hovered, nothing pressed.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton ||
        option.rect.isEmpty() ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, &option, this)) {
        QScrollBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QImage::Format format = CopyableFormat(painter);
    if (format == QImage::Format_Invalid) {
        painter.end();
        QScrollBar::paintEvent(event);
        return;
    }

    LookStore& kept = Kept();
    const Look look = LookOf(option, style(), format);
    auto picture = kept.pictures.constFind(look);
    if (picture == kept.pictures.cend()) {
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        {
            // Each band is a whole painting of the bar, moved up, on an image of its own: the
            // style sets clips of its own over ours, so bands clipped on one image would blend
            // its translucent lines more than once.
            QImage band(image.width(), qMin(image.height(), kBandRows),
                        QImage::Format_ARGB32_Premultiplied);
            QPainter whole(&image);
            whole.setCompositionMode(QPainter::CompositionMode_Source);
            for (int top = 0; top < image.height(); top += band.height()) {
                band.fill(Qt::transparent);
                {
                    // As a painter on the bar starts.
                    QPainter moved(&band);
                    moved.setPen(palette().color(foregroundRole()));
                    moved.setBackground(palette().brush(backgroundRole()));
                    moved.setFont(font());
                    moved.setLayoutDirection(layoutDirection());
                    moved.translate(0, -top);
                    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &moved, this);
                }
                whole.drawImage(0, top, band);
            }
        }
        if (Opaque(image))
            image = image.convertToFormat(format);
        else
            image = QImage();
        const qsizetype bytes = image.sizeInBytes();
        if (kept.bytes + bytes > kMaxBytes)
            ForgetLooks();
        kept.bytes += bytes;
        picture = kept.pictures.insert(look, image);
    }
    if (picture->isNull()) {
        painter.end();
        QScrollBar::paintEvent(event);
        return;
    }
    painter.drawImage(event->rect().topLeft(), *picture, event->rect());
}

} // namespace widgets
