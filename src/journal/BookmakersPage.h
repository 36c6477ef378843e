#pragma once

#include <QWidget>

namespace core {
class BetsDatabase;
}
namespace shell {
class Services;
}

namespace journal {

// The bookmakers page of the betting journal: their list and web sites.
class BookmakersPage : public QWidget
{
    Q_OBJECT
  public:
    BookmakersPage(core::BetsDatabase& bets, shell::Services& owner, QWidget* parent = nullptr);

    // Refills the grid from the bookies table.
    void LoadBookmakers();
    // The captions of the language table.
    void SetCaptions();

  signals:
    // A bookmaker was added or renamed: the bets list and the new-bet page show names.
    void BookmakersChanged();
    void BetsChanged();

  private:
    core::BetsDatabase& m_bets;
    shell::Services& m_owner;
};

} // namespace journal
