/*
 * Supplies the ranking list's query and a search that maps text to a one-based grid row, with 0
 * for no match.
 */
#include "core/Ranking.h"

namespace core::Ranking {

SqlQuery ListQuery()
{
    return {QStringLiteral("select name_p, country_p, rank_p, point_p from players "
                           "where rank_p>0 order by rank_p"),
            {}};
}

int FindRow(const QStringList& names, const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Scans in list order, so the earliest matching name wins.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].contains(text, Qt::CaseInsensitive))
            return int(i) + 1;
    }
    return 0;
}

} // namespace core::Ranking
