#pragma once

#include <QString>

namespace core {

// Index 0 to 11 of the zodiac sign of a birth date written "dd.mm.yyyy" (0 starts on
// 20 January, 11 is the sign around the turn of the year). A text that is not a date
// throws platform::ConvertError.
int ZodiacSign(const QString& date);

} // namespace core
