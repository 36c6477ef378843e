/*
 * Builds the file key from the data set's current row. It reads each id as an integer, whereas
 * MatchFileName keeps the id texts as they are.
 */
#include "core/MatchKey.h"

#include "platform/db/DataSet.h"

namespace core {

QString MatchFileKey(const db::DataSet& matches)
{
    return QStringLiteral("%1-%2-%3-%4")
        .arg(matches.FieldByName("player1.id_p").AsInteger())
        .arg(matches.FieldByName("player2.id_p").AsInteger())
        .arg(matches.FieldByName("id_t").AsInteger())
        .arg(matches.FieldByName("id_r_g").AsInteger());
}

} // namespace core
