// Bodies of match files, the lines a window takes of them and the lines of a live-score file.
// Input: the body of an answer.
#include "FuzzSupport.h"

#include "core/LiveLines.h"
#include "core/MatchFiles.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    const QByteArray body = input.Rest();
    const QStringList lines = core::SplitLines(body);
    qsizetype length = 0;
    for (const QString& line : lines) {
        fuzz::Check(!line.contains(QChar('\r')) && !line.contains(QChar('\n')),
                    "no line holds a break", line);
        length += line.size();
        // Sorting both texts and comparing them shows the swap only reorders characters and adds
        // or drops none.
        const QString swapped = core::SwapScore(line);
        QString sortedLine = line;
        QString sortedSwapped = swapped;
        std::sort(sortedLine.begin(), sortedLine.end());
        std::sort(sortedSwapped.begin(), sortedSwapped.end());
        fuzz::Check(sortedLine == sortedSwapped, "swapping moves characters only", line);
        fuzz::Check(line.contains(QChar('-')) || swapped == line, "a line without a dash stays",
                    line);
        // A line is classified Plain exactly when it has no '('.
        fuzz::Check((core::ClassifyLiveLine(line) == core::LiveLineKind::Plain) ==
                        !line.contains(QChar('(')),
                    "plain lines are those without a bracket", line);
    }
    bool more = false;
    // Half the line count, rounded down: with 5 lines the limit is 2 and more must be true; with 1
    // line the limit is 0 and more is still true; with none, more must be false.
    const qsizetype limit = lines.size() / 2;
    fuzz::Check(core::SplitLines(body, limit, &more) == lines.mid(0, limit) &&
                    more == (limit < lines.size()),
                "a limit takes the first lines and tells of the others", QString::number(limit));
    for (const QString& line : lines) {
        const QString cell = core::CellText(line);
        // A cell is a prefix of its line, no longer than the cap, and ends on a high surrogate
        // only when it is the whole line.
        fuzz::Check(
            cell.size() <= core::kMatchFileMaxCellChars && line.startsWith(cell) &&
                (cell.isEmpty() || !cell.back().isHighSurrogate() || cell.size() == line.size()),
            "a cell takes the start of its line", line.left(200));
    }
    const QString text = QString::fromUtf8(body);
    // Every '\r' and '\n' is counted as a break, so "a\r\nb" has 4 characters: lines "a" and "b"
    // give 2 and the breaks give 2.
    const qsizetype breaks = text.count(QChar('\r')) + text.count(QChar('\n'));
    fuzz::Check(length + breaks == text.size(), "the lines keep every character but the breaks",
                text.left(200));
    return 0;
}
