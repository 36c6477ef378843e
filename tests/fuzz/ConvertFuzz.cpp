// The strict conversions, which read every number and date of the records and settings.
// Input: a byte choosing the decimal separator, an integer, a double and a day number
// for the round trips, then the text to convert.
#include "FuzzSupport.h"

#include "platform/Convert.h"
#include "platform/FormatSettings.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

using platform::ConvertError;

namespace {

template <typename F> auto Try(F convert) -> std::optional<decltype(convert())>
{
    try {
        return convert();
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

struct Expected
{
    bool known = false;         // the text has a number's shape
    std::optional<int> value{}; // none: the number does not fit
};

// What StrToInt must give for blanks, a sign and decimal or hexadecimal digits; nothing
// is known for any other text. Decimal values must fit, hexadecimal ones wrap at 32 bits.
Expected ExpectedInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    QString digits = text.mid(i);
    int base = 10;
    for (const char* prefix : {"$", "x", "X", "0x", "0X"}) {
        if (digits.startsWith(QLatin1String(prefix)) &&
            digits.size() > qsizetype(std::strlen(prefix))) {
            digits = digits.mid(qsizetype(std::strlen(prefix)));
            base = 16;
            break;
        }
    }
    for (QChar c : digits) {
        const bool ok = c.unicode() < 128 && (base == 16 ? std::isxdigit(c.unicode()) != 0
                                                         : std::isdigit(c.unicode()) != 0);
        if (!ok)
            return {};
    }
    if (digits.isEmpty())
        return {};
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits.remove(0, 1);
    if (digits.size() > (base == 16 ? 8 : 10))
        return {true};
    const qint64 magnitude = digits.toLongLong(nullptr, base);
    if (base == 16) {
        const quint32 bits = quint32(magnitude);
        return {true, int(negative ? 0u - bits : bits)};
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return {true};
    return {true, int(value)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    platform::FormatSettings::SetDecimalSeparator(input.Byte() % 2 ? '.' : ',');
    const int number = input.Number<int>();
    const double real = input.Number<double>();
    const qint64 firstDay = QDate(1, 1, 1).toJulianDay();
    const qint64 day = input.Number<quint32>() % (QDate(9999, 12, 31).toJulianDay() - firstDay + 1);
    const QString text = QString::fromUtf8(input.Rest());

    const std::optional<int> asInt = Try([&] { return platform::StrToInt(text); });
    if (const Expected expected = ExpectedInt(text); expected.known)
        fuzz::Check(asInt == expected.value, "StrToInt reads numbers as written", text);
    fuzz::Check(Try([&] { return platform::StrToInt(QString::number(number)); }) == number,
                "an integer reads back", QString::number(number));
    fuzz::Check(Try([&] {
                    return platform::StrToInt(QLatin1Char('$') +
                                              QString::number(quint32(number), 16));
                }) == number,
                "a hexadecimal integer reads back", QString::number(number));

    if (const auto value = Try([&] { return platform::StrToFloat(text); }))
        fuzz::Check(std::isfinite(*value), "StrToFloat gives finite numbers", text);
    // Fifteen digits round the largest doubles past the range: those are left out.
    if ((std::isnormal(real) || real == 0) && std::fabs(real) < 1e300) {
        const QString written = platform::FormatSettings::FormatFloat(real);
        const auto back = Try([&] { return platform::StrToFloat(written); });
        fuzz::Check(back && std::fabs(*back - real) <= std::fabs(real) * 1e-14,
                    "a number as we write it reads back", written);
    }

    if (const auto date = Try([&] { return platform::StrToDate(text); }))
        fuzz::Check(Try([&] {
                        return platform::StrToDate(platform::FormatSettings::FormatDate(*date));
                    }) == date,
                    "a date read reads back as we write it", text);
    const QDate someDay = QDate::fromJulianDay(firstDay + day);
    {
        const QString written = platform::FormatSettings::FormatDate(someDay);
        fuzz::Check(Try([&] { return platform::StrToDate(written); }) == someDay,
                    "a date as we write it reads back", written);
    }
    return 0;
}
