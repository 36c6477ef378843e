#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace core {

// The three cycles, in the order the charts and the year picture use them.
enum BiorhythmKind : int { Physical = 0, Emotional = 1, Intellectual = 2 };
constexpr int BiorhythmKinds = 3;

// Days shown around the reference day; day 7 of the 15 is the reference day itself.
constexpr int BiorhythmDays = 15;
constexpr int BiorhythmCentre = 7;

// The three values of one day, -100 to 100.
using BiorhythmValues = std::array<int, BiorhythmKinds>;

// Values `days` days after birth: sin(days x w) x 100 truncated toward zero, with w for
// cycles of 23, 28 and 33 days, or with `precise` for 23.688437, 28.426125 and 33.163812.
BiorhythmValues BiorhythmAt(qint64 days, bool precise);

// The birth date of a player card's text "dd.mm.yyyy"; none for "N/A" or a text that is no
// date, which leaves the player without a biorhythm.
std::optional<QDate> BirthDateFromText(const QString& text);

// The 15 days around `reference`: values[kind][i] for the day reference - 7 + i, and the
// label of each day ("dd.MM" on the odd days, so that the dates fall on -6, -4, ... +6).
struct BiorhythmChart
{
    QDate reference;
    std::array<std::array<int, BiorhythmDays>, BiorhythmKinds> values{};
    std::array<QString, BiorhythmDays> labels;

    QDate Day(int i) const { return reference.addDays(i - BiorhythmCentre); }
};
BiorhythmChart Biorhythm(const QDate& birth, const QDate& reference, bool precise);

// The values of every day of `year`, from 1 January (365 or 366 entries).
std::vector<BiorhythmValues> BiorhythmYear(const QDate& birth, int year, bool precise);

// The colour of a day in the year picture as red, green and blue, one part per cycle:
// -100 gives 0, 0 gives 127 and 100 gives 255.
std::array<int, 3> BiorhythmColor(const BiorhythmValues& values);

// The chart day under the pointer, from the position along the chart's axis counted in days
// (0 the first day, 14 the last): the nearest day, halves upwards. None left of the first
// day's half; beyond the last day it stays on the last.
std::optional<int> BiorhythmReadoutDay(double position);

} // namespace core
