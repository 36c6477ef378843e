#pragma once

#include "Summary.h"

#include <memory>

class TTourForm;

namespace db {
class Connection;
}
namespace services {
class Services;
}

namespace bench {

class BareQuery;

// The tournament picker opened on the main window, and its fill of the season with the most
// tournaments timed beside the bare season query.
class TourPickerBench
{
  public:
    explicit TourPickerBench(services::Services& main);
    ~TourPickerBench();
    TourPickerBench(const TourPickerBench&) = delete;
    TourPickerBench& operator=(const TourPickerBench&) = delete;

    // Registers both benchmarks; `connection` translates the query as the program does.
    SummaryRow Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    std::unique_ptr<TTourForm> m_picker;
};

} // namespace bench
