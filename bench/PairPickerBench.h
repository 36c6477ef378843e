#pragma once

#include "Summary.h"

#include <memory>

class THistoryForm;
class TMainForm;

namespace bench {

class BareQuery;

// The pair picker's first filling, both name lists with empty search texts, timed beside
// the bare run of the search they show. The picker stays open on the main window while the
// benchmarks run.
class PairPickerFill
{
  public:
    explicit PairPickerFill(TMainForm& form);
    ~PairPickerFill();
    PairPickerFill(const PairPickerFill&) = delete;
    PairPickerFill& operator=(const PairPickerFill&) = delete;

    // Registers the two benchmarks; returns their summary row.
    SummaryRow Register(const BareQuery& bare) const;

  private:
    TMainForm& m_form;
    std::unique_ptr<THistoryForm> m_picker;
};

} // namespace bench
