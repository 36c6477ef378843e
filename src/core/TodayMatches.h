#pragma once

#include "core/MatchHeader.h"
#include "core/SqlQuery.h"
#include "core/TodayContext.h"
#include "platform/Workbook.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace db {
class DataSet;
}

namespace core {

// What the today window shows of table today: the tournaments with entries there, the
// unplayed matches of one of them, where the window opens, its search and its export.
namespace Today {

// Every tournament of table today, by start date and name: columns tour and name_t.
SqlQuery TourList();
// The matches of one tournament without a result and without the placeholder player, by
// round and then by place in the draw.
SqlQuery MatchQuery(int tourId);

// One record of MatchQuery. Player 1 and 2 are in the table's order, not winner and loser.
struct TodayRow
{
    QString Player1Name;
    QString Player1Country;
    QString Player2Name;
    QString Player2Country;
    QString RoundName;
    int RoundId = 0;
    QString TourName;
    double Odd1 = 0;
    double OddX = 0;
    double Odd2 = 0;
    QString Curr;
    QString Player1Id;
    QString Player2Id;
    int TourId = 0;
};
// The current record of a data set opened with MatchQuery.
TodayRow ReadRow(const db::DataSet& matches);

// "Name (CTY) - Other (CTY)": the grid, the search, the copy and the export use it.
QString MatchText(const TodayRow& row);

enum Column { ColMatch, ColRound, ColOdd1, ColOddX, ColOdd2, ColumnCount };
// The grid's cells of a match; an odd of 0 leaves its cell empty.
std::array<QString, ColumnCount> RowCells(const TodayRow& row, QChar decimalSeparator);

// The grid holds a header row and at least eleven rows below it.
constexpr int MinRowCount = 12;
int GridRowCount(int matches);

// The match as the odds and live-score windows fetch it; the centre shows the tournament's
// list entry.
MatchHeader HeaderOf(const TodayRow& row, const QString& tourEntry);

// The list entry that opens: the remembered tournament where it still is, else the first;
// -1 for an empty list.
int OpeningIndex(const QList<int>& tourIds, int rememberedTourId);
// Shows a tournament of `matches` matches: another tournament than the remembered one
// forgets the remembered place. Returns the grid row to select, the remembered row when it
// still holds a match, else row 1.
int ShowTour(TodayContext& context, int shownTourId, int matches);
// Remembers the tournament and the match (grid row) a command hands to the main window.
void Remember(TodayContext& context, int listIndex, int tourId, int gridRow);

// The first row (from 1) whose match text holds the search text, case ignored under the
// user's locale; `current` when the text is empty or no row holds it.
int SearchRow(const QStringList& matchTexts, const QString& search, int current);

// The tournament's matches on one sheet: the title bold and centred in A1, from row 3 the
// match and its round, every value as text. Nothing without matches.
std::optional<platform::Workbook> ExportBook(const QString& title, const QList<TodayRow>& rows);

} // namespace Today

} // namespace core
