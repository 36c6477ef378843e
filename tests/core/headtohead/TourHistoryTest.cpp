/*
 * Checks the tour history panel's layout and captions: the row count a match list gets from its
 * matches and an optional cap, the tour column width for that count, and how the captions gain the
 * found tournament's code and round.
 */
#include "core/TourHistory.h"

#include <gtest/gtest.h>

namespace {

namespace History = core::TourHistory;

TEST(TourHistory, ListsShowNineRowsAtLeastAndTheCountryThirtyAtMost)
{
    struct Case
    {
        int matches;
        int most;
        int rows;
        int tourWidth;
    };
    // kAll means no cap: 0 matches still give nine rows and 45 give 45, while a cap of 30 cuts 45
    // to 30; nine rows take width 254, and more rows take 238.
    constexpr int kAll = std::numeric_limits<int>::max();
    const Case cases[] = {
        {0, kAll, 9, 254}, {9, kAll, 9, 254}, {10, kAll, 10, 238}, {45, kAll, 45, 238},
        {0, 30, 9, 254},   {30, 30, 30, 238}, {45, 30, 30, 238},
    };
    for (const Case& c : cases) {
        const int rows = History::ListRows(c.matches, c.most);
        EXPECT_EQ(rows, c.rows) << c.matches << " of at most " << c.most;
        EXPECT_EQ(History::TourColumnWidth(rows), c.tourWidth) << rows;
    }
}

TEST(TourHistory, CaptionsNameTheCountryAndRoundOnceTheTournamentIsFound)
{
    const History::FoundTour found{812, 760, "WAL"};
    EXPECT_EQ(History::PanelCaption("Open", std::nullopt, "Final"), "Open");
    EXPECT_EQ(History::PanelCaption("Open", found, "Final"), "Open,   WAL,   Final");
    EXPECT_EQ(History::PanelCaption("Open", found, ""), "Open,   WAL,   ");
    EXPECT_EQ(History::CountryCaption("In the country", std::nullopt), "In the country:");
    EXPECT_EQ(History::CountryCaption("In the country", found), "In the country (WAL):");
}

} // namespace
