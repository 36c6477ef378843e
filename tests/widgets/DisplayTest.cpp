/*
 * Tests how numbers and texts become rows of cell bitmap names, the percentage tooltip, and the
 * widgets that draw them. DisplayCells turns a value into names such as DIG5 or SPACE, and
 * TDisplay draws one bitmap per 15 by 20 pixel cell. TBoard stacks two TDisplays and can set a
 * percentage hint, while TSmallBoard pairs one TDisplay with a caption label sized by pixels per
 * inch. The painting tests compare grabbed pixels with the resource bitmaps and with the expected
 * bevel colours.
 */
#include "widgets/Display.h"
#include "platform/Resources.h"

#include <QLabel>
#include <QWidget>
#include <climits>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// Cell names written short: "_" a blank cell, otherwise the character of "DIG?".
QStringList Cells(const char* shortForm)
{
    QStringList cells;
    for (const char* c = shortForm; *c; ++c)
        cells << (*c == '_' ? QString("SPACE") : QString("DIG") + QChar(*c));
    return cells;
}

} // namespace

TEST(DisplayCells, Numbers)
{
    // Numbers are right-aligned with blanks on the left. A number that does not fit is clamped:
    // 1000 on three cells shows 999, and -123 shows -99 because the minus takes a cell. On one
    // cell, -5 has no room for a minus and a digit, so it shows 0.
    const struct
    {
        int value;
        int digits;
        const char* cells;
    } cases[] = {
        {0, 3, "__0"},
        {7, 3, "__7"},
        {10, 3, "_10"},
        {100, 3, "100"},
        {105, 3, "105"},
        {-5, 3, "_-5"},
        {-5, 4, "_-05"},
        {-99, 3, "-99"},
        {-7, 2, "-7"},
        {9999, 4, "9999"},
        {0, 1, "0"},
        {42, 4, "__42"},
        // Counts that do not fit show the largest (smallest) value that does.
        {1000, 3, "999"},
        {123456, 4, "9999"},
        {-123, 3, "-99"},
        {-100, 3, "-99"},
        {INT_MAX, 3, "999"},
        {INT_MIN, 3, "-99"},
        {-5, 1, "0"},
        {INT_MIN, 12, "_-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " on " << c.digits);
        EXPECT_EQ(DisplayCells(c.value, c.digits), Cells(c.cells));
    }
    // Zero cells give an empty list, not a clamped digit.
    EXPECT_TRUE(DisplayCells(5, 0).isEmpty());
}

TEST(DisplayCells, Texts)
{
    // Texts, unlike numbers, are left-aligned and cut on the right: "1" on three cells is "1__"
    // and "12345" is "123". Lower case is raised, and a character with no bitmap, such as x,
    // leaves a blank.
    const struct
    {
        const char* text;
        int digits;
        const char* cells;
    } cases[] = {
        {"  5", 3, "__5"},
        {"A-D", 3, "A-D"},
        {"a d", 3, "A_D"},
        {"007", 3, "007"},
        // Short texts and characters without a bitmap leave blank cells.
        {"1", 3, "1__"},
        {"", 2, "__"},
        {"x12", 3, "_12"},
        {"12345", 3, "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DisplayCells(QString(c.text), c.digits), Cells(c.cells));
    }
}

TEST(PercentHint, TruncatesTheUpperShare)
{
    // The cases fit an upper share of upper*100/(upper+lower) truncated, with the lower taking the
    // rest of 100. So 2 and 1 give 66 and 34, 1 and 199 give 0 and 100, and two zeros give no hint
    // at all.
    const struct
    {
        int upper;
        int lower;
        const char* hint;
    } cases[] = {
        {2, 1, "66% - 34%"}, {1, 2, "33% - 67%"}, {0, 0, ""},
        {0, 3, "0% - 100%"}, {5, 0, "100% - 0%"}, {1, 199, "0% - 100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentHint(c.upper, c.lower), QString(c.hint)) << c.upper << " " << c.lower;
    // The sum of two INT_MAX values is beyond int, and the hint is still expected to read 50% -
    // 50%.
    EXPECT_EQ(PercentHint(INT_MAX, INT_MAX), "50% - 50%");
}

TEST(TDisplay, DrawsTheCellBitmaps)
{
    QWidget parent;
    TDisplay display(&parent, 4, 6, 3);
    // Three 15-pixel cells give the width of 45 and the height of 20, at the position given.
    EXPECT_EQ(display.geometry(), QRect(4, 6, 45, 20));

    display.SetValue(-5);
    EXPECT_EQ(display.Cells(), Cells("_-5"));
    const QImage shown = display.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i) {
        const QImage cell =
            platform::Resources::Image(display.Cells()[i]).convertToFormat(QImage::Format_RGB32);
        // Cell i is the 15 by 20 strip starting at x = i * 15, and it must match its resource
        // image pixel for pixel.
        EXPECT_EQ(shown.copy(i * 15, 0, 15, 20), cell) << "cell " << i;
    }
}

TEST(TBoard, LayoutAndPercentHint)
{
    QWidget parent;
    TBoard board(&parent, 9, 461, QColor(Qt::magenta), "All", 3, true);
    // The board is built hidden at the position given, and both displays start at zero.
    EXPECT_EQ(board.geometry(), QRect(9, 461, 59, 80));
    EXPECT_TRUE(board.isHidden());
    EXPECT_EQ(board.Caption(), "All");
    // Both rows start at 0, inside the one-pixel border.
    EXPECT_EQ(board.UpperDisplay()->geometry(), QRect(6, 6, 45, 20));
    EXPECT_EQ(board.LowerDisplay()->geometry(), QRect(6, 51, 45, 20));
    EXPECT_EQ(board.UpperDisplay()->Cells(), Cells("__0"));
    EXPECT_EQ(board.LowerDisplay()->Cells(), Cells("__0"));

    // With the hint on, each SetValue replaces the tooltip, and two zeros clear it.
    board.SetValue(2, 1);
    EXPECT_EQ(board.toolTip(), "66% - 34%");
    EXPECT_EQ(board.UpperDisplay()->Cells(), Cells("__2"));
    EXPECT_EQ(board.LowerDisplay()->Cells(), Cells("__1"));
    board.SetValue(0, 0);
    EXPECT_EQ(board.toolTip(), "");

    // Text values are read as integers for the hint, leading spaces included.
    board.SetValue(QString("  1"), QString("  2"));
    EXPECT_EQ(board.toolTip(), "33% - 67%");
    // A text that is no integer still draws, and leaves no stale percentage.
    board.SetValue(QString("A-D"), QString("  2"));
    EXPECT_EQ(board.UpperDisplay()->Cells(), Cells("A-D"));
    EXPECT_EQ(board.toolTip(), "");

    board.SetColor(Qt::cyan);
    board.SetCaption("2024/25");
    EXPECT_EQ(board.Color(), QColor(Qt::cyan));
    EXPECT_EQ(board.Caption(), "2024/25");
}

TEST(TBoard, WithoutPercentHintLeavesTheHintAlone)
{
    // With the last argument false, SetValue, numeric or text, leaves a tooltip set from outside
    // untouched.
    TBoard board(nullptr, 0, 0, Qt::gray, "1/4", 3, false);
    board.setToolTip("kept");
    board.SetValue(3, 1);
    board.SetValue(QString("  3"), QString("  1"));
    EXPECT_EQ(board.toolTip(), "kept");
}

TEST(TSmallBoard, GrowsWithPixelsPerInch)
{
    const struct
    {
        int ppi;
        QRect board;
        QRect display;
        QRect label;
    } cases[] = {
        {96, {420, 114, 66, 36}, {3, 14, 60, 20}, {3, 2, 60, 11}},
        {120, {420, 114, 66, 41}, {3, 19, 60, 20}, {3, 2, 60, 16}},
        {239, {420, 114, 66, 41}, {3, 19, 60, 20}, {3, 2, 60, 16}},
    };
    // At 96 ppi the board is 36 tall with an 11-pixel label. The 120 and 239 rows expect the same
    // 41-pixel board and 16-pixel label, with the display moved 5 pixels down.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ppi);
        QWidget parent;
        TSmallBoard board(&parent, 420, 114, Qt::yellow, "Matches", c.ppi, 4);
        EXPECT_EQ(board.geometry(), c.board);
        EXPECT_EQ(board.Display()->geometry(), c.display);
        EXPECT_EQ(board.CaptionLabel()->geometry(), c.label);
        EXPECT_EQ(board.CaptionLabel()->text(), "Matches");
        EXPECT_EQ(board.CaptionLabel()->alignment(), Qt::AlignCenter);
        EXPECT_TRUE(board.isHidden());
        EXPECT_EQ(board.Display()->Cells(), Cells("___0"));
    }

    TSmallBoard board(nullptr, 0, 0, Qt::yellow, "Matches", 96, 4);
    board.SetValue(1234);
    EXPECT_EQ(board.Display()->Cells(), Cells("1234"));
    // The leading spaces of the text become the two blank cells.
    board.SetValue(QString("  AD"));
    EXPECT_EQ(board.Display()->Cells(), Cells("__AD"));
    board.SetColor(Qt::green);
    EXPECT_EQ(board.Color(), QColor(Qt::green));
}

// The board's face: a black border, then a raised and a lowered bevel, each edge's last
// pixel going to the bottom-right colour, and the face's colour inside.
TEST(TBoard, PaintsBorderAndBevels)
{
    TBoard board(nullptr, 0, 0, QColor(Qt::magenta), QString(), 3, false);
    const QImage face = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int right = face.width() - 1;
    const int bottom = face.height() - 1;
    const QRgb black = qRgb(0, 0, 0);
    const QRgb light = qRgb(255, 255, 255);
    const QRgb shadow = qRgb(128, 128, 128);
    const struct
    {
        int x, y;
        QRgb color;
    } pixels[] = {
        {0, 0, black},
        {right, bottom, black},
        {right, 0, black},
        {1, 1, light},
        {5, 1, light},
        {1, 5, light},
        {right - 1, 1, shadow},
        {1, bottom - 1, shadow},
        {right - 1, 5, shadow},
        {2, 2, shadow},
        {right - 2, 2, light},
        {2, bottom - 2, light},
        {right - 2, bottom - 2, light},
        {3, 3, qRgb(255, 0, 255)},
    };
    // The face is checked pixel by pixel: black corners, a white (1,1) and a grey (right-1,1) for
    // the outer bevel, the inner bevel reversed from (2,2), and the face colour from (3,3).
    for (const auto& p : pixels)
        EXPECT_EQ(face.pixel(p.x, p.y), p.color) << p.x << "," << p.y;
}
