/*
 * Tests the pure helpers of core::PairPick table by table. Accepts decides whether two entered
 * names make a pair. AddToRecent folds a chosen pair into an eight-slot list of recent players.
 * TopEntry gives the row a name list scrolls to. Each test loops over a case array, and
 * SCOPED_TRACE names the failing case.
 */
#include "core/PairPick.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using Recent = std::array<QString, 8>;

// Fills the first names.size() slots in order and leaves the rest as empty QStrings, so an empty
// slot marks the end of the recent list. More than eight names would index past the array, so
// every case passes at most eight.
Recent RecentFrom(const QStringList& names)
{
    Recent recent;
    for (int i = 0; i < names.size(); ++i)
        recent[i] = names[i];
    return recent;
}

TEST(PairPick, OnlyTwoDifferentNamesMakeAPair)
{
    struct Case
    {
        QString first, second;
        bool accepted;
    };
    // Only exact text equality rejects a pair, so names that differ only in case count as two
    // players. Either name being empty is enough to refuse.
    const Case cases[] = {
        {"Ann Archer", "Chen Wu", true},
        {"", "Chen Wu", false},
        {"Ann Archer", "", false},
        {"", "", false},
        {"Ann Archer", "Ann Archer", false},
        {"Ann Archer", "ann archer", true}, // two list entries as stored: never the same text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.first + " / " + c.second).toStdString());
        EXPECT_EQ(core::PairPick::Accepts(c.first, c.second), c.accepted);
    }
}

TEST(PairPick, RecentPlayersTakeThePairNewestFirst)
{
    struct Case
    {
        const char* name;
        QStringList before;
        QStringList after;
    };
    // New names go in at the front, with the second name ahead of the first. A name already in the
    // list keeps its place. When the list is full, the oldest entries at the end are dropped to
    // make room.
    const Case cases[] = {
        {"two new names: the second first", {"X"}, {"B", "A", "X"}},
        {"first known, second new", {"X", "A"}, {"B", "X", "A"}},
        {"first new, second known", {"X", "B"}, {"A", "X", "B"}},
        {"both known: the order stays", {"B", "X", "A"}, {"B", "X", "A"}},
        {"full list: the oldest go",
         {"1", "2", "3", "4", "5", "6", "7", "8"},
         {"B", "A", "1", "2", "3", "4", "5", "6"}},
        // Both are looked up before either goes in: the second, known only at the last
        // place, is pushed out by the new first name and not put back.
        {"second known at the last place",
         {"1", "2", "3", "4", "5", "6", "7", "B"},
         {"A", "1", "2", "3", "4", "5", "6", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recent recent = RecentFrom(c.before);
        core::PairPick::AddToRecent(recent, "A", "B");
        EXPECT_EQ(recent, RecentFrom(c.after));
    }
}

TEST(PairPick, ListsScrollToShowThePairsPlayerWithFiveAbove)
{
    struct Case
    {
        int index;
        int side;
        int top; // -1: no scrolling
    };
    // Side 0 starts scrolling at index 12 and side 1 at index 13. Below that the list stays put
    // (-1). From there the top row is five above the player, so index 12 on side 0 gives 7 and
    // index 40 gives 35 on either side.
    const Case cases[] = {
        {0, 0, -1}, {11, 0, -1}, {12, 0, 7}, {40, 0, 35},
        {0, 1, -1}, {12, 1, -1}, {13, 1, 8}, {40, 1, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << ", side " << c.side);
        EXPECT_EQ(core::PairPick::TopEntry(c.index, c.side), c.top);
    }
}

} // namespace
