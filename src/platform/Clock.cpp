/*
 * Supplies the program's current time, date, time zone and a steady millisecond count, each of
 * which a test can pin through one shared set of overrides. Now checks a fixed time first, then a
 * fixed zone, then the system. Today and LocalZone follow the same overrides, and ResetForTesting
 * sets every override back to none.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>

namespace platform {

namespace {
struct Overrides
{
    QDateTime now;
    QTimeZone zone;
    std::function<qint64()> steady;
};

Overrides& TestOverrides()
{
    static Overrides overrides;
    return overrides;
}
} // namespace

QDateTime Clock::Now()
{
    // A fixed time wins over a fixed zone, even when its own zone is a different one.
    if (TestOverrides().now.isValid())
        return TestOverrides().now;
    if (TestOverrides().zone.isValid())
        return QDateTime::currentDateTimeUtc().toTimeZone(TestOverrides().zone);
    return QDateTime::currentDateTime();
}

QDate Clock::Today()
{
    return Now().date();
}

QTimeZone Clock::LocalZone()
{
    if (TestOverrides().zone.isValid())
        return TestOverrides().zone;
    return QTimeZone::systemTimeZone();
}

qint64 Clock::SteadyMilliseconds()
{
    if (TestOverrides().steady)
        return TestOverrides().steady();
    // The timer starts at the first real call, so readings count from that moment.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

void Clock::SetNowForTesting(const QDateTime& now)
{
    TestOverrides().now = now;
}

void Clock::SetZoneForTesting(const QTimeZone& zone)
{
    TestOverrides().zone = zone;
}

void Clock::SetSteadyForTesting(std::function<qint64()> source)
{
    TestOverrides().steady = std::move(source);
}

void Clock::ResetForTesting()
{
    TestOverrides() = Overrides();
}

} // namespace platform
