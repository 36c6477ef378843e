#include "core/ResultParsers.h"

#include "platform/Convert.h"

#include <QtNumeric>

#include <limits>

namespace core {

using platform::StrToInt;

namespace {

// A sum outside int makes the text an unreadable result, like a malformed number.
[[noreturn]] void Overflow(const QString& text)
{
    throw platform::ConvertError(QStringLiteral("Integer overflow in '%1'").arg(text));
}

void Add(int& sum, int value, const QString& text)
{
    int result = 0;
    if (qAddOverflow(sum, value, &result))
        Overflow(text);
    sum = result; // a failed sum leaves the one before it
}

// The grid takes left - right and right - left; both must fit as well.
void CheckDifference(int left, int right, const QString& text)
{
    const qint64 difference = qint64(left) - qint64(right);
    constexpr qint64 max = std::numeric_limits<int>::max();
    if (difference > max || difference < -max)
        Overflow(text);
}

// Splits at the first separator; without one, the whole text is "before" and "after" is
// empty (so a lone number still fails the conversion of its missing side). Returns
// whether the separator was found.
bool SplitAtFirst(const QString& text, const QString& separator, QString& before, QString& after)
{
    const qsizetype at = text.indexOf(separator);
    const QString whole = text; // before or after may be the text itself
    before = at < 0 ? whole : whole.left(at);
    after = at < 0 ? QString() : whole.mid(at + separator.size());
    return at >= 0;
}

// Calls visit(part) for each blank-separated part. A single blank at the end ends the
// walk; a leading blank or two blanks in a row give an empty part, which the number
// conversion rejects. visit returns false to stop.
template <typename Visit> void ForEachPart(const QString& text, Visit visit)
{
    QString rest = text;
    QString part;
    while (!rest.isEmpty()) {
        SplitAtFirst(rest, QStringLiteral(" "), part, rest);
        if (!visit(part))
            return;
    }
}

// The part without everything from its first "(" on, split at its first "-".
void SplitScorePart(const QString& part, QString& before, QString& after)
{
    QString score, remark;
    SplitAtFirst(part, QStringLiteral("("), score, remark);
    SplitAtFirst(score, QStringLiteral("-"), before, after);
}

void CountBreaks(const QString& text, int& over100, int& over50, int& highest, const QString& whole)
{
    QString first, second;
    const bool two = SplitAtFirst(text, QStringLiteral(","), first, second);
    int breaks[2] = {StrToInt(first), 0};
    if (two)
        breaks[1] = StrToInt(second);
    for (const int value : breaks) {
        if (value > 50)
            Add(over50, 1, whole);
        if (value > 100)
            Add(over100, 1, whole);
        if (value > highest)
            highest = value;
    }
}

} // namespace

int CountFramesPlayed(const QString& result)
{
    if (result.contains(QChar('w')) || result.contains(QChar('n')))
        return 0;
    QString text = result;
    qsizetype cut = text.indexOf(QChar('r'));
    if (cut < 0)
        cut = text.indexOf(QChar('d'));
    if (cut >= 0)
        text.truncate(cut);

    int total = 0;
    ForEachPart(text, [&](const QString& part) {
        QString before, after;
        SplitScorePart(part, before, after);
        Add(total, StrToInt(before), result);
        Add(total, StrToInt(after), result);
        return true;
    });
    return total;
}

void SplitFrameScore(const QString& result, int& left, int& right)
{
    left = 0;
    right = 0;
    ForEachPart(result, [&](const QString& part) {
        QString before, after;
        SplitScorePart(part, before, after);
        if (!before.isEmpty()) {
            const QChar first = before.front();
            if (first == QChar('r') || first == QChar('d') || first == QChar('w') ||
                first == QChar('n'))
                return false;
        }
        Add(left, StrToInt(before), result);
        Add(right, StrToInt(after), result);
        CheckDifference(left, right, result);
        return true;
    });
}

void ParseFrameScores(const QString& stat1, const QString& stat2, FrameScoreTotals& totals)
{
    totals = FrameScoreTotals();
    QString list = stat1;
    if (!stat2.isEmpty())
        list += QStringLiteral(", ") + stat2;
    const QString whole = list;

    // Every item counts, the last one too: an empty list or a trailing ", " gives an empty
    // item, which the conversion rejects.
    bool last = false;
    while (!last) {
        QString item, leftSide, rightSide;
        last = !SplitAtFirst(list, QStringLiteral(", "), item, list);
        SplitAtFirst(item, QStringLiteral("-"), leftSide, rightSide);

        const qsizetype leftBreaksEnd = leftSide.indexOf(QStringLiteral(") "));
        if (leftBreaksEnd >= 0) {
            Add(totals.points1, StrToInt(leftSide.mid(leftBreaksEnd + 2)), whole);
            CountBreaks(leftSide.left(leftBreaksEnd).remove(QChar('(')), totals.breaksOver100_1,
                        totals.breaksOver50_1, totals.highestBreak1, whole);
        } else {
            Add(totals.points1, StrToInt(leftSide), whole);
        }

        const qsizetype rightBreaksStart = rightSide.indexOf(QStringLiteral(" ("));
        if (rightBreaksStart >= 0) {
            Add(totals.points2, StrToInt(rightSide.left(rightBreaksStart)), whole);
            CountBreaks(rightSide.mid(rightBreaksStart + 2).remove(QChar(')')),
                        totals.breaksOver100_2, totals.breaksOver50_2, totals.highestBreak2, whole);
        } else {
            Add(totals.points2, StrToInt(rightSide), whole);
        }
    }
}

} // namespace core
