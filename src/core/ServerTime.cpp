/*
 * Converts a server time stamp to local display text, and swaps the decimal point for a given
 * separator. ServerTimeToLocal reads fields at fixed positions, validates them, then shifts a UTC
 * moment by the zone offset plus the extra hours.
 */
#include "core/ServerTime.h"

#include "platform/Convert.h"

#include <QDateTime>
#include <cstdlib>

namespace core {

QString ServerTimeToLocal(const QString& serverTime, const QTimeZone& zone, int tzHours)
{
    if (serverTime.size() != 19)
        return QStringLiteral("Error");

    // The separators at positions 4, 7, 10, 13 and 16 and the seconds are never read.
    const int year = platform::StrToInt(serverTime.mid(0, 4));
    const int month = platform::StrToInt(serverTime.mid(5, 2));
    const int day = platform::StrToInt(serverTime.mid(8, 2));
    const int hour = platform::StrToInt(serverTime.mid(11, 2));
    const int minute = platform::StrToInt(serverTime.mid(14, 2));

    const QDate date(year, month, day);
    const QTime time(hour, minute);
    // year < 1 is checked on its own because QDate accepts negative years as valid.
    if (year < 1 || !date.isValid() || !time.isValid())
        throw platform::ConvertError(
            QStringLiteral("'%1' is not a valid date and time").arg(serverTime));

    const QDateTime stamp(date, time, QTimeZone::utc());
    // The zone offset is taken at the stamp itself, so daylight saving applies only when in effect
    // then; an offset of 3600 with tzHours 1 gives 7200 seconds.
    const qint64 shift = qint64(zone.offsetFromUtc(stamp)) + qint64(tzHours) * 3600;
    if (std::llabs(shift) >= 24 * 3600)
        throw platform::ConvertError(QStringLiteral("Invalid argument to time encode"));

    const QDateTime local = stamp.addSecs(shift);
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(local.date().year())
        .arg(local.date().month(), 2, 10, QChar('0'))
        .arg(local.date().day(), 2, 10, QChar('0'))
        .arg(local.time().hour(), 2, 10, QChar('0'))
        .arg(local.time().minute(), 2, 10, QChar('0'));
}

QString LocalizeDecimalPoint(const QString& text, QChar separator)
{
    QString result = text;
    result.replace(QChar('.'), separator);
    return result;
}

} // namespace core
