#pragma once

#include "Summary.h"

#include <QString>

class TMainForm;

namespace db {
class Connection;
}

namespace bench {

class BareQuery;

// The filter window's Apply on a player's view: his view shown with every season, the first
// season unticked in the window, Apply; timed beside the bare run of the list it shows.
class FilterWindowBench
{
  public:
    FilterWindowBench(TMainForm& form, const QString& player);

    // Registers both benchmarks; `connection` translates the query as the program does.
    SummaryRow Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    TMainForm& m_form;
    QString m_player;
};

} // namespace bench
