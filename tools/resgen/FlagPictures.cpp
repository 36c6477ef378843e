/*
 * Produces the flag pictures by country code, plus the opponent filter's small group pictures.
 * AddFlagPictures first renders each listed SVG of the flag package at four times its size and
 * scales it down. It then adds the flags painted directly with QPainter, and finally the "TP" rank
 * groups and "CT" category tiles. Every flag gets a thin translucent edge, but the group pictures
 * do not. The first missing or unreadable SVG stops the run with an error text, and the pictures
 * added before it remain in the set.
 */
#include "FlagPictures.h"

#include "Drawing.h"

#include <QFile>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgRenderer>
#include <QtMath>

namespace resgen {

namespace {

constexpr int kFlagWidth = 25;
constexpr int kFlagHeight = 17;

// Codes whose flag comes from the ISO package, with the package's file.
struct PackageFlag
{
    // Code the picture is stored under; several codes may share one file.
    const char* code;
    // Path relative to the package root that is passed to AddFlagPictures.
    const char* file;
};

// The codes of the program's country table that have a flag, and the further codes
// that have only a flag. "AHO", "ALB", "LIE", "LTU", "PRK" and "SRI" deliberately have
// none: they show the "OOO" picture.
constexpr PackageFlag kPackageFlags[] = {
    {"SCO", "country-4x3/_scotland.svg"}, {"WAL", "country-4x3/_wales.svg"},
    {"AUS", "country-4x3/au.svg"},        {"AUT", "country-4x3/at.svg"},
    {"BEL", "country-4x3/be.svg"},        {"BIH", "country-4x3/ba.svg"},
    {"BUL", "country-4x3/bg.svg"},        {"CAN", "country-4x3/ca.svg"},
    {"CHN", "country-4x3/cn.svg"},        {"CRO", "country-4x3/hr.svg"},
    {"CYP", "country-4x3/cy.svg"},        {"CZE", "country-4x3/cz.svg"},
    {"DEN", "country-4x3/dk.svg"},        {"ESP", "country-4x3/es.svg"},
    {"EST", "country-4x3/ee.svg"},        {"FIN", "country-4x3/fi.svg"},
    {"FRA", "country-4x3/fr.svg"},        {"GBR", "country-4x3/gb.svg"},
    {"GER", "country-4x3/de.svg"},        {"GRE", "country-4x3/gr.svg"},
    {"HKG", "country-4x3/hk.svg"},        {"HUN", "country-4x3/hu.svg"},
    {"INA", "country-4x3/id.svg"},        {"IND", "country-4x3/in.svg"},
    {"IRI", "country-4x3/ir.svg"},        {"IRL", "country-4x3/ie.svg"},
    {"ISL", "country-4x3/is.svg"},        {"ISR", "country-4x3/il.svg"},
    {"ITA", "country-4x3/it.svg"},        {"JPN", "country-4x3/jp.svg"},
    {"KOR", "country-4x3/kr.svg"},        {"LAT", "country-4x3/lv.svg"},
    {"LUX", "country-4x3/lu.svg"},        {"MAS", "country-4x3/my.svg"},
    {"MKD", "country-4x3/mk.svg"},        {"MLT", "country-4x3/mt.svg"},
    {"MAL", "country-4x3/mt.svg"},        {"MON", "country-4x3/mc.svg"},
    {"NED", "country-4x3/nl.svg"},        {"NOR", "country-4x3/no.svg"},
    {"NZL", "country-4x3/nz.svg"},        {"PAK", "country-4x3/pk.svg"},
    {"PHI", "country-4x3/ph.svg"},        {"POL", "country-4x3/pl.svg"},
    {"POR", "country-4x3/pt.svg"},        {"ROM", "country-4x3/ro.svg"},
    {"RSA", "country-4x3/za.svg"},        {"RUS", "country-4x3/ru.svg"},
    {"SIN", "country-4x3/sg.svg"},        {"SLO", "country-4x3/si.svg"},
    {"SMR", "country-4x3/sm.svg"},        {"SUI", "country-squared/ch.svg"},
    {"SVK", "country-4x3/sk.svg"},        {"SWE", "country-4x3/se.svg"},
    {"THA", "country-4x3/th.svg"},        {"TPE", "country-4x3/tw.svg"},
    {"TUR", "country-4x3/tr.svg"},        {"UAE", "country-4x3/ae.svg"},
    {"USA", "country-4x3/us.svg"},        {"BAH", "country-4x3/bs.svg"},
    {"BRA", "country-4x3/br.svg"},        {"CUB", "country-4x3/cu.svg"},
    {"DOM", "country-4x3/do.svg"},        {"ECU", "country-4x3/ec.svg"},
    {"EGY", "country-4x3/eg.svg"},        {"KSA", "country-4x3/sa.svg"},
    {"LIB", "country-4x3/lb.svg"},        {"MAC", "country-4x3/mo.svg"},
    {"MAR", "country-4x3/ma.svg"},        {"ROU", "country-4x3/ro.svg"},
    {"SYR", "country-4x3/sy.svg"},        {"TRI", "country-4x3/tt.svg"},
    {"TUN", "country-4x3/tn.svg"},        {"UKR", "country-4x3/ua.svg"},
    {"VIE", "country-4x3/vn.svg"},
};

// Two flags keep proportions of their own: "ISR" is one pixel taller, and "SUI" is square at 17 x
// 17. Every other code is 25 x 17. The size goes straight to PackageFlagImage, and Edge then
// follows whatever size results.
QSize FlagSize(const QString& code)
{
    if (code == "ISR")
        return {kFlagWidth, 18};
    if (code == "SUI")
        return {17, 17};
    return {kFlagWidth, kFlagHeight};
}

// A thin darker edge keeps white flags apart from a white background.
void Edge(QImage& image)
{
    // The pen is black at alpha 90 of 255. drawRect with width - 1 and height - 1 puts the
    // one-pixel outline on the outermost pixels, because an unantialiased outline covers one pixel
    // more than the given size.
    QPainter p(&image);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawRect(0, 0, image.width() - 1, image.height() - 1);
}

QImage PackageFlagImage(const QString& path, QSize size)
{
    // An invalid SVG yields a null image, which AddFlagPictures reports as "cannot read".
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    // Drawn large and scaled down: the emblems stay smooth at this small size.
    constexpr int kScale = 4;
    // For a 25 x 17 flag this is a 100 x 68 canvas. The white fill shows wherever the SVG leaves
    // an area uncovered.
    QImage big = Canvas(size.width() * kScale, size.height() * kScale, Qt::white);
    {
        QPainter p(&big);
        Prepare(p);
        renderer.render(&p, QRectF(0, 0, big.width(), big.height()));
    }
    // Stretches the image to exactly `size`, ignoring the aspect ratio, so a 4x3 source fills the
    // 25 x 17 frame.
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Cross(QPainter& p, const QColor& color, int width)
{
    // Centres the bars on the fixed 25 x 17 frame, not on the image's own size. A width of 3 gives
    // cx = (25 - 3) / 2 = 11 and cy = (17 - 3) / 2 = 7, so the bars cover columns 11 to 13 and
    // rows 7 to 9.
    const int cx = (kFlagWidth - width) / 2;
    const int cy = (kFlagHeight - width) / 2;
    p.fillRect(cx, 0, width, kFlagHeight, color);
    p.fillRect(0, cy, kFlagWidth, width, color);
}

QPolygonF Star(QPointF centre, double outer, double inner, int points)
{
    // Builds 2 x `points` vertices, alternating the outer and inner radius. It starts straight up
    // at -pi/2 and steps pi / points. With five points the step is 36 degrees, so the tips fall at
    // 0, 72, 144 degrees and so on from the top.
    QPolygonF star;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / points;
        star << QPointF(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    }
    return star;
}

const QColor kCrossRed(206, 17, 36);

QImage England()
{
    QImage image = Canvas(kFlagWidth, kFlagHeight, Qt::white);
    QPainter p(&image);
    Cross(p, kCrossRed, 3);
    return image;
}

// The red cross with the six-pointed star that the sports world uses for Northern Ireland.
QImage NorthernIreland()
{
    QImage image = Canvas(kFlagWidth, kFlagHeight, Qt::white);
    QPainter p(&image);
    Cross(p, kCrossRed, 3);
    Prepare(p);
    // The star is centred half a pixel below the frame's middle. The gold rectangle is drawn from
    // y = 1.2 to 3, centred on the same column above it.
    const QPointF centre(kFlagWidth / 2.0, kFlagHeight / 2.0 + 0.5);
    p.setPen(QPen(QColor(90, 90, 90), 0.6));
    p.setBrush(Qt::white);
    p.drawPolygon(Star(centre, 4.6, 2.7, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(kCrossRed);
    p.drawEllipse(centre, 1.4, 1.6);
    p.setBrush(QColor(240, 190, 30));
    p.drawRect(QRectF(centre.x() - 1.5, 1.2, 3, 1.8));
    return image;
}

// Drawn here: the package's picture uses clipping that the SVG renderer gets wrong.
QImage Georgia()
{
    QImage image = Canvas(kFlagWidth, kFlagHeight, Qt::white);
    QPainter p(&image);
    Cross(p, QColor(255, 0, 0), 3);
    // Each corner mark is a 2 x 4 and a 4 x 2 rectangle overlapping around the given point. At (5,
    // 3) they cover x 4..5, y 1..4 and x 3..6, y 2..3.
    for (QPoint c : {QPoint(5, 3), QPoint(19, 3), QPoint(5, 13), QPoint(19, 13)}) {
        p.fillRect(c.x() - 1, c.y() - 2, 2, 4, QColor(255, 0, 0));
        p.fillRect(c.x() - 2, c.y() - 1, 4, 2, QColor(255, 0, 0));
    }
    return image;
}

// Blue, white and red bands; the older state's flag adds the red star edged in gold.
QImage Tricolour(bool withStar)
{
    QImage image = Canvas(kFlagWidth, kFlagHeight, Qt::white);
    QPainter p(&image);
    // Rows 0 to 5 are blue and rows 11 to 16 red. The white canvas shows through as the middle
    // band, rows 6 to 10.
    p.fillRect(0, 0, kFlagWidth, 6, QColor(0, 56, 147));
    p.fillRect(0, 11, kFlagWidth, 6, QColor(206, 17, 38));
    if (withStar) {
        Prepare(p);
        p.setPen(QPen(QColor(252, 209, 22), 0.8));
        p.setBrush(QColor(206, 17, 38));
        // The star is filled red with a thin gold outline and centred on the white band at (12.5,
        // 8.8). It reaches 5.2 pixels out, over both coloured bands.
        p.drawPolygon(Star(QPointF(12.5, 8.8), 5.2, 2.1, 5));
    }
    return image;
}

// A grey globe: the picture of a code that has no flag of its own.
QImage NoFlag()
{
    QImage image = Canvas(kFlagWidth, kFlagHeight, Qt::white);
    QPainter p(&image);
    Prepare(p);
    // The disc is centred on the 25 x 17 frame with radius 6.5, so it spans x 6 to 19 and y 2 to
    // 15. The narrower ellipse and the four lines are drawn over it in a thinner pen.
    const QPointF c(12.5, 8.5);
    const QColor grey(120, 120, 120);
    p.setPen(QPen(grey, 1.0));
    p.setBrush(QColor(225, 225, 225));
    p.drawEllipse(c, 6.5, 6.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(grey, 0.8));
    p.drawEllipse(c, 2.8, 6.5);
    p.drawLine(QPointF(c.x(), c.y() - 6.5), QPointF(c.x(), c.y() + 6.5));
    p.drawLine(QPointF(c.x() - 6.5, c.y()), QPointF(c.x() + 6.5, c.y()));
    p.drawLine(QPointF(c.x() - 5.6, c.y() - 3.2), QPointF(c.x() + 5.6, c.y() - 3.2));
    p.drawLine(QPointF(c.x() - 5.6, c.y() + 3.2), QPointF(c.x() + 5.6, c.y() + 3.2));
    return image;
}

QImage Arrow(bool up)
{
    QImage image = Canvas(kFlagWidth, kFlagHeight, Qt::white);
    QPainter p(&image);
    Prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 150, 0));
    QPolygonF arrow;
    // The polygon is built pointing down, with its tip at y = 15.5. For `up`, each y is mirrored
    // as 17 - y, which moves the tip to y = 1.5 and the shaft to the bottom.
    arrow << QPointF(10.5, 1.5) << QPointF(14.5, 1.5) << QPointF(14.5, 8.5) << QPointF(19, 8.5)
          << QPointF(12.5, 15.5) << QPointF(6, 8.5) << QPointF(10.5, 8.5);
    if (up) {
        for (QPointF& point : arrow)
            point.setY(kFlagHeight - point.y());
    }
    p.drawPolygon(arrow);
    return image;
}

QImage Lettered(const QString& text, const QColor& color)
{
    QImage image = Canvas(kFlagWidth, kFlagHeight, Qt::white);
    QPainter p(&image);
    Prepare(p);
    // Bold 13-pixel text centred in the whole 25 x 17 frame; RankGroup passes at most two
    // characters.
    CentredText(p, QRectF(0, 0, kFlagWidth, kFlagHeight), text, color, 13);
    return image;
}

// The rank groups of the opponent filter: top 10, 25, 50 in red and in blue, the groups
// below and above the player, and two more letter groups.
QImage RankGroup(int index)
{
    const QColor red(210, 0, 0);
    const QColor blue(0, 60, 200);
    const QColor magenta(200, 0, 200);
    static const char* const kNumbers[] = {"10", "25", "50"};
    // Indexes 0..2 give "10", "25" and "50" in red, and 3..5 the same numbers in blue. Index 6
    // gives the down arrow and 7 the up arrow. Index 8 gives "H" and any other index "N", both in
    // magenta. AddFlagPictures calls it for 0..9 as "TP0" to "TP9".
    if (index < 3)
        return Lettered(kNumbers[index], red);
    if (index < 6)
        return Lettered(kNumbers[index - 3], blue);
    if (index == 6)
        return Arrow(false);
    if (index == 7)
        return Arrow(true);
    return Lettered(index == 8 ? "H" : "N", magenta);
}

QImage Category(int number)
{
    QImage image = Canvas(kFlagWidth, kFlagHeight, QColor(190, 225, 255));
    QPainter p(&image);
    Prepare(p);
    // Two text lines on a light-blue tile: "CAT" at 7 pixels in the top 8 rows, and the number at
    // 9 pixels below it, where the two digits of 10 share the same line.
    CentredText(p, QRectF(0, -0.5, kFlagWidth, 8), "CAT", QColor(0, 0, 130), 7);
    CentredText(p, QRectF(0, 7.5, kFlagWidth, 9), QString::number(number), QColor(210, 0, 0), 9);
    return image;
}

} // namespace

QString AddFlagPictures(PictureSet& set, const QString& flagFolder)
{
    for (const PackageFlag& flag : kPackageFlags) {
        const QString code = flag.code;
        const QString path = flagFolder + "/" + flag.file;
        // A missing file is reported before rendering, so the error names the package to install.
        // The loop stops at the first code that fails.
        if (!QFile::exists(path))
            return QString("flag %1: %2 is missing (package iso-flags-svg)").arg(code, path);
        QImage image = PackageFlagImage(path, FlagSize(code));
        if (image.isNull())
            return QString("flag %1: cannot read %2").arg(code, path);
        Edge(image);
        set.AddImage(code, image);
    }

    // Flags painted here rather than taken from the package; they get the same edge as the package
    // flags.
    const std::pair<const char*, QImage> drawn[] = {
        {"ENG", England()},       {"NIR", NorthernIreland()}, {"GEO", Georgia()},
        {"YUG", Tricolour(true)}, {"SCG", Tricolour(false)},  {"OOO", NoFlag()},
    };
    // The structured binding by value copies each pair, so Edge draws on the copy that is then
    // added, never on the array's entry.
    for (auto [code, image] : drawn) {
        Edge(image);
        set.AddImage(code, image);
    }

    // One loop fills both families: "TPi" is RankGroup(i), and "CTi" shows the number i + 1, so
    // "CT0" reads 1 and "CT9" reads 10.
    for (int i = 0; i < 10; ++i) {
        set.AddImage(QString("TP%1").arg(i), RankGroup(i));
        set.AddImage(QString("CT%1").arg(i), Category(i + 1));
    }
    // An empty string signals success to the caller.
    return {};
}

} // namespace resgen
