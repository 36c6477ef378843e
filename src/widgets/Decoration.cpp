/*
 * Draws the program's decorative pictures and gives out icons that are built once and then reused.
 * The emblem picture is painted anew at every call; a standard icon is kept as a property of the
 * style that made it, and a drawn one in QPixmapCache under its name, which GlyphIcon builds from
 * the face colour and the text.
 */
#include "widgets/Decoration.h"

#include "platform/Resources.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QVariant>

#include <algorithm>

namespace widgets {

QPixmap EmblemOnCloth(QSize size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient cloth(0, 0, 0, size.height());
    cloth.setColorAt(0, QColor(40, 150, 70));
    cloth.setColorAt(1, QColor(10, 80, 35));
    p.fillRect(picture.rect(), cloth);
    p.setPen(QColor(95, 60, 25));
    // A stroked rectangle is one pixel larger than its rectangle; drawn one pixel in, the frame
    // stays on the picture.
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    // A low strip takes a smaller emblem, with the cloth still round it.
    const int side = std::clamp(std::min(size.width(), size.height()) - 12, 16, 48);
    // A 200x30 strip asks 18 pixels, a 20-high one gets the floor of 16, and one whose sides both
    // exceed 60 the ceiling of 48.
    const QPixmap emblem = platform::Resources::Icon("trayico").pixmap(side, side);
    p.drawPixmap((size.width() - emblem.width()) / 2, (size.height() - emblem.height()) / 2,
                 emblem);
    return picture;
}

QIcon KeptStandardIcon(QStyle* style, QStyle::StandardPixmap picture)
{
    // The style makes the icon anew at every call and looks through the icon themes for it:
    // the first one is kept on the style, and goes with it.
    const QByteArray name = "torvale_icon_" + QByteArray::number(int(picture));
    const QVariant kept = style->property(name.constData());
    // An unset property reads back as an invalid variant, so the first call for a picture falls
    // through to the style.
    if (kept.metaType() == QMetaType::fromType<QIcon>())
        return kept.value<QIcon>();
    const QIcon icon = style->standardIcon(picture);
    style->setProperty(name.constData(), QVariant::fromValue(icon));
    return icon;
}

QIcon KeptDrawnIcon(const QString& name, QSize size, const std::function<void(QPainter&)>& draw)
{
    const QString key = QStringLiteral("torvale_drawn_icon_") + name;
    QPixmap pixmap;
    // The key is the name alone: a later call with the same name but another size gets the picture
    // already kept.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter p(&pixmap);
            draw(p);
        }
        QPixmapCache::insert(key, pixmap);
    }
    return QIcon(pixmap);
}

QIcon GlyphIcon(const QString& text, const QColor& face)
{
    const QString name = QStringLiteral("glyph_%1_%2").arg(face.name(QColor::HexArgb), text);
    return KeptDrawnIcon(name, QSize(32, 32), [&text, &face](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(face.darker(160), 1.5));
        p.setBrush(face);
        p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(text.size() > 2 ? 10 : 13);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, text);
    });
}

} // namespace widgets
