/*
 * Backs the tournament picker: seasons that start on 1 June, a season's tournament list and a
 * tournament's final, the row to open at, and name cells whose last character carries the
 * category. NameCell writes that marker, CellCategory reads it back, and SelectionOf strips it
 * again when it pairs the name with the id cell.
 */
#include "core/TourPicker.h"

#include "core/RoundIds.h"

#include <algorithm>

namespace core::TourPicker {

namespace {

constexpr int kFirstMonth = 6;

QDate SeasonStart(int season)
{
    return QDate(season, kFirstMonth, 1);
}

} // namespace

int SeasonOf(const QDate& day)
{
    // Example: 31 May 2024 falls in season 2023, and 1 June 2024 in season 2024.
    return day.month() >= kFirstMonth ? day.year() : day.year() - 1;
}

int LastSeason(const QDate& today)
{
    return std::max(LastSeasonAtLeast, SeasonOf(today));
}

int CheckedSeason(const QDate& today)
{
    return std::clamp(SeasonOf(today), FirstSeason, LastSeason(today));
}

QString SeasonCaption(int season)
{
    return QStringLiteral("%1/%2").arg(season).arg((season + 1) % 100, 2, 10, QLatin1Char('0'));
}

SqlQuery SeasonTours(int season)
{
    // The range is half-open: from 1 June of the season, inclusive, to 1 June of the next,
    // exclusive.
    return {QStringLiteral("select * from tours where (bdate_t>=:1 and bdate_t<:2) "
                           "order by bdate_t, rank_t, name_t"),
            {SeasonStart(season), SeasonStart(season + 1)}};
}

SqlQuery Finals(int tourId)
{
    return {QStringLiteral("select player1.name_p, player2.name_p from players as player1, "
                           "players as player2, matches where id_t_g=:1 and id_r_g=%1 and "
                           "id1_g=player1.id_p and id2_g=player2.id_p")
                .arg(FinalRound),
            {tourId}};
}

FinalPanel FinalPanelOf(const QList<Final>& finals)
{
    // No final and several finals both give the default panel.
    if (finals.size() != 1)
        return {};
    return {true, finals.front()};
}

int StartRow(const QStringList& startDates, int listedSeason, const QDate& today)
{
    if (today.year() != listedSeason)
        return 1;
    // dayOfWeek counts Monday as 1, so a Thursday steps back 3 days to its Monday. A found index
    // gets 1 added for the header row.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const qsizetype found = startDates.indexOf(monday.toString(QStringLiteral("dd.MM.yyyy")));
    return found < 0 ? 1 : int(found) + 1;
}

QString NameCell(const QString& name, const QString& category)
{
    // A tournament without a category still gets a last character to drop, so that its name
    // keeps all of its own.
    return name + (category.size() == 1 ? category : QStringLiteral(" "));
}

int CellCategory(const QString& cell)
{
    if (cell.isEmpty())
        return -1;
    const QChar marker = cell.back();
    // Only the digits 0 to 3 count, so the blank that NameCell appends gives -1.
    return marker >= QLatin1Char('0') && marker <= QLatin1Char('3') ? marker.digitValue() : -1;
}

Selection SelectionOf(const QString& nameCell, const QString& idCell)
{
    bool isNumber = false;
    const int id = idCell.toInt(&isNumber);
    if (!isNumber)
        return {};
    // A non-numeric id cell gives the default selection; otherwise the name loses its last
    // character, the marker.
    return {id, nameCell.left(nameCell.size() - 1)};
}

RoundFilter RoundFilterOf(Rounds choice, const LanguageTable& texts)
{
    const QString& main = texts[620];
    const QString& qualifying = texts[621];
    // Each fragment starts with " and ", ready to be appended to a where clause. All adds no
    // fragment and joins both texts as its caption.
    switch (choice) {
    case Rounds::Main:
        return {QStringLiteral(" and id_r_g>%1").arg(LastQualifyingRound), main};
    case Rounds::Qualifying:
        return {QStringLiteral(" and id_r_g<%1").arg(LastQualifyingRound), qualifying};
    case Rounds::All:
        break;
    }
    return {QString(), main + QStringLiteral(" + ") + qualifying};
}

} // namespace core::TourPicker
