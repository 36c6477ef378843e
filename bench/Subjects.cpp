/*
 * Picks the measured subjects from the database by match counts: the player in the most matches,
 * the pair that meets most often and the tournament with the most matches, each resolved to names.
 */
#include "Subjects.h"

#include "BareQuery.h"

#include <stdexcept>

namespace bench {

namespace {

QString PlayerName(const BareQuery& db, qint64 id)
{
    return db.Text("select name_p from players where id_p = " + QByteArray::number(id));
}

} // namespace

// Ties go to the lowest id, so that every run measures the same lists.
Subjects Subjects::Find(const BareQuery& db)
{
    Subjects found;
    found.Player = PlayerName(
        db,
        db.Integer("select id from (select id1_g as id from matches union all "
                   "select id2_g from matches) group by id order by count(*) desc, id limit 1"));
    // min and max fold both orders into one pair: 5 against 2 and 2 against 5 both count for a =
    // 2, b = 5.
    const QByteArray pairs = "select min(id1_g, id2_g) as a, max(id1_g, id2_g) as b from matches "
                             "group by a, b order by count(*) desc, a, b limit 1";
    found.Pair1 = PlayerName(db, db.Integer(pairs, 0));
    found.Pair2 = PlayerName(db, db.Integer(pairs, 1));
    found.TourId = int(db.Integer(
        "select id_t_g from matches group by id_t_g order by count(*) desc, id_t_g limit 1"));
    if (found.Player.isEmpty() || found.Pair1.isEmpty() || found.Pair2.isEmpty() ||
        found.TourId == 0)
        throw std::runtime_error("the database holds no matches to measure");
    return found;
}

} // namespace bench
