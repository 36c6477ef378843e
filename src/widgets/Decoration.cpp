#include "widgets/Decoration.h"

#include "platform/Resources.h"

#include <QLinearGradient>
#include <QPainter>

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
    const QPixmap emblem = platform::Resources::Icon("trayico").pixmap(48, 48);
    p.drawPixmap((size.width() - emblem.width()) / 2, (size.height() - emblem.height()) / 2,
                 emblem);
    return picture;
}

} // namespace widgets
