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
// 2025/26, and the slots go on to the current season. The slot after them holds the totals
// of every season.
constexpr int FirstSlotSeason = 1994;
// The grid reaches 2025/26 and the chart 2024/25 at least, also on an earlier date.
constexpr int LastGridSeasonAtLeast = 2025;
constexpr int LastChartSeasonAtLeast = 2024;

// The slot of the season a tournament starting on `start` belongs to; none when the date
// is invalid or the season has no slot among the first `slotCount`.
std::optional<int> SeasonSlot(const QDate& start, int slotCount);
// "2010/11" for slot 16.
QString SeasonName(int slot);

// Won, lost and drawn counts by season slot (the totals slot included) and column. By
// category the columns are rank_t 0 to 3 and their sum; by round they are qualifying
// rounds, main draw, quarter-finals, semi-finals, finals and qualifying plus main draw.
struct SeasonStatsTable
{
    using Counts = std::vector<std::array<qint64, 6>>;

    // The seasons up to the one `today` falls in (without a date, up to 2025/26).
    SeasonStatsTable(SeasonStatKind statKind, const QDate& today);
    SeasonStatsTable() : SeasonStatsTable(SeasonStatKind::MatchesByCategory, QDate()) {}

    SeasonStatKind kind;
    int currentSeason; // its start year
    Counts won;
    Counts lost;
    Counts drawn;

    int SlotCount() const; // the seasons' slots, without the totals
    int TotalSlot() const { return SlotCount(); }
    int LastChartSlot() const;
    int Columns() const; // 5 by category, 6 by round
    int TotalColumn() const { return Columns() - 1; }
    bool HasDraws() const; // only the match counts know draws
};

// Counts the matches of `playerName` (compared exactly with the winner's name: any other
// row is a loss). A match whose season has no slot, or whose category is not 0 to 3,
// counts in the totals only. A row without a tournament start date or with a result that
// is not a score is left out.
SeasonStatsTable CountSeasonStats(const PlayerMatchList& matches, const QString& playerName,
                                  SeasonStatKind kind, const QDate& today);

// The grid's texts, row by row: the header row (column captions, `totalCaption` last),
// then one row for each of the sixteen seasons up to the table's last (2010/11 to 2025/26
// until that season has passed), then the totals row captioned `totalCaption`. Cells read
// "won-drawn-lost" for match counts, else "won-lost".
std::vector<QStringList> SeasonStatsGrid(const SeasonStatsTable& table,
                                         const QString& totalCaption);
constexpr int GridSeasonCount = 16;

// The bars of the chart: the season totals of won and lost for the six seasons down from
// the current one (2024/25 at least), newest first (the first is drawn lowest).
struct SeasonChartSeries
{
    QStringList seasons;
    std::vector<qint64> won;
    std::vector<qint64> lost;
};
SeasonChartSeries SeasonStatsChart(const SeasonStatsTable& table);

} // namespace core
