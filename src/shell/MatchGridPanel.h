#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "widgets/StringGrid.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QWidget;

namespace core {
class MatchGridFill;
}

namespace services {
class Services;
struct MainWindowState;
} // namespace services

namespace shell {

struct ViewHost;
class WholeRunWindows;

// The match grid of the shown view with what belongs to its selected row: the opponent
// card of the player view and the indicator panel beside the grid. It fills the grid from
// the shown list, paints its cells, and turns a double click into the view of what was
// clicked.
class MatchGridPanel
{
  public:
    // `cards` is a data set of the main connection for the look-ups of names and cards;
    // `shownName` the header's name label, which the opponent card compares with.
    MatchGridPanel(QWidget* parent, services::Services& main, const WholeRunWindows& windows,
                   const ViewHost& host, db::DataSet& cards, const QLabel& shownName);

    // The row height for the screen (16 + 4 per DpiStep) and the places below the cards.
    void PrepareGrid();
    // Hints of the indicators.
    void ApplyLanguage();

    // Fills the grid and the score boards from the shown list and selects row 1.
    void FillMatchGrid();
    // A name cell's text as the player's stored name (cleaned, and looked up when it names
    // a pair).
    QString CellToPlayerName(const QString& cellText);
    // Moves the shown list to the record of the selected row.
    void SeekSelectedMatch();

    // How one grid cell is painted.
    struct CellLook
    {
        QColor Fill;
        QColor Font;
        QString Text; // markers stripped
        bool Outline = false;
    };
    CellLook GridCellLook(int col, int row, bool selected) const;
    void GridMouseMove(int X, int Y);
    void GridSelectCell(int ACol, int ARow, bool& CanSelect);
    void GridDblClick();

    widgets::StringGrid* Grid = nullptr;
    // Card of the selected row's opponent (player view).
    QFrame* Panel1 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    // The indicators of the selected match.
    QFrame* IndicatorPanel = nullptr;
    QLabel* MFLabel = nullptr;
    QLabel* OLabel = nullptr;
    QLabel* LILabel = nullptr;
    QLabel* N1Label = nullptr;
    QLabel* N2Label = nullptr;
    QLabel* NTLabel = nullptr;
    QLabel* NMLabel = nullptr;
    QLabel* MFImage = nullptr;
    QLabel* OImage = nullptr;
    QLabel* LIImage = nullptr;
    QLabel* P1Image = nullptr;
    QLabel* P2Image = nullptr;
    QLabel* NTImage = nullptr;
    QLabel* NMImage = nullptr;
    // Where the mouse was last seen on the grid: a move to the same place changes nothing.
    int GridMouseX = -1;
    int GridMouseY = -1;

  private:
    void CreateGrid(QWidget* parent);
    void CreateOpponentCard(QWidget* parent);
    void CreateIndicators(QWidget* parent);
    void ClearIndicators();
    void FillRows(core::MatchGridFill& fill,
                  const std::shared_ptr<widgets::StringGrid::RowSource>& rows, int records,
                  const std::function<void()>& showInterim);
    void FillOpponentCard(int row);
    void SetNoteIndicators(int player1Id, int player2Id, int tourId, int roundId);

    services::Services& m_main;
    services::MainWindowState& m_state;
    const WholeRunWindows& m_windows;
    const ViewHost& m_host;
    db::DataSet& ADODataSet1; // the shown list
    db::DataSet& ADODataSet3;
    const QLabel& m_shownName;
    db::Connection NoteConnection;
    db::DataSet NoteDataSet;
    db::Connection MatchNoteConnection;
    db::DataSet MatchNoteDataSet;
    int LastSelectedRow = 0;
};

} // namespace shell
