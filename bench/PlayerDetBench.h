#pragma once

#include "Summary.h"

#include <QString>

#include <memory>

class TMainForm;

namespace db {
class Connection;
}

namespace bench {

class BareQuery;

// The player-detail window of a player, from Details on his unfiltered view until it has
// painted its first page, beside the bare runs of the queries it rests on: his row, his
// categories and his note (his matches are those the view has read).
class PlayerDetBench
{
  public:
    PlayerDetBench(TMainForm& form, const QString& player);
    ~PlayerDetBench();
    PlayerDetBench(const PlayerDetBench&) = delete;
    PlayerDetBench& operator=(const PlayerDetBench&) = delete;

    SummaryRow Register(const BareQuery& bare, db::Connection& connection) const;

  private:
    TMainForm& m_form;
    QString m_player;
    std::unique_ptr<db::Connection> m_notes;
    std::unique_ptr<BareQuery> m_notesBare;
};

} // namespace bench
