#include "widgets/Decoration.h"

#include "platform/Resources.h"

#include <QLinearGradient>
#include <QPainter>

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
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    // A low strip takes a smaller emblem, with the cloth still round it.
    const int side = std::clamp(std::min(size.width(), size.height()) - 12, 16, 48);
    const QPixmap emblem = platform::Resources::Icon("trayico").pixmap(side, side);
    p.drawPixmap((size.width() - emblem.width()) / 2, (size.height() - emblem.height()) / 2,
                 emblem);
    return picture;
}

QIcon GlyphIcon(const QString& text, const QColor& face)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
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
    return QIcon(pixmap);
}

} // namespace widgets
