#pragma once

#include "core/SqlQuery.h"

#include <QString>
#include <QStringList>

namespace core {

// What the ranking list reads and how its search finds a player.
namespace Ranking {

// Every ranked player, best first: name_p, country_p, rank_p, point_p. Unranked players
// (rank NULL or 0) are left out.
SqlQuery ListQuery();

// The grid row (1 for names[0]) of the first name that contains `text` in any letter case;
// 0 when the text is empty or no name contains it.
int FindRow(const QStringList& names, const QString& text);

} // namespace Ranking

} // namespace core
