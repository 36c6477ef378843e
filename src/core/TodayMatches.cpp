/*
 * Builds the today window's queries on table today and turns their records into grid cells, match
 * headers, search hits and an export workbook. TourList fills the tournament list. MatchQuery, run
 * for the chosen tournament, gives the records that ReadRow converts, and every later step works
 * from those rows. ShowTour and Remember share the TodayContext kept on the main window: ShowTour
 * reads the remembered place and may reset it, and Remember writes it back.
 */
#include "core/TodayMatches.h"

#include "core/NumberFormat.h"
#include "platform/db/DataSet.h"

#include <QLocale>

#include <algorithm>

namespace core::Today {

namespace {

// The player who stands for a place still to be filled.
constexpr int kPlaceholderPlayer = 160;

} // namespace

SqlQuery TourList()
{
    // The left join keeps a tournament id of table today even when it has no row in tours, and
    // distinct leaves one entry per id, name and start date.
    return {QStringLiteral("select distinct today.tour, tours.name_t, tours.bdate_t "
                           "from today left join tours on tours.id_t = today.tour "
                           "order by tours.bdate_t, tours.name_t, today.tour"),
            {}};
}

SqlQuery MatchQuery(int tourId)
{
    // The placeholder id is written into the statement text, while the tournament id is bound as
    // :1. The inner joins drop any match whose players or round have no row.
    return {QStringLiteral(
                "select player1.name_p, player1.country_p, player2.name_p, player2.country_p, "
                "rounds.name_r, today.round, tours.name_t, odd1, oddx, odd2, curr, "
                "player1.id_p, player2.id_p, tour from (((tours inner join today on "
                "tours.id_t = today.tour) inner join players as player1 on today.id1 = "
                "player1.id_p) inner join players as player2 on today.id2 = player2.id_p) "
                "inner join rounds on today.round = rounds.id_r where tour=:1 and today.result "
                "is null and today.id1<>%1 and today.id2<>%1 order by today.round, today.draw")
                .arg(kPlaceholderPlayer),
            {tourId}};
}

TodayRow ReadRow(const db::DataSet& matches)
{
    TodayRow row;
    row.Player1Name = matches.FieldByName("player1.name_p").AsString();
    row.Player1Country = matches.FieldByName("player1.country_p").AsString();
    row.Player2Name = matches.FieldByName("player2.name_p").AsString();
    row.Player2Country = matches.FieldByName("player2.country_p").AsString();
    row.RoundName = matches.FieldByName("name_r").AsString();
    row.RoundId = matches.FieldByName("round").AsInteger();
    row.TourName = matches.FieldByName("name_t").AsString();
    row.Odd1 = matches.FieldByName("odd1").AsFloat();
    row.OddX = matches.FieldByName("oddx").AsFloat();
    row.Odd2 = matches.FieldByName("odd2").AsFloat();
    row.Curr = matches.FieldByName("curr").AsString();
    // Player ids stay text, as MatchHeader takes them. HeaderOf converts the tournament and round
    // ids to text later.
    row.Player1Id = matches.FieldByName("player1.id_p").AsString();
    row.Player2Id = matches.FieldByName("player2.id_p").AsString();
    row.TourId = matches.FieldByName("tour").AsInteger();
    return row;
}

QString MatchText(const TodayRow& row)
{
    return row.Player1Name + QStringLiteral(" (") + row.Player1Country + QStringLiteral(") - ") +
           row.Player2Name + QStringLiteral(" (") + row.Player2Country + QLatin1Char(')');
}

std::array<QString, ColumnCount> RowCells(const TodayRow& row, QChar decimalSeparator)
{
    return {MatchText(row), row.RoundName, FormatTwoDecimals(row.Odd1, decimalSeparator),
            FormatTwoDecimals(row.OddX, decimalSeparator),
            FormatTwoDecimals(row.Odd2, decimalSeparator)};
}

int GridRowCount(int matches)
{
    // The grid gets one row more than the matches, for the header, but never fewer than
    // MinRowCount: 5 matches give 12 rows, and 20 give 21.
    return std::max(matches + 1, MinRowCount);
}

MatchHeader HeaderOf(const TodayRow& row, const QString& tourEntry)
{
    MatchHeader header;
    header.Player1Id = row.Player1Id;
    header.Player2Id = row.Player2Id;
    header.Player1Name = row.Player1Name;
    header.Player2Name = row.Player2Name;
    header.TourId = QString::number(row.TourId);
    header.RoundId = QString::number(row.RoundId);
    header.Player1Country = row.Player1Country;
    header.Player2Country = row.Player2Country;
    header.CentreText = tourEntry;
    return header;
}

int OpeningIndex(const QList<int>& tourIds, int rememberedTourId)
{
    if (tourIds.isEmpty())
        return -1;
    return std::max(0, int(tourIds.indexOf(rememberedTourId)));
}

int ShowTour(TodayContext& context, int shownTourId, int matches)
{
    // Another tournament clears the index, the row and the tournament id together, so the check
    // below sees row 0 and returns 1.
    if (shownTourId != context.TodayTourId)
        context.ResetListPosition();
    const int row = context.TodayGridRow;
    // Row 0 is the header, so 1 is the first match. A remembered row 4 in a tournament of 3
    // matches gives 1, and so does a tournament without matches.
    return row > 1 && row <= matches ? row : 1;
}

void Remember(TodayContext& context, int listIndex, int tourId, int gridRow)
{
    context.TodayListIndex = listIndex;
    context.TodayTourId = tourId;
    context.TodayGridRow = gridRow;
}

int SearchRow(const QStringList& matchTexts, const QString& search, int current)
{
    if (search.isEmpty())
        return current;
    // Both texts are lowered under the same default QLocale, and contains then finds the search
    // text anywhere in the match text, not only at its start.
    const QLocale locale;
    const QString wanted = locale.toLower(search);
    for (int i = 0; i < matchTexts.size(); ++i) {
        // i + 1 turns the list index into a grid row below the header.
        if (locale.toLower(matchTexts[i]).contains(wanted))
            return i + 1;
    }
    return current;
}

std::optional<platform::Workbook> ExportBook(const QString& title, const QList<TodayRow>& rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    platform::Worksheet sheet;
    sheet.Name = QStringLiteral("Torvale");
    sheet.Columns = {platform::Column{50.0, {}}, platform::Column{12.0, {}}};
    platform::Cell& head = sheet.At(0, 0);
    head.Value = title;
    head.Format.Bold = true;
    head.Format.Align = platform::HorizontalAlign::Centre;
    // Sheet rows count from 0 here: the title takes row 0, row 1 stays empty, and match k goes to
    // row k + 2.
    for (int k = 0; k < rows.size(); ++k) {
        sheet.At(k + 2, 0).Value = MatchText(rows[k]);
        sheet.At(k + 2, 1).Value = rows[k].RoundName;
    }
    platform::Workbook book;
    book.Sheets.push_back(std::move(sheet));
    return book;
}

} // namespace core::Today
