/*
 * Tallies a player's matches, frames or deciding frames into tables of season slots by column,
 * then turns a table into grid texts or chart series. CountSeasonStats reads each row's score,
 * finds its season slot and lets Credit add to won, lost and drawn, mirroring every count into the
 * totals slot. SeasonStatsGrid and SeasonStatsChart only read the finished table, whose number of
 * slots follows the date given to its constructor.
 */
#include "core/SeasonStats.h"

#include "core/ListedName.h"
#include "core/ResultParsers.h"
#include "core/RoundIds.h"
#include "core/TourPicker.h"
#include "platform/Convert.h"

#include <algorithm>

namespace core {

namespace {

using Counts = SeasonStatsTable::Counts;

bool ByRound(SeasonStatKind kind)
{
    // Relies on the enum order: the three by-round kinds follow the three by-category ones.
    return kind >= SeasonStatKind::MatchesByRound;
}

// Adds n to one column of the row's season and of the totals row.
void Add(Counts& counts, std::optional<int> slot, int col, qint64 n)
{
    if (slot)
        counts[*slot][col] += n;
    // The last element is the totals slot, so a row without a season slot still counts there.
    counts.back()[col] += n;
}

// Credits one row's counts to its columns: its category (none when rank_t is out of range),
// or its draw and round; the total column always.
void Credit(Counts& counts, const SeasonStatsTable& table, std::optional<int> slot,
            const PlayerMatchRow& row, qint64 n)
{
    if (n == 0)
        return;
    if (ByRound(table.kind)) {
        // Column 0 is qualifying and 1 main draw; rounds 17 to 19 also land in columns 2 to 4,
        // e.g. a semi-final (18) adds to columns 1 and 3.
        Add(counts, slot, row.RoundId > LastQualifyingRound ? 1 : 0, n);
        if (row.RoundId >= QuarterFinalRound && row.RoundId <= FinalRound)
            Add(counts, slot, 2 + row.RoundId - QuarterFinalRound, n);
    } else if (row.TourRank >= 0 && row.TourRank <= 3) {
        Add(counts, slot, row.TourRank, n);
    }
    Add(counts, slot, table.TotalColumn(), n);
}

} // namespace

std::optional<int> SeasonSlot(const QDate& start, int slotCount)
{
    if (!start.isValid())
        return std::nullopt;
    // A 2010/11 start gives 2010 - 1994 = slot 16.
    const int slot = TourPicker::SeasonOf(start) - FirstSlotSeason;
    if (slot < 0 || slot >= slotCount)
        return std::nullopt;
    return slot;
}

QString SeasonName(int slot)
{
    const int first = FirstSlotSeason + slot;
    // The second year is kept to two digits and zero-padded: slot 5 gives 1999/00.
    return QStringLiteral("%1/%2").arg(first).arg((first + 1) % 100, 2, 10, QChar('0'));
}

SeasonStatsTable::SeasonStatsTable(SeasonStatKind statKind, const QDate& today)
    : kind(statKind),
      currentSeason(today.isValid() ? TourPicker::SeasonOf(today) : LastChartSeasonAtLeast)
{
    // One extra entry holds the totals; resize value-initialises the new arrays, so every count
    // starts at zero.
    won.resize(SlotCount() + 1);
    lost.resize(SlotCount() + 1);
    drawn.resize(SlotCount() + 1);
}

int SeasonStatsTable::SlotCount() const
{
    // Never fewer seasons than up to 2025/26; with a current season of 2030 this gives 2030 - 1994
    // + 1 = 37 slots.
    return std::max(LastGridSeasonAtLeast, currentSeason) - FirstSlotSeason + 1;
}

int SeasonStatsTable::LastChartSlot() const
{
    // The newest charted season, at least 2024/25, which is slot 30.
    return std::max(LastChartSeasonAtLeast, currentSeason) - FirstSlotSeason;
}

int SeasonStatsTable::Columns() const
{
    return ByRound(kind) ? 6 : 5;
}

bool SeasonStatsTable::HasDraws() const
{
    return kind == SeasonStatKind::MatchesByCategory || kind == SeasonStatKind::MatchesByRound;
}

SeasonStatsTable CountSeasonStats(const PlayerMatchList& matches, const QString& playerName,
                                  SeasonStatKind kind, const QDate& today)
{
    SeasonStatsTable table(kind, today);
    // The enum repeats matches, frames, deciders for both groupings, so the remainder picks the
    // measure for either one.
    const auto measure = static_cast<int>(kind) % 3; // 0 matches, 1 frames, 2 deciders
    for (const PlayerMatchRow& row : matches) {
        if (!row.TourStart.isValid())
            continue;
        int a = 0, b = 0;
        try {
            // a gets player 1's frames and b player 2's; an unreadable result throws and the row
            // is skipped.
            SplitFrameScore(row.Result, a, b);
        } catch (const platform::ConvertError&) {
            continue;
        }
        const std::optional<int> slot = SeasonSlot(row.TourStart, table.SlotCount());
        // Player 1 is the winner's side; when the name does not match there, the player is counted
        // on the losing side.
        const bool isWinner = IsListedName(row.Player1Name, playerName);
        qint64 won = 0, lost = 0, drawn = 0;
        switch (measure) {
        case 0:
            // Equal frames count as a draw, except when the result marks a walkover or a
            // retirement.
            if (a != b)
                (isWinner ? won : lost) = 1;
            else if (!row.Result.contains(QLatin1String("w/o")) &&
                     !row.Result.contains(QLatin1String("ret.")))
                drawn = 1;
            break;
        case 1:
            won = isWinner ? a : b;
            lost = isWinner ? b : a;
            break;
        default:
            // A decider is taken as a win by exactly one frame; isWinner decides whether it counts
            // as won or lost.
            if (a - b == 1)
                (isWinner ? won : lost) = 1;
            break;
        }
        Credit(table.won, table, slot, row, won);
        Credit(table.lost, table, slot, row, lost);
        Credit(table.drawn, table, slot, row, drawn);
    }
    return table;
}

std::vector<QStringList> SeasonStatsGrid(const SeasonStatsTable& table, const QString& totalCaption)
{
    QStringList header{QString()};
    if (ByRound(table.kind))
        header << "Q. draws"
               << "Main draws"
               << "1/4"
               << "1/2"
               << "Finals";
    else
        header << "Prem. Leag."
               << "Inv. tour."
               << "Rank. tour."
               << "World Ch.";
    header << totalCaption;

    std::vector<QStringList> rows{header};
    // Covers the sixteen slots before the totals and then the totals slot: with 32 season slots,
    // slots 16 to 31 and then 32.
    for (int slot = table.TotalSlot() - GridSeasonCount; slot <= table.TotalSlot(); ++slot) {
        QStringList cells{slot == table.TotalSlot() ? totalCaption : SeasonName(slot)};
        for (int col = 0; col < table.Columns(); ++col) {
            QString cell = QString::number(table.won[slot][col]) + '-';
            if (table.HasDraws())
                cell += QString::number(table.drawn[slot][col]) + '-';
            cells << cell + QString::number(table.lost[slot][col]);
        }
        rows.push_back(cells);
    }
    return rows;
}

SeasonChartSeries SeasonStatsChart(const SeasonStatsTable& table)
{
    SeasonChartSeries series;
    const int total = table.TotalColumn();
    // Counts down six slots from LastChartSlot, so the first entry of each series is the newest
    // season.
    for (int slot = table.LastChartSlot(); slot > table.LastChartSlot() - 6; --slot) {
        series.seasons << SeasonName(slot);
        series.won.push_back(table.won[slot][total]);
        series.lost.push_back(table.lost[slot][total]);
    }
    return series;
}

} // namespace core
