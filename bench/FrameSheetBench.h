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

// The frame-score sheet of the match with the longest frame list: made, shown and painted,
// timed beside the bare runs of its three flag look-ups.
class FrameSheetBench
{
  public:
    explicit FrameSheetBench(services::Services& main);

    // Registers both benchmarks; `connection` translates the queries as the program does.
    SummaryRow Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    services::Services& m_main;
};

} // namespace bench
