// The result and frame-score parsers, alone and as the match grid's fill uses them: the
// texts come from the downloaded match records. Input: lines of the result, the two
// frame lists, the tournament start date, the three odds and the round.
#include "FuzzSupport.h"

#include "core/MatchGridFill.h"
#include "core/ResultParsers.h"
#include "core/ViewState.h"
#include "platform/Convert.h"

#include <QStringList>

#include <optional>
#include <utility>

namespace {

QString Line(const QStringList& lines, int index)
{
    return index < lines.size() ? lines[index] : QString();
}

// The fill keeps a parse per distinct result; one per input is enough.
void Fill(const core::MatchRecord& record)
{
    for (int viewMode : {core::PlayerViewMode, core::TourViewMode, core::HeadToHeadViewMode}) {
        core::MatchGridFill fill({core::CountFramesPlayed, core::SplitFrameScore}, viewMode,
                                 record.Player1Name, QDate(2025, 5, 15));
        fill.FillRow(record);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = fuzz::Text(data, size).split(QLatin1Char('\n'));
    const QString result = Line(lines, 0);

    std::optional<int> frames;
    try {
        frames = core::CountFramesPlayed(result);
    } catch (const platform::ConvertError&) {
    }
    std::optional<std::pair<int, int>> score;
    try {
        int left = 0, right = 0;
        core::SplitFrameScore(result, left, right);
        score = std::pair(left, right);
    } catch (const platform::ConvertError&) {
    }
    // Without the words that end either walk, both read the same parts. (Either may fail
    // alone: a total can pass the int range where each side's sum stays inside.)
    const bool plain = !result.contains(QLatin1Char('r')) && !result.contains(QLatin1Char('d')) &&
                       !result.contains(QLatin1Char('w')) && !result.contains(QLatin1Char('n'));
    if (plain && frames && score)
        fuzz::Check(qint64(*frames) == qint64(score->first) + qint64(score->second),
                    "the count is the sum of the split", result);

    core::FrameScoreTotals totals;
    try {
        core::ParseFrameScores(Line(lines, 1), Line(lines, 2), totals);
    } catch (const platform::ConvertError&) {
    }

    core::MatchRecord record;
    record.Player1Name = QStringLiteral("A");
    record.Player2Name = QStringLiteral("B");
    record.ResultG = result;
    record.Stat1 = Line(lines, 1);
    record.Stat2 = Line(lines, 2);
    record.TourStartDate = Line(lines, 3);
    record.Odd1 = Line(lines, 4).toDouble();
    record.OddX = Line(lines, 5).toDouble();
    record.Odd2 = Line(lines, 6).toDouble();
    record.RoundId = Line(lines, 7).toInt();
    record.TourRank = Line(lines, 8);
    Fill(record);
    return 0;
}
