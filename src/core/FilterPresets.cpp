/*
 * Builds the SQL statements that list, read, count, store and delete named filter presets in
 * player_presets, and turns a stored row back into a MatchFilter. Name lookups compare through the
 * db::kUnicodeNoCase collation. Insert binds positional values in the table's own column order.
 * FilterOfRow reads those values back by column name, with country and opponent stored as
 * positions in FilterCodes. ChoosePreset picks which listed name to select.
 */
#include "core/FilterPresets.h"

#include "core/FilterCodes.h"
#include "platform/db/TextCase.h"

namespace core::FilterPresets {

namespace {

// This count must equal both the parameters Insert binds (checked by Q_ASSERT in debug builds
// only) and the table's columns, since the insert names no columns.
constexpr int kColumnCount = 21;

QString WhereName()
{
    return QStringLiteral(" where name_preset=:1 collate %1")
        .arg(QLatin1String(db::kUnicodeNoCase));
}

bool Flag(const ColumnValue& column, const QString& name)
{
    return column(name).toBool();
}

} // namespace

bool IsDefault(const QString& name)
{
    return name.compare(DefaultName, Qt::CaseInsensitive) == 0;
}

SqlQuery Names()
{
    return {QStringLiteral("select name_preset from player_presets order by name_preset"), {}};
}

SqlQuery Row(const QString& name)
{
    return {QStringLiteral("select * from player_presets") + WhereName(), {name}};
}

SqlQuery CountNamed(const QString& name)
{
    return {QStringLiteral("select count(*) as n from player_presets") + WhereName(), {name}};
}

SqlQuery Insert(const QString& name, const MatchFilter& filter)
{
    SqlQuery query;
    query.params << name;
    for (bool season : filter.SeasonFlags)
        query.params << season;
    for (bool kind : filter.CategoryFlags)
        query.params << kind;
    query.params << filter.QualifyingFlag;
    // Without a range, DateZero is stored twice, and FilterOfRow reads that back as no range.
    if (filter.HasDateRange())
        query.params << filter.DateFrom << filter.DateTo;
    else
        query.params << DateZero << DateZero;
    // A code outside the table, an empty one included, is stored as -1. On reading, -1 fails the
    // country range test, and Code(-1) gives an empty opponent.
    query.params << FilterCodes::IndexOf(filter.TourCountryCode)
                 << FilterCodes::IndexOf(filter.OpponentCode);
    query.params << filter.ResultAll << filter.ResultWin << filter.ResultLoss
                 << filter.ResultRetired;
    Q_ASSERT(query.params.size() == kColumnCount);

    QStringList marks;
    for (int i = 1; i <= kColumnCount; ++i)
        marks << QStringLiteral(":%1").arg(i);
    query.text = QStringLiteral("insert into player_presets values (%1)").arg(marks.join(','));
    return query;
}

SqlQuery Delete(const QString& name)
{
    return {QStringLiteral("delete from player_presets") + WhereName(), {name}};
}

MatchFilter FilterOfRow(const ColumnValue& column)
{
    MatchFilter filter;
    for (int i = 0; i < MatchFilter::SeasonCount; ++i)
        filter.SeasonFlags[i] = Flag(column, QStringLiteral("Y0%1").arg(i + 1));
    const char* const kinds[MatchFilter::CategoryCount] = {"WC", "RT", "IT", "PL"};
    for (int i = 0; i < MatchFilter::CategoryCount; ++i)
        filter.CategoryFlags[i] = Flag(column, QLatin1String(kinds[i]));
    filter.QualifyingFlag = Flag(column, QStringLiteral("QL"));

    const QDate from = column(QStringLiteral("DT1")).toDate();
    // DT2 is read only when DT1 holds a real date.
    if (from.isValid() && from != DateZero) {
        filter.DateFrom = from;
        filter.DateTo = column(QStringLiteral("DT2")).toDate();
    }

    const int country = column(QStringLiteral("COUNTRY")).toInt();
    // Positions 14 and above belong to opponent-only codes and leave the tour country unset.
    if (country >= 0 && country < FilterCodes::TourCountryCount)
        filter.TourCountryCode = FilterCodes::Code(country);
    filter.OpponentCode = FilterCodes::Code(column(QStringLiteral("OPPONENT")).toInt());

    filter.ResultAll = Flag(column, QStringLiteral("ALL"));
    filter.ResultWin = Flag(column, QStringLiteral("WIN"));
    filter.ResultLoss = Flag(column, QStringLiteral("LOS"));
    filter.ResultRetired = Flag(column, QStringLiteral("RET"));
    return filter;
}

// The last case-insensitive match wins, then the last default, then the first name. For example,
// names {"x", "X", "y"} with wanted "x" give 1, an unmatched name with no default present gives 0,
// and an empty list gives -1.
int ChoosePreset(const QStringList& names, const QString& wanted)
{
    const QString name = wanted == DefaultAlias ? DefaultName : wanted;
    const auto lastNamed = [&names](const QString& sought) {
        for (int i = int(names.size()) - 1; i >= 0; --i) {
            if (names[i].compare(sought, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    int index = lastNamed(name);
    if (index < 0)
        index = lastNamed(DefaultName);
    if (index < 0 && !names.isEmpty())
        index = 0;
    return index;
}

} // namespace core::FilterPresets
