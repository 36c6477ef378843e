/*
 * Keeps the program's decimal separator in one function-local static shared by every caller, and
 * formats dates, date-times and floats with it; an invalid date or date-time gives an empty
 * string.
 */
#include "platform/FormatSettings.h"

namespace platform {

namespace {
QChar& Separator()
{
    static QChar separator(',');
    return separator;
}
} // namespace

QChar FormatSettings::DecimalSeparator()
{
    return Separator();
}

void FormatSettings::SetDecimalSeparator(QChar separator)
{
    Separator() = separator;
}

QString FormatSettings::FormatDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString FormatSettings::FormatDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return QString();
    // A time of exactly 00:00:00 prints as the date alone, the same text FormatDate gives.
    if (dateTime.time() == QTime(0, 0))
        return FormatDate(dateTime.date());
    return dateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString FormatSettings::FormatFloat(double value)
{
    // With 'g' and 15 digits, 1.5 gives "1.5", and the replace below turns it into "1,5" with the
    // default separator.
    QString text = QString::number(value, 'g', 15);
    text.replace(QChar('.'), DecimalSeparator());
    return text;
}

} // namespace platform
