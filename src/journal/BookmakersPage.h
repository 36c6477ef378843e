#pragma once

#include <QVector>
#include <QWidget>

#include <optional>

class QPushButton;

namespace core {
class BetsDatabase;
}
namespace services {
class Services;
}
namespace widgets {
class StringGrid;
}

namespace journal {

// The bookmakers page of the betting journal: their list and web sites. Every command acts
// on the selected bookmaker's id; two bookmakers never share a name.
class BookmakersPage : public QWidget
{
    Q_OBJECT
  public:
    BookmakersPage(core::BetsDatabase& bets, services::Services& owner, QWidget* parent = nullptr);

    // Refills the grid from the bookies table.
    void LoadBookmakers();
    // The captions of the language table.
    void SetCaptions();

    void Button3Click(); // open the selected bookmaker's site (also a double click)
    void Button4Click(); // open every site, top to bottom
    void Button5Click(); // rename
    void Button6Click(); // change the address
    void Button7Click(); // add

    widgets::StringGrid* BGrid;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button7;
    QPushButton* Button5;
    QPushButton* Button6;

  signals:
    // A bookmaker was added or renamed: the bets list and the new-bet page show names.
    void BookmakersChanged();
    void BetsChanged();

  private:
    // Grid row of the selected bookmaker, none when the list is empty.
    std::optional<int> SelectedRow() const;
    // Asks for a text; empty when cancelled or emptied.
    QString Ask(int captionEntry, int promptEntry, const QString& initial);
    // Refuses a name another bookmaker has, with a message.
    bool Taken(const QString& name, int exceptId);

    core::BetsDatabase& m_bets;
    services::Services& m_owner;
    QVector<int> m_ids; // grid row N shows bookmaker m_ids[N - 1]
};

} // namespace journal
