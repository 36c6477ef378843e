#pragma once

#include <Qt>

class QAction;
class QMenu;

namespace db {
class DataSet;
}

namespace services {
class Services;
} // namespace services

namespace shell {

class MatchGridPanel;
class WholeRunWindows;

// The selected match's pop-up menu on the grid and the indicators beside it: notes of its
// players, tournament and match, its photos, its frame-score sheet, its odds and live
// scores. Each acts on the match of the grid's selected row.
class MatchMenu
{
  public:
    // Hooks itself to the grid's right click and to the indicators' clicks.
    MatchMenu(services::Services& main, const WholeRunWindows& windows, MatchGridPanel& grid);

    // A right click on a data row selects it and writes the menu's captions for its match.
    void GridMouseDown(Qt::MouseButton Button, int X, int Y);
    // Notes of player 1 or 2 (NoteKey pointed at them meanwhile), of the tournament, of
    // the match; its photos; its frame-score sheet.
    void A1Click();
    void B1Click();
    void D1Click();
    void E1Click();
    void C1Click();
    void F1Click();
    // The indicators: frame scores, odds, live scores and the four notes.
    void MFImageClick();
    void OImageClick();
    void LIImageClick();
    void P1ImageClick() { A1Click(); }
    void P2ImageClick() { B1Click(); }
    void NTImageClick() { D1Click(); }
    void NMImageClick() { E1Click(); }

    QMenu* PopupMenu3 = nullptr;
    QAction* A1 = nullptr;
    QAction* B1 = nullptr;
    QAction* D1 = nullptr;
    QAction* E1 = nullptr;
    QAction* C1 = nullptr;
    QAction* F1 = nullptr;

  private:
    void CreateMenu();
    void ConnectIndicators();
    void OpenPlayerNote(int side);

    services::Services& m_main;
    const WholeRunWindows& m_windows;
    MatchGridPanel& m_grid;
    db::DataSet& ADODataSet1; // the shown list
};

} // namespace shell
