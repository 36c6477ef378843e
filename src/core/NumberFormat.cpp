#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace core {

namespace {

// Whole hundredths up to this fit in a long long with room for the rounding below.
constexpr double kLargestScaled = 9.0e15;

void AppendDigits(QString& text, long long value)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text += QLatin1String(digits, end - digits);
}

} // namespace

QString FormatTwoDecimals(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const double magnitude = std::fabs(value);
    if (magnitude * 100 >= kLargestScaled) {
        // Too large for hundredths to matter: the whole number alone.
        return QString::number(std::round(value), 'f', 0);
    }
    // Rounded half up in decimal, as the number would be printed: 12.345 gives 12.35
    // although its binary value lies just below. Six decimals first take that noise away.
    const long long hundredths = magnitude < 1e9 ? (std::llround(magnitude * 1e6) + 5000) / 10000
                                                 : std::llround(magnitude * 100);
    if (hundredths == 0)
        return QString();

    // Built in one allocation: three odds a row add up in a long list.
    QString text;
    text.reserve(24);
    if (value < 0)
        text += QChar('-');
    if (hundredths >= 100)
        AppendDigits(text, hundredths / 100);
    const int fraction = static_cast<int>(hundredths % 100);
    if (fraction != 0) {
        text += decimalSeparator;
        text += QChar('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += QChar('0' + fraction % 10);
    }
    return text;
}

} // namespace core
