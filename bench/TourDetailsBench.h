#pragma once

#include "Summary.h"

#include <string>
#include <vector>

namespace db {
class Connection;
}
namespace services {
class Services;
}

namespace bench {

class BareQuery;

// The tournament-detail window opened, shown and painted, timed beside the bare runs of every
// query its opening rests on: the tournament's row, the links of its editions and their
// finals. Two subjects: the tournament with the most matches, and the newest edition of the
// longest chain. Then the record page shown for the first time, beside its list of players.
class TourDetailsBench
{
  public:
    TourDetailsBench(services::Services& main, int largestTourId);

    // Registers the benchmarks; `connection` translates the queries as the program does.
    std::vector<SummaryRow> Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    SummaryRow Register(const BareQuery& bare, db::Connection& connection, int tourId,
                        const std::string& subject) const;
    SummaryRow RegisterRecordPage(const BareQuery& bare, db::Connection& connection) const;

    services::Services& m_main;
    int m_largestTourId;
};

} // namespace bench
