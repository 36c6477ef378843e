#pragma once

#include "Summary.h"

#include "core/StatsComparison.h"

#include <QString>

class TMainForm;

namespace db {
class Connection;
}

namespace bench {

class BareQuery;

// One choice of the head-to-head window's statistics page for a pair, from the choice until
// both grids have painted (the window opened on that page before, untimed), beside the bare
// runs of its statements: both players' match sets and each match's frame-list look-up.
class StatsComparisonBench
{
  public:
    StatsComparisonBench(TMainForm& form, const QString& player1, const QString& player2,
                         core::StatsComparison::Choice choice);

    SummaryRow Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    TMainForm& m_form;
    QString m_player1;
    QString m_player2;
    core::StatsComparison::Choice m_choice;
};

} // namespace bench
