/*
 * Tests the player-detail computations: birthday facts from a dd.MM.yyyy card text, user
 * categories from a set of flags, the cells of one player-list row, and ComputePlayerRecord's
 * streaks, titles and championship record. M and List build a newest-first match list seen from
 * "Me". M's defaults make each case state only what it changes.
 */
#include "core/PlayerComputations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QDate D(const char* iso)
{
    // Empty text gives an invalid QDate, which stands for a row without a start date.
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

TEST(BirthdayFacts, AgeDaysWeekdayAndSign)
{
    struct Case
    {
        const char* name;
        QString birth;
        const char* today;
        bool known;
        int weekday, age;
        qint64 days;
        const char* birthday;
        int zodiac;
    };
    // Weekday is the birth date's day with Sunday as 1: 2 December 1990 was a Sunday, so it gives
    // 1. DaysToBirthday is negative once this year's birthday has passed. For 29 February it
    // counts to the next real 29 February: from 10 January 2025 to 29 February 2028 is 1145 days.
    // Age rises on 1 March in common years.
    const Case cases[] = {
        {"no birth date", "N/A", "2026-12-14", false, 0, 0, 0, "", 0},
        {"not a date", "31.02.1990", "2026-12-14", false, 0, 0, 0, "", 0},
        {"birthday today", "14.12.1990", "2026-12-14", true, 6, 36, 0, "2026-12-14", 10},
        {"birthday past", "02.12.1990", "2026-12-14", true, 1, 36, -12, "2026-12-02", 10},
        {"birthday to come", "25.12.1980", "2026-12-14", true, 5, 45, 11, "2026-12-25", 11},
        {"29 February in January of a common year", "29.02.1996", "2025-01-10", true, 5, 28, 1145,
         "2028-02-29", 1},
        {"29 February: 28 February is still before", "29.02.1996", "2025-02-28", true, 5, 28, 1096,
         "2028-02-29", 1},
        {"29 February: a year older on 1 March", "29.02.1996", "2025-03-01", true, 5, 29, 1095,
         "2028-02-29", 1},
        {"29 February in a leap year", "29.02.1996", "2024-02-29", true, 5, 28, 0, "2024-02-29", 1},
        // No 29 February from 2097 to 2100: the next one is in 2104.
        {"29 February around 2100", "29.02.2000", "2097-06-01", true, 3, 97, 2463, "2104-02-29", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto facts = core::ComputeBirthdayFacts(c.birth, D(c.today));
        ASSERT_EQ(facts.has_value(), c.known);
        if (!facts)
            continue;
        EXPECT_EQ(facts->Weekday, c.weekday);
        EXPECT_EQ(facts->Age, c.age);
        EXPECT_EQ(facts->DaysToBirthday, c.days);
        EXPECT_EQ(facts->IsBirthdayToday(), c.days == 0);
        EXPECT_EQ(facts->Birthday, D(c.birthday));
        EXPECT_EQ(facts->Zodiac, c.zodiac);
    }
}

TEST(UserCategories, TheSetFlagsInCategoryOrder)
{
    std::array<QString, core::kUserCategoryCount> names;
    for (int i = 0; i < core::kUserCategoryCount; ++i)
        names[i] = QStringLiteral("Group %1").arg(i);
    names[7] = names[2]; // one name twice: the numbers tell them apart
    core::CategoryFlags flags{};
    EXPECT_TRUE(core::CategoriesOf(flags, names).empty());
    // Set flags come back in index order, each with its index and the name at that index.
    flags[7] = flags[5] = flags[2] = true;
    EXPECT_EQ(core::CategoriesOf(flags, names),
              (std::vector<core::UserCategory>{{2, "Group 2"}, {5, "Group 5"}, {7, "Group 2"}}));
    flags.fill(true);
    EXPECT_EQ(core::CategoriesOf(flags, names).size(), size_t(core::kUserCategoryCount));
}

// One match of the list, newest first, seen from "Me".
struct M
{
    enum Side { Won, Lost, Other };
    Side side;
    QString result = QStringLiteral("4-2");
    int round = 10;
    int rank = 2;
    const char* start = "2024-10-01";
    QString roundName = QString();
};

core::PlayerMatchList List(const std::vector<M>& matches)
{
    core::PlayerMatchList list;
    for (const M& m : matches) {
        core::PlayerMatchRow row;
        // Won lists Me first and Lost lists Me second. Other leaves Me out of the match, so it
        // counts for neither side.
        row.Player1Name = m.side == M::Lost ? "Rival" : m.side == M::Won ? "Me" : "Third";
        row.Player2Name = m.side == M::Lost ? "Me" : "Rival";
        row.OpponentCountry = "WAL";
        // The tour name carries the start date, so titles can be told apart.
        row.TourName = QStringLiteral("Open %1").arg(m.start);
        row.TourCountry = "ENG";
        row.TourStart = D(m.start);
        row.TourRank = m.rank;
        row.RoundId = m.round;
        row.RoundName =
            m.roundName.isEmpty() ? QStringLiteral("Round %1").arg(m.round) : m.roundName;
        row.Result = m.result;
        list.push_back(row);
    }
    return list;
}

TEST(PlayerListCells, MarkersOfDateKindAndCategory)
{
    core::PlayerMatchRow row;
    row.Player1Name = "Me";
    row.Player2Name = "Rival";
    row.TourName = "Open 2";
    row.TourRank = 2;
    row.TourStart = D("2024-10-01");
    row.MatchDate = D("2024-10-03");
    row.RoundName = "Final";
    row.Result = "4-x";
    // The date cell shows the match date marked "g", or failing that the tour start marked "t".
    // The tour cell gets the category digit appended, or a space when the rank is -1. With neither
    // date, only "t" is left.
    EXPECT_EQ(core::PlayerListCells(row),
              (core::PlayerListRow{"Me", "Rival", "03.10.2024g", "4-x", "Open 22", "Final"}));
    row.MatchDate = QDate();
    row.TourRank = -1;
    EXPECT_EQ(core::PlayerListCells(row),
              (core::PlayerListRow{"Me", "Rival", "01.10.2024t", "4-x", "Open 2 ", "Final"}));
    row.TourStart = QDate();
    EXPECT_EQ(core::PlayerListCells(row)[core::ListDate], "t");
}

TEST(PlayerRecord, StreaksOverTheListNewestFirst)
{
    const M W{M::Won}, L{M::Lost};
    const M drawn{M::Won, "3-3"}, walkedOverWin{M::Won, "w/o"}, walkedOverLoss{M::Lost, "w/o"};
    const M badWin{M::Won, "4-x"}, badLoss{M::Lost, "4-3 W/O"};
    struct Case
    {
        const char* name;
        std::vector<M> matches;
        core::MatchStreaks expected;
    };
    // MatchStreaks holds the longest win run, the longest loss run, and the current run counted
    // from the newest match. In {L, L, W, W, W, L, W}, the longest wins are the older three and
    // the longest losses the newest two.
    const Case cases[] = {
        {"no match", {}, {0, 0, ""}},
        {"only wins", {W, W, W}, {3, 0, "3 win"}},
        {"only losses", {L, L}, {0, 2, "2 lose"}},
        {"three wins after a loss", {W, W, W, L}, {3, 1, "3 win"}},
        {"the longest run is an older one", {L, L, W, W, W, L, W}, {3, 2, "2 lose"}},
        {"a drawn match as the winner is skipped", {W, drawn, W, L}, {2, 1, "2 win"}},
        {"a walkover won counts for nothing", {walkedOverWin, W, L}, {1, 1, "1 win"}},
        {"a walkover lost breaks the run", {W, walkedOverLoss, W, W}, {2, 1, "1 win"}},
        {"an unreadable result counts 0-0: no win, still a loss",
         {W, badWin, W, badLoss, W, L},
         {2, 1, "2 win"}},
        {"a match of others counts for nothing", {W, M{M::Other}, W}, {2, 0, "2 win"}},
        {"a retirement counts by its frames",
         {M{M::Won, "2-3 ret."}, M{M::Won, "3-3 ret."}, W, L},
         {2, 1, "2 win"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 33 is the number of championship slots to fill. The last test shows shorter counts.
        const core::PlayerRecord record = core::ComputePlayerRecord(List(c.matches), "Me", 33);
        EXPECT_EQ(record.Streaks, c.expected);
    }
}

TEST(PlayerRecord, TitlesAreWonFinalsOutsideThePremierLeague)
{
    // A title is a won round-19 match in a tour whose rank is not 0. Titles are listed newest
    // first, with the rank as their category.
    const std::vector<M> matches = {
        {M::Won, "10-8", 19, 3, "2026-04-18"},
        {M::Won, "7-2", 19, 0, "2026-02-01"},  // Premier League
        {M::Lost, "9-5", 19, 2, "2025-11-20"}, // runner-up
        {M::Won, "4-x", 19, 1, "2025-09-01"},  // an unreadable result is still a title
        {M::Won, "6-2", 18, 2, "2025-08-01"},  // semi-final
    };
    const core::PlayerRecord record = core::ComputePlayerRecord(List(matches), "Me", 33);
    ASSERT_EQ(record.Titles.size(), 2u);
    EXPECT_EQ(record.Titles[0].TourName, "Open 2026-04-18");
    EXPECT_EQ(record.Titles[0].Category, 3);
    EXPECT_EQ(record.Titles[0].TourStart, D("2026-04-18"));
    EXPECT_EQ(record.Titles[0].Opponent, "Rival");
    EXPECT_EQ(record.Titles[0].OpponentCountry, "WAL");
    EXPECT_EQ(record.Titles[0].TourCountry, "ENG");
    EXPECT_EQ(record.Titles[1].Category, 1);
}

TEST(PlayerRecord, ChampionshipRecordRunsToTheCurrentSeason)
{
    // Slots count seasons from 1994/95 through the one holding the date, with seasons turning on 1
    // June. 31 May 2025 is still in 2024/25, slot 30, so there are 31 slots.
    EXPECT_EQ(core::ChampionshipSlotCount(D("2025-05-31")), 31); // 1994/95 to 2024/25
    EXPECT_EQ(core::ChampionshipSlotCount(D("2025-06-01")), 32);
    EXPECT_EQ(core::ChampionshipSlotCount(D("2026-12-14")), 33); // to 2026/27
    EXPECT_EQ(core::ChampionshipSeasonName(0), "1994/95");
    EXPECT_EQ(core::ChampionshipSeasonName(5), "1999/00");
    EXPECT_EQ(core::ChampionshipSeasonName(30), "2024/25");
    EXPECT_EQ(core::ChampionshipSeasonName(32), "2026/27");

    // Only rank-3 matches fill slots, at index season minus 1994. 2025/26 is slot 31, 2019/20 slot
    // 25 and 2018/19 slot 24. Walking newest first, the first match found for a slot sets it:
    // "WON" for a won final, otherwise the round name. Later, older matches leave it alone.
    const std::vector<M> matches = {
        {M::Won, "4-2", 10, 3, "2028-04-20"},                  // beyond the last slot: none
        {M::Lost, "17-13", 18, 3, "2026-04-18", "Semi-final"}, // 2025/26
        {M::Won, "4-2", 10, 3, "2026-04-18"},                  // older round, same championship
        {M::Won, "4-2", 10, 3, ""},                            // no start date: no slot
        {M::Won, "18-15", 19, 3, "2020-04-17"},                // won final
        {M::Lost, "18-12", 19, 3, "2019-04-20", "Final"},      // lost final
        {M::Won, "10-5", 10, 2, ""},                           // no start date elsewhere: nothing
        {M::Won, "10-5", 19, 3, "1995-04-15"},                 // slot 0, the newest before 1996
        {M::Lost, "10-5", 12, 3, "1990-04-15"},                // slot 0 already taken
    };
    const core::PlayerRecord record = core::ComputePlayerRecord(List(matches), "Me", 33);
    ASSERT_EQ(record.Championships.size(), 33u);
    std::vector<QString> expected(33, "-");
    expected[31] = "Semi-final";
    expected[25] = "WON";
    expected[24] = "Final";
    expected[0] = "WON";
    EXPECT_EQ(record.Championships, expected);
    EXPECT_EQ(record.Streaks, (core::MatchStreaks{3, 1, "1 win"}));

    // The record the other windows keep, up to 2025/26, just ends there.
    const std::vector<QString> shorter =
        core::ComputePlayerRecord(List(matches), "Me", 32).Championships;
    EXPECT_EQ(shorter, std::vector<QString>(expected.begin(), expected.begin() + 32));
    EXPECT_EQ(core::ComputePlayerRecord(List(matches), "Me", 0).Championships.size(), 0u);
}

TEST(PlayerRecord, ChampionshipHalvesSideBySideNewestTopLeft)
{
    struct Case
    {
        const char* name;
        int seasons;
        size_t rows;
        core::ChampionshipRow first, last;
    };
    // Rows number the record's size halved and rounded up. The left column runs down the newer
    // half from the newest season, and the right column the older half. With 33 seasons, the left
    // holds s32 to s16 and the right s15 to s0, leaving the last row's right side empty.
    const Case cases[] = {
        {"no season", 0, 0, {}, {}},
        {"one season", 1, 1, {"1994/95", "s0", "", ""}, {"1994/95", "s0", "", ""}},
        {"to 2025/26",
         32,
         16,
         {"2025/26", "s31", "2009/10", "s15"},
         {"2010/11", "s16", "1994/95", "s0"}},
        {"to 2026/27: the newer half is one longer",
         33,
         17,
         {"2026/27", "s32", "2009/10", "s15"},
         {"2010/11", "s16", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> record;
        for (int s = 0; s < c.seasons; ++s)
            record.push_back(QStringLiteral("s%1").arg(s));
        const std::vector<core::ChampionshipRow> rows = core::ChampionshipHalves(record);
        ASSERT_EQ(rows.size(), c.rows);
        if (rows.empty())
            continue;
        EXPECT_EQ(rows.front(), c.first);
        EXPECT_EQ(rows.back(), c.last);
    }
}

} // namespace
