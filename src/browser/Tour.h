#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "widgets/DialogKeys.h"

#include <vector>

class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class QTimer;

namespace services {
class Services;
}
namespace widgets {
class StringGrid;
struct GridCellLook;
} // namespace widgets

// The tournament picker: lists the tournaments of one season with the final of the selected
// one. OK leaves the tournament in the main window's PickedTourId (0: cancelled or none) and
// PickedSeason; with the round choice shown it also leaves RoundFilterSql and its caption.
class TTourForm : public widgets::KeyedDialog
{
    Q_OBJECT
  public:
    TTourForm(services::Services& owner, bool showRoundFilter);
    ~TTourForm() override;

    int SelectedTourId = 0;
    int ListedSeason = 0; // first year of the listed season

    // --- controls ---
    QFrame* Panel4;
    std::vector<QRadioButton*> SeasonRadios; // Radio1994 onwards, one per season
    widgets::StringGrid* Grid;
    QFrame* Panel2;
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;
    QFrame* Panel1;
    QLabel* WinnerLabel;
    QLabel* FIOLabel;
    QFrame* Bevel1;
    QLabel* RunnerLabel;
    QLabel* UpLabel;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QTimer* Timer1;

    // --- data ---
    db::Connection ADOConnection1;
    db::DataSet ADODataSet1;
    db::DataSet ADODataSet2;

    // The radio of a season; nullptr outside the radios.
    QRadioButton* SeasonRadio(int season) const;

    // --- handlers (database failures of the list and the final throw) ---
    void FormShow() override;
    void FormClose();
    void FormResize() override;
    void Timer1Timer();
    void Radio1990Click();
    void FillTourGrid();
    void Button1Click();
    void GridSelectCell(int col, int row);
    // What a cell shows; the grid paints it (and keeps the picture).
    widgets::GridCellLook CellLook(int col, int row, bool selected) const;
    void GridDrawCell(QPainter& painter, int col, int row, const QRect& rect, bool selected);
    void GridMouseMove(int x, int y);

    void done(int result) override;

  private:
    services::Services& m_main;

    void CreateSeasonRadios();
    void CreateControls();
    void CreateFinalPanel();
    void PlaceRoundChoice(bool shown);
    void ConnectHandlers();
    int DateColumnWidth() const;
    int ExtraHeight() const;
    void SetColumnZeroWidth();
    void ShowStartRow(int row);

    bool m_showHint = true;
    int m_dpiStep = 0;
    QPoint m_lastMouse{-1, -1};
};
