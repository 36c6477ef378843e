#include "demodata/Photos.h"

#include "demodata/Sql.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <stdexcept>

namespace demo {

namespace {

constexpr int kWidth = 150;
constexpr int kHeight = 190;

// A head and shoulders in a dark suit before a studio backdrop; the colours and proportions
// follow from the id, so each player keeps his own picture.
QImage Portrait(int id)
{
    const int hue = (id * 47) % 360;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient backdrop(0, 0, 0, kHeight);
    backdrop.setColorAt(0, QColor::fromHsv(hue, 60, 235));
    backdrop.setColorAt(1, QColor::fromHsv(hue, 110, 150));
    p.fillRect(image.rect(), backdrop);

    const qreal headWidth = 52 + (id % 5) * 2;
    const qreal headHeight = 64 + (id % 3) * 3;
    const qreal shoulders = 128 + (id % 4) * 4;
    const QColor suit = QColor::fromHsv((hue + 180) % 360, 40, 45);
    const QColor skin = QColor::fromHsv(25, 90 + (id % 4) * 25, 200 - (id % 5) * 20);

    QPainterPath body;
    body.moveTo((kWidth - shoulders) / 2, kHeight);
    body.cubicTo((kWidth - shoulders) / 2, 140, 50, 128, kWidth / 2.0, 126);
    body.cubicTo(100, 128, (kWidth + shoulders) / 2, 140, (kWidth + shoulders) / 2, kHeight);
    body.closeSubpath();
    p.fillPath(body, suit);

    // Shirt collar and tie.
    QPainterPath shirt;
    shirt.moveTo(62, 128);
    shirt.lineTo(kWidth / 2.0, 160);
    shirt.lineTo(88, 128);
    shirt.closeSubpath();
    p.fillPath(shirt, Qt::white);
    QPainterPath tie;
    tie.moveTo(70, 134);
    tie.lineTo(80, 134);
    tie.lineTo(kWidth / 2.0, 142);
    tie.closeSubpath();
    p.fillPath(tie, QColor::fromHsv(hue, 200, 140));

    p.setPen(Qt::NoPen);
    p.setBrush(skin.darker(110));
    p.drawRect(QRectF(kWidth / 2.0 - 11, 106, 22, 24)); // neck
    // Hair behind the face shows as a crown above it; ears at the sides.
    const qreal top = 44;
    p.setBrush(QColor::fromHsv(30, 120, 30 + (id % 6) * 25));
    p.drawEllipse(QRectF((kWidth - headWidth) / 2 - 3, top - 6, headWidth + 6, headHeight * 0.8));
    p.setBrush(skin.darker(105));
    p.drawEllipse(QRectF((kWidth - headWidth) / 2 - 5, top + headHeight * 0.38, 12, 18));
    p.drawEllipse(QRectF((kWidth + headWidth) / 2 - 7, top + headHeight * 0.38, 12, 18));
    p.setBrush(skin);
    p.drawEllipse(QRectF((kWidth - headWidth) / 2, top + 4, headWidth, headHeight - 4));
    p.setBrush(QColor::fromHsv(30, 120, 30 + (id % 6) * 25));
    p.drawChord(QRectF((kWidth - headWidth) / 2, top, headWidth, headHeight * 0.45), 0, 180 * 16);
    p.end();
    return image;
}

} // namespace

int WritePlayerPhotos(sqlite3* mainDb, const QString& folder)
{
    const QString photos = QDir(folder).filePath("photo/players");
    if (!QDir().mkpath(photos))
        throw std::runtime_error("cannot create the folder " + photos.toStdString());
    sql::Statement best(mainDb, "SELECT id_p FROM players WHERE rank_p BETWEEN 1 AND ?1");
    best.Bind(1, kPlayersWithPhoto);
    int written = 0;
    while (best.Next()) {
        const int id = int(best.Int(0));
        const QString path = QDir(photos).filePath(QString("%1.jpg").arg(id, 5, 10, QChar('0')));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !Portrait(id).save(&file, "JPEG", 88) ||
            !file.commit())
            throw std::runtime_error("cannot write " + path.toStdString());
        ++written;
    }
    return written;
}

} // namespace demo
