#pragma once

#include "core/Language.h"
#include "core/SqlQuery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace core {

// What the tournament picker decides: the seasons it offers, the list of one season, the
// final of the selected tournament, the row it starts on, and the round restriction it
// hands to the head-to-head window.
namespace TourPicker {

// Seasons are named by their first year and run from 1 June to 31 May.
constexpr int FirstSeason = 1994;
// The radios run at least to 2027/28, and on to the current season when that is later.
constexpr int LastSeasonAtLeast = 2027;

int SeasonOf(const QDate& day);
int LastSeason(const QDate& today);
// The current season, or the nearest season the radios offer.
int CheckedSeason(const QDate& today);
QString SeasonCaption(int season); // "1994/95", "1999/00"

// The tournaments that start within the season, by start, category and name.
SqlQuery SeasonTours(int season);
// Winner and runner-up of every round-19 match of the tournament.
SqlQuery Finals(int tourId);

struct Final
{
    QString Winner;
    QString RunnerUp;
};
// The final panel shows a tournament's final only when there is exactly one.
struct FinalPanel
{
    bool Shown = false;
    Final Names;
};
FinalPanel FinalPanelOf(const QList<Final>& finals);

// The grid row (1 for the first tournament) selected after a fill. While the listed season
// began in the current calendar year, it is the first tournament starting on this week's
// Monday, given as "dd.mm.yyyy" texts in list order; otherwise, or without one, row 1.
int StartRow(const QStringList& startDates, int listedSeason, const QDate& today);

// The name cell of a tournament is its name followed by its category digit.
QString NameCell(const QString& name, const QString& category);
// The category digit of a name cell: 0 to 3, or -1 for any other last character.
int CellCategory(const QString& cell);

// The tournament a grid row names: its id and its name without the category digit; id 0
// and no name when the id cell holds no number.
struct Selection
{
    int TourId = 0;
    QString TourName;
};
Selection SelectionOf(const QString& nameCell, const QString& idCell);

// The round choices, in the order of their radios. Round 7 is in neither restriction.
enum class Rounds { Main, Qualifying, All };
struct RoundFilter
{
    QString Sql; // appended to a condition on table matches
    QString Caption;
};
RoundFilter RoundFilterOf(Rounds choice, const LanguageTable& texts);

} // namespace TourPicker

} // namespace core
