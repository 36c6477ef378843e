#pragma once

#include "core/PlayerMatches.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace core {

// The six statistics of a player's seasons, in the order of the selector.
enum class SeasonStatKind {
    MatchesByCategory,
    FramesByCategory,
    DecidersByCategory,
    MatchesByRound,
    FramesByRound,
    DecidersByRound,
};
constexpr int SeasonStatKindCount = 6;

// Seasons run from 1 June to 31 May and are kept in slots: slot 0 is 1994/95, slot 31
// 2025/26. The slot after them holds the totals of every season.
constexpr int FirstSlotSeason = 1994;
constexpr int SeasonSlotCount = 32;
constexpr int TotalSlot = SeasonSlotCount;

// The slot of the season a tournament starting on `start` belongs to; none when the date
// is invalid or the season has no slot.
std::optional<int> SeasonSlot(const QDate& start);
// "2010/11" for slot 16.
QString SeasonName(int slot);

// Won, lost and drawn counts by season slot (the totals slot included) and column. By
// category the columns are rank_t 0 to 3 and their sum; by round they are qualifying
// rounds, main draw, quarter-finals, semi-finals, finals and qualifying plus main draw.
struct SeasonStatsTable
{
    using Counts = std::array<std::array<qint64, 6>, SeasonSlotCount + 1>;

    SeasonStatKind kind = SeasonStatKind::MatchesByCategory;
    Counts won{};
    Counts lost{};
    Counts drawn{};

    int Columns() const; // 5 by category, 6 by round
    int TotalColumn() const { return Columns() - 1; }
    bool HasDraws() const; // only the match counts know draws
};

// Counts the matches of `playerName` (compared exactly with the winner's name: any other
// row is a loss). A match whose season has no slot, or whose category is not 0 to 3,
// counts in the totals only. A row without a tournament start date or with a result that
// is not a score is left out.
SeasonStatsTable CountSeasonStats(const PlayerMatchList& matches, const QString& playerName,
                                  SeasonStatKind kind);

// The grid's texts, row by row: the header row (column captions, `totalCaption` last),
// then one row per season from 2010/11 to 2025/26, then the totals row captioned
// `totalCaption`. Cells read "won-drawn-lost" for match counts, else "won-lost".
std::vector<QStringList> SeasonStatsGrid(const SeasonStatsTable& table,
                                         const QString& totalCaption);
constexpr int FirstGridSlot = 16;

// The bars of the chart: the season totals of won and lost for 2024/25 down to 2019/20,
// in that order (the first is drawn lowest). The seasons are fixed, whatever the date.
struct SeasonChartSeries
{
    QStringList seasons;
    std::vector<qint64> won;
    std::vector<qint64> lost;
};
SeasonChartSeries SeasonStatsChart(const SeasonStatsTable& table);

} // namespace core
