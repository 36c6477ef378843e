#include "core/ResultParsers.h"

#include "platform/Convert.h"

namespace core {

using platform::StrToInt;

namespace {

// Calls visit(part) for each blank-separated part. A single blank at the end ends the
// walk; a leading blank or two blanks in a row give an empty part, which the number
// conversion rejects. visit returns false to stop.
template <typename Visit> void ForEachPart(const QString& text, Visit visit)
{
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(QChar(' '));
        QString part;
        if (blank < 0) {
            part = rest;
            rest.clear();
        } else {
            part = rest.left(blank);
            rest = rest.mid(blank + 1);
        }
        if (!visit(part))
            return;
    }
}

QString CutAtParenthesis(const QString& part)
{
    const qsizetype paren = part.indexOf(QChar('('));
    return paren < 0 ? part : part.left(paren);
}

// Splits at the first "-". A text without one is all "before" and has an empty "after",
// so a lone number still fails the conversion.
void SplitAtDash(const QString& text, QString& before, QString& after)
{
    const qsizetype dash = text.indexOf(QChar('-'));
    if (dash < 0) {
        before = text;
        after.clear();
    } else {
        before = text.left(dash);
        after = text.mid(dash + 1);
    }
}

void CountBreaks(const QString& text, int& over100, int& over50, int& highest)
{
    const qsizetype comma = text.indexOf(QChar(','));
    int breaks[2] = {0, 0};
    if (comma < 0) {
        breaks[0] = StrToInt(text);
    } else {
        breaks[0] = StrToInt(text.left(comma));
        breaks[1] = StrToInt(text.mid(comma + 1));
    }
    for (const int value : breaks) {
        if (value > 50)
            ++over50;
        if (value > 100)
            ++over100;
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
        SplitAtDash(CutAtParenthesis(part), before, after);
        total += StrToInt(before);
        total += StrToInt(after);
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
        SplitAtDash(CutAtParenthesis(part), before, after);
        if (!before.isEmpty()) {
            const QChar first = before.front();
            if (first == QChar('r') || first == QChar('d') || first == QChar('w') ||
                first == QChar('n'))
                return false;
        }
        left += StrToInt(before);
        right += StrToInt(after);
        return true;
    });
}

void ParseFrameScores(const QString& stat1, const QString& stat2, FrameScoreTotals& totals)
{
    totals = FrameScoreTotals();
    QString list = stat1;
    if (!stat2.isEmpty())
        list += QStringLiteral(", ") + stat2;

    // Every item counts, the last one too: an empty list or a trailing ", " gives an empty
    // item, which the conversion rejects.
    bool last = false;
    while (!last) {
        QString item;
        const qsizetype separator = list.indexOf(QStringLiteral(", "));
        if (separator < 0) {
            item = list;
            last = true;
        } else {
            item = list.left(separator);
            list = list.mid(separator + 2);
        }

        QString leftSide, rightSide;
        SplitAtDash(item, leftSide, rightSide);

        const qsizetype leftBreaksEnd = leftSide.indexOf(QStringLiteral(") "));
        if (leftBreaksEnd >= 0) {
            totals.points1 += StrToInt(leftSide.mid(leftBreaksEnd + 2));
            CountBreaks(leftSide.left(leftBreaksEnd).remove(QChar('(')), totals.breaksOver100_1,
                        totals.breaksOver50_1, totals.highestBreak1);
        } else {
            totals.points1 += StrToInt(leftSide);
        }

        const qsizetype rightBreaksStart = rightSide.indexOf(QStringLiteral(" ("));
        if (rightBreaksStart >= 0) {
            totals.points2 += StrToInt(rightSide.left(rightBreaksStart));
            CountBreaks(rightSide.mid(rightBreaksStart + 2).remove(QChar(')')),
                        totals.breaksOver100_2, totals.breaksOver50_2, totals.highestBreak2);
        } else {
            totals.points2 += StrToInt(rightSide);
        }
    }
}

} // namespace core
