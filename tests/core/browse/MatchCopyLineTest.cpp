/*
 * Checks that MatchCopyLine turns seven grid cells into one line "p1 - p2  *tour*  date  round
 * result  frames", dropping the last character of the tour cell and of the date cell, the markers
 * the grid fill appends to them.
 */
#include "core/MatchCopyLine.h"

#include <gtest/gtest.h>

TEST(MatchCopyLine, MarkersAreDroppedOnlyWhereTheyStand)
{
    struct Case
    {
        const char* name;
        std::array<QString, 7> cells;
        QString line;
    };
    // The digit cases show that only the final character goes: "Masters 20" keeps its 2. The empty
    // row shows that an empty cell loses nothing while the separators stay.
    const Case cases[] = {
        {"a match day",
         {"Ann", "Bob", "Spring Open2", "15.09.2024g", "Final", "5-2", "7"},
         "Ann - Bob  *Spring Open*  15.09.2024  Final  5-2  7"},
        {"the tournament's start for the day",
         {"Ann", "Ed", "Old Masters1", "01.11.2018t", "Last 64", "5-4", "9"},
         "Ann - Ed  *Old Masters*  01.11.2018  Last 64  5-4  9"},
        {"a tournament without category keeps its name",
         {"Ann", "Bob", "Border Cup ", "02.06.2020g", "Last 16", "w/o", "0"},
         "Ann - Bob  *Border Cup*  02.06.2020  Last 16  w/o  0"},
        {"a name ending in a digit, without category",
         {"Ann", "Bob", "Masters 2 ", "02.06.2020g", "Final", "5-1", "6"},
         "Ann - Bob  *Masters 2*  02.06.2020  Final  5-1  6"},
        {"a name ending in a digit, with category",
         {"Ann", "Bob", "Masters 20", "02.06.2020g", "Final", "5-1", "6"},
         "Ann - Bob  *Masters 2*  02.06.2020  Final  5-1  6"},
        {"the empty row of an empty list", {"", "", "", "", "", "", ""}, " -   **        "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::MatchCopyLine(c.cells), c.line) << c.name;
}
