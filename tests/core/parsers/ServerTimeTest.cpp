/*
 * Checks the conversion of a server timestamp "YYYY-MM-DD hh:mm:ss" into local time to the minute.
 * The zone's offset in effect on that date is added, then the user's correction in hours, and the
 * seconds are dropped. An input of the wrong length returns the text "Error". A field that does
 * not parse, or a correction out of range, throws platform::ConvertError with an exact message.
 */
#include "core/ServerTime.h"
#include "platform/Convert.h"

#include <gtest/gtest.h>

namespace {

// Worked case: Asia/Bangkok is seven hours ahead, so 21:30:59 becomes 04:30 on the next day, and a
// correction of -1 gives the expected 2024-03-06 03:30. The year is not padded, so 0999 shows as
// 999.
TEST(ServerTimeToLocal, AddsTheZoneOffsetInEffectAndTz)
{
    struct Case
    {
        const char* zone;
        int tz;
        const char* server;
        const char* local;
    };
    const Case cases[] = {
        {"UTC", 0, "2024-03-05 21:30:59", "2024-03-05 21:30"},
        // daylight saving counts only while it is in effect
        {"Europe/Berlin", 0, "2024-03-05 21:30:59", "2024-03-05 22:30"},
        {"Europe/Berlin", 0, "2024-07-05 21:30:59", "2024-07-05 23:30"},
        {"Europe/London", 0, "2024-01-15 12:00:00", "2024-01-15 12:00"},
        {"Europe/London", 0, "2024-07-15 12:00:00", "2024-07-15 13:00"},
        {"America/New_York", 0, "2024-03-05 21:30:59", "2024-03-05 16:30"},
        {"America/New_York", 0, "2024-07-05 21:30:59", "2024-07-05 17:30"},
        // across midnight and the turn of the year, both ways
        {"Africa/Johannesburg", 0, "2024-12-31 23:30:00", "2025-01-01 01:30"},
        {"Asia/Bangkok", 0, "2024-02-28 20:15:00", "2024-02-29 03:15"},
        {"America/New_York", 0, "2024-01-01 02:00:00", "2023-12-31 21:00"},
        {"Europe/Moscow", 0, "2024-06-30 22:00:00", "2024-07-01 01:00"},
        // the user's correction in hours, in both directions
        {"Asia/Bangkok", -1, "2024-03-05 21:30:59", "2024-03-06 03:30"},
        {"America/New_York", 2, "2024-03-05 21:30:59", "2024-03-05 18:30"},
        {"Europe/Moscow", -5, "2024-03-05 01:00:00", "2024-03-04 23:00"},
        // zones off the whole hour, and a "T" between date and time
        {"Asia/Kolkata", 0, "2024-03-05 21:30:59", "2024-03-06 03:00"},
        {"UTC", 0, "2024-03-05T21:30:59", "2024-03-05 21:30"},
        {"UTC", 0, "0999-03-05 21:30:59", "999-03-05 21:30"},
        // wrong length
        {"UTC", 0, "2024-03-05 21:30:5", "Error"},
        {"UTC", 0, "2024-03-05 21:30:59 ", "Error"},
        {"UTC", 0, "", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.tz << " " << c.server);
        const QTimeZone zone(c.zone);
        // An unknown zone name gives an invalid QTimeZone; asserting here keeps a missing
        // time-zone database from showing up as wrong conversions.
        ASSERT_TRUE(zone.isValid());
        EXPECT_EQ(core::ServerTimeToLocal(c.server, zone, c.tz).toStdString(), c.local);
    }
}

// Each field is read at its fixed position, so "3 " is the two-character minute slice that fails.
// A date outside the calendar, such as 2023-02-29 or hour 24, fails as a whole value, and a
// correction of -31 or 17 hours is refused.
TEST(ServerTimeToLocal, RaisesConversionErrors)
{
    struct Case
    {
        int tz;
        const char* server;
        const char* error;
    };
    const Case cases[] = {
        {0, "2024-ab-05 21:30:59", "'ab' is not a valid integer value"},
        {0, "2024-03-05 21:3 :59", "'3 ' is not a valid integer value"},
        {0, "2024-13-05 21:30:59", "'2024-13-05 21:30:59' is not a valid date and time"},
        {0, "2023-02-29 21:30:59", "'2023-02-29 21:30:59' is not a valid date and time"},
        {0, "2024-03-05 24:00:00", "'2024-03-05 24:00:00' is not a valid date and time"},
        {-31, "2024-03-05 21:30:59", "Invalid argument to time encode"},
        {17, "2024-03-05 21:30:59", "Invalid argument to time encode"},
    };
    const QTimeZone bangkok("Asia/Bangkok");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        try {
            core::ServerTimeToLocal(c.server, bangkok, c.tz);
            // Reached only when the call returned instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const platform::ConvertError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(LocalizeDecimalPoint, ReplacesEveryPoint)
{
    // Every '.' becomes the given character, not just the first, and a '.' separator leaves the
    // text as it was.
    EXPECT_EQ(core::LocalizeDecimalPoint("1.85", QChar(',')), "1,85");
    EXPECT_EQ(core::LocalizeDecimalPoint("185", QChar(',')), "185");
    EXPECT_EQ(core::LocalizeDecimalPoint("1.2.3", QChar(',')), "1,2,3");
    EXPECT_EQ(core::LocalizeDecimalPoint("1.85", QChar('.')), "1.85");
}

} // namespace
