#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <functional>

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
    // Milliseconds on a steady clock, for how long something takes; only differences count.
    static qint64 SteadyMilliseconds();

    static void SetNowForTesting(const QDateTime& now);
    static void SetZoneForTesting(const QTimeZone& zone);
    // Each call of SteadyMilliseconds() asks `source` (none: the real clock again).
    static void SetSteadyForTesting(std::function<qint64()> source);
    static void ResetForTesting();
};

} // namespace platform
