/*
 * Checks that the Clock test hooks set the zone and the current time, that Now and Today follow
 * them, and that ResetForTesting returns to the system zone and the real time.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

using platform::Clock;

namespace {

TEST(ClockTest, TestsSetTimeAndZoneUntilReset)
{
    const QTimeZone tokyo("Asia/Tokyo");
    ASSERT_TRUE(tokyo.isValid());

    Clock::SetZoneForTesting(tokyo);
    EXPECT_EQ(Clock::LocalZone(), tokyo);
    EXPECT_EQ(Clock::Now().timeZone(), tokyo);

    const QDateTime fixed(QDate(2019, 12, 31), QTime(23, 30), tokyo);
    Clock::SetNowForTesting(fixed);
    EXPECT_EQ(Clock::Now(), fixed);
    EXPECT_EQ(Clock::Today(), QDate(2019, 12, 31));

    Clock::ResetForTesting();
    EXPECT_EQ(Clock::LocalZone(), QTimeZone::systemTimeZone());
    // After the reset, Now tracks the real clock to within a few seconds.
    EXPECT_LE(qAbs(Clock::Now().secsTo(QDateTime::currentDateTime())), 5);
}

} // namespace
