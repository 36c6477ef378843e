/*
 * Checks that KeptScrollBar paints exactly the pixels of a plain QScrollBar over a table of looks,
 * and that it keeps one picture per look. Apply sets each look on both bars in the same way, and
 * Painted renders each bar onto an image filled with magenta. The count of kept looks must grow by
 * one at a look's first paint and stay put at the second. That store is static and shared by all
 * bars, so it is emptied before and after.
 */
#include "widgets/KeptScrollBar.h"

#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>

using widgets::KeptScrollBar;

namespace {

// Fields after value have defaults, so most looks give only orientation, size, range, page step
// and value.
struct BarLook
{
    const char* name;
    Qt::Orientation orientation;
    QSize size;
    int maximum;
    int pageStep;
    int value;
    bool enabled = true;
    bool inverted = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

void Apply(QScrollBar& bar, const BarLook& look)
{
    bar.resize(look.size);
    // The range is set before the value, because setValue clamps to the current range, and a value
    // such as 4621 would be cut to an old maximum.
    bar.setRange(0, look.maximum);
    bar.setPageStep(look.pageStep);
    bar.setValue(look.value);
    bar.setEnabled(look.enabled);
    bar.setInvertedAppearance(look.inverted);
    bar.setLayoutDirection(look.direction);
}

// What the bar paints on an image of the window's pixel format.
QImage Painted(QScrollBar& bar)
{
    QImage image(bar.size(), QImage::Format_RGB32);
    // Magenta shows any pixel the bar leaves unpainted.
    image.fill(Qt::magenta);
    bar.render(&image);
    return image;
}

} // namespace

// Each look, painted in bands and kept, shows the pixels a plain bar paints, the first time
// and from the kept picture; looks that differ only in a value never share a picture.
TEST(KeptScrollBar, KeptLooksPaintAsThePlainBar)
{
    KeptScrollBar::ForgetLooks();
    const BarLook looks[] = {
        {"tall", Qt::Vertical, {15, 780}, 4621, 780, 0},
        {"tall, scrolled", Qt::Vertical, {15, 780}, 4621, 780, 1500},
        {"tall, one step on", Qt::Vertical, {15, 780}, 4621, 780, 1501},
        {"tall, at the end", Qt::Vertical, {15, 780}, 4621, 780, 4621},
        {"tall, another page", Qt::Vertical, {15, 780}, 4621, 200, 1500},
        {"tall, band edge", Qt::Vertical, {15, 129}, 300, 64, 100},
        {"tall, disabled", Qt::Vertical, {15, 780}, 4621, 780, 1500, false},
        {"tall, inverted", Qt::Vertical, {15, 780}, 4621, 780, 1500, true, true},
        {"wide", Qt::Horizontal, {782, 15}, 378, 782, 0},
        {"wide, scrolled", Qt::Horizontal, {782, 15}, 378, 782, 200},
        {"wide, right to left",
         Qt::Horizontal,
         {782, 15},
         378,
         782,
         200,
         true,
         false,
         Qt::RightToLeft},
    };
    int kept = 0;
    for (const BarLook& look : looks) {
        SCOPED_TRACE(look.name);
        QScrollBar plain(look.orientation);
        KeptScrollBar bar(look.orientation);
        Apply(plain, look);
        Apply(bar, look);
        const QImage expected = Painted(plain);
        EXPECT_EQ(Painted(bar), expected);
        // Each look must add exactly one picture; a look that wrongly shared an earlier picture
        // would leave the count behind.
        EXPECT_EQ(KeptScrollBar::KeptLooks(), ++kept);
        EXPECT_EQ(Painted(bar), expected);
        EXPECT_EQ(KeptScrollBar::KeptLooks(), kept);
    }
    KeptScrollBar::ForgetLooks();
    EXPECT_EQ(KeptScrollBar::KeptLooks(), 0);
}
