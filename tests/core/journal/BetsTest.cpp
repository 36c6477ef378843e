/*
 * Tests the bet journal from pure helpers up to the bets file: pick texts, the form inputs of each
 * bet type, status flags and pictures, decimal reading and writing, list cells and the journal
 * statistics, then BetsDatabase on a temporary program folder and the settling of open bets from a
 * small main database. Rows that share a bet id are the legs of one accumulator; one stake covers
 * them and is stored on each leg. The file fixture creates the bets database and fills its types
 * and bookmakers, and the settling fixture adds a main database of rounds, tours, players and
 * matches.
 */
#include "core/Bets.h"
#include "core/BetEdits.h"
#include "core/BetSettling.h"
#include "core/BetsDatabase.h"

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using core::BetStatus;

TEST(BetTypes, PickTextOfEveryType)
{
    struct Case
    {
        int type;
        int pick;
        QString name;
        QString text;
    };
    // A winner pick shows its number and a draw shows X; the handicaps show the pick with the
    // value signed by the type, over and under show the word with the value, first frame shows its
    // name with the pick, and century and whitewash show the name alone. A null type name or an id
    // past the known types gives ?.
    const Case cases[] = {
        {1, 2, "Winner", "2"},
        {2, 1, "Draw", "X"},
        {3, 1, "Handicap -", "1 (-1,5)"},
        {4, 2, "Handicap +", "2 (+1,5)"},
        {5, 1, "Over", "Over 1,5"},
        {6, 2, "Under", "Under 1,5"},
        {7, 1, "Century", "Century"},
        {8, 2, "First frame", "First frame 2"},
        {9, 1, "Whitewash", "Whitewash"},
        // A type whose row is missing, or an id nobody knows.
        {1, 1, QString(), "?"},
        {12, 1, "Odd", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::PickText(c.type, c.pick, "1,5", c.name), c.text) << c.type;
}

TEST(BetTypes, InputsFollowTheType)
{
    // value box, its label, second player and round, pick radios
    const core::BetTypeInputs expected[] = {
        {false, 472, true, true},   {false, 472, true, false}, {true, 471, true, true},
        {true, 471, true, true},    {true, 472, true, false},  {true, 472, true, false},
        {false, 472, false, false}, {false, 472, true, true},  {false, 472, true, true}};
    // Only the two handicaps and over and under show the value box, and only the handicaps give it
    // label 471; draw, over, under and century hide the pick radios, and century alone hides the
    // second player and round.
    for (int type = 1; type <= core::kBetTypeCount; ++type)
        EXPECT_EQ(core::InputsOfBetType(type), expected[type - 1]) << type;
}

TEST(BetStatuses, FourCombinationsAndTheirPictures)
{
    for (BetStatus status :
         {BetStatus::Unsettled, BetStatus::Lost, BetStatus::Won, BetStatus::Returned}) {
        // Each status survives the round trip through its flags and through its picture name.
        EXPECT_EQ(core::StatusOfFlags(core::FlagsOfStatus(status)), status);
        EXPECT_EQ(core::StatusOfPicture(core::StatusPicture(status)), status);
    }
    // Any combination reads by the first rule that applies.
    EXPECT_EQ(core::StatusOfFlags({false, true, true}), BetStatus::Unsettled);
    EXPECT_EQ(core::StatusOfFlags({true, true, true}), BetStatus::Returned);
    EXPECT_EQ(core::StatusPicture(BetStatus::Won), "betwin");
    // A name that is no status picture gives no status instead of a default one.
    EXPECT_FALSE(core::StatusOfPicture("St").has_value());
}

TEST(BetNumbers, PointAndCommaBothRead)
{
    // One point or comma is the decimal mark and outer spaces are trimmed; grouping marks,
    // exponents, words, a trailing or lone mark and a bare sign read as nothing. Digits past a
    // double's range read as signed infinity, and digits below its smallest value read as 0.
    const std::pair<QString, std::optional<double>> cases[] = {
        {"1.85", 1.85},
        {"1,85", 1.85},
        {"0", 0.0},
        {"-5", -5.0},
        {" 2 ", 2.0},
        {"abc", {}},
        {"", {}},
        {"1.000.5", {}},
        {"1,000.5", {}},
        {"1e3", {}},
        {"inf", {}},
        {"1.2.", {}},
        {".", {}},
        {"-", {}},
        // Digits beyond a double are too large, not no number.
        {QString(400, '9'), std::numeric_limits<double>::infinity()},
        {"-" + QString(400, '9'), -std::numeric_limits<double>::infinity()},
        {"0." + QString(400, '0') + "1", 0.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(core::ReadDecimal(text), value) << text.toStdString();
    // DecimalText drops trailing zeros, and drops the mark too for whole numbers.
    EXPECT_EQ(core::DecimalText(1.85, ','), "1,85");
    EXPECT_EQ(core::DecimalText(0.5, ','), "0,5");
    EXPECT_EQ(core::DecimalText(2, ','), "2");
    // No exponent form, which no box would read back.
    EXPECT_EQ(core::DecimalText(1e20, ','), "100000000000000000000");
    EXPECT_EQ(core::DecimalText(0.00001, ','), "0,00001");
}

TEST(BetList, NumberAndStakeOnTheFirstRowOnlyAndTypeSevenWithoutOpponent)
{
    // The first row of a bet carries its number and stake, while later legs leave both blank
    // because one stake covers the accumulator. Type seven leaves the opponent blank and its pick
    // cell holds the type name; odds show two decimals, 1.833 as 1,83; the status cell holds the
    // picture name.
    core::BetRow row;
    row.id = 12;
    row.date = "03.02.2026";
    row.p1 = "Ann";
    row.p2 = "Bea";
    row.type = 7;
    row.typeName = "Century";
    row.odds = 1.833;
    row.stake = 12.5;
    row.flags = core::FlagsOfStatus(BetStatus::Won);
    row.bookieName = "CueOdds";
    row.tour = "Open";
    row.round = "Final";
    const std::array<QString, 11> first = {"12",      "03.02.2026", "Ann",  "",
                                           "Century", "1,83",       "12,5", "betwin",
                                           "CueOdds", "Open",       "Final"};
    EXPECT_EQ(core::BetListCells(row, true, ','), first);
    const auto leg = core::BetListCells(row, false, ',');
    EXPECT_EQ(leg[0], "");
    EXPECT_EQ(leg[6], "");
    row.bookieName = QString();
    // A bookmaker id with no name in the file shows ?.
    EXPECT_EQ(core::BetListCells(row, false, ',')[8], "?");

    // Figures of a file beyond what may be typed show as "?", never as an overflow.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value, odds, stake;
        QString pick, oddsText, stakeText;
    };
    // The figure limits are those the form accepts: a value past 1000000 either way, or one that
    // is not finite, shows ? inside the handicap pick; odds show only from 1 to 1000000, and
    // stakes only above 0 up to 1000000000; anything else shows ?. The handicap writes its minus
    // before the value's own sign, as in 1 (--1000000).
    const Case cases[] = {
        {1.5, 1e6, 1e9, "1 (-1,5)", "1000000", "1000000000"},
        {1e250, 1e250, 1e250, "1 (-?)", "?", "?"},
        {-inf, inf, inf, "1 (-?)", "?", "?"},
        {std::nan(""), -inf, std::nan(""), "1 (-?)", "?", "?"},
        {-1e6, 1000000.01, 1000000000.01, "1 (--1000000)", "?", "?"},
        // A stake is more than nothing.
        {0, 1.85, 0.01, "1 (-0)", "1,85", ",01"},
        {0, 1.85, 0, "1 (-0)", "1,85", "?"},
        {0, 1.85, -5, "1 (-0)", "1,85", "?"},
        // Odds run from 1.
        {0, 1, 5, "1 (-0)", "1", "5"},
        {0, 0.99, 5, "1 (-0)", "?", "5"},
        {0, 0, 5, "1 (-0)", "?", "5"},
        {0, -1, 5, "1 (-0)", "?", "5"},
    };
    // Type 3 writes the value into the pick cell, so the value's text is checked there.
    row.type = 3;
    row.typeName = "Handicap -";
    row.pick = 1;
    for (const Case& c : cases) {
        row.value = c.value;
        row.odds = c.odds;
        row.stake = c.stake;
        const auto cells = core::BetListCells(row, true, ',');
        EXPECT_EQ(cells[4], c.pick) << c.value;
        EXPECT_EQ(cells[5], c.oddsText) << c.odds;
        EXPECT_EQ(cells[6], c.stakeText) << c.stake;
    }
}

// Builds the id, odds, stake and status the statistics read; rows with equal ids are the legs of
// one accumulator.
core::BetFigures Row(int id, double odds, double stake, BetStatus status)
{
    return {id, odds, stake, status};
}

TEST(BetStatisticsTest, LabelsOfTheJournal)
{
    using S = BetStatus;
    struct Case
    {
        const char* name;
        std::vector<core::BetFigures> rows;
        core::BetStatisticsTexts texts;
    };
    // The texts are the won, lost, returned and unsettled counts, the won share of settled bets,
    // the total staked, the return with its gain over the stake, and the stakes still open. An
    // accumulator counts once: a lost leg loses it, else an open leg keeps it open, else it is
    // returned if every leg was, and otherwise it pays its stake times its unreturned legs' odds,
    // 10 × 1.5 × 2 = 30, a 200% gain. With no settled bet the share and gain are left out, and
    // with nothing staked the gain reads 0%.
    const Case cases[] = {
        {"empty journal", {}, {"0", "0", "0", "0", "", "0", "0", "0"}},
        {"one won single",
         {Row(1, 2.5, 10, S::Won)},
         {"1", "0", "0", "0", " (100%)", "10", "25 (150%)", "0"}},
        {"won and lost",
         {Row(2, 1.5, 10, S::Won), Row(1, 3, 10, S::Lost)},
         {"1", "1", "0", "0", " (50%)", "20", "15 (-25%)", "0"}},
        {"only unsettled",
         {Row(2, 1.5, 10, S::Unsettled), Row(1, 3, 5, S::Unsettled)},
         {"0", "0", "0", "2", "", "15", "0", "15"}},
        {"accumulator lost and unsettled legs count one lost",
         {Row(1, 2, 10, S::Lost), Row(1, 2, 10, S::Unsettled)},
         {"0", "1", "0", "0", " (0%)", "10", "0 (-100%)", "0"}},
        {"accumulator won and unsettled legs count one unsettled",
         {Row(1, 2, 10, S::Won), Row(1, 2, 10, S::Unsettled)},
         {"0", "0", "0", "1", "", "10", "0", "10"}},
        {"accumulator of two won legs stakes once",
         {Row(1, 1.5, 10, S::Won), Row(1, 2, 10, S::Won)},
         {"1", "0", "0", "0", " (100%)", "10", "30 (200%)", "0"}},
        {"a returned leg drops out",
         {Row(1, 1.5, 10, S::Won), Row(1, 2, 10, S::Returned)},
         {"1", "0", "0", "0", " (100%)", "10", "15 (50%)", "0"}},
        {"every leg returned",
         {Row(1, 1.5, 10, S::Returned), Row(1, 2, 10, S::Returned)},
         {"0", "0", "1", "0", " (0%)", "10", "10 (0%)", "0"}},
        {"the oldest bet an accumulator at the end of the list",
         {Row(2, 3, 10, S::Lost), Row(1, 1.5, 10, S::Won), Row(1, 2, 10, S::Won)},
         {"1", "1", "0", "0", " (50%)", "20", "30 (50%)", "0"}},
        {"every stake 0: the counts and 0 percent",
         {Row(2, 2, 0, S::Won), Row(1, 2, 0, S::Lost)},
         {"1", "1", "0", "0", " (50%)", "0", "0 (0%)", "0"}},
        // The sums keep 32-bit precision: the double product would give 103030,1.
        {"32-bit product and sums",
         {Row(1, 1.01, 100000, S::Won), Row(1, 1.01, 100000, S::Won), Row(1, 1.01, 100000, S::Won)},
         {"1", "0", "0", "0", " (100%)", "100000", "103030,09 (3,03%)", "0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::StatisticsTexts(core::ComputeBetStatistics(c.rows), ','), c.texts)
            << c.name;
}

// A file may hold what no box takes: such a bet counts by its status, its money not at all,
// and no label shows an overflow.
TEST(BetStatisticsTest, FiguresBeyondTheirBoundsStayOutOfTheSums)
{
    using S = BetStatus;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        std::vector<core::BetFigures> rows;
        core::BetStatisticsTexts texts;
    };
    // A bet counts by its status but adds no money when a leg's odds fall outside 1 to 1000000 or
    // are not finite, when its stake is not above 0 or passes 1000000000, or when the combined
    // odds pass the total row's bound; a returned leg is checked too. A single at the limits still
    // pays 1e6 × 1e9 in 32 bits, and eight legs at 10 make odds of 1e8, past one leg's limit but
    // within the combined bound, so that win returns 1e9.
    const Case cases[] = {
        {"a stake of 1e250 won",
         {Row(2, 2, 1e250, S::Won), Row(1, 2.5, 10, S::Won)},
         {"2", "0", "0", "0", " (100%)", "10", "25 (150%)", "0"}},
        {"infinite stake and odds, open and lost",
         {Row(3, 2, inf, S::Unsettled), Row(2, inf, 10, S::Lost), Row(1, 2, 10, S::Lost)},
         {"0", "2", "0", "1", " (0%)", "10", "0 (-100%)", "0"}},
        {"odds that are no number",
         {Row(2, std::nan(""), 10, S::Won), Row(1, 2, 10, S::Lost)},
         {"1", "1", "0", "0", " (50%)", "10", "0 (-100%)", "0"}},
        {"an accumulator with one leg beyond the bound",
         {Row(2, 2, 10, S::Won), Row(2, 1e7, 10, S::Won), Row(1, 2, 10, S::Lost)},
         {"1", "1", "0", "0", " (50%)", "10", "0 (-100%)", "0"}},
        {"the largest single counts, in 32 bits",
         {Row(1, 1e6, 1e9, S::Won)},
         {"1", "0", "0", "0", " (100%)", "1000000000", "999999986991104 (99999898,7%)", "0"}},
        {"seven legs at the largest odds return more than a float holds",
         std::vector<core::BetFigures>(7, Row(1, 1e6, 10, S::Won)),
         {"1", "0", "0", "0", " (100%)", "0", "0 (0%)", "0"}},
        {"the same legs still open stake nothing",
         std::vector<core::BetFigures>(7, Row(1, 1e6, 10, S::Unsettled)),
         {"0", "0", "0", "1", "", "0", "0", "0"}},
        {"combined odds beyond their bound, open and lost",
         {Row(2, 1e6, 10, S::Unsettled), Row(2, 1e6, 10, S::Unsettled),
          Row(2, 1001, 10, S::Unsettled), Row(1, 1e6, 10, S::Lost), Row(1, 1e6, 10, S::Lost),
          Row(1, 1e6, 10, S::Lost), Row(1, 2, 10, S::Lost)},
         {"0", "1", "0", "1", " (0%)", "0", "0 (0%)", "0"}},
        {"combined odds within their bound, open",
         {Row(1, 1e6, 10, S::Unsettled), Row(1, 1e6, 10, S::Unsettled),
          Row(1, 999, 10, S::Unsettled)},
         {"0", "0", "0", "1", "", "10", "0", "10"}},
        {"eight legs at 10 won, past the largest odds",
         std::vector<core::BetFigures>(8, Row(1, 10, 10, S::Won)),
         {"1", "0", "0", "0", " (100%)", "10", "1000000000 (9999999900%)", "0"}},
        {"odds of 0 open, odds below 0 won",
         {Row(3, 0, 10, S::Unsettled), Row(2, -1, 10, S::Won), Row(1, 2, 10, S::Lost)},
         {"1", "1", "0", "1", " (50%)", "10", "0 (-100%)", "0"}},
        {"a returned leg with odds 0 takes its accumulator out",
         {Row(1, 1.5, 10, S::Won), Row(1, 0, 10, S::Returned)},
         {"1", "0", "0", "0", " (100%)", "0", "0 (0%)", "0"}},
        {"odds below 1 won",
         {Row(2, 0.5, 10, S::Won), Row(1, 2, 10, S::Lost)},
         {"1", "1", "0", "0", " (50%)", "10", "0 (-100%)", "0"}},
        {"a stake below 0 won lowers nothing",
         {Row(2, 2, -5, S::Won), Row(1, 2.5, 10, S::Won)},
         {"2", "0", "0", "0", " (100%)", "10", "25 (150%)", "0"}},
        {"a stake of 0 open, an accumulator staked below 0 returned",
         {Row(3, 2, 0, S::Unsettled), Row(2, 2, -5, S::Returned), Row(2, 3, -5, S::Returned),
          Row(1, 2, 10, S::Lost)},
         {"0", "1", "1", "1", " (0%)", "10", "0 (-100%)", "0"}},
    };
    for (const Case& c : cases) {
        const core::BetStatisticsTexts texts =
            core::StatisticsTexts(core::ComputeBetStatistics(c.rows), ',');
        EXPECT_EQ(texts, c.texts) << c.name;
        // Whatever the rows hold, none of the money or share labels may carry an INF or NAN text.
        for (const QString& text :
             {texts.staked, texts.returnedSum, texts.unsettledStakes, texts.winPercentage})
            EXPECT_FALSE(text.contains("INF") || text.contains("NAN")) << c.name;
    }
}

// The bets file of a temporary program folder, with four types and two bookmakers.
class BetsFile : public ::testing::Test
{
  protected:
    // Only the bets database is made here. The types skip ids such as 9, so a type 9 row reads as
    // an orphan, and a bookmaker name holding double quotes exercises how names are quoted.
    void SetUp() override
    {
        folder.CreateDatabases({demo::DbKind::Bets});
        folder.Exec("mybets.mdb", "insert into types values (1, 'Winner'), (2, 'Draw'), "
                                  "(3, 'Handicap -'), (7, 'Century');"
                                  "insert into bookies values (1, 'CueOdds', 'http://c.example/'),"
                                  " (2, 'Frame \"Wager\"', 'http://f.example/');");
    }

    // A winner bet on bookmaker 1 at odds 1.85 for a stake of 10; the pick and flags keep BetRow's
    // defaults, which settling treats as the first player and the tests read as Unsettled.
    static core::BetRow Bet(int id, const QString& p1, const QString& p2, int type = 1,
                            int bookie = 1)
    {
        core::BetRow row;
        row.id = id;
        row.date = "14.02.2026";
        row.p1 = p1;
        row.p2 = p2;
        row.tour = "Open";
        row.round = "Final";
        row.type = type;
        row.bookie = bookie;
        row.odds = 1.85;
        row.stake = 10;
        return row;
    }

    testsupport::ProgramFolder folder;
    // Constructed before SetUp runs, from a plain connection string naming the bets file that
    // SetUp creates.
    core::BetsDatabase bets{core::PlainConnectionString("mybets.mdb")};
};

TEST_F(BetsFile, EmptyTablesGiveFirstKeysOne)
{
    // With the bookmakers emptied as well, each table's first key is 1 and the bet list is empty.
    folder.Exec("mybets.mdb", "delete from bookies");
    for (core::BetsTable table :
         {core::BetsTable::Bets, core::BetsTable::Combo, core::BetsTable::Bookies})
        EXPECT_EQ(bets.NextKey(table), 1);
    EXPECT_TRUE(bets.Bets().empty());
}

TEST_F(BetsFile, NamesAndNumbersGoInBoundAndOrphansStillRead)
{
    // A name with both kinds of quote, an unknown type and an unknown bookmaker all store, and
    // rows whose type or bookmaker is missing still list, with that name null.
    bets.InsertBet(Bet(1, "O'Neil \"Ace\"", "Bea"));
    bets.InsertBet(Bet(2, "Cy", "Di", 9, 1)); // no such type
    bets.InsertBet(Bet(3, "Ed", "Fi", 1, 8)); // no such bookmaker
    // An older file's numbers stored as texts.
    folder.Exec("mybets.mdb", "insert into bets values (4, '2026-02-15', 'Gil', 'Hal', 'Open', "
                              "'Final', 1, 1, 2, '0', '2,5', '12,5', 0, 0, 0)");
    // Bet 4 is the newest and lists first; its texts 2,5 and 12,5 read as numbers, so the older
    // text form still loads. The next key follows the highest id, and a type name holding quotes
    // and an or-clause matches no type.
    const std::vector<core::BetRow> rows = bets.Bets();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].odds, 2.5);
    EXPECT_EQ(rows[0].stake, 12.5);
    EXPECT_EQ(rows[0].bookieName, "Frame \"Wager\"");
    EXPECT_TRUE(rows[1].bookieName.isNull());
    EXPECT_TRUE(rows[2].typeName.isNull());
    EXPECT_EQ(rows[3].p1, "O'Neil \"Ace\"");
    EXPECT_EQ(rows[3].date, "14.02.2026");
    EXPECT_EQ(bets.NextKey(core::BetsTable::Bets), 5);
    EXPECT_EQ(bets.BookmakerId("Frame \"Wager\""), 2);
    EXPECT_EQ(bets.TypeId("Century"), 7);
    EXPECT_FALSE(bets.TypeId("Winner\" or \"1\"=\"1").has_value());
}

// A stored figure that is no number (an older file's text that reads as none, or nothing at
// all) is none, never 0: the list shows "?" and the sums leave it out.
TEST_F(BetsFile, StoredFiguresThatAreNoNumbersReadAsNone)
{
    const double none = std::nan("");
    const struct
    {
        const char* stored;
        double figure;
    } cases[] = {{"'2,5'", 2.5}, {"'-1.5'", -1.5}, {"7", 7},          {"'abc'", none},
                 {"''", none},   {"' '", none},    {"'1.2.3'", none}, {"null", none}};
    // NaN never equals itself, so an expected none is checked with isnan instead of EXPECT_EQ.
    const auto expect = [](double figure, double read, const char* stored) {
        if (std::isnan(figure))
            EXPECT_TRUE(std::isnan(read)) << stored << " read as " << read;
        else
            EXPECT_EQ(read, figure) << stored;
    };
    bets.InsertBet(Bet(1, "Ann", "Bea", 3));
    for (const auto& c : cases) {
        // Each pass writes one stored form into every figure of the bet and of a fresh combo row,
        // then reads the bet through Bets and the leg through betedits::Legs.
        folder.Exec("mybets.mdb",
                    QString("update bets set value_s=%1, odds_s=%1, stake_s=%1;"
                            "delete from combo; insert into combo values (1, "
                            "'2026-02-14', 'Ann', 'Bea', 'Open', 'Final', 1, 3, %1, %1)")
                        .arg(c.stored));
        const core::BetRow row = bets.Bets().at(0);
        const core::BetRow leg = core::betedits::Legs(bets).at(0);
        for (double read : {row.value, row.odds, row.stake, leg.value, leg.odds})
            expect(c.figure, read, c.stored);
    }
}

TEST_F(BetsFile, StakeForEveryLegOddsAndStatusForOneDeleteForAll)
{
    core::BetRow leg = Bet(1, "Ann", "Bea");
    // InsertBet returns the new row's leg key, which together with the bet id picks out one leg.
    const qint64 first = bets.InsertBet(leg);
    leg.p1 = "Cy";
    const qint64 second = bets.InsertBet(leg);
    // The same players twice in one bet: only the key tells the legs apart.
    leg.p1 = "Ann";
    bets.InsertBet(leg);
    bets.InsertBet(Bet(2, "Ann", "Bea"));
    // SetStake takes only a bet id and writes each of its legs; SetOdds and SetStatus take a bet
    // id and a leg key and change that leg alone.
    bets.SetStake(1, 7.5);
    bets.SetOdds({1, first}, 3.25);
    bets.SetStatus({1, second}, BetStatus::Returned);
    std::vector<core::BetRow> rows = bets.Bets();
    // Bet 2 is the newest and lists first, then bet 1's legs follow in insertion order, so rows 1
    // to 3 are the first, second and third inserted legs.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].stake, 10);  // bet 2 untouched
    EXPECT_EQ(rows[1].leg, first); // legs in the order they were placed
    EXPECT_EQ(rows[1].odds, 3.25);
    EXPECT_EQ(rows[3].odds, 1.85);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(rows[i].stake, 7.5);
    EXPECT_EQ(core::StatusOfFlags(rows[2].flags), BetStatus::Returned);
    EXPECT_EQ(core::StatusOfFlags(rows[3].flags), BetStatus::Unsettled);
    // DeleteBet takes the bet id and removes all three legs, leaving bet 2.
    bets.DeleteBet(1);
    rows = bets.Bets();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 2);
}

// However the rows stand in the file, the newest bet comes first and its legs in the order
// they were placed.
TEST_F(BetsFile, NewestBetFirstWhateverTheStoredOrder)
{
    // The second order stores bet 1 between bet 2's legs and bet 3 before it; the list still runs
    // by descending id, with each bet's legs in insertion order.
    const std::vector<std::pair<int, const char*>> orders[] = {
        {{1, "Ann"}, {2, "Bo"}, {2, "Cy"}, {3, "Di"}},
        {{2, "Bo"}, {3, "Di"}, {1, "Ann"}, {2, "Cy"}},
    };
    for (const auto& order : orders) {
        folder.Exec("mybets.mdb", "delete from bets");
        for (const auto& [id, player] : order)
            bets.InsertBet(Bet(id, player, "Eve"));
        QStringList listed;
        for (const core::BetRow& row : bets.Bets())
            listed << QString::number(row.id) + row.p1;
        EXPECT_EQ(listed, QStringList({"3Di", "2Bo", "2Cy", "1Ann"})) << order.front().second;
    }
}

// Settling against a small main database: Ann beat Bea in the final, Cy and Di met twice in
// the semi-final, two players are called Eve, and Fay's match has no result yet.
class Settling : public BetsFile
{
  protected:
    // The main database adds one final, two semi-finals between the same pair, a match with a
    // player whose name another player shares, and a match with an empty result.
    void SetUp() override
    {
        BetsFile::SetUp();
        folder.CreateDatabases({demo::DbKind::Main});
        folder.Exec("viveded.mdb", R"(
            insert into rounds (id_r, name_r) values (1, 'Final'), (2, 'Semi-final');
            insert into tours (id_t, name_t) values (1, 'Open');
            insert into players (id_p, name_p) values (1, 'Ann'), (2, 'Bea'), (3, 'Cy'),
                (4, 'Di'), (5, 'Eve'), (6, 'Eve'), (7, 'Fay'), (8, 'Gus');
            insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g) values
                (1, 2, 1, 1, '10-4'), (3, 4, 1, 2, '6-2'), (4, 3, 1, 2, '6-5'),
                (5, 2, 1, 2, '6-1'), (7, 8, 1, 2, '');
        )");
        main.SetConnectionString(core::PlainConnectionString("viveded.mdb"));
    }

    db::Connection main;
};

TEST_F(Settling, OnlyAMatchFoundOnceWithAResultSettlesAWinnerBet)
{
    struct Case
    {
        const char* name;
        core::BetRow bet;
        std::optional<bool> won;
    };
    const auto pick = [](core::BetRow row, int p) {
        row.pick = p;
        return row;
    };
    const auto in = [](core::BetRow row, const char* round) {
        row.round = round;
        return row;
    };
    // A winner bet settles only when its tour, round and two player names find exactly one match
    // with a result; it wins when the picked player won, whichever side the match lists them on.
    // No match, two matches, a name shared by two players, an empty result or an unknown round
    // give nullopt, and a handicap bet stays open.
    const Case cases[] = {
        {"the pick won", Bet(1, "Ann", "Bea"), true},
        {"the pick lost", pick(Bet(1, "Ann", "Bea"), 2), false},
        {"the second player picked and the winner listed second", pick(Bet(1, "Bea", "Ann"), 2),
         true},
        {"the winner listed second lost", Bet(1, "Bea", "Ann"), false},
        {"no such match", in(Bet(1, "Ann", "Cy"), "Final"), std::nullopt},
        {"two matches found", in(Bet(1, "Cy", "Di"), "Semi-final"), std::nullopt},
        {"a name two players share", in(Bet(1, "Eve", "Bea"), "Semi-final"), std::nullopt},
        {"no result yet", in(Bet(1, "Fay", "Gus"), "Semi-final"), std::nullopt},
        {"an unknown round", in(Bet(1, "Ann", "Bea"), "Last 64"), std::nullopt},
        {"other types stay open for the hand", Bet(1, "Ann", "Bea", 3), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::OutcomeFromResults(main, c.bet), c.won) << c.name;
}

TEST_F(Settling, LegsSettleOneByOneAndSettledRowsStay)
{
    core::BetRow leg = Bet(1, "Ann", "Bea");
    bets.InsertBet(leg);
    leg.p1 = "Cy";
    leg.p2 = "Di";
    leg.round = "Semi-final"; // met twice: stays open
    bets.InsertBet(leg);
    core::BetRow settled = Bet(2, "Ann", "Bea");
    settled.flags = core::FlagsOfStatus(BetStatus::Lost); // a hand's verdict stays
    bets.InsertBet(settled);
    // SettleOpenBets returns how many it settled, here only bet 1's final leg, as Won. The
    // semi-final leg stays open, bet 2 keeps the Lost set by hand though its match would make it
    // won, and a second run finds nothing left.
    EXPECT_EQ(core::SettleOpenBets(bets, main), 1);
    const std::vector<core::BetRow> rows = bets.Bets();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(core::StatusOfFlags(rows[0].flags), BetStatus::Lost);
    EXPECT_EQ(core::StatusOfFlags(rows[1].flags), BetStatus::Won);
    EXPECT_EQ(core::StatusOfFlags(rows[2].flags), BetStatus::Unsettled);
    EXPECT_EQ(core::SettleOpenBets(bets, main), 0);
}

} // namespace
