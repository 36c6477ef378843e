/*
 * Finds the today tournament by its name and builds the captions, the per-player match queries,
 * the row counts and the column width of the history lists. The result of ReadFoundTour feeds both
 * caption helpers, and the edition query takes an EditionChain.
 */
#include "core/TourHistory.h"

#include "core/PlayerComputations.h"
#include "platform/db/DataSet.h"

#include <algorithm>

namespace core::TourHistory {

namespace {

const QString kSeparator = QStringLiteral(",   ");

} // namespace

SqlQuery TourByNameQuery(const QString& name)
{
    return {QStringLiteral("select id_t, link_t, country_t from tours where name_t=:1"), {name}};
}

std::optional<FoundTour> ReadFoundTour(db::DataSet& rows)
{
    // No row and a name shared by several tournaments both give none.
    if (rows.RecordCount() != 1)
        return std::nullopt;
    rows.First();
    return FoundTour{rows.FieldByName(QStringLiteral("id_t")).AsInteger(),
                     rows.FieldByName(QStringLiteral("link_t")).AsInteger(),
                     rows.FieldByName(QStringLiteral("country_t")).AsString()};
}

QString PanelCaption(const QString& tourName, const std::optional<FoundTour>& tour,
                     const QString& roundName)
{
    if (!tour)
        return tourName;
    return tourName + kSeparator + tour->Country + kSeparator + roundName;
}

QString CountryCaption(const QString& caption, const std::optional<FoundTour>& tour)
{
    if (!tour)
        return caption + QLatin1Char(':');
    return caption + QStringLiteral(" (") + tour->Country + QStringLiteral("):");
}

std::optional<SqlQuery> EditionMatchQuery(int playerId, const TourDetails::EditionChain& chain)
{
    // The list holds numbers only.
    const QString ids = chain.IdList();
    if (ids.isEmpty())
        return std::nullopt;
    return PlayerMatchQuery(playerId, QStringLiteral("game.id_t_g in ") + ids);
}

SqlQuery CountryMatchQuery(int playerId, const QString& country)
{
    return PlayerMatchQuery(playerId, QStringLiteral("tour.country_t=:2"), {country});
}

int ListRows(int matches, int most)
{
    // The upper bound is first raised to kLeastRows, because std::clamp needs its low bound not
    // above its high one. Example: 3 matches give 9 rows, and 40 matches with most = 30 give 30.
    return std::clamp(matches, kLeastRows, std::max(most, kLeastRows));
}

int TourColumnWidth(int rows)
{
    return rows > kLeastRows ? 238 : 254;
}

} // namespace core::TourHistory
