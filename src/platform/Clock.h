#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace platform {

// Today, now and the local time zone, replaceable by tests so that seasons,
// ages and server times can be checked on fixed dates.
class Clock
{
public:
    // The set time when a test set one, else the current time in LocalZone().
    static QDateTime Now();
    static QDate Today();
    static QTimeZone LocalZone();

    static void SetNowForTesting(const QDateTime& now);
    static void SetZoneForTesting(const QTimeZone& zone);
    static void ResetForTesting();
};

} // namespace platform
