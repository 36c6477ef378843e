#pragma once

#include <QWidget>

namespace core {
class BetsDatabase;
}
namespace db {
class Connection;
}
namespace shell {
class Services;
}

namespace journal {

// The new-bet page of the betting journal: one bet, or the legs of an accumulator.
class NewBetPage : public QWidget
{
    Q_OBJECT
  public:
    // `main` is the journal's own connection to the main database (the name lists).
    NewBetPage(core::BetsDatabase& bets, db::Connection& main, shell::Services& owner,
               QWidget* parent = nullptr);

    // The lists of players, tournaments, rounds, bet types and bookmakers, the given names
    // selected ("0": none); then the pick captions and the accumulator being built.
    void FillLists(const QString& player1, const QString& player2, const QString& tour,
                   const QString& round);
    // The captions of the language table.
    void SetCaptions();
    // The bookmaker list again, after the bookmakers page changed one.
    void ReloadBookmakers();
    // Refills the accumulator grid.
    void LoadCombo();

  signals:
    // A bet was added or an accumulator placed.
    void BetsChanged();

  private:
    core::BetsDatabase& m_bets;
    db::Connection& m_main;
    shell::Services& m_owner;
};

} // namespace journal
