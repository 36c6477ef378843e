#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>

namespace platform {

// The failure of a strict text conversion; its message names the rejected text.
class ConvertError : public std::runtime_error
{
  public:
    explicit ConvertError(const QString& message);
};

// Strict conversions: the whole text must convert, or ConvertError is thrown.
//
// StrToInt: leading blanks, an optional sign, then decimal digits or a hexadecimal
// number introduced by "$", "x" or "0x"; nothing may follow, not even a blank.
// Decimal values must fit in 32 bits; hexadecimal ones up to FFFFFFFF wrap.
// Message: "'<text>' is not a valid integer value".
int StrToInt(const QString& text);

// StrToFloat: blanks around, optional sign, digits with the program's decimal separator
// (FormatSettings::DecimalSeparator), optional exponent.
// Message: "'<text>' is not a valid floating point value".
double StrToFloat(const QString& text);

// StrToDate: day, month and year in that order, separated by the program's date
// separator ("19.01.1980", also "9.1.1980"); blanks may stand before each number and
// separator. The year is written with three or four digits.
// Message: "'<text>' is not a valid date".
QDate StrToDate(const QString& text);

} // namespace platform
