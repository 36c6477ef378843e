#pragma once

#include "Summary.h"

#include <vector>

class TMainForm;

namespace db {
class Connection;
}

namespace bench {

class BareQuery;

// The draw pictures of a tournament, its main draw and its qualifying rounds: the window
// made with its query, shown, drawn at its first tick and painted; timed beside the bare run
// of each picture's query.
class DrawPictureBench
{
  public:
    DrawPictureBench(TMainForm& form, int tourId);

    // Registers the benchmarks; `connection` translates the queries as the program does.
    std::vector<SummaryRow> Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    TMainForm& m_form;
    int m_tourId;
};

} // namespace bench
