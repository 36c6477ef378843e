/*
 * Tests the biorhythm helpers. BiorhythmAt gives three whole-percent values for a day count since
 * birth, using one of two period sets. Biorhythm builds a fifteen-day chart around a reference
 * date with labels. BiorhythmYear gives one value set per day of a calendar year. BiorhythmColor
 * maps values to colour channels, and BiorhythmReadoutDay turns a chart position into a day index.
 */
#include "core/Biorhythm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using core::BiorhythmValues;

TEST(Biorhythm, ValuesOfBothPeriodSets)
{
    struct Case
    {
        qint64 days;
        bool precise;
        BiorhythmValues values;
    };
    // Day 0 is zero on all three curves under either set, and the two sets differ from day 1 on.
    // Negative day counts, before birth, are accepted.
    const Case cases[] = {
        {0, false, {0, 0, 0}},
        {0, true, {0, 0, 0}},
        {1, false, {26, 22, 18}},
        {1, true, {26, 21, 18}},
        {7, false, {94, 100, 97}},
        {7, true, {95, 99, 97}},
        {100, false, {81, -43, 18}},
        {100, true, {98, -11, 9}},
        {-5, false, {-97, -90, -81}},
        // whole cycles of 23, 28 and 33 days end at 0
        {23 * 50, false, {0, 43, -81}},
        {28 * 40, false, {-94, 0, -37}},
        {33 * 30, false, {26, 78, 0}},
        // truncated, not rounded: 99.98 gives 99 and -0.67 gives 0
        {6, true, {99, 97, 90}},
        {154, true, {0, 49, -78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << (c.precise ? " precise" : ""));
        EXPECT_EQ(core::BiorhythmAt(c.days, c.precise), c.values);
    }
}

TEST(Biorhythm, BirthDateFromCard)
{
    EXPECT_EQ(core::BirthDateFromText("15.03.1980"), QDate(1980, 3, 15));
    // "31.02.1980" has the right shape but no such date exists, so it gives nullopt just as "N/A"
    // and "" do.
    for (const char* none : {"N/A", "", "31.02.1980"}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(core::BirthDateFromText(none), std::nullopt);
    }
}

TEST(Biorhythm, FifteenDaysAroundTheReferenceDay)
{
    const QDate birth(1980, 3, 15);
    const QDate reference(2025, 1, 10);
    const core::BiorhythmChart chart = core::Biorhythm(birth, reference, false);
    // Day(0) is seven days before the reference, so index 7 is the reference day itself.
    EXPECT_EQ(chart.Day(0), QDate(2025, 1, 3));
    EXPECT_EQ(chart.Day(7), reference);
    const BiorhythmValues centre{chart.values[0][7], chart.values[1][7], chart.values[2][7]};
    EXPECT_EQ(centre, (BiorhythmValues{-88, -97, 69}));
    const core::BiorhythmChart precise = core::Biorhythm(birth, reference, true);
    EXPECT_EQ(precise.values[0][0], -83);
    EXPECT_EQ(precise.values[2][0], 25);

    // Dates on the odd days only, written day and month.
    const QString labels[] = {"", "04.01", "", "06.01", "", "08.01", "", "10.01",
                              "", "12.01", "", "14.01", "", "16.01", ""};
    for (int i = 0; i < core::BiorhythmDays; ++i)
        EXPECT_EQ(chart.labels[i], labels[i]) << "day " << i;
}

TEST(Biorhythm, YearPictureDaysAndColours)
{
    const QDate birth(1980, 3, 15);
    const auto common = core::BiorhythmYear(birth, 2023, false);
    const auto leap = core::BiorhythmYear(birth, 2024, true);
    EXPECT_EQ(common.size(), 365u);
    ASSERT_EQ(leap.size(), 366u);
    EXPECT_EQ(common[0], core::BiorhythmAt(birth.daysTo(QDate(2023, 1, 1)), false));
    // Index 59 is 29 February, since 31 + 28 days come before it. The precise flag is passed
    // through to every day.
    EXPECT_EQ(leap[59], core::BiorhythmAt(birth.daysTo(QDate(2024, 2, 29)), true));

    // Each channel is (value + 100) * 255 / 200, truncated. For example, 0 gives 127.5, which
    // becomes 127; 1 gives 128.775, which becomes 128; and 99 gives 253.725, which becomes 253.
    EXPECT_EQ(core::BiorhythmColor({-100, 0, 100}), (std::array<int, 3>{0, 127, 255}));
    EXPECT_EQ(core::BiorhythmColor({-99, 1, 99}), (std::array<int, 3>{1, 128, 253}));
}

TEST(Biorhythm, ReadoutDayIsNearestAndStaysOnTheChart)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A position rounds to the nearest day with halves going up, so 0.5 gives 1. Anything rounding
    // below 0, or NaN, gives no day. Positions past the end clamp to 14, the last day.
    const std::pair<double, std::optional<int>> cases[] = {
        {-3.0, std::nullopt},
        {-0.5, std::nullopt},
        {nan, std::nullopt},
        {-0.4, 0},
        {0.0, 0},
        {0.49, 0},
        {0.5, 1},
        {6.5, 7},
        {13.6, 14},
        {14.0, 14},
        {14.7, 14},
        {250.0, 14},
    };
    for (const auto& [position, day] : cases) {
        SCOPED_TRACE(position);
        EXPECT_EQ(core::BiorhythmReadoutDay(position), day);
    }
}

} // namespace
