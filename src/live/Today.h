#pragma once

#include "core/TodayMatches.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "widgets/DialogKeys.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace services {
class Services;
}
namespace widgets {
struct GridCellLook;
class LetterKeyboard;
class StringGrid;
} // namespace widgets

// Today's and coming matches by tournament, with their odds. Modal to the main window, built
// whole in its constructor. Its commands hand a player, the pair or the tournament to the main
// window and close it, open the draw and the tournament details above it, or show the odds,
// live-score and live-page windows beside it. It leaves the today context on the main window.
class TTodayForm : public widgets::KeyedDialog
{
    Q_OBJECT
  public:
    // The windows it opens above itself, each shown modally; the shell gives them, a test its
    // own.
    struct Windows
    {
        std::function<std::unique_ptr<QDialog>(int tourId)> Draw; // the main draw, from today
        std::function<std::unique_ptr<QDialog>(int tourId)> TourDetail;
    };

    TTodayForm(services::Services& owner, Windows windows);
    ~TTodayForm() override;

    // --- controls ---
    QLabel* Label1;
    QLabel* TodayPanel;
    QFrame* Tool;
    QToolButton* Player1Button;
    QToolButton* Player2Button;
    QToolButton* TourButton;
    QToolButton* TourDetButton;
    QToolButton* CompareButton;
    QToolButton* DrawButton;
    QToolButton* ExcelButton;
    QLabel* Label2;
    QListWidget* ListBox1;
    QLabel* Label4;
    QLabel* Label8;
    QLabel* Label6;
    QLabel* RangPanel;
    QFrame* CountryPanel;
    QLabel* Flag1Image;
    QLabel* Label11;
    QLabel* DatePanel;
    QLabel* Label3;
    QToolButton* OddsButton;
    QToolButton* ScoringButton;
    QToolButton* LiveButton;
    widgets::StringGrid* MainGrid;
    QFrame* SearchPanel;
    QLabel* SearchImage;
    QLabel* Label10;
    QLineEdit* SearchEdit;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    widgets::LetterKeyboard* LetterButtons;

    // --- data ---
    QList<int> TourIds; // entry k: the tournament of list entry k
    db::Connection ADOConnection1;
    db::DataSet ADODataSet1; // the tournament list, then the shown tournament's matches
    db::DataSet ADODataSet2; // the shown tournament's row
    QList<core::Today::TodayRow> Matches; // the records of ADODataSet1, in its order

    // The match of the selected grid row; none below the last match.
    std::optional<core::Today::TodayRow> SeekSelectedMatch() const;

    // --- handlers (database failures throw) ---
    void ListBox1Click();
    void FormShow() override;
    void FormResize() override;
    void FormClose();
    bool FormKeyDown(QKeyEvent* event) override;
    void SearchEditChange();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void LetterButtonClick(int tag);
    widgets::GridCellLook MainGridCellLook(int col, int row, bool selected) const;

    void Player1ButtonClick();
    void Player2ButtonClick();
    void CompareButtonClick();
    void TourButtonClick();
    void TourDetButtonClick();
    void DrawButtonClick();
    void ExcelButtonClick();
    void OddsButtonClick();
    void ScoringButtonClick();
    void LiveButtonClick();
    // A visible odds or live-score window follows the match of grid row `row`.
    void MainGridClick(int row);

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void CreateTool();
    void CreatePanels();
    void CreateSearch();
    void ConnectHandlers();
    void FillTourList();
    void FillGrid();
    void ShowTourRow(int tourId);
    void ClearPanels();
    // The match commands act only on a row that shows a match.
    void EnableMatchCommands(int row);
    int SelectedTourId() const;
    void HandPlayer(const QString core::Today::TodayRow::*name);
    // The selected match is left for the odds and live-score windows.
    bool LeaveSelectedMatch(int row);
    void RememberSelection();

    services::Services& m_main;
    Windows m_windows;
    bool m_showHint = true;
    bool m_built = false; // no window beside it is reloaded while it is being built
    int m_dpiStep = 0;
};
