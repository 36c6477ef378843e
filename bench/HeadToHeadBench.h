#pragma once

#include "Summary.h"

#include <QString>

class TMainForm;

namespace db {
class Connection;
}

namespace bench {

class BareQuery;

// The head-to-head window of a pair, from Detail2 on their head-to-head view until it has
// painted its first page, beside the bare runs of the queries it makes: both players' rows
// and both players' matches (the meetings are the rows the view has read).
class HeadToHeadBench
{
  public:
    HeadToHeadBench(TMainForm& form, const QString& player1, const QString& player2);

    SummaryRow Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    TMainForm& m_form;
    QString m_player1;
    QString m_player2;
};

} // namespace bench
