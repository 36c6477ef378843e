#pragma once

#include <QString>
#include <QTimeZone>

namespace core {

// Turns a server time stamp "YYYY-MM-DD HH:MM:SS" into "YYYY-MM-DD HH:MM" local time: the
// stamp plus the zone's offset from UTC at that moment (daylight saving only while it is in
// effect) plus tzHours. The characters between the fields and the seconds are not read.
// A text that is not 19 characters long gives "Error". Throws platform::ConvertError
// when a field is not an integer, when the date or time is impossible, or when the total
// shift is a whole day or more.
QString ServerTimeToLocal(const QString& serverTime, const QTimeZone& zone, int tzHours);

// The text with every "." replaced by the separator ("1.85" -> "1,85").
QString LocalizeDecimalPoint(const QString& text, QChar separator);

} // namespace core
