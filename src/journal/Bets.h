#pragma once

#include "core/Bets.h"
#include "core/BetsDatabase.h"
#include "platform/db/Connection.h"
#include "widgets/DialogKeys.h"
#include "widgets/StringGrid.h"

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QFrame;

namespace services {
class Services;
}
namespace widgets {
class StringGrid;
}
namespace journal {
class BookmakersPage;
class NewBetPage;
} // namespace journal

// The betting journal: the bets with their statistics, the new bet and the accumulator being
// built, and the bookmakers, all kept in the journal's own file. Modal; the four names are
// the players, tournament and round the new-bet page starts with ("0": none). The
// constructor throws when a database fails (the window then does not open).
class TBetsForm : public widgets::KeyedDialog
{
    Q_OBJECT
  public:
    TBetsForm(services::Services& owner, const QString& player1, const QString& player2,
              const QString& tour, const QString& round);
    // The same on a bets file of the caller's choice (tests, the benchmark).
    TBetsForm(services::Services& owner, const QString& betsConnectionString,
              const QString& player1, const QString& player2, const QString& tour,
              const QString& round);
    ~TBetsForm() override;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    journal::NewBetPage* TabSheet2;
    journal::BookmakersPage* TabSheet3;

    // --- the bets page ---
    widgets::StringGrid* Grid;
    QFrame* Panel1;                  // status radios and their pictures, Button11 and Button10
    QFrame* Panel2;                  // the counts
    QFrame* Panel3;                  // Button12 to Button14
    QFrame* Panel4;                  // the sums
    std::array<QLabel*, 4> Images{}; // Image1 to Image4: won, lost, returned, unsettled
    QRadioButton* RadioButton3;      // won
    QRadioButton* RadioButton4;      // lost
    QRadioButton* RadioButton5;      // returned
    QRadioButton* RadioButton6;      // unsettled
    QPushButton* Button10;           // settle the open bets
    QPushButton* Button11;           // set the result by hand
    QPushButton* Button12;           // change the stake
    QPushButton* Button13;           // change the odds
    QPushButton* Button14;           // delete
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15; // "+:" "-:" "=:" "?:"
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label18;
    QLabel* Label19; // the counts
    QLabel* Label26; // the win percentage
    QLabel* Label20;
    QLabel* Label21;
    QLabel* Label22; // captions of the sums
    QLabel* Label23;
    QLabel* Label24;
    QLabel* Label25; // staked, returned, at stake

    // --- data ---
    core::BetsDatabase Bets;
    db::Connection ADOConnection2; // the main database
    // The rows the list shows, grid row N is Rows()[N - 1].
    const std::vector<core::BetRow>& Rows() const { return *m_rows; }

    // Refills the list and the statistics.
    void LoadBets();
    void FormShow() override;
    void GridSelectCell(int col, int row, bool& canSelect);

    // The commands of the bets page.
    void Button10Click(); // settle
    void Button11Click(); // result by hand
    void Button12Click(); // stake
    void Button13Click(); // odds
    void Button14Click(); // delete

  private:
    void Build(const QString& player1, const QString& player2, const QString& tour,
               const QString& round);
    void CreateBetsPage();
    void CreateCounts();
    void CreateSums();
    void CreateStatusPanel();
    widgets::GridCellLook GridDrawCell(int col, int row, bool selected) const;
    // A new stake or odds, asked with the shown text; none when cancelled, left as shown or
    // refused with the message of its `problem`.
    std::optional<double> AskFigure(const QString& shown, int prompt,
                                    std::optional<int> (*problem)(const QString&));
    // The selected row, none on an empty list.
    const core::BetRow* SelectedRow() const;
    // The first row of the selected row's bet.
    const core::BetRow* SelectedBet() const;

    services::Services& m_main;
    // Shared with the grid, which makes a row's texts when it is first shown.
    std::shared_ptr<const std::vector<core::BetRow>> m_rows;
};
