#pragma once

#include "Summary.h"

#include <QString>

class TMainForm;

namespace db {
class Connection;
}

namespace bench {

class BareQuery;

// The player-detail window of a player, from Details until it has painted its first page,
// beside the bare runs of the queries it rests on: his row, his categories and his matches.
class PlayerDetBench
{
  public:
    PlayerDetBench(TMainForm& form, const QString& player);

    SummaryRow Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    TMainForm& m_form;
    QString m_player;
};

} // namespace bench
