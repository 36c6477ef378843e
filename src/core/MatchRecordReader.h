#pragma once

#include "core/MatchGridFill.h"
#include "platform/db/DataSet.h"

namespace core {

// The fields of a match list that a MatchRecord holds, found once by name; Read takes
// them from whichever record the data set stands on.
class MatchRecordReader
{
  public:
    explicit MatchRecordReader(const db::DataSet& list);
    MatchRecord Read() const; // throws when a value does not convert
    // The same with a number that does not convert read as 0, for a list that shows every
    // record it can.
    MatchRecord ReadOrZero() const;
    // The fields MatchGridFill::CountRow reads; throws where Read would.
    MatchRecord ReadForCount() const;

  private:
    MatchRecord ReadWith(int (*integer)(const db::Field&), double (*real)(const db::Field&)) const;
    MatchRecord ReadCountedWith(int (*integer)(const db::Field&),
                                double (*real)(const db::Field&)) const;

    db::Field player1, player2, result, date, roundId, roundName, tourId, tourName, tourRank,
        tourStart, odd1, oddX, odd2, stat1, stat2;
};

} // namespace core
