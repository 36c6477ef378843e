/*
 * Checks the embedded pictures the windows load by name. Each listed picture must exist at its
 * size, and lookups ignore case. Unknown or path-like names give nothing through every accessor.
 * The tray icon carries a larger size, the zodiac pictures are raw JPEG data, and the board's
 * character cells are distinct dot matrices.
 */
#include "platform/Resources.h"

#include <QImage>
#include <gtest/gtest.h>

using platform::Resources;

namespace {

// A picture's name with the width and height its layout needs.
struct Sized
{
    const char* name;
    int width;
    int height;
};

// The pictures the windows load by name, at the sizes their layouts expect.
const Sized kPictures[] = {
    {"keybrd", 22, 22},    {"trayico", 16, 16}, {"HINT", 14, 17},        {"HINT7", 14, 19},
    {"info_yes", 16, 16},  {"info_no", 16, 16}, {"info_yellow", 16, 16}, {"star", 16, 16},
    {"scores", 16, 16},    {"betwin", 16, 16},  {"betlos", 16, 16},      {"betret", 16, 16},
    {"betunk", 16, 16},    {"upd_cur", 16, 16}, {"upd_end", 16, 16},     {"upd_err", 16, 16},
    {"countries", 16, 16}, {"tours", 16, 16},   {"years", 16, 16},       {"results", 16, 16},
    {"opponents", 16, 16}, {"presets", 16, 16}, {"OOO", 25, 17},         {"TP0", 25, 17},
    {"TP9", 25, 17},       {"CT0", 25, 17},     {"CT9", 25, 17},         {"SPACE", 15, 20},
    {"DIG0", 15, 20},      {"DIG9", 15, 20},    {"DIG-", 15, 20},        {"DIGA", 15, 20},
    {"DIGD", 15, 20},
};

} // namespace

TEST(Resources, PicturesExistAtTheirSizes)
{
    for (const Sized& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const QPixmap pixmap = Resources::Bitmap(picture.name);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(picture.width, picture.height));
        // Exists must agree with a Bitmap that loaded.
        EXPECT_TRUE(Resources::Exists(picture.name));
    }
}

TEST(Resources, NamesIgnoreCaseAndUnknownNamesGiveNothing)
{
    EXPECT_EQ(Resources::Image("eng"), Resources::Image("ENG"));
    EXPECT_EQ(Resources::Image("Dig-"), Resources::Image("DIG-"));
    // The lower-case spelling of a name listed in upper case also loads.
    EXPECT_FALSE(Resources::Image("hint").isNull());

    // Empty, unknown and path-like names, and a digit cell that does not exist, must give an empty
    // result from each accessor.
    for (const char* name : {"", "NOSUCH", "LTU", "../res/eng", "res/eng", "DIGX"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::Exists(name));
        EXPECT_TRUE(Resources::Bitmap(name).isNull());
        EXPECT_TRUE(Resources::Image(name).isNull());
        EXPECT_TRUE(Resources::RawData(name).isEmpty());
        EXPECT_TRUE(Resources::Icon(name).isNull());
    }
}

TEST(Resources, IconCarriesLargerSizes)
{
    const QIcon icon = Resources::Icon("TRAYICO");
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    // Besides 16 by 16, the icon also offers 48 by 48.
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
}

TEST(Resources, ZodiacPicturesAreJpegData)
{
    for (int index = 0; index < 12; ++index) {
        // Builds zodiak00 to zodiak11 with two zero-padded digits; the lookup then uses the
        // upper-case form.
        const QString name = QString("zodiak%1").arg(index, 2, 10, QChar('0'));
        SCOPED_TRACE(name.toStdString());
        const QByteArray data = Resources::RawData(name.toUpper());
        // Checks the leading bytes of a JPEG file before decoding, so the resource is stored as
        // file data.
        ASSERT_TRUE(data.startsWith("\xFF\xD8\xFF"));
        EXPECT_EQ(QImage::fromData(data, "JPEG").size(), QSize(95, 64));
    }
    // There are twelve pictures only: the index runs from 0 to 11.
    EXPECT_FALSE(Resources::Exists("zodiak12"));
}

// The cells are a black field with a 7 x 10 grid of dots on every second pixel from the
// second row and column; the character's dots are white, the others grey.
TEST(Resources, BoardCellsAreDotMatrices)
{
    const QStringList names = {"SPACE", "DIG0", "DIG1", "DIG2", "DIG3", "DIG4", "DIG5",
                               "DIG6",  "DIG7", "DIG8", "DIG9", "DIG-", "DIGA", "DIGD"};
    QList<QImage> seen;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Converted to RGB32 so each pixel compares as a plain qRgb value, whatever format the
        // resource has.
        const QImage cell = Resources::Image(name).convertToFormat(QImage::Format_RGB32);
        int lit = 0;
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                const QRgb pixel = cell.pixel(x, y);
                // Dots sit at odd x and odd y. In a 15 by 20 cell, that is x = 1, 3, ..., 13 and y
                // = 1, 3, ..., 19, which makes the 7 by 10 grid.
                const bool dot = x % 2 == 1 && y % 2 == 1;
                if (!dot) {
                    ASSERT_EQ(pixel, qRgb(0, 0, 0)) << x << "," << y;
                    continue;
                }
                ASSERT_TRUE(pixel == qRgb(255, 255, 255) || pixel == qRgb(44, 44, 44));
                // Counts the white dots; only SPACE may have none.
                lit += pixel == qRgb(255, 255, 255);
            }
        }
        EXPECT_EQ(lit == 0, name == "SPACE");
        // Each cell must differ from every cell checked before it.
        EXPECT_FALSE(seen.contains(cell)) << "two characters look the same";
        seen << cell;
    }
}
