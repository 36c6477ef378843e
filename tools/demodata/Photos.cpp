/*
 * Draws fictional portraits and venue pictures with QPainter and saves them as JPEG files for
 * chosen rows of the main database. Each of the two public writers first makes its subfolder, then
 * steps through a query's ids, renders one image per id and saves it. A failure to create a folder
 * or to write a file ends the run with std::runtime_error. Every image is derived only from its
 * id, so a rerun over the same database gives the same pictures.
 */
#include "demodata/Photos.h"

#include "demodata/Sql.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>

#include <stdexcept>

namespace demo {

namespace {

// Portrait size in pixels; the body, collar and tie below use fixed coordinates laid out for this
// 150 by 190 canvas.
constexpr int kWidth = 150;
constexpr int kHeight = 190;

// A head and shoulders in a dark suit before a studio backdrop; the colours and proportions
// follow from the id, so each player keeps his own picture.
QImage Portrait(int id)
{
    // Every variation comes from id. For id 7 the hue is 329, the head is 56 wide and 67 tall, and
    // the shoulders are 140 wide, so the suit's lower edge starts at x 5.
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
    // Skin keeps one hue while its saturation and value step with id; id 7 gives saturation 165
    // and value 160.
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

    // With no pen, the rectangles and ellipses below get no outline; fillPath above ignores the
    // pen.
    p.setPen(Qt::NoPen);
    p.setBrush(skin.darker(110));
    p.drawRect(QRectF(kWidth / 2.0 - 11, 106, 22, 24)); // neck
    // Hair behind the face shows as a crown above it; ears at the sides.
    const qreal top = 44;
    p.setBrush(QColor::fromHsv(30, 120, 30 + (id % 6) * 25));
    // The painting order makes the layers: the hair ellipse first, then the ears, then the face
    // over both, so the hair shows only above the face. The chord at the end lays the fringe over
    // the top of the face.
    p.drawEllipse(QRectF((kWidth - headWidth) / 2 - 3, top - 6, headWidth + 6, headHeight * 0.8));
    p.setBrush(skin.darker(105));
    p.drawEllipse(QRectF((kWidth - headWidth) / 2 - 5, top + headHeight * 0.38, 12, 18));
    p.drawEllipse(QRectF((kWidth + headWidth) / 2 - 7, top + headHeight * 0.38, 12, 18));
    p.setBrush(skin);
    p.drawEllipse(QRectF((kWidth - headWidth) / 2, top + 4, headWidth, headHeight - 4));
    p.setBrush(QColor::fromHsv(30, 120, 30 + (id % 6) * 25));
    // Qt takes chord angles in sixteenths of a degree, so 0 to 180*16 is the upper half of the
    // ellipse.
    p.drawChord(QRectF((kWidth - headWidth) / 2, top, headWidth, headHeight * 0.45), 0, 180 * 16);
    p.end();
    return image;
}

// A match table under its lamps in an arena, the seats in the event's colour; drawn from the
// id, so each tournament keeps its picture.
QImage Venue(int id)
{
    constexpr int width = 200;
    constexpr int height = 120;
    const int hue = (id * 71) % 360;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient hall(0, 0, 0, height);
    hall.setColorAt(0, QColor::fromHsv(hue, 90, 40));
    hall.setColorAt(1, QColor::fromHsv(hue, 60, 15));
    p.fillRect(image.rect(), hall);
    // Rows of seats behind the table.
    p.setPen(Qt::NoPen);
    // Four rows of eighteen seats; each row is brighter than the one above it, and odd rows are
    // shifted 5 pixels.
    for (int row = 0; row < 4; ++row) {
        p.setBrush(QColor::fromHsv(hue, 160, 90 + row * 25));
        for (int seat = 0; seat < 18; ++seat)
            p.drawRoundedRect(QRectF(4 + seat * 11 + (row % 2) * 5, 8 + row * 9, 8, 6), 2, 2);
    }
    // The lamps' light on the table.
    QRadialGradient light(width / 2.0, 78, 80);
    light.setColorAt(0, QColor(255, 250, 220, 90));
    light.setColorAt(1, QColor(255, 250, 220, 0));
    p.setBrush(light);
    // The pen is still NoPen from the seats, so this paints only the translucent radial brush over
    // the whole picture, lighting the middle before the table goes on top.
    p.drawRect(image.rect());
    QPainterPath table;
    table.moveTo(46, 56);
    table.lineTo(154, 56);
    table.lineTo(186, 108);
    table.lineTo(14, 108);
    table.closeSubpath();
    p.fillPath(table, QColor(96, 58, 30));
    QPainterPath cloth;
    cloth.moveTo(52, 60);
    cloth.lineTo(148, 60);
    cloth.lineTo(176, 103);
    cloth.lineTo(24, 103);
    cloth.closeSubpath();
    p.fillPath(cloth, QColor(20, 120, 50));
    // The balls of a frame about to start.
    const QColor colours[] = {Qt::white,         Qt::yellow,
                              QColor(0, 140, 0), QColor(120, 70, 30),
                              Qt::blue,          QColor(255, 120, 170),
                              Qt::black};
    for (int k = 0; k < 7; ++k) {
        p.setBrush(colours[k]);
        // The id moves the balls 0 to 2 pixels sideways, so tours with neighbouring ids still
        // differ slightly.
        p.drawEllipse(QPointF(70 + k * 10 + (id % 3), 70 + (k % 3) * 9), 2.6, 2.6);
    }
    p.setBrush(QColor(200, 20, 20));
    for (int k = 0; k < 6; ++k)
        p.drawEllipse(QPointF(118 + (k % 3) * 4, 88 + (k / 3) * 4 + (k % 3) * 2), 2.4, 2.4);
    // The lamp housing above it.
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(60, 44, 80, 5));
    p.end();
    return image;
}

// QSaveFile writes to a temporary file and replaces path only on commit, so a failed open, encode
// or commit leaves no half-written JPEG; the quality is 88 of 100.
void SaveJpeg(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "JPEG", 88) || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString MakeFolder(const QString& folder, const char* name)
{
    const QString path = QDir(folder).filePath(QLatin1String(name));
    // mkpath creates any missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot create the folder " + path.toStdString());
    return path;
}

} // namespace

int WritePlayerPhotos(sqlite3* mainDb, const QString& folder)
{
    const QString photos = MakeFolder(folder, "photo/players");
    // Only rows ranked 1 to kPlayersWithPhoto get a portrait; a rank outside that range, or none,
    // means no file.
    sql::Statement best(mainDb, "SELECT id_p FROM players WHERE rank_p BETWEEN 1 AND ?1");
    best.Bind(1, kPlayersWithPhoto);
    int written = 0;
    while (best.Next()) {
        const int id = int(best.Int(0));
        // The file name is the id padded with zeros to at least five digits, so id 42 becomes
        // 00042.jpg.
        SaveJpeg(Portrait(id), QDir(photos).filePath(QString("%1.jpg").arg(id, 5, 10, QChar('0'))));
        ++written;
    }
    return written;
}

int WriteTourPhotos(sqlite3* mainDb, const QString& folder)
{
    const QString photos = MakeFolder(folder, "photo/tours");
    // A tour qualifies when its rank_t is 3 or when it starts at most one year before the latest
    // start date in the table. Its file name is padded to at least three digits, so id 7 becomes
    // 007.jpg.
    sql::Statement tours(mainDb, "SELECT id_t FROM tours WHERE rank_t = 3 OR bdate_t >= "
                                 "(SELECT date(max(bdate_t), '-1 year') FROM tours)");
    int written = 0;
    while (tours.Next()) {
        const int id = int(tours.Int(0));
        SaveJpeg(Venue(id), QDir(photos).filePath(QString("%1.jpg").arg(id, 3, 10, QChar('0'))));
        ++written;
    }
    return written;
}

} // namespace demo
