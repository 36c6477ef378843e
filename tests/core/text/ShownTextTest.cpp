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

// Six pixels a character, two for an "i".
int SixPixels(const QString& text)
{
    int width = 0;
    for (const QChar c : text)
        width += c == 'i' ? 2 : 6;
    return width;
}

TEST(ShownText, NamesFitTheirBox)
{
    struct Case
    {
        QString name;
        QString written;
    };
    const QString seventeen(17, 'a');
    const Case cases[] = {
        {"", ""},
        {"Short Name", "Short Name"},
        // 102 pixels fit, 108 need the ellipsis, which then leaves room for one letter less.
        {seventeen, seventeen},
        {seventeen + "b", seventeen + u'\u2026'},
        {"Bartholomew Fitzwilliamson", "Bartholomew Fitzwi\u2026"},
        {QString(60, 'i'), QString(51, 'i') + u'\u2026'},
        // On one line, as the grids draw it.
        {"Qu\nFeng\tlin", "Qu Feng lin"},
        {"Qu\r\nFeng\u2028lin", "Qu  Feng lin"},
        {"Bartholomew\nFitzwilliamson", "Bartholomew Fitzwi\u2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::FittedName(c.name, 108, SixPixels), c.written) << c.name.toStdString();
}

// The ellipsis never follows half of what is drawn as one character: a lone half of an emoji
// or a flag shows as a box, an accent left out gives another letter.
TEST(ShownText, ANameIsCutBetweenCharactersAsTheyAreDrawn)
{
    struct Case
    {
        const char* what;
        QString inside; // comes where the cut falls, six pixels a UTF-16 unit
        int before;     // letters before it
    };
    const Case cases[] = {
        {"emoji of two units", QString::fromUtf8("\xF0\x9F\x98\x80"), 16},
        {"letter and accent", QString::fromUtf8("e\xCC\x81"), 16},
        {"flag of two emoji", QString::fromUtf8("\xF0\x9F\x87\xAE\xF0\x9F\x87\xAA"), 15},
    };
    for (const Case& c : cases) {
        const QString start(c.before, 'a');
        EXPECT_EQ(core::FittedName(start + c.inside + "bc", 108, SixPixels), start + u'\u2026')
            << c.what;
        // With room for it and the ellipsis, it stays whole.
        const int room = 6 * int(c.before + c.inside.size() + 1);
        EXPECT_EQ(core::FittedName(start + c.inside + "bc", room, SixPixels),
                  start + c.inside + u'\u2026')
            << c.what;
    }
}

TEST(ShownText, ALongNameIsCutBeforeItIsMeasured)
{
    // Each measure lays out the text it is given: a name of a megabyte must not reach it.
    qsizetype measured = 0;
    constexpr qsizetype kBudget = 100'000;
    const auto counted = [&measured](const QString& text) {
        measured += text.size();
        return measured > kBudget ? 0 : SixPixels(text);
    };
    for (const qsizetype letters : {10'000, 1'000'000}) {
        measured = 0;
        const QString name = QStringLiteral("Bartholomew ") + QString(letters, 'W');
        EXPECT_EQ(core::FittedName(name, 108, counted), "Bartholomew WWWWW\u2026");
        EXPECT_LE(measured, kBudget) << letters;
    }
}

TEST(ShownText, MessagesQuoteANameOnOneLineAndCut)
{
    const QString long4000(4000, 'N');
    EXPECT_EQ(core::QuotedName("Qu\nFeng\tlin"), "Qu Feng lin");
    EXPECT_EQ(core::QuotedName(long4000), QString(core::kQuotedNameLength, 'N') + u'\u2026');
}

} // namespace
