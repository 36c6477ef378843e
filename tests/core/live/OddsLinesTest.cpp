/*
 * Checks core::ReadOddsLine, which turns one tab-separated server line of date, time and two odds
 * into a display row, and core::FindBestOdds, which marks the rows holding each player's best
 * odds. ReadOddsLine takes a time converter, here PlusTwoHours. It formats the odds with the
 * current decimal separator while also keeping them as numbers.
 */
#include "core/OddsLines.h"
#include "core/ServerTime.h"
#include "support/DecimalSeparator.h"

#include <gtest/gtest.h>

namespace {

// Server times two hours behind the user's.
QString PlusTwoHours(const QString& stamp)
{
    // Passed to ReadOddsLine as the converter; with it, 23:30 on 31 December 2026 shows as
    // 01.01.2027 at 01:30.
    return core::ServerTimeToLocal(stamp, QTimeZone::utc(), 2);
}

TEST(ReadOddsLine, ReadsOrSkipsEachLine)
{
    // With the separator set to a comma for this scope, displayed odds use it, as in 1,85, while
    // the server text is still read with its dot.
    const testsupport::DecimalSeparatorScope comma(QChar(','));
    struct Case
    {
        const char* name;
        const char* line;
        bool swapped;
        bool read;
        const char* date = "";
        const char* time = "";
        const char* odds1 = "";
        const char* odds2 = "";
    };
    // A line needs four fields, two numeric odds and a real date. "NULL" is removed wherever it
    // appears before reading, so odds that held only NULL are empty and the line is skipped. A
    // stamp without seconds still gives a row, with Date "Error" and an empty Time. Odds of 0 or
    // below are read, and whole odds show without decimals.
    const Case cases[] = {
        {"plain", "2026-12-14\t10:15:30\t1.85\t2.05", false, true, "14.12.2026", "12:15", "1,85",
         "2,05"},
        {"late at night shifts into the next day", "2026-12-31\t23:30:00\t1.5\t3", false, true,
         "01.01.2027", "01:30", "1,5", "3"},
        {"swapped name exchanges the odds", "2026-12-14\t10:15:30\t1.85\t2.05", true, true,
         "14.12.2026", "12:15", "2,05", "1,85"},
        {"extra fields ignored", "2026-12-14\t10:15:30\t1.85\t2.05\tbet365\t\t", false, true,
         "14.12.2026", "12:15", "1,85", "2,05"},
        {"NULL taken out anywhere", "2026-12-14\t10:15:30NULL\t1.NULL85\t2.05NULL", false, true,
         "14.12.2026", "12:15", "1,85", "2,05"},
        {"short stamp shows Error", "2026-12-14\t10:15\t1.85\t2.05", false, true, "Error", "",
         "1,85", "2,05"},
        {"zero odds are read", "2026-12-14\t10:15:30\t0\t-1", false, true, "14.12.2026", "12:15",
         "0", "-1"},
        {"odds that were NULL", "2026-12-14\t10:15:30\tNULL\t2.05", false, false},
        {"odds that are no number", "2026-12-14\t10:15:30\t1.85\tevens", false, false},
        {"three fields", "2026-12-14\t10:15:30\t1.85", false, false},
        {"empty line", "", false, false},
        {"no time", "2026-02-30\t10:15:30\t1.85\t2.05", false, false},
        {"letters in the stamp", "2026-1x-14\t10:15:30\t1.85\t2.05", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<core::OddsRow> row =
            core::ReadOddsLine(c.line, c.swapped, PlusTwoHours);
        ASSERT_EQ(row.has_value(), c.read);
        if (!row)
            continue;
        EXPECT_EQ(row->Date, c.date);
        EXPECT_EQ(row->Time, c.time);
        EXPECT_EQ(row->Odds1, c.odds1);
        EXPECT_EQ(row->Odds2, c.odds2);
    }
    // The cells' texts with the comma still count as the server's numbers.
    const auto row = core::ReadOddsLine("2026-12-14\t10:15:30\t1.85\t12.5", false, PlusTwoHours);
    ASSERT_TRUE(row);
    // Value1 and Value2 hold the parsed numbers, not the comma texts.
    EXPECT_DOUBLE_EQ(row->Value1, 1.85);
    EXPECT_DOUBLE_EQ(row->Value2, 12.5);
}

TEST(FindBestOdds, MarksTheFirstRowOfEachPlayersGreatestOddsAboveZero)
{
    // Only Value1 and Value2 are set, since they are all these cases vary.
    auto rows = [](std::initializer_list<std::pair<double, double>> values) {
        std::vector<core::OddsRow> list;
        for (const auto& [a, b] : values) {
            core::OddsRow row;
            row.Value1 = a;
            row.Value2 = b;
            list.push_back(row);
        }
        return list;
    };
    struct Case
    {
        const char* name;
        std::vector<core::OddsRow> rows;
        core::BestOdds best;
    };
    // BestOdds holds the row index of each player's greatest odds, or -1 when no odds are above
    // zero. In the first case, player one's 1.8 is row 1 and player two's 2.5 is row 0. In a tie,
    // the earlier row wins.
    const Case cases[] = {
        {"each its own", rows({{1.5, 2.5}, {1.8, 2.1}, {1.6, 2.2}}), {1, 0}},
        {"a tie keeps the earlier", rows({{1.5, 2.0}, {1.9, 2.0}, {1.9, 1.0}}), {1, 0}},
        {"zero or less marks none", rows({{0, -1.5}, {0, 0}}), {-1, -1}},
        {"no rows", rows({}), {-1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::FindBestOdds(c.rows), c.best) << c.name;
}

} // namespace
