#pragma once

#include "core/StatsComparison.h"
#include "platform/db/DataSet.h"
#include "widgets/StringGrid.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QFontMetrics;
class QLabel;

namespace db {
class Connection;
}
namespace services {
class Services;
}

namespace headtohead {

// What a run of the comparison needs of its window, read when a choice is made.
struct ComparedPair
{
    int Player1Id = 0; // 0 when no player has that name
    int Player2Id = 0;
    int TourId = 0;     // the today tournament; 0 when there is none
    int PrevTourId = 0; // its previous edition
};

// The statistics of the two players side by side over a set of matches chosen in ComboBox1.
// Nothing is computed until a choice is made; each choice computes both grids again on the
// window's connection. A run takes no user input on the way, so a second choice waits until
// the first has written its grids. The tournament picker of the last choice leaves the main
// window's picked tournament and season as they were.
class StatsComparisonTab : public QWidget
{
  public:
    StatsComparisonTab(services::Services& main, db::Connection& connection,
                       std::function<ComparedPair()> pair);
    // Captions, the header cells and the choices; no choice is selected.
    void SetTexts();
    // Runs the choice now selected; throws on a database or a conversion failure, leaving
    // the grids as far as they were written.
    void ComboBox1Change();

    // The look of a cell of either grid: captions on gold, the header on turquoise, the
    // texts centred in their column, the captions of the rows from the left.
    widgets::GridCellLook CellLook(const widgets::StringGrid& grid, int col, int row, bool selected,
                                   const QFontMetrics& metrics) const;

    QComboBox* ComboBox1;
    QLabel* Label5;                     // the picked tournament
    QLabel* Label3;                     // the picked rounds
    widgets::StringGrid* CF1StringGrid; // player 1
    widgets::StringGrid* CF2StringGrid; // player 2

    db::DataSet ADODataSet1; // the match set
    db::DataSet ADODataSet2; // the frame-by-frame list of one match

  private:
    widgets::StringGrid* CreateGrid(const char* name, int left);
    // The restrictions of the choice; the last choice asks the tournament picker first.
    core::StatsComparison::Restrictions Restrict(core::StatsComparison::Choice choice);
    void ShowSide(widgets::StringGrid* grid, const core::StatsComparison::Totals& totals);

    services::Services& m_main;
    std::function<ComparedPair()> m_pair;
};

} // namespace headtohead
