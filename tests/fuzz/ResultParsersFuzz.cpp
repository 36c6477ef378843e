// The result and frame-score parsers, alone and as the match grid's fill and a player's
// record use them: the texts come from the downloaded match records. Input: lines of the
// result, the two frame lists, the tournament start date (also read as a birth date), the
// three odds, the round and the category.
#include "FuzzSupport.h"

#include "core/MatchGridFill.h"
#include "core/NumberFormat.h"
#include "core/PlayerComputations.h"
#include "core/ResultParsers.h"
#include "core/ViewState.h"
#include "platform/Convert.h"

#include <QStringList>

#include <cmath>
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

// The streaks, titles and championship slots of a player with this one match, on either
// side of it: an unreadable result counts 0-0 and nothing throws.
void Record(const core::MatchRecord& record, const std::optional<std::pair<int, int>>& score)
{
    core::PlayerMatchRow row;
    row.Player1Name = record.Player1Name;
    row.Player2Name = record.Player2Name;
    row.Result = record.ResultG;
    row.RoundId = record.RoundId;
    row.TourRank = record.TourRank.toInt();
    row.TourStart = QDate::fromString(record.TourStartDate, QStringLiteral("dd.MM.yyyy"));
    core::PlayerListCells(row);
    const bool decided = score && score->first != score->second;
    const core::MatchStreaks won = core::ComputePlayerRecord({row}, row.Player1Name, 32).Streaks;
    fuzz::Check(won.LongestWin == (decided ? 1 : 0) && won.LongestLoss == 0,
                "a decided match is a win for player 1, any other counts for nothing",
                record.ResultG);
    const core::MatchStreaks lost = core::ComputePlayerRecord({row}, row.Player2Name, 32).Streaks;
    fuzz::Check(lost.LongestLoss == 1 && lost.LongestWin == 0 && lost.Current == "1 lose",
                "every match is a loss for player 2", record.ResultG);
}

// Odds as the grids show them: at most two decimals, and within half a hundredth.
void Odds(double odds)
{
    const QString text = core::FormatTwoDecimals(odds, QLatin1Char('.'));
    if (!std::isfinite(odds) || std::fabs(odds) >= 1e12)
        return;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    fuzz::Check(point < 0 || text.size() - point - 1 <= 2, "two decimals at most", text);
    const double back = text.isEmpty() ? 0.0 : text.toDouble();
    fuzz::Check(std::fabs(back - odds) <= 0.005 + 1e-9 * std::fabs(odds), "rounded to hundredths",
                text);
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
    Record(record, score);
    for (double odds : {record.Odd1, record.OddX, record.Odd2})
        Odds(odds);
    core::ComputeBirthdayFacts(record.TourStartDate, QDate(2025, 3, 1));
    return 0;
}
