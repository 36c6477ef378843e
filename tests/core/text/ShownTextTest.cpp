#include "core/ShownText.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownText, TextsAreCutToTheCharactersTheirWidthCanShow)
{
    struct Case
    {
        QString text;
        int pixels;
        QString shown;
    };
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QString megabyte(1 << 20, 'W');
    const Case cases[] = {
        {"", 10, ""},
        {"Short", 10, "Short"},
        {"Exact", 5, "Exact"},
        {"Longer", 5, "Longe\u2026"},
        // Nothing shows where there is no room.
        {"Name", 0, ""},
        {"Name", -4, ""},
        {"", 0, ""},
        // A character of two units stays whole or goes.
        {"ab" + face + "cd", 3, "ab\u2026"},
        {"ab" + face + "cd", 4, "ab" + face + "\u2026"},
        {megabyte, 108, QString(108, 'W') + u'\u2026'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::CutToWidth(c.text, c.pixels), c.shown)
            << c.text.left(20).toStdString() << " in " << c.pixels;
}

} // namespace
