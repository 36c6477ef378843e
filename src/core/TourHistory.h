#pragma once

#include "core/SqlQuery.h"
#include "core/TourDetails.h"

#include <QString>

#include <limits>
#include <optional>

namespace db {
class DataSet;
}

// The pair at the editions of the today window's tournament and at the tournaments of its
// country, one list per player.
namespace core::TourHistory {

// The editions followed back from the today tournament: it and at most 14 before it.
inline constexpr int kEditions = 15;
// Every list shows at least this many rows, empty ones below the matches.
inline constexpr int kLeastRows = 9;
// The country lists show the newest matches only.
inline constexpr int kCountryRows = 30;

// The today tournament when exactly one tournament bears its name.
struct FoundTour
{
    int Id = 0;
    int PrevId = 0; // link_t, its previous edition; 0 for none
    QString Country;
};

SqlQuery TourByNameQuery(const QString& name);
// None unless the query gave exactly one row.
std::optional<FoundTour> ReadFoundTour(db::DataSet& rows);

// The panel under the lists: the name alone until the tournament is found, then with its
// country and the today round, each after a comma and three blanks.
QString PanelCaption(const QString& tourName, const std::optional<FoundTour>& tour,
                     const QString& roundName);
// "<caption>:", or "<caption> (<country>):" once the tournament is found.
QString CountryCaption(const QString& caption, const std::optional<FoundTour>& tour);

// One player's matches at the editions of the chain (none without an id in it), and at the
// tournaments of a country, oldest first.
std::optional<SqlQuery> EditionMatchQuery(int playerId, const TourDetails::EditionChain& chain);
SqlQuery CountryMatchQuery(int playerId, const QString& country);

// The rows of a list of `matches` matches: at least kLeastRows, at most `most`.
int ListRows(int matches, int most = std::numeric_limits<int>::max());
// The tournament column leaves room for the scroll bar once the rows outnumber kLeastRows.
int TourColumnWidth(int rows);

} // namespace core::TourHistory
