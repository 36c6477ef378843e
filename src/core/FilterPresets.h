#pragma once

#include "core/MatchFilter.h"
#include "core/SqlQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace core {

// Named copies of the player picker's filter controls, the rows of player_presets in the
// user database. A row holds the picker's controls: the seasons (kept in date mode too), the
// tournament kinds, the date range (date 0 in season mode), the list positions of the
// tournament country and the opponent group, and the result kind. Names are compared without
// regard to case, in any alphabet, and every value goes as a parameter.
namespace FilterPresets {

// The preset the picker falls back to; it is never deleted.
inline const QString DefaultName = QStringLiteral("Default");
// The stored name that stands for DefaultName.
inline const QString DefaultAlias = QStringLiteral("0");
// The zero point of the date type: the dates of a preset saved in season mode.
inline const QDate DateZero = QDate(1899, 12, 30);

bool IsDefault(const QString& name);

// The names in list order (alphabetical), in column name_preset.
SqlQuery Names();
// Every column of the preset called `name`.
SqlQuery Row(const QString& name);
// One column `n`: how many presets bear `name`.
SqlQuery CountNamed(const QString& name);
// Stores the filter under `name`. The statement names no columns: they stand in the table's
// order, the result kinds as All, Win, Loss, ret.&w/o.
SqlQuery Insert(const QString& name, const MatchFilter& filter);
SqlQuery Delete(const QString& name);

// The filter a row of Row() holds; `column` gives a column's value by name (NULL as an
// invalid QVariant). Without a date range (DT1 NULL or date 0) the dates stay null. The
// result flags are read as stored; the picker checks them in the order All, Win, ret.&w/o,
// Loss, so the last one set wins.
using ColumnValue = std::function<QVariant(const QString& column)>;
MatchFilter FilterOfRow(const ColumnValue& column);

// The list position the picker selects for `wanted` ("0" meaning "Default"): that preset,
// else "Default", else the first; -1 for an empty list.
int ChoosePreset(const QStringList& names, const QString& wanted);

} // namespace FilterPresets

} // namespace core
