/*
 * Checks that FrameSheetRows splits a frame list at each ", " into rows of item text, a won flag,
 * a maximum flag and two running frame counts, throwing ConvertError for an item that is no score.
 * It also checks that FrameSheetGeometry derives the picture's size, score centre and right edge
 * from its row count and step.
 */
#include "core/FrameSheet.h"
#include "platform/Convert.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::FrameSheetRow;

TEST(FrameSheet, RowsAndRunningScore)
{
    struct Case
    {
        const char* name;
        QString list;
        std::vector<FrameSheetRow> rows;
    };
    // The counts run per player: a frame with equal points, 60-60, counts for player 2, and so
    // does the pointless empty list.
    const Case cases[] = {
        {"a won frame, a lost frame, equal points counting for player 2",
         "(112) 112-0, 0-75 (75), 60-60",
         {{"(112) 112-0", true, false, 1, 0},
          {"0-75 (75)", false, false, 1, 1},
          {"60-60", false, false, 1, 2}}},
        {"a maximum marks its row only",
         "(147) 147-0, 1-70 (55,61)",
         {{"(147) 147-0", true, true, 1, 0}, {"1-70 (55,61)", false, false, 1, 1}}},
        {"two breaks of player 1 and one of player 2 in one frame",
         "(56,61) 120-64 (64)",
         {{"(56,61) 120-64 (64)", true, false, 1, 0}}},
        {"a single item", "72-15", {{"72-15", true, false, 1, 0}}},
        // The sheet counts items as the list separates them; an empty one has no points.
        {"an empty list is one frame without points", "", {{"", false, false, 0, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::FrameSheetRows(c.list), c.rows) << c.name;
}

TEST(FrameSheet, AnItemThatIsNoScoreFails)
{
    // "60" has no dash, "6o-1" has a letter, and "(56 72-15" has an open bracket. "72-15,60-1"
    // lacks the blank after the comma, so it stays one item that is no score.
    for (const char* list : {"72-15, 60", "72-15, 6o-1", "(56 72-15", "72-15,60-1"})
        EXPECT_THROW(core::FrameSheetRows(list), platform::ConvertError) << list;
}

TEST(FrameSheet, PictureGeometry)
{
    struct Case
    {
        int rows;
        int d;
        int width;
        int height;
        int scoreCentre;
        int player2Right;
    };
    // At step 0 each row adds 20 pixels of height, 381 to 401, and overflowing the box takes 17
    // from the width. Step 1 widens by 100, moves the score centre by 50 and uses 24 pixels per
    // row: (481 - 73) / 17.
    const Case cases[] = {
        {19, 0, 440, 381, 221, 415}, // fits the box: no scroll bar
        {20, 0, 423, 401, 221, 415},
        {3, 1, 540, 73, 271, 509},
        {20, 1, 523, 481, 271, 509},
    };
    for (const Case& c : cases) {
        const core::FrameSheetGeometry g{c.rows, c.d};
        EXPECT_EQ(g.Width(), c.width) << c.rows << " rows at step " << c.d;
        EXPECT_EQ(g.Height(), c.height) << c.rows << " rows at step " << c.d;
        EXPECT_EQ(g.ScoreCentre(), c.scoreCentre) << c.d;
        EXPECT_EQ(g.Player2Right(), c.player2Right) << c.d;
    }
}

} // namespace
