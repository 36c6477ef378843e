/*
 * Computes the three biorhythm values for a count of days since birth, and builds on that one
 * computation the 15-day chart, the values of every day of a year, the year picture's colours and
 * the chart day under the pointer. Biorhythm and BiorhythmYear both call BiorhythmAt with
 * birth.daysTo of each day, so the chart and the year picture agree on a day for the same precise
 * flag.
 */
#include "core/Biorhythm.h"

#include "platform/Convert.h"

#include <cmath>

namespace core {

namespace {

// 2 pi divided by the period, with exactly these digits.
constexpr std::array<double, BiorhythmKinds> kFactors{0.27318196987737, 0.22439947525641,
                                                      0.19039955476302};
constexpr std::array<double, BiorhythmKinds> kPreciseFactors{0.26524271344621, 0.22103558987303,
                                                             0.18945907989044};

} // namespace

BiorhythmValues BiorhythmAt(qint64 days, bool precise)
{
    const auto& factors = precise ? kPreciseFactors : kFactors;
    BiorhythmValues values{};
    // The cast truncates toward zero, so 99.9 gives 99 and -99.9 gives -99; since sin stays within
    // -1 and 1, every value stays within -100 and 100.
    for (int k = 0; k < BiorhythmKinds; ++k)
        values[k] = static_cast<int>(std::sin(static_cast<double>(days) * factors[k]) * 100.0);
    return values;
}

std::optional<QDate> BirthDateFromText(const QString& text)
{
    // "N/A" is caught before parsing, so it never reaches StrToDate.
    if (text == QLatin1String("N/A"))
        return std::nullopt;
    // Only a ConvertError turns into no date; any other exception passes on to the caller.
    try {
        return platform::StrToDate(text);
    } catch (const platform::ConvertError&) {
        return std::nullopt;
    }
}

BiorhythmChart Biorhythm(const QDate& birth, const QDate& reference, bool precise)
{
    BiorhythmChart chart;
    chart.reference = reference;
    for (int i = 0; i < BiorhythmDays; ++i) {
        const QDate day = chart.Day(i);
        // A day before birth gives a negative count, which BiorhythmAt takes as it is.
        const BiorhythmValues values = BiorhythmAt(birth.daysTo(day), precise);
        for (int k = 0; k < BiorhythmKinds; ++k)
            chart.values[k][i] = values[k];
        // With the centre at 7, i = 1 is reference - 6 and i = 13 is reference + 6; the even days
        // keep an empty label.
        if (i % 2 == 1)
            chart.labels[i] = day.toString(QStringLiteral("dd.MM"));
    }
    return chart;
}

std::vector<BiorhythmValues> BiorhythmYear(const QDate& birth, int year, bool precise)
{
    const QDate first(year, 1, 1);
    const qint64 start = birth.daysTo(first);
    std::vector<BiorhythmValues> days;
    days.reserve(first.daysInYear());
    for (int k = 0; k < first.daysInYear(); ++k)
        days.push_back(BiorhythmAt(start + k, precise));
    return days;
}

std::array<int, 3> BiorhythmColor(const BiorhythmValues& values)
{
    std::array<int, 3> rgb{};
    // Integer division truncates, so 0 gives 25500 / 200 = 127 rather than 127.5, while -100 gives
    // 0 and 100 gives 255.
    for (int k = 0; k < BiorhythmKinds; ++k)
        rgb[k] = (values[k] + 100) * 255 / 200;
    return rgb;
}

std::optional<int> BiorhythmReadoutDay(double position)
{
    // The negated test is also true for NaN; -0.5 gives 0 > 0, which is false, so that position
    // gets none, while -0.4 still reads day 0.
    if (!(position + 0.5 > 0)) // NaN too
        return std::nullopt;
    // Clamping before the cast also keeps a huge position from overflowing int.
    if (position >= BiorhythmDays - 1)
        return BiorhythmDays - 1;
    // 6.5 gives floor(7.0) = 7, and 6.49 gives 6.
    return static_cast<int>(std::floor(position + 0.5));
}

} // namespace core
