/*
 * Checks that Ranking::FindRow returns the 1-based position of the first name containing the text,
 * compared without case, including letters beyond A-Z, quotes and apostrophes.
 */
#include "core/Ranking.h"

#include <gtest/gtest.h>

namespace Ranking = core::Ranking;

namespace {

TEST(Ranking, FindRowIsTheFirstNameContainingTheTextInAnyCase)
{
    const QStringList names = {"Osen Lomshaw", "Joan o'Neil", "Bob \"Rocket\" O'Brien",
                               "Émile Ørsted", "Lomond"};
    struct Case
    {
        const char* name;
        QString text;
        int row;
    };
    // Row 0 means no match, so empty text, text longer than every name and an empty list all give
    // 0.
    const Case cases[] = {
        {"empty text", "", 0},
        {"no name contains it", "zzz", 0},
        {"o and an apostrophe: the first of two", "o'", 2},
        {"upper case finds lower case", "O'N", 2},
        {"lower case finds upper case", "o'b", 3},
        {"a quote", "\"rocket\"", 3},
        {"the first of several", "lom", 1},
        {"the last name", "lomond", 5},
        {"letters beyond A-Z", QStringLiteral("ÉMILE ØR"), 4},
        {"a whole name", "Osen Lomshaw", 1},
        {"longer than every name", "Osen Lomshaw Senior", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ranking::FindRow(names, c.text), c.row);
    }
    EXPECT_EQ(Ranking::FindRow({}, "o'"), 0);
}

} // namespace
