#pragma once

#include "Summary.h"

namespace db {
class Connection;
}
namespace services {
class Services;
}

namespace bench {

class BareQuery;

// The today window opened on the tournament of table today with the most matches to come:
// made, shown and painted, timed beside the bare runs of its three queries (the list of
// tournaments, the tournament's matches and its row).
class TodayWindowBench
{
  public:
    explicit TodayWindowBench(services::Services& main);

    // Registers both benchmarks; `connection` translates the queries as the program does.
    SummaryRow Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    services::Services& m_main;
};

} // namespace bench
