#pragma once

#include <QPointer>

#include <vector>

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QFrame;
class QLabel;
class QToolButton;
class QWidget;

namespace db {
class DataSet;
}

namespace services {
class Services;
struct MainWindowState;
} // namespace services

namespace shell {

class MatchGridPanel;
class ViewHeader;
class WholeRunWindows;

// Makes a window, shows it modally and destroys it, with BusyFlag on meanwhile. A window
// that cannot be made leaves BusyFlag off; the failure goes on to the caller.
void OpenModal(services::Services& main, const std::function<std::unique_ptr<QDialog>()>& make);

// The context panel above the grid: the buttons of the shown view, laid out for it, their
// clicks, the Back and Forward history of the views and the export of the shown list.
class ContextPanel
{
  public:
    ContextPanel(QWidget* parent, services::Services& main, const WholeRunWindows& windows,
                 MatchGridPanel& grid, const ViewHeader& header);

    // Hints of the buttons; called when the language changes.
    void ApplyLanguage();
    // Places and shows the buttons of the shown view and brings the selected row into view.
    void LayoutToolPanel();
    // Gives the buttons their pictures now. Building them leaves that to their first showing;
    // start-up calls this once the window is painted, so the first view does not wait for it.
    void MakeIcons();

    // The history of ViewState, with the Back and Forward buttons kept in step.
    void PushViewHistory(bool forwardList);
    void GoHistory(bool forward);
    void BackButtonClick();
    void ForwButtonClick();

    void OtherButtonClick();
    void TourButtonClick();
    void HistoryButtonClick();
    void Player1ButtonClick();
    void Player2ButtonClick();
    void PrevButtonClick();
    void DrawButtonClick();
    void QButtonClick();
    void TourDetButtonClick();
    void DetailButtonClick();
    // The head-to-head window reads the pair and the shown list from the main window.
    void Detail2ButtonClick();
    void NoteButtonClick();
    // The filter window: not modal, BusyFlag untouched.
    void FiltersButtonClick();
    // The shown list as a workbook that the desktop opens.
    void ExcelButtonClick();

    // How the buttons make their windows. A window still to come has no maker yet, and its
    // button does nothing; a test puts in its own.
    struct ContextWindowMakers
    {
        std::function<std::unique_ptr<QDialog>(int tourId, bool qualifying)> Draw;
        std::function<std::unique_ptr<QDialog>(int tourId)> TourDetail;
        std::function<std::unique_ptr<QDialog>()> PlayerDetail;
        std::function<std::unique_ptr<QDialog>()> HeadToHead;
        std::function<std::unique_ptr<QDialog>(const QString& caption)> Notes;
    };
    ContextWindowMakers ContextWindows;
    // The makers of the windows that exist; the main window puts them in.
    static ContextWindowMakers DefaultContextWindows(services::Services& main);

    QFrame* Tool = nullptr;
    QToolButton* BackButton = nullptr;
    QToolButton* ForwButton = nullptr;
    QToolButton* DetailButton = nullptr;
    QToolButton* NoteButton = nullptr;
    QToolButton* FiltersButton = nullptr;
    QToolButton* OtherButton = nullptr;
    QToolButton* TourButton = nullptr;
    QToolButton* HistoryButton = nullptr;
    QToolButton* Player1Button = nullptr;
    QToolButton* Player2Button = nullptr;
    QToolButton* TourDetButton = nullptr;
    QToolButton* PrevButton = nullptr;
    QToolButton* QButton = nullptr;
    QToolButton* DrawButton = nullptr;
    QToolButton* Detail2Button = nullptr;
    QToolButton* ExcelButton = nullptr;
    QFrame* ToolBevel1 = nullptr;
    QFrame* ToolBevel2 = nullptr;
    QFrame* ToolBevel3 = nullptr;

  private:
    void CreateButtons();
    void UpdateHistoryButtons();
    void ShowPlayerOfColumn(int col, const QLabel* cardName);

    services::Services& m_main;
    services::MainWindowState& m_state;
    const WholeRunWindows& m_windows;
    MatchGridPanel& m_grid;
    const ViewHeader& m_header;
    db::DataSet& ADODataSet1;                    // the shown list
    std::vector<QPointer<QObject>> m_iconMakers; // those not run yet
};

} // namespace shell
