#pragma once

#include <QChar>
#include <QString>

namespace core {

// A number as the patterns "##.##", "###.##" and "######.##" write it: rounded half away
// from zero to two decimals, trailing zeros dropped (the separator too when no decimal is
// left), no digit before the separator when the integer part is 0 (".5"), no thousands
// separator, and the empty text for a value that rounds to 0. Odds, shares and ratios all
// go through here; the caller gives the program's decimal separator.
QString FormatTwoDecimals(double value, QChar decimalSeparator);

} // namespace core
