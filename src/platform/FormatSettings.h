#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform {

// The program's own date and number formats. The user's system settings are never
// changed: the program formats dates as "dd.mm.yyyy" and numbers with its own
// decimal separator (',' by default, as the program has always shown them).
class FormatSettings
{
  public:
    static QChar DecimalSeparator();
    static void SetDecimalSeparator(QChar separator); // test hook and start-up
    static QChar DateSeparator() { return QChar('.'); }

    // "dd.mm.yyyy"
    static QString FormatDate(const QDate& date);
    // "dd.mm.yyyy" when the time is midnight, else "dd.mm.yyyy hh:mm:ss"
    static QString FormatDateTime(const QDateTime& dateTime);
    // Shortest text with up to 15 significant digits, no exponent for usual values,
    // no trailing zeros, the program's decimal separator ("1,5", "2", "-0,25").
    static QString FormatFloat(double value);
};

} // namespace platform
