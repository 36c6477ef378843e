#pragma once

#include "Summary.h"

class TMainForm;

namespace bench {

// The betting journal on the large journal (10,000 bets), from the Bets command until the
// bets list and its statistics have painted, beside the bare run of the list's query on the
// bets file.
class BetsJournalBench
{
  public:
    explicit BetsJournalBench(TMainForm& form);

    SummaryRow Register() const;

  private:
    TMainForm& m_form;
};

} // namespace bench
