#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QFrame;
class QKeyEvent;
class QToolButton;
class QWidget;
class TMainForm;

namespace services {
class Services;
} // namespace services

namespace shell {

class ContextPanel;

// The tool bar of the main window, its commands (also reached from the tray menu and the
// tool bar's context menu) and the window's keyboard: shortcuts and the search of the grid
// by typed letters.
class CommandBar : public QObject
{
    Q_OBJECT

  public:
    explicit CommandBar(TMainForm& main);

    // Makes the tool panel and its buttons on the window's central widget.
    void CreateToolPanel(QWidget* central);
    // Connects the buttons, and takes the window's keys before its controls see them.
    void ConnectCommands();
    // Captions and hints of the buttons from the language table.
    void ApplyLanguage();

    void PlayerSpeedButtonClick();
    void TourSpeedButtonClick();
    void HistorySpeedButtonClick();
    void TodaySpeedButtonClick();
    void LiveSpeedButtonClick();
    void UpdateSpeedButtonClick();
    void RatingsSpeedButtonClick();
    void OptionsSpeedButtonClick();
    void LinksSpeedButtonClick();
    void HelpSpeedButtonClick();
    void AboutSpeedButtonClick();
    void ExitSpeedButtonClick();
    // The system menu's update items.
    void GetPopupClick();        // the update by mail
    void LocalPathClick();       // choose the update folder
    void AddToDatabaseExecute(); // the update from that folder

    // The windows of Today and Bets, each shown modally with BusyFlag on; a window still to
    // come has no maker, and a test puts in its own.
    std::function<std::unique_ptr<QDialog>()> TodayWindow;
    std::function<std::unique_ptr<QDialog>()> BetsWindow;
    static std::function<std::unique_ptr<QDialog>()> DefaultTodayWindow(services::Services& main);

    // Handles one key before the focused control sees it; true when it was used.
    bool FormKeyDown(QKeyEvent* event);
    // The selected match as one line of text, as Ctrl+C copies it.
    QString CopyLineOfSelectedRow() const;

    // The letters typed so far; a new list or Esc empties it.
    QString SearchBuffer;

    QFrame* ToolPanel = nullptr;
    QToolButton* PlayerSpeedButton = nullptr;
    QToolButton* TourSpeedButton = nullptr;
    QToolButton* HistorySpeedButton = nullptr;
    QToolButton* TodaySpeedButton = nullptr;
    QToolButton* LiveSpeedButton = nullptr;
    QToolButton* UpdateSpeedButton = nullptr;
    QToolButton* RatingsSpeedButton = nullptr;
    QToolButton* OptionsSpeedButton = nullptr;
    QToolButton* LinksSpeedButton = nullptr;
    QToolButton* HelpSpeedButton = nullptr;
    QToolButton* AboutSpeedButton = nullptr;
    QToolButton* ExitSpeedButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ControlKey(int key);
    bool ContextButtonKey(int key); // the shown view's context buttons
    bool RunIfAvailable(QToolButton* button, void (ContextPanel::*handler)());
    void SearchGrid();

    TMainForm& m_main;
};

} // namespace shell
