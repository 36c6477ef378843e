#include "core/DrawLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using core::DrawLayout::Box;
using core::DrawLayout::Build;
using core::DrawLayout::Picture;
using core::DrawLayout::Record;
using core::DrawLayout::ResultColumn;

// A finished knockout, its rounds given from the first as {round id, matches}. Players of the
// first round are P001, P002, ...; where a round has room for more players than the winners
// of the round before, seeds S001, ... join it, spread evenly. Records come in the query's
// order: the highest round first.
std::vector<Record> Knockout(const std::vector<std::pair<int, int>>& rounds)
{
    int players = 0;
    int seeds = 0;
    auto player = [&players] { return QStringLiteral("P%1").arg(++players, 3, 10, QChar('0')); };
    auto seed = [&seeds] { return QStringLiteral("S%1").arg(++seeds, 3, 10, QChar('0')); };

    std::vector<std::vector<Record>> played;
    std::vector<QString> entrants;
    for (int i = 0; i < 2 * rounds.front().second; ++i)
        entrants.push_back(player());
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const auto [round, matches] = rounds[r];
        if (r > 0) {
            const int need = 2 * matches - int(entrants.size());
            std::vector<QString> draw;
            std::size_t next = 0;
            const int step = need > 0 ? matches / need : 0;
            int placed = 0;
            for (int k = 0; k < matches; ++k) {
                if (need > 0 && k % step == 0 && placed < need) {
                    draw.push_back(seed());
                    ++placed;
                } else {
                    draw.push_back(entrants.at(next++));
                }
                draw.push_back(entrants.at(next++));
            }
            entrants = draw;
        }
        std::vector<Record> games;
        std::vector<QString> winners;
        for (int k = 0; k < matches; ++k) {
            QString a = entrants[std::size_t(2 * k)];
            QString b = entrants[std::size_t(2 * k + 1)];
            if (k % 3 == 1)
                std::swap(a, b);
            games.push_back({a, b, QStringLiteral("4-%1").arg(k % 4), round, 0});
            winners.push_back(a);
        }
        played.push_back(games);
        entrants = winners;
    }
    std::vector<Record> records;
    for (auto games = played.rbegin(); games != played.rend(); ++games)
        records.insert(records.end(), games->begin(), games->end());
    return records;
}

std::vector<const Box*> InColumn(const Picture& picture, int column)
{
    std::vector<const Box*> boxes;
    for (const Box& box : picture.Boxes)
        if (box.Column == column)
            boxes.push_back(&box);
    return boxes;
}

std::vector<int> Ys(const Picture& picture, int column)
{
    std::vector<int> ys;
    for (const Box* box : InColumn(picture, column))
        ys.push_back(box->Y);
    std::sort(ys.begin(), ys.end());
    return ys;
}

// The rows of a column whose `count` slots share the height of `most` rows.
std::vector<int> SlotYs(int count, int most)
{
    std::vector<int> ys;
    const int unit = most / count * 42;
    for (int slot = 0; slot < count; ++slot)
        ys.push_back(slot * unit + unit / 2 + 5);
    return ys;
}

// The box of the next column in which the winner of `box` played.
const Box* LaterMatch(const Picture& picture, const Box& box)
{
    for (const Box* next : InColumn(picture, box.Column + 1))
        if (next->Name1 == box.Name1 || next->Name2 == box.Name1)
            return next;
    return nullptr;
}

// Each box stands beside the later match that its winner went on to: half a slot above it
// when he won that one too, half a slot below when he lost it.
void ExpectBracket(const Picture& picture, int column, int count)
{
    const int unit = picture.MostMatches / count * 42;
    for (const Box* box : InColumn(picture, column)) {
        const Box* later = LaterMatch(picture, *box);
        ASSERT_NE(later, nullptr) << box->Name1.toStdString();
        const int expected = later->Name1 == box->Name1 ? later->Y - unit / 2 : later->Y + unit / 2;
        EXPECT_EQ(box->Y, expected) << box->Name1.toStdString() << " in column " << column;
    }
}

TEST(DrawLayout, MainDrawsByTheirFirstRound)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> rounds;
        std::vector<int> slotCounts; // per column, after the byes
        std::vector<int> matches;    // boxes per column
    };
    const Case cases[] = {
        {"first round of 32",
         {{10, 32}, {12, 16}, {14, 8}, {17, 4}, {18, 2}, {19, 1}},
         {32, 16, 8, 4, 2, 1},
         {32, 16, 8, 4, 2, 1}},
        {"first round of 24 in the slots of 32",
         {{11, 24}, {12, 16}, {14, 8}, {17, 4}, {18, 2}, {19, 1}},
         {32, 16, 8, 4, 2, 1},
         {24, 16, 8, 4, 2, 1}},
        {"first round of 16",
         {{12, 16}, {14, 8}, {17, 4}, {18, 2}, {19, 1}},
         {16, 8, 4, 2, 1},
         {16, 8, 4, 2, 1}},
        {"first round of 12 in the slots of 16",
         {{13, 12}, {14, 8}, {17, 4}, {18, 2}, {19, 1}},
         {16, 8, 4, 2, 1},
         {12, 8, 4, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = Build(Knockout(c.rounds), false, false);
        const int columns = int(c.slotCounts.size());
        const int most = c.slotCounts.front();
        ASSERT_FALSE(picture.Closes);
        EXPECT_EQ(picture.RoundCount, columns);
        EXPECT_EQ(picture.MostMatches, most);
        EXPECT_EQ(picture.Size, QSize(160 * columns + 40, 42 * most + 41));
        EXPECT_EQ(picture.MissingFeeders, 0);
        for (int column = 0; column < columns; ++column) {
            SCOPED_TRACE(column);
            EXPECT_EQ(int(InColumn(picture, column).size()), c.matches[std::size_t(column)]);
            for (const Box* box : InColumn(picture, column)) {
                EXPECT_EQ(box->X, 160 * column + 28);
                EXPECT_EQ(box->Round, c.rounds[std::size_t(column)].first);
            }
            if (column + 1 < columns)
                ExpectBracket(picture, column, c.slotCounts[std::size_t(column)]);
            // Every box on a row of its column's slots, no two on one row.
            std::vector<int> ys = Ys(picture, column);
            const std::vector<int> rows = SlotYs(c.slotCounts[std::size_t(column)], most);
            EXPECT_TRUE(std::includes(rows.begin(), rows.end(), ys.begin(), ys.end()));
            EXPECT_EQ(std::unique(ys.begin(), ys.end()), ys.end());
        }
        // The final in the middle, the colours of the rounds behind the columns.
        EXPECT_EQ(Ys(picture, columns - 1), std::vector<int>{21 * most + 5});
        ASSERT_EQ(int(picture.Columns.size()), columns);
        EXPECT_EQ(picture.Columns[0].Round, c.rounds.front().first);
        EXPECT_EQ(picture.Columns[0].Rect, QRect(20, 20, 170, 42 * most + 1));
    }
}

TEST(DrawLayout, TooFewRecordsClose)
{
    const std::vector<Record> seven = Knockout({{17, 4}, {18, 2}, {19, 1}});
    EXPECT_FALSE(Build(seven, false, false).Closes);
    EXPECT_EQ(Build(seven, false, false).Boxes.size(), 7u);
    const std::vector<Record> six(seven.begin(), seven.end() - 1);
    EXPECT_TRUE(Build(six, false, false).Closes);
    EXPECT_TRUE(Build(six, false, false).Boxes.empty());
    // Seven records of no round of the picture.
    std::vector<Record> wildcards = seven;
    for (Record& record : wildcards)
        record.Round = 7;
    EXPECT_TRUE(Build(wildcards, false, false).Closes);
}

// Each later match got one player from a round of as many matches: the earlier match stands
// level with it. The first round, with fewer, walks on over the later slots it has no match
// for and stands level with the later match it fed.
TEST(DrawLayout, OneFeederRoundsStandLevelWithTheMatchTheyFed)
{
    std::vector<Record> records =
        Knockout({{11, 16}, {12, 16}, {14, 8}, {17, 4}, {18, 2}, {19, 1}});
    // Three matches of the first round sent their winners into round 11.
    const QString fed[] = {records[records.size() - 16 + 3].Name2,
                           records[records.size() - 16 + 9].Name2,
                           records[records.size() - 16 + 10].Name1};
    for (const QString& name : fed)
        records.push_back({name, QStringLiteral("Q ") + name, QStringLiteral("4-0"), 8, 0});
    const Picture picture = Build(records, false, false);
    EXPECT_EQ(picture.MissingFeeders, 0);
    EXPECT_EQ(picture.RoundCount, 7);
    EXPECT_EQ(InColumn(picture, 0).size(), 3u);
    // Rounds 8 and 11, each beside the round after it.
    for (const int column : {0, 1}) {
        for (const Box* box : InColumn(picture, column)) {
            const Box* later = LaterMatch(picture, *box);
            ASSERT_NE(later, nullptr);
            EXPECT_EQ(box->Y, later->Y) << box->Name1.toStdString();
        }
    }
}

TEST(DrawLayout, ExactNameBeforeAPrefix)
{
    // The quarter-final that "Ann Leeds" won comes first; "Ann Lee" won another one.
    std::vector<Record> records = {
        {"Ann Lee", "Ann Leeds", "6-5", 19, 0}, {"Ann Lee", "Bo Grant", "5-1", 18, 0},
        {"Ann Leeds", "Cy Hale", "5-4", 18, 0}, {"Ann Leeds", "Di Moss", "4-0", 17, 0},
        {"Ann Lee", "Ed Park", "4-3", 17, 0},   {"Bo Grant", "Fay Lu", "4-2", 17, 0},
        {"Cy Hale", "Gus Ray", "4-1", 17, 0},
    };
    auto quarterFinals = [](const Picture& picture) {
        QStringList matches;
        for (const Box* box : InColumn(picture, 0))
            matches << box->Name1 + " - " + box->Name2;
        matches.sort();
        return matches;
    };
    const QStringList all = {"Ann Lee - Ed Park", "Ann Leeds - Di Moss", "Bo Grant - Fay Lu",
                             "Cy Hale - Gus Ray"};
    EXPECT_EQ(quarterFinals(Build(records, false, false)), all);

    // Without a match of the exact name the first whose winner's name begins with it counts.
    records[1].Name2 = "Bo";
    EXPECT_EQ(quarterFinals(Build(records, false, false)), all);
}

TEST(DrawLayout, RoundOfSeventyMatches)
{
    // Seventy qualifiers each meet a newcomer in the next round.
    std::vector<Record> records;
    for (int k = 0; k < 70; ++k)
        records.push_back({QStringLiteral("W%1").arg(k, 2, 10, QChar('0')),
                           QStringLiteral("N%1").arg(k, 2, 10, QChar('0')), "4-1", 2, 0});
    for (int k = 0; k < 70; ++k)
        records.push_back({QStringLiteral("W%1").arg(k, 2, 10, QChar('0')),
                           QStringLiteral("L%1").arg(k, 2, 10, QChar('0')), "4-2", 1, 0});
    const Picture picture = Build(records, true, false);
    EXPECT_EQ(picture.MostMatches, 70);
    EXPECT_EQ(picture.MissingFeeders, 0);
    ASSERT_EQ(picture.Boxes.size(), 140u);
    EXPECT_EQ(Ys(picture, 0), SlotYs(70, 70));
    EXPECT_EQ(Ys(picture, 1), SlotYs(70, 70));
    EXPECT_EQ(InColumn(picture, 0).back()->Name2, "L69");
}

TEST(DrawLayout, MissingFeedersAreCountedTogether)
{
    // Round 14 gave each quarter-finalist an opponent; three of its winners went nowhere.
    std::vector<Record> records = {
        {"A", "B", "6-5", 19, 0},  {"A", "C", "5-1", 18, 0},  {"B", "D", "5-4", 18, 0},
        {"A", "E", "4-0", 17, 0},  {"C", "F", "4-3", 17, 0},  {"B", "G", "4-2", 17, 0},
        {"D", "H", "4-1", 17, 0},  {"E", "E2", "4-1", 14, 0}, {"F", "F2", "4-1", 14, 0},
        {"G", "G2", "4-1", 14, 0}, {"H", "H2", "4-1", 14, 0},
    };
    EXPECT_EQ(Build(records, false, false).MissingFeeders, 0);
    for (int k = 7; k < 10; ++k)
        records[std::size_t(k)].Name1 = QStringLiteral("Z%1").arg(k);
    const Picture picture = Build(records, false, false);
    EXPECT_EQ(picture.MissingFeeders, 3);
    EXPECT_EQ(InColumn(picture, 0).size(), 1u);
}

TEST(DrawLayout, QualifyingShapes)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> rounds;
        std::vector<std::vector<int>> ys; // per column
    };
    auto every = [](int count, int step, int first) {
        std::vector<int> ys;
        for (int k = 0; k < count; ++k)
            ys.push_back(first + k * step);
        return ys;
    };
    const Case cases[] = {
        // 32 matches feed 16: the last round's boxes between each pair of the first.
        {"32 feeding 16", {{1, 32}, {2, 16}}, {every(32, 42, 26), every(16, 84, 47)}},
        // A knockout down to one qualifier: each round halves the rows of the one before.
        {"a full knockout",
         {{1, 16}, {2, 8}, {3, 4}, {4, 2}, {5, 1}},
         {every(16, 42, 26), every(8, 84, 47), every(4, 168, 89), every(2, 336, 173), {341}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = Build(Knockout(c.rounds), true, false);
        EXPECT_EQ(picture.MissingFeeders, 0);
        for (int column = 0; column < int(c.ys.size()); ++column)
            EXPECT_EQ(Ys(picture, column), c.ys[std::size_t(column)]) << "column " << column;
        // The colours of the rounds 1, 2, ... in their columns.
        EXPECT_EQ(picture.Columns.back().Round, int(c.rounds.size()));
    }
}

TEST(DrawLayout, TodayRowsStandAtTheirDrawPositions)
{
    const std::vector<Record> records = {
        {"Unknown Player", "Unknown Player", "", 8, 1},
        {"Ann", "Unknown Player", "", 8, 2},
        {"Bo", "Cy", "4-2", 8, 3},
        {"Di", "Ed", "", 8, 4},
        {"Fay", "Gus", "", 12, 1},
        {"Hal", "Unknown Player", "", 12, 2},
        {"Ivo", "Jo", "", 19, 1},
    };
    const Picture picture = Build(records, false, true);
    ASSERT_EQ(picture.Boxes.size(), 6u);
    EXPECT_EQ(picture.MostMatches, 4);
    const Box& ann = picture.Boxes[0];
    EXPECT_EQ(std::make_pair(ann.Column, ann.Y), std::make_pair(0, 68));
    EXPECT_EQ(ann.Name2, "");
    EXPECT_EQ(picture.Boxes[1].Result, (std::vector<ResultColumn>{{"4", "2"}}));
    EXPECT_EQ(std::make_pair(picture.Boxes[3].Column, picture.Boxes[3].Y), std::make_pair(1, 47));
    EXPECT_EQ(std::make_pair(picture.Boxes[4].Column, picture.Boxes[4].Y), std::make_pair(1, 131));
    EXPECT_EQ(std::make_pair(picture.Boxes[5].Column, picture.Boxes[5].Y), std::make_pair(2, 89));

    // The qualifying rounds of today show their columns and no boxes.
    std::vector<Record> qualifying = records;
    for (Record& record : qualifying)
        record.Round = record.Round == 8 ? 1 : 2;
    const Picture columnsOnly = Build(qualifying, true, true);
    EXPECT_FALSE(columnsOnly.Closes);
    EXPECT_EQ(columnsOnly.Columns.size(), 2u);
    EXPECT_TRUE(columnsOnly.Boxes.empty());
}

TEST(DrawLayout, ResultColumns)
{
    struct Case
    {
        QString result;
        std::vector<ResultColumn> columns;
    };
    std::vector<ResultColumn> eleven(10, {"1", "0"});
    eleven.push_back({"0", "1"});
    const Case cases[] = {
        {"4-3", {{"4", "3"}}},
        {"2-1 1-1", {{"2", "1"}, {"1", "1"}}},
        {"6-2 ret.", {{"6", "2"}, {"ret.", ""}}},
        {"w/o", {{"w/o", ""}}},
        {"04-3(56)", {{"4", "3"}}},
        {"", {}},
        // A part that reads as no score is a text and ends the list.
        {"4-3 5 2-1", {{"4", "3"}, {"5", ""}}},
        // Sides that are no numbers read 0-0.
        {"x-3 2-1", {{"0", "0"}, {"2", "1"}}},
        {"4-", {{"0", "0"}}},
        // More than 40 characters.
        {"1-0 1-0 1-0 1-0 1-0 1-0 1-0 1-0 1-0 1-0 0-1", eleven},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::DrawLayout::ResultColumns(c.result), c.columns) << c.result.toStdString();
}

TEST(DrawLayout, StatementsBindTheTournament)
{
    const core::SqlQuery main = core::DrawLayout::MatchesQuery(42, false);
    EXPECT_TRUE(main.text.contains("where matches.id_t_g=:1 and id_r_g>7 order by"));
    EXPECT_EQ(main.params, QVariantList{42});
    EXPECT_TRUE(core::DrawLayout::MatchesQuery(42, true).text.contains("and id_r_g<7 order by"));
    const core::SqlQuery today = core::DrawLayout::TodayQuery(7, true);
    EXPECT_TRUE(today.text.contains("where tour=:1 and round<7 order by round, draw"));
    EXPECT_EQ(today.params, QVariantList{7});
}

} // namespace
