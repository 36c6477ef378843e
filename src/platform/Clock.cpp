#include "platform/Clock.h"

namespace platform {

namespace {
struct Overrides
{
    QDateTime now;
    QTimeZone zone;
};

Overrides& TestOverrides()
{
    static Overrides overrides;
    return overrides;
}
} // namespace

QDateTime Clock::Now()
{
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

void Clock::SetNowForTesting(const QDateTime& now)
{
    TestOverrides().now = now;
}

void Clock::SetZoneForTesting(const QTimeZone& zone)
{
    TestOverrides().zone = zone;
}

void Clock::ResetForTesting()
{
    TestOverrides() = Overrides();
}

} // namespace platform
