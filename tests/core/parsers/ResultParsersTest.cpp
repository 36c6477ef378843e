/*
 * Tests the match-result parsers and ZodiacSign. Each ParserCase names a parser, its input and
 * either its results or the ConvertError message it must throw. A failing case also gives the
 * values its out-parameters hold at the moment of the throw. Apply calls the parser, checks those
 * partial values inside its catch and rethrows. The test loop then compares either the results or
 * the message.
 */
#include "core/ResultParsers.h"
#include "core/Zodiac.h"
#include "platform/Convert.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();

// Count is CountFramesPlayed, Split is SplitFrameScore and Frames is ParseFrameScores.
enum class Op { Count, Split, Frames };

struct ParserCase
{
    Op op;
    QString text;  // the result, or stat1
    QString stat2; // Frames only
    // Count: {frames}; Split: {left, right}; Frames: the eight totals. For a failing case,
    // the values the out-parameters hold after the failure.
    std::vector<int> values;
    // A null pointer means the case must succeed.
    const char* error = nullptr; // expected ConvertError message, or none
};

std::vector<int> Apply(const ParserCase& c)
{
    switch (c.op) {
    case Op::Count:
        return {core::CountFramesPlayed(c.text)};
    case Op::Split: {
        // Both out-parameters start at -1, so a failing case expecting 0 shows that the parser
        // wrote them before it threw.
        int left = -1, right = -1;
        try {
            core::SplitFrameScore(c.text, left, right);
        } catch (const platform::ConvertError&) {
            if (c.error) {
                EXPECT_EQ((std::vector<int>{left, right}), c.values) << "sums before failure";
            }
            throw;
        }
        return {left, right};
    }
    case Op::Frames: {
        core::FrameScoreTotals t;
        // Only points1 starts at -1. Failing cases that expect 0 there show that ParseFrameScores
        // resets the totals before it reads anything.
        t.points1 = -1;
        auto values = [&t] {
            return std::vector<int>{t.points1,         t.points2,        t.breaksOver100_1,
                                    t.breaksOver100_2, t.breaksOver50_1, t.breaksOver50_2,
                                    t.highestBreak1,   t.highestBreak2};
        };
        try {
            core::ParseFrameScores(c.text, c.stat2, t);
        } catch (const platform::ConvertError&) {
            if (c.error) {
                EXPECT_EQ(values(), c.values) << "sums before failure";
            }
            throw;
        }
        return values();
    }
    }
    return {};
}

TEST(ResultParsers, ExamplesAndFailures)
{
    // Twenty "1-0 " groups plus "2-1" give 20 + 3 = 23 frames, split 22 to 1.
    const QString longResult = QStringLiteral("1-0 ").repeated(20) + QStringLiteral("2-1");
    // Groups are left-right scores separated by single spaces, and a lower-case ret., d, w/o or
    // n/s may follow. With w/o or n/s the count is 0, while Split still returns the scores. A
    // doubled space or a bare number leaves an empty token that fails as an integer.
    const ParserCase cases[] = {
        // frames played
        {Op::Count, "4-3", "", {7}},
        {Op::Count, "4-3(47)", "", {7}},
        {Op::Count, "2-1 1-1", "", {5}},
        {Op::Count, "4-1 ret.", "", {5}},
        {Op::Count, "3-2 d", "", {5}},
        {Op::Count, "w/o", "", {0}},
        {Op::Count, "", "", {0}},
        {Op::Count, "4-3 ", "", {7}},
        {Op::Count, "10-9", "", {19}},
        {Op::Count, "4-0 ret.", "", {4}},
        {Op::Count, "4-0 w/o", "", {0}},
        {Op::Count, "6-5 n/s", "", {0}},
        {Op::Count, longResult, "", {23}},
        {Op::Count, " 4-3", "", {}, "'' is not a valid integer value"},
        {Op::Count, "4-3  2-1", "", {}, "'' is not a valid integer value"},
        {Op::Count, "4-3 (47)", "", {}, "'' is not a valid integer value"},
        {Op::Count, "4-3 5", "", {}, "'' is not a valid integer value"},
        {Op::Count, "4-3 abc", "", {}, "'abc' is not a valid integer value"},
        {Op::Count, "4-0 W/O", "", {}, "'W/O' is not a valid integer value"},
        {Op::Count, "4-0 R", "", {}, "'R' is not a valid integer value"},
        {Op::Count, "4-0 D", "", {}, "'D' is not a valid integer value"},
        // sums that do not fit are unreadable results, not undefined behaviour
        {Op::Count, "2147483647-0", "", {2147483647}},
        {Op::Count, "2147483647-1", "", {}, "Integer overflow in '2147483647-1'"},
        {Op::Count, "0--2147483648 0--1", "", {}, "Integer overflow in '0--2147483648 0--1'"},
        // frames of each player
        {Op::Split, "4-3", "", {4, 3}},
        {Op::Split, "2-1 1-1", "", {3, 2}},
        {Op::Split, "4-1 ret.", "", {4, 1}},
        {Op::Split, "w/o", "", {0, 0}},
        {Op::Split, "ret.", "", {0, 0}},
        {Op::Split, "", "", {0, 0}},
        {Op::Split, "10-9", "", {10, 9}},
        {Op::Split, "4-0 ret.", "", {4, 0}},
        {Op::Split, "4-0 w/o", "", {4, 0}},
        {Op::Split, "3-2 d 1-1", "", {3, 2}},
        {Op::Split, "6-5 n/s", "", {6, 5}},
        {Op::Split, longResult, "", {22, 1}},
        {Op::Split, "4-3  2-1", "", {4, 3}, "'' is not a valid integer value"},
        {Op::Split, "4-3 W/O", "", {4, 3}, "'W/O' is not a valid integer value"},
        {Op::Split, "4-3 5", "", {9, 3}, "'' is not a valid integer value"},
        {Op::Split, "4-x", "", {4, 0}, "'x' is not a valid integer value"},
        {Op::Split, "2147483647-0", "", {2147483647, 0}},
        {Op::Split, "1-0 2147483647-0", "", {1, 0}, "Integer overflow in '1-0 2147483647-0'"},
        {Op::Split, "0-1 0-2147483647", "", {0, 1}, "Integer overflow in '0-1 0-2147483647'"},
        // the grid takes left - right and right - left: both must fit as well
        {Op::Split, "1--2147483647", "", {1, -2147483647}, "Integer overflow in '1--2147483647'"},
        {Op::Split, "0--2147483648", "", {0, kIntMin}, "Integer overflow in '0--2147483648'"},
        // frame-by-frame totals
        {Op::Frames, "(56) 72-15", "0-80 (54,61)", {72, 95, 0, 0, 1, 2, 56, 61}},
        {Op::Frames, "(100) 100-0", "", {100, 0, 0, 0, 1, 0, 100, 0}},
        {Op::Frames, "(120) 120-0", "", {120, 0, 1, 0, 1, 0, 120, 0}},
        {Op::Frames, "0-0", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {Op::Frames, "(50) 51-0, 0-60 (51)", "", {51, 60, 0, 0, 0, 1, 50, 51}},
        {Op::Frames, "(101,102) 120-0", "8-90 (90)", {128, 90, 2, 0, 2, 1, 102, 90}},
        {Op::Frames, "", "", {0, 0, 0, 0, 0, 0, 0, 0}, "'' is not a valid integer value"},
        {Op::Frames, "", "0-80", {0, 0, 0, 0, 0, 0, 0, 0}, "'' is not a valid integer value"},
        {Op::Frames, "72-15, ", "", {72, 15, 0, 0, 0, 0, 0, 0}, "'' is not a valid integer value"},
        {Op::Frames, "-15", "", {0, 0, 0, 0, 0, 0, 0, 0}, "'' is not a valid integer value"},
        {Op::Frames, "72-", "", {72, 0, 0, 0, 0, 0, 0, 0}, "'' is not a valid integer value"},
        {Op::Frames, "() 72-15", "", {72, 0, 0, 0, 0, 0, 0, 0}, "'' is not a valid integer value"},
        {Op::Frames,
         "72-15 , 0-1",
         "",
         {72, 0, 0, 0, 0, 0, 0, 0},
         "'15 ' is not a valid integer value"},
        {Op::Frames,
         "(56)72-15",
         "",
         {0, 0, 0, 0, 0, 0, 0, 0},
         "'(56)72' is not a valid integer value"},
        {Op::Frames, "2147483647-2147483647", "", {2147483647, 2147483647, 0, 0, 0, 0, 0, 0}},
        {Op::Frames,
         "1-0, 2147483647-0",
         "",
         {1, 0, 0, 0, 0, 0, 0, 0},
         "Integer overflow in '1-0, 2147483647-0'"},
        {Op::Frames,
         "0--5",
         "0--2147483644",
         {0, -5, 0, 0, 0, 0, 0, 0},
         "Integer overflow in '0--5, 0--2147483644'"},
        {Op::Frames,
         "(56,61,70) 72-15",
         "",
         {72, 0, 0, 0, 0, 0, 0, 0},
         "'61,70' is not a valid integer value"},
    };

    // A case whose parser throws reaches the catch, where the message is compared or, for a case
    // expected to succeed, reported as unexpected.
    for (const ParserCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << int(c.op) << " '" << c.text.toStdString()
                                        << "' '" << c.stat2.toStdString() << "'");
        try {
            const std::vector<int> values = Apply(c);
            EXPECT_EQ(c.error, nullptr) << "no error";
            EXPECT_EQ(values, c.values);
        } catch (const platform::ConvertError& e) {
            if (c.error) {
                EXPECT_STREQ(e.what(), c.error);
            } else {
                ADD_FAILURE() << "unexpected error: " << e.what();
            }
        }
    }
}

// Signs are numbered from 0, starting on 20 January. Each pair of dates gives the first and last
// day of a sign, and sign 11 runs over the year's end, from 22 December to 19 January.
TEST(Zodiac, BoundsOfEverySign)
{
    struct Case
    {
        const char* date;
        int sign;
    };
    const Case cases[] = {
        {"20.01.1980", 0},  {"18.02.1980", 0},  {"19.02.1980", 1},  {"29.02.1980", 1},
        {"20.03.1980", 1},  {"21.03.1980", 2},  {"19.04.1980", 2},  {"20.04.1980", 3},
        {"20.05.1980", 3},  {"21.05.1980", 4},  {"21.06.1980", 4},  {"22.06.1980", 5},
        {"22.07.1980", 5},  {"23.07.1980", 6},  {"22.08.1980", 6},  {"23.08.1980", 7},
        {"22.09.1980", 7},  {"23.09.1980", 8},  {"23.10.1980", 8},  {"24.10.1980", 9},
        {"22.11.1980", 9},  {"23.11.1980", 10}, {"21.12.1975", 10}, {"22.12.1975", 11},
        {"31.12.1975", 11}, {"01.01.1980", 11}, {"19.01.1980", 11}, {"9.1.2001", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(core::ZodiacSign(c.date), c.sign);
    }
}

// Text that is not a valid day.month.four-digit-year date throws the same message StrToDate gives.
TEST(Zodiac, RejectsTextThatIsNoDate)
{
    for (const char* text : {"31.02.1980", "29.02.1981", "", "1980-01-19", "19.01.80"}) {
        SCOPED_TRACE(text);
        try {
            core::ZodiacSign(text);
            ADD_FAILURE() << "no error";
        } catch (const platform::ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid date");
        }
    }
}

} // namespace
