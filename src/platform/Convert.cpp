/*
 * Converts text strictly to integers, floating-point numbers and dates, throwing ConvertError with
 * the text in its message when any part does not fit. Each converter walks the text by index,
 * using small helpers that skip blanks and read digits, and builds either the value itself or a
 * normalized copy for Qt to parse. The float and date converters read their separators from
 * FormatSettings on every call, so a change there applies from the next conversion on.
 */
#include "platform/Convert.h"

#include "platform/FormatSettings.h"

#include <cmath>

namespace platform {

ConvertError::ConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

[[noreturn]] void ThrowInvalidInteger(const QString& text)
{
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

int HexValue(QChar c)
{
    if (c >= QChar('0') && c <= QChar('9'))
        return c.unicode() - '0';
    if (c >= QChar('a') && c <= QChar('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QChar('A') && c <= QChar('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

bool IsDigit(QChar c)
{
    return c >= QChar('0') && c <= QChar('9');
}

// Returns false rather than throwing, so that StrToInt alone words the error; result is written
// only on success.
bool ParseInt(const QString& text, int& result)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QChar(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QChar('-') || text[i] == QChar('+'))) {
        negative = text[i] == QChar('-');
        ++i;
    }
    bool hex = false;
    // A lone "$", "x" or "X", or "0x", starts a hex number; a "0" followed by other digits stays
    // decimal.
    if (i < n && (text[i] == QChar('$') || text[i] == QChar('x') || text[i] == QChar('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == QChar('0') &&
               (text[i + 1] == QChar('x') || text[i + 1] == QChar('X'))) {
        hex = true;
        i += 2;
    }
    // Empty or all-blank text, and a sign or prefix with nothing after it, fail here.
    if (i == n)
        return false;

    quint64 value = 0;
    for (; i < n; ++i) {
        if (hex) {
            const int digit = HexValue(text[i]);
            if (digit < 0)
                return false;
            value = value * 16 + quint64(digit);
            // Checked after each digit: "$FFFFFFFF" passes, while "$100000000" fails; leading
            // zeros never raise the value.
            if (value > 0xFFFFFFFFull)
                return false;
        } else {
            if (!IsDigit(text[i]))
                return false;
            value = value * 10 + quint64(text[i].unicode() - '0');
            // The limit is 2147483648 so that "-2147483648" is accepted; the positive case is
            // rejected further down.
            if (value > 2147483648ull)
                return false;
        }
    }
    if (hex) {
        // The hex value wraps into 32 bits: "$FFFFFFFF" gives -1, and "-$FFFFFFFF" gives 1.
        const auto wrapped = qint32(quint32(value));
        result = negative ? qint32(0u - quint32(wrapped)) : wrapped;
        return true;
    }
    if (!negative && value > 2147483647ull)
        return false;
    // The negation happens in 64 bits, so "-2147483648" becomes INT_MIN without overflow.
    result = negative ? int(-qint64(value)) : int(value);
    return true;
}

void SkipBlanks(const QString& text, qsizetype& i)
{
    while (i < text.size() && text[i] == QChar(' '))
        ++i;
}

// Reads an unsigned decimal number of at most four digits; returns its digit count.
int ScanNumber(const QString& text, qsizetype& i, int& value)
{
    SkipBlanks(text, i);
    int digits = 0;
    value = 0;
    // With at most four digits, "12345" is read as 1234, and the "5" left over then fails as a
    // separator.
    while (i < text.size() && IsDigit(text[i]) && digits < 4) {
        value = value * 10 + (text[i].unicode() - '0');
        ++digits;
        ++i;
    }
    return digits;
}

bool ScanChar(const QString& text, qsizetype& i, QChar c)
{
    SkipBlanks(text, i);
    if (i < text.size() && text[i] == c) {
        ++i;
        return true;
    }
    return false;
}

} // namespace

int StrToInt(const QString& text)
{
    int result = 0;
    if (!ParseInt(text, result))
        ThrowInvalidInteger(text);
    return result;
}

double StrToFloat(const QString& text)
{
    const QChar separator = FormatSettings::DecimalSeparator();
    const QString trimmed = text.trimmed();
    QString normalized;
    normalized.reserve(trimmed.size());
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    auto take = [&](auto accept) {
        qsizetype count = 0;
        while (i < n && accept(trimmed[i])) {
            normalized += trimmed[i++];
            ++count;
        }
        return count;
    };
    auto sign = [&] {
        if (i < n && (trimmed[i] == QChar('+') || trimmed[i] == QChar('-')))
            normalized += trimmed[i++];
    };

    bool valid = true;
    sign();
    // Digits on both sides of the separator are counted together, so ".5" and "5." pass and "."
    // alone fails.
    qsizetype mantissaDigits = take(IsDigit);
    if (i < n && trimmed[i] == separator) {
        normalized += QChar('.');
        ++i;
        mantissaDigits += take(IsDigit);
    }
    if (mantissaDigits == 0)
        valid = false;
    if (valid && i < n && (trimmed[i] == QChar('e') || trimmed[i] == QChar('E'))) {
        normalized += QChar('e');
        ++i;
        sign();
        if (take(IsDigit) == 0)
            valid = false;
    }
    // Anything left over, such as a second separator or letters, makes the text invalid.
    if (i != n)
        valid = false;

    bool ok = false;
    const double value = valid ? normalized.toDouble(&ok) : 0.0;
    if (!ok || !std::isfinite(value))
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

QDate StrToDate(const QString& text)
{
    const QChar separator = FormatSettings::DateSeparator();
    qsizetype i = 0;
    int day = 0, month = 0, year = 0;
    QDate date;
    // Trailing blanks fail the i == size test, because ScanNumber skips only leading blanks;
    // "1.1.80" fails its year-digit count, year 0 ("000") fails year >= 1, and a day or month out
    // of range such as "31.02.1980" leaves the QDate invalid.
    if (ScanNumber(text, i, day) > 0 && ScanChar(text, i, separator) &&
        ScanNumber(text, i, month) > 0 && ScanChar(text, i, separator) &&
        ScanNumber(text, i, year) >= 3 && i == text.size() && year >= 1)
        date = QDate(year, month, day);
    if (!date.isValid())
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

} // namespace platform
