/*
 * Paints the program's small icons and the zodiac pictures with QPainter. Most icons are painter
 * functions written for a square 16 units wide. Glyph scales the painter so that the same function
 * renders at 16, 32 or 48 pixels, and AddIconPictures registers each result under a fixed name,
 * with an "@32" or "@48" suffix for larger copies. The key face and the hint bulbs have sizes of
 * their own and are painted directly. AddZodiacPictures builds twelve 95 x 64 JPEG tiles and
 * stores their bytes raw. It returns an error text on the first tile that fails to encode, and an
 * empty one otherwise.
 */
#include "IconPictures.h"

#include "Drawing.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <functional>
#include <utility>

namespace resgen {

namespace {

using Painter = std::function<void(QPainter&)>;

// A transparent square of `size` pixels; the painter works in units of 16.
QImage Glyph(int size, const Painter& paint)
{
    // A transparent ARGB canvas, so only what the painter draws is opaque.
    QImage image = Canvas(size, size);
    QPainter p(&image);
    Prepare(p);
    // A scale of size / 16 maps the painter's 16 units onto the image. At 32 pixels one unit
    // covers 2 pixels, and pen widths grow by the same factor.
    p.scale(size / 16.0, size / 16.0);
    paint(p);
    return image;
}

QImage Glyph16(const Painter& paint)
{
    return Glyph(16, paint);
}

void Dot(QPainter& p, const QColor& light, const QColor& dark)
{
    // The gradient's centre (6.5, 6) lies up and to the left of the dot's centre (8, 8), which
    // puts the light colour toward the upper left. The outline uses the dark colour darkened
    // further by darker(130).
    QRadialGradient fill(QPointF(6.5, 6), 7);
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(130), 1));
    p.setBrush(fill);
    p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
}

void Check(QPainter& p, const QColor& color)
{
    QPen pen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Three points make the tick: down from (3, 8.5) to (6.5, 12), then up to (13, 4). Round caps
    // and joins soften the ends of this thick pen.
    p.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
}

void Cross(QPainter& p, const QColor& color, double inset, double width)
{
    // `inset` is the margin from every edge of the 16-unit square, so with inset 4 the diagonals
    // run from 4 to 12 on both axes. Only the pen is set, and the brush stays as the caller left
    // it.
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(inset, inset), QPointF(16 - inset, 16 - inset));
    p.drawLine(QPointF(16 - inset, inset), QPointF(inset, 16 - inset));
}

QPolygonF Star(QPointF centre, double outer, double inner)
{
    QPolygonF star;
    // Ten vertices alternating between the outer and inner radius, starting at the top and
    // stepping 36 degrees, make a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    }
    return star;
}

// A rounded tile shaded from `shades.first` at the top to `shades.second` at the bottom.
void ShadedTile(QPainter& p, const QRectF& box, std::pair<QColor, QColor> shades, const QPen& edge)
{
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, shades.first);
    fill.setColorAt(1, shades.second);
    p.setPen(edge);
    p.setBrush(fill);
    p.drawRoundedRect(box, 3, 3);
}

// Flat key face of the on-screen letter keys; the letter is drawn on it at run time.
QImage KeyFace()
{
    // On a 22 x 22 canvas, the tile at (0.5, 0.5) with size 21 puts the one-pixel edge on pixel
    // centres, so it lands exactly on the outermost pixels.
    QImage image = Canvas(22, 22);
    QPainter p(&image);
    Prepare(p);
    ShadedTile(p, QRectF(0.5, 0.5, 21, 21), {QColor(255, 255, 255), QColor(214, 220, 230)},
               QPen(QColor(135, 146, 162), 1));
    return image;
}

// The program's emblem: a ball on green cloth.
void Emblem(QPainter& p)
{
    ShadedTile(p, QRectF(0.6, 0.6, 14.8, 14.8), {QColor(40, 150, 70), QColor(15, 95, 40)},
               QPen(QColor(95, 60, 25), 1.2));
    // The ball's gradient centre (6.8, 6.6) and the small translucent white spot at (6.4, 6.2)
    // both sit up and to the left of the ball's centre (8, 8).
    QRadialGradient ball(QPointF(6.8, 6.6), 6);
    ball.setColorAt(0, QColor(255, 150, 150));
    ball.setColorAt(0.35, QColor(220, 20, 30));
    ball.setColorAt(1, QColor(120, 0, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(ball);
    p.drawEllipse(QPointF(8, 8), 5, 5);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QPointF(6.4, 6.2), 1.2, 1.2);
}

// A light bulb beside the hint text; the window's colour shows around it.
QImage HintPicture(int height)
{
    QImage image = Canvas(14, height);
    QPainter p(&image);
    Prepare(p);
    // Centres the 14-pixel-high bulb vertically: height 17 gives top = 1.5, and height 19 gives
    // 2.5. The glass spans top + 0.7 to top + 10.3 and the base top + 10 to top + 14. The rest of
    // the canvas stays transparent.
    const double top = (height - 14) / 2.0;
    QRadialGradient glass(QPointF(6, top + 4.5), 6);
    glass.setColorAt(0, QColor(255, 255, 210));
    glass.setColorAt(1, QColor(250, 200, 30));
    p.setPen(QPen(QColor(170, 120, 0), 0.9));
    p.setBrush(glass);
    p.drawEllipse(QPointF(7, top + 5.5), 4.5, 4.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(5, top + 10, 4, 3));
    p.setBrush(QColor(80, 80, 90));
    p.drawRect(QRectF(5.5, top + 13, 3, 1));
    return image;
}

void Person(QPainter& p, QPointF at, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // `at` is the top centre of the figure. The head is centred 3 units below it, and the
    // shoulders run from 6.2 to 12 units below, 9 units wide.
    p.drawEllipse(at + QPointF(0, 3), 2.6, 2.6);
    QPainterPath body;
    body.moveTo(at + QPointF(-4.5, 12));
    body.quadTo(at + QPointF(-4.5, 6.2), at + QPointF(0, 6.2));
    body.quadTo(at + QPointF(4.5, 6.2), at + QPointF(4.5, 12));
    body.closeSubpath();
    p.drawPath(body);
}

// A toothed wheel: the options.
void Gear(QPainter& p)
{
    QPainterPath wheel;
    const QPointF centre(8, 8);
    constexpr int kTeeth = 8;
    // Sixteen segments alternate between the radius 7.4 and the radius 5.6. Segment i covers the
    // angles (i - 0.5) to (i + 0.5) times pi / 8, and lineTo(from) joins each segment to the
    // previous one with a radial step, which squares off the teeth.
    for (int i = 0; i < 2 * kTeeth; ++i) {
        const double r = (i % 2 == 0) ? 7.4 : 5.6;
        const double a0 = (i - 0.5) * M_PI / kTeeth;
        const double a1 = (i + 0.5) * M_PI / kTeeth;
        const QPointF from(centre.x() + r * std::cos(a0), centre.y() + r * std::sin(a0));
        const QPointF to(centre.x() + r * std::cos(a1), centre.y() + r * std::sin(a1));
        if (i == 0)
            wheel.moveTo(from);
        else
            wheel.lineTo(from);
        wheel.lineTo(to);
    }
    wheel.closeSubpath();
    // The path's default odd-even fill turns this inner circle into a hole through the wheel.
    wheel.addEllipse(centre, 2.4, 2.4);
    QLinearGradient fill(QPointF(0, 0), QPointF(0, 16));
    fill.setColorAt(0, QColor(235, 238, 242));
    fill.setColorAt(1, QColor(150, 158, 170));
    p.setPen(QPen(QColor(70, 75, 85), 0.7));
    p.setBrush(fill);
    p.drawPath(wheel);
}

// A globe with its meridians: the web links.
void Globe(QPainter& p)
{
    QRadialGradient sea(QPointF(6, 5.5), 9);
    sea.setColorAt(0, QColor(170, 220, 255));
    sea.setColorAt(1, QColor(30, 100, 200));
    p.setPen(QPen(QColor(20, 60, 130), 0.8));
    p.setBrush(sea);
    p.drawEllipse(QPointF(8, 8), 7, 7);
    p.setBrush(Qt::NoBrush);
    // A thin light pen draws the narrower ellipse and the four lines over the shaded disc.
    p.setPen(QPen(QColor(235, 245, 255), 0.7));
    p.drawEllipse(QPointF(8, 8), 3, 7);
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    p.drawLine(QPointF(2.2, 4.5), QPointF(13.8, 4.5));
    p.drawLine(QPointF(2.2, 11.5), QPointF(13.8, 11.5));
}

const QColor kGreen(20, 150, 40);
const QColor kRed(210, 30, 30);
const QColor kBlue(30, 90, 200);

void Plus(QPainter& p)
{
    p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
}

void Pencil(QPainter& p)
{
    p.setPen(QPen(QColor(90, 70, 20), 1));
    p.setBrush(QColor(240, 190, 60));
    p.drawPolygon(QPolygonF{QPointF(11, 2), QPointF(14, 5), QPointF(6, 13), QPointF(3, 10)});
    p.setBrush(QColor(60, 60, 60));
    p.drawPolygon(QPolygonF{QPointF(3, 10), QPointF(6, 13), QPointF(2, 14)});
}

void Envelope(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 90), 1));
    p.setBrush(QColor(250, 250, 235));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawPolyline(QPolygonF{QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)});
}

} // namespace

void AddIconPictures(PictureSet& set)
{
    set.AddImage("keybrd", KeyFace());

    // The 16 x 16 icon, with larger sizes for the tray and the desktop.
    set.AddImage("trayico", Glyph(16, Emblem));
    // The same Emblem painter is registered again at 32 and 48 pixels, as "trayico@32" and
    // "trayico@48".
    for (int size : {32, 48})
        set.AddImage(QString("trayico@%1").arg(size), Glyph(size, Emblem));

    // Tool-bar pictures that the desktop's icon set has only in a small size.
    set.AddImage("tb_options", Glyph(32, Gear));
    set.AddImage("tb_links", Glyph(32, Globe));

    // The link catalogue's buttons.
    const std::pair<const char*, Painter> linkButtons[] = {
        {"lnk_add", Plus},
        {"lnk_edit", Pencil},
        {"lnk_delete", [](QPainter& p) { Cross(p, kRed, 4, 2.6); }},
        {"lnk_mail", Envelope},
    };
    // Each link button is stored twice: at 16 pixels under its own name and at 32 pixels with
    // "@32" appended, for example "lnk_add" and "lnk_add@32".
    for (const auto& [name, paint] : linkButtons) {
        set.AddImage(name, Glyph16(paint));
        set.AddImage(QString("%1@32").arg(name), Glyph(32, paint));
    }

    // The three info pictures share the 16-pixel size: a shaded green dot, a flat grey circle, and
    // a shaded yellow dot.
    set.AddImage("info_yes", Glyph16([](QPainter& p) { Dot(p, QColor(150, 240, 140), kGreen); }));
    set.AddImage("info_no", Glyph16([](QPainter& p) {
                     p.setPen(QPen(QColor(150, 150, 150), 1));
                     p.setBrush(QColor(235, 235, 235));
                     p.drawEllipse(QPointF(8, 8), 5, 5);
                 }));
    set.AddImage("info_yellow",
                 Glyph16([](QPainter& p) { Dot(p, QColor(255, 250, 170), QColor(225, 170, 0)); }));

    // Two heights of the same bulb, 17 and 19 pixels, both 14 pixels wide.
    set.AddImage("HINT", HintPicture(17));
    set.AddImage("HINT7", HintPicture(19));

    set.AddImage("star", Glyph16([](QPainter& p) {
                     p.setPen(QPen(QColor(200, 120, 0), 0.8));
                     p.setBrush(QColor(255, 210, 40));
                     // Centred slightly low at y = 8.6, so the top point, 7.2 units up, lies at y
                     // = 1.4 inside the square.
                     p.drawPolygon(Star(QPointF(8, 8.6), 7.2, 3));
                 }));
    set.AddImage("scores", Glyph16([](QPainter& p) {
                     p.setPen(Qt::NoPen);
                     p.setBrush(QColor(30, 30, 30));
                     p.drawRoundedRect(QRectF(1, 3, 14, 10), 1.5, 1.5);
                     CentredText(p, QRectF(1, 3, 14, 10), "3:1", Qt::white, 8);
                 }));

    set.AddImage("betwin", Glyph16([](QPainter& p) { Check(p, kGreen); }));
    set.AddImage("betlos", Glyph16([](QPainter& p) { Cross(p, kRed, 3.5, 2.6); }));
    set.AddImage(
        "betret", Glyph16([](QPainter& p) {
            p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            // Arc angles are in sixteenths of a degree. The arc starts at 100 degrees and sweeps
            // 270 degrees counter-clockwise, ending at 10 degrees, which leaves the upper right
            // open. The arrow head is drawn at the arc's starting end near the top.
            p.drawArc(QRectF(3, 3, 10, 10), 100 * 16, 270 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawPolygon(QPolygonF{QPointF(5.2, 0.6), QPointF(9.6, 3.4), QPointF(5.4, 6.6)});
        }));
    set.AddImage("betunk", Glyph16([](QPainter& p) {
                     p.setPen(QPen(QColor(130, 130, 130), 1));
                     p.setBrush(QColor(240, 240, 240));
                     p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
                     CentredText(p, QRectF(0, 0, 16, 16), "?", QColor(100, 100, 100), 11);
                 }));

    set.AddImage("upd_cur", Glyph16([](QPainter& p) {
                     p.setPen(QPen(kBlue.darker(130), 0.8));
                     p.setBrush(kBlue);
                     p.drawPolygon(QPolygonF{QPointF(4, 2.5), QPointF(13, 8), QPointF(4, 13.5)});
                 }));
    set.AddImage("upd_end", Glyph16([](QPainter& p) { Check(p, kGreen); }));
    set.AddImage("upd_err", Glyph16([](QPainter& p) {
                     p.setPen(Qt::NoPen);
                     p.setBrush(kRed);
                     p.drawEllipse(QPointF(8, 8), 7, 7);
                     // The white diagonals start 5 units in from each edge, so with the 2-unit pen
                     // they stay inside the red disc of radius 7.
                     Cross(p, Qt::white, 5, 2);
                 }));

    set.AddImage("countries", Glyph16([](QPainter& p) {
                     p.setPen(QPen(QColor(20, 70, 160), 1));
                     p.setBrush(QColor(90, 160, 235));
                     p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
                     p.setPen(QPen(Qt::white, 0.9));
                     p.setBrush(Qt::NoBrush);
                     p.drawEllipse(QPointF(8, 8), 2.8, 6.5);
                     p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
                     p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
                 }));
    set.AddImage("tours", Glyph16([](QPainter& p) {
                     const QColor gold(230, 170, 20);
                     p.setPen(QPen(gold.darker(140), 0.8));
                     p.setBrush(gold);
                     QPainterPath cup;
                     // The bowl has a straight top edge from x 3.5 to 12.5 and two quadratic sides
                     // that meet at (8, 9.5). The stem and foot rectangles follow, and two
                     // half-circle arcs on the sides draw the handles.
                     cup.moveTo(3.5, 2);
                     cup.lineTo(12.5, 2);
                     cup.quadTo(12.5, 9, 8, 9.5);
                     cup.quadTo(3.5, 9, 3.5, 2);
                     p.drawPath(cup);
                     p.drawRect(QRectF(7, 9.5, 2, 2.5));
                     p.drawRect(QRectF(4.5, 12, 7, 2.5));
                     p.setBrush(Qt::NoBrush);
                     p.setPen(QPen(gold.darker(140), 1.1));
                     p.drawArc(QRectF(0.8, 3, 4, 4), 90 * 16, 180 * 16);
                     p.drawArc(QRectF(11.2, 3, 4, 4), 270 * 16, 180 * 16);
                 }));
    set.AddImage("years", Glyph16([](QPainter& p) {
                     p.setPen(QPen(QColor(110, 110, 110), 1));
                     p.setBrush(Qt::white);
                     p.drawRect(QRectF(1.5, 2.5, 13, 12));
                     p.setPen(Qt::NoPen);
                     p.setBrush(kRed);
                     p.drawRect(QRectF(2, 3, 12, 3));
                     p.setBrush(QColor(90, 90, 90));
                     // Twelve small squares in three rows of four, spaced 2.7 units across and 2.3
                     // down, below the red band at the top.
                     for (int row = 0; row < 3; ++row)
                         for (int column = 0; column < 4; ++column)
                             p.drawRect(QRectF(3 + 2.7 * column, 7.5 + 2.3 * row, 1.6, 1.4));
                 }));
    set.AddImage("results", Glyph16([](QPainter& p) {
                     p.setPen(Qt::NoPen);
                     p.setBrush(kGreen);
                     p.drawRect(QRectF(2, 3, 12, 4));
                     p.setBrush(kRed);
                     p.drawRect(QRectF(2, 9, 7, 4));
                 }));
    set.AddImage("opponents", Glyph16([](QPainter& p) {
                     // Two overlapping figures: the blue one sits 6 units to the right and 1.5
                     // lower, and is painted second so that it lies in front.
                     Person(p, QPointF(5, 2), QColor(90, 90, 90));
                     Person(p, QPointF(11, 3.5), kBlue);
                 }));
    set.AddImage("presets", Glyph16([](QPainter& p) {
                     p.setPen(QPen(QColor(20, 50, 120), 0.8));
                     p.setBrush(QColor(50, 100, 190));
                     p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.2, 1.2);
                     p.setPen(Qt::NoPen);
                     p.setBrush(Qt::white);
                     p.drawRect(QRectF(3.5, 2, 9, 5.5));
                     p.setBrush(QColor(190, 195, 205));
                     p.drawRect(QRectF(4.5, 10, 7, 4.5));
                     p.setBrush(QColor(50, 100, 190));
                     p.drawRect(QRectF(9.5, 10.8, 1.5, 3));
                 }));
}

QString AddZodiacPictures(PictureSet& set)
{
    // The names are in table order starting with Aquarius. Picture names follow the same order,
    // from "zodiak00" to "zodiak11".
    static const char* const kNames[] = {"Aquarius", "Pisces",  "Aries",       "Taurus",
                                         "Gemini",   "Cancer",  "Leo",         "Virgo",
                                         "Libra",    "Scorpio", "Sagittarius", "Capricorn"};
    for (int index = 0; index < 12; ++index) {
        // The gradient below covers the black fill entirely. The image is converted to RGB32
        // before saving, since JPEG has no alpha channel.
        QImage image = Canvas(95, 64, Qt::black);
        {
            QPainter p(&image);
            Prepare(p);
            QLinearGradient sky(0, 0, 0, 64);
            sky.setColorAt(0, QColor(20, 30, 90));
            sky.setColorAt(1, QColor(60, 20, 90));
            p.fillRect(image.rect(), sky);
            p.setPen(QColor(255, 255, 255, 150));
            for (QPointF star : {QPointF(8, 7), QPointF(85, 12), QPointF(14, 40), QPointF(80, 44),
                                 QPointF(30, 14), QPointF(66, 6)})
                p.drawPoint(star);

            // The sign's symbol from its fixed font only, never a colour emoji.
            QFont symbolFont = PictureFont(38, false);
            // Without font merging, Qt does not fall back to another font, such as a colour emoji
            // font, for a symbol the chosen font lacks.
            symbolFont.setStyleStrategy(QFont::NoFontMerging);
            p.setFont(symbolFont);
            p.setPen(QColor(250, 210, 90));
            // Unicode's zodiac symbols run from U+2648 (Aries) onward, while kNames starts two
            // signs earlier, so the offset is (index + 10) % 12. Index 0, Aquarius, gives 10, and
            // index 2, Aries, gives 0.
            const QChar symbol(char16_t(0x2648 + (index + 10) % 12));
            p.drawText(QRectF(0, 1, 95, 44), Qt::AlignCenter, QString(symbol));
            CentredText(p, QRectF(0, 44, 95, 18), kNames[index], Qt::white, 11);
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // Saves at quality 90. A failed encode returns the error for this tile, and the tiles
        // added before it stay in the set.
        if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90))
            return QString("cannot encode zodiak%1 as JPEG").arg(index, 2, 10, QChar('0'));
        // The number is zero-padded to two digits, so index 7 gives "zodiak07". The raw JPEG bytes
        // are stored with the type "jpg".
        set.AddRaw(QString("zodiak%1").arg(index, 2, 10, QChar('0')), jpeg, "jpg");
    }
    return {};
}

} // namespace resgen
