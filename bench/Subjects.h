#pragma once

#include <QString>

namespace bench {

class BareQuery;

// The heaviest case of each view in the database: the ones with the longest lists.
struct Subjects
{
    QString Player; // the player with the most matches
    QString Pair1;  // the pair of players who met most often
    QString Pair2;
    int TourId = 0; // the tournament with the most matches

    static Subjects Find(const BareQuery& db);
};

} // namespace bench
