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

// The ranking list's first fill, in a window freshly opened on the main window, timed beside
// the bare run of the list query.
class RatingListBench
{
  public:
    explicit RatingListBench(services::Services& main);

    // Registers both benchmarks; `connection` translates the query as the program does.
    SummaryRow Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    services::Services& m_main;
};

} // namespace bench
