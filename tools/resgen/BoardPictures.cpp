/*
 * Builds the score-board cell pictures. Each entry of a fixed table of dot patterns becomes a 15 x
 * 20 image, which is added to the picture set under the entry's name. A pattern has ten rows of
 * seven characters: '#' lights a dot, and any other character leaves it grey. The cells do not
 * depend on each other, so adding or reordering table entries changes only which names exist.
 */
#include "BoardPictures.h"

#include "Drawing.h"

namespace resgen {

namespace {

constexpr int kCellWidth = 15;
constexpr int kCellHeight = 20;
constexpr int kDotColumns = 7;
constexpr int kDotRows = 10;

// Characters on the whole 7 x 10 dot grid, with strokes two dots wide, so that they read
// at a glance on the small cells. The zero carries a slash.
struct Glyph
{
    // Name the picture is stored under in the set.
    const char* name;
    // Top row first. Each string must hold at least kDotColumns characters, because Cell reads
    // that many from each row.
    const char* rows[kDotRows];
};

constexpr Glyph kGlyphs[] = {
    {"DIG0",
     {".#####.", "##...##", "##..###", "##..###", "##.#.##", "##.#.##", "###..##", "###..##",
      "##...##", ".#####."}},
    {"DIG1",
     {"...##..", "..###..", ".####..", "...##..", "...##..", "...##..", "...##..", "...##..",
      "...##..", ".######"}},
    {"DIG2",
     {".#####.", "##...##", ".....##", ".....##", "....##.", "...##..", "..##...", ".##....",
      "##.....", "#######"}},
    {"DIG3",
     {".#####.", "##...##", ".....##", ".....##", "..####.", ".....##", ".....##", ".....##",
      "##...##", ".#####."}},
    {"DIG4",
     {"....##.", "...###.", "..####.", ".##.##.", "##..##.", "#######", "....##.", "....##.",
      "....##.", "....##."}},
    {"DIG5",
     {"#######", "##.....", "##.....", "######.", ".....##", ".....##", ".....##", ".....##",
      "##...##", ".#####."}},
    {"DIG6",
     {"..####.", ".##....", "##.....", "##.....", "######.", "##...##", "##...##", "##...##",
      "##...##", ".#####."}},
    {"DIG7",
     {"#######", ".....##", ".....##", "....##.", "....##.", "...##..", "...##..", "..##...",
      "..##...", "..##..."}},
    {"DIG8",
     {".#####.", "##...##", "##...##", "##...##", ".#####.", "##...##", "##...##", "##...##",
      "##...##", ".#####."}},
    {"DIG9",
     {".#####.", "##...##", "##...##", "##...##", "##...##", ".######", ".....##", ".....##",
      "....##.", ".####.."}},
    {"DIG-",
     {".......", ".......", ".......", ".......", ".#####.", ".#####.", ".......", ".......",
      ".......", "......."}},
    {"DIGA",
     {"..###..", ".##.##.", "##...##", "##...##", "##...##", "#######", "##...##", "##...##",
      "##...##", "##...##"}},
    {"DIGD",
     {"#####..", "##..##.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##",
      "##..##.", "#####.."}},
    {"SPACE",
     {".......", ".......", ".......", ".......", ".......", ".......", ".......", ".......",
      ".......", "......."}},
};

// Dot (column, row) of the 7 x 10 grid sits at pixel (1 + 2 column, 1 + 2 row).
QImage Cell(const Glyph& glyph)
{
    // The black fill stays between the one-pixel dots and along three edges. With 7 columns the
    // last dot sits at x = 13, so column 14 stays black, while the 10th row lands at y = 19, the
    // bottom pixel.
    QImage image = Canvas(kCellWidth, kCellHeight, Qt::black);
    // Dim enough that the lit character reads at a glance.
    const QRgb unlit = qRgb(44, 44, 44);
    const QRgb lit = qRgb(255, 255, 255);
    for (int row = 0; row < kDotRows; ++row) {
        for (int column = 0; column < kDotColumns; ++column) {
            const bool on = glyph.rows[row][column] == '#';
            image.setPixel(1 + 2 * column, 1 + 2 * row, on ? lit : unlit);
        }
    }
    return image;
}

} // namespace

void AddBoardPictures(PictureSet& set)
{
    // Adds the cells in table order, one picture per entry; a repeated name would be added twice.
    for (const Glyph& glyph : kGlyphs)
        set.AddImage(glyph.name, Cell(glyph));
}

} // namespace resgen
