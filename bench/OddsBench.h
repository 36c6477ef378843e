#pragma once

#include "Summary.h"

#include <memory>
#include <vector>

namespace bench {

class OddsSetup;

// The odds window and the live-score window loading the files of the match with the longest
// odds history of the demo's match files from the local web server, from the call until the
// grid is filled and painted, beside the bare GET of the same file.
class OddsBench
{
  public:
    OddsBench();
    ~OddsBench();
    OddsBench(const OddsBench&) = delete;
    OddsBench& operator=(const OddsBench&) = delete;

    std::vector<SummaryRow> Register() const;

  private:
    std::unique_ptr<OddsSetup> m_setup;
};

} // namespace bench
