#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "shell/ContextPanel.h"
#include "shell/MainWindowState.h"
#include "shell/MatchGridPanel.h"
#include "shell/MatchMenu.h"
#include "shell/MatchViews.h"
#include "shell/Services.h"
#include "shell/ViewHeader.h"
#include "shell/ViewHost.h"

#include <QMainWindow>
#include <QSystemTrayIcon>
#include <array>
#include <functional>
#include <memory>

namespace widgets {
class TBoard;
class TSmallBoard;
} // namespace widgets

namespace platform {
class HttpClient;
} // namespace platform

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QCloseEvent;
class QKeyEvent;
// Used by the views, the grid and the layout.
class QLabel;
class QPainter;
class QResizeEvent;
namespace widgets {
class StringGrid;
} // namespace widgets
namespace core {
struct BoardCounts;
} // namespace core

// The main window: start-up, the settings copies, the language table, the
// connections, and (in further files) the commands, views and grid.
class TMainForm : public QMainWindow, public shell::MainWindowState, public shell::Services
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    // Start-up sequence; throws when one of its unguarded steps fails (the caller
    // reports it and the window opens all the same).
    void FormCreate();
    void SetProgramDirectory() override;
    void LoadLanguageTable();
    void ApplyLanguage();
    void SaveRecentPlayers();

    // --- state the other windows do not see ---
    QString RegistryKeyPath;
    bool ExitRequested = false;
    QString SearchBuffer;

    void ApplyNewRatings() override;

    // --- options ---
    // What OK of the options dialog does to the window: the language table again, the
    // texts, the boards' colours; the shown view is hidden.
    void ApplyOptions();
    // Hides the controls of the shown view; the indicator panel and the view state stay.
    void HideShownView();
    void RunWithMainDatabaseClosed(const std::function<void()>& work) override;

    // --- services ---
    shell::MainWindowState& State() override { return *this; }
    using shell::Services::State;
    QWidget* Window() override { return this; }
    QString MainConnectionString() const override;
    QString UserConnectionString() const override;
    db::Connection& MainConnection() override { return ADOConnection1; }
    db::DataSet& ShownMatches() override { return ADODataSet1; }

    // --- tool-bar commands and keyboard ---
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
    // Handles one key before the focused control sees it; true when it was used.
    bool FormKeyDown(QKeyEvent* event);
    // The selected match as one line of text, as Ctrl+C copies it.
    QString CopyLineOfSelectedRow() const;


    // Which setting stopped the start-up reading, empty when all were read.
    QString StartupSettingsFailure;

    // --- data components ---
    db::Connection ADOConnection1;
    db::DataSet ADODataSet1;
    db::DataSet ADODataSet2;
    db::DataSet ADODataSet3;
    db::DataSet ADODataSet4;
    db::Connection DataADOConnection;
    db::DataSet DataADODataSet;

    // --- controls ---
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

    // Score boards below the grid; the match-count board beside the cards.
    widgets::TBoard* AllBoard = nullptr;
    std::array<widgets::TBoard*, 5> SeasonBoards{};
    widgets::TBoard* QuarterFinalBoard = nullptr;
    widgets::TBoard* SemiFinalBoard = nullptr;
    widgets::TBoard* FinalBoard = nullptr;
    widgets::TBoard* WorldChampionshipBoard = nullptr;
    widgets::TBoard* DeciderBoard = nullptr;
    widgets::TSmallBoard* MatchCountBoard = nullptr;

    // --- views, grid and layout ---
    // Builds the view parts: the header, the grid with its indicators, the context panel and
    // the match menu, all hidden until a view is shown. Called by the constructor.
    void CreateViewControls();
    // The grid's row height for the screen; FormCreate calls it.
    void PrepareGrid();
    // Hints of the context buttons and the indicators; called by ApplyLanguage.
    void ApplyViewLanguage();

    void ShowPlayerView(bool resetFilters) override;
    void ShowTourView() override;
    void ShowHeadToHeadView() override;
    void SeekSelectedMatch() override;
    void PushViewHistory(bool forwardList) override;
    void SwitchSexExecute() override;
    void Detail2ButtonClick() override;
    void FormResize();
    QSize MinimumWindowSize() const;
    // Puts in the makers of the windows the context buttons open; the constructor calls it.
    void InstallContextWindows();

    shell::ViewHeader& Header() const { return *m_header; }
    shell::MatchGridPanel& GridPanel() const { return *m_gridPanel; }
    shell::ContextPanel& Context() const { return *m_context; }
    shell::MatchMenu& Menu() const { return *m_menu; }

    // The view parts' controls and clicks as the commands, the keyboard and the options
    // reach them.
    widgets::StringGrid* Grid = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Tool = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* RankLabel1 = nullptr;
    QLabel* RankLabel2 = nullptr;
    QLabel* RankLabel3 = nullptr;
    QLabel* RankLabel4 = nullptr;
    QLabel* PoundLabel = nullptr;
    QLabel* Flag1Image = nullptr;
    QLabel* Flag2Image = nullptr;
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
    void NoteButtonClick();
    void FiltersButtonClick();
    void ExcelButtonClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetBoardsVisible(bool visible);
    // The counts of the shown list; nullptr sets every board to 0.
    void ShowBoardCounts(const core::BoardCounts* counts);

    std::unique_ptr<shell::ViewHost> m_viewHost;
    std::unique_ptr<shell::ViewHeader> m_header;
    std::unique_ptr<shell::MatchGridPanel> m_gridPanel;
    std::unique_ptr<shell::ContextPanel> m_context;
    std::unique_ptr<shell::MatchMenu> m_menu;
    std::unique_ptr<shell::MatchViews> m_views;
    // --- end of views, grid and layout ---

public:
    // --- tray icon, system menu and hints ---
    enum TrayOperation { TrayAdd = 0, TrayModify = 1, TrayDelete = 2 };
    // Whether the desktop accepted the request; the icon shows from Modify to Delete.
    bool SetTrayIcon(TrayOperation op);
    // Minimising with MinTray on hides the window behind the tray icon, when there is one.
    void AppMinimize();
    void TrayMessage(QSystemTrayIcon::ActivationReason reason);
    void N1Click();  // restore from the tray; every view calls it
    void N17Click(); // exit from the tray, also when closing only minimises
    void PopupMenu2Popup();
    // Whether the desktop has a notification area; a test gives its own answer.
    std::function<bool()> TrayAvailable;

    QSystemTrayIcon* TrayIcon = nullptr;
    QMenu* PopupMenu2 = nullptr; // the tray menu
    QAction* N1 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N7 = nullptr;
    QAction* N8 = nullptr;
    QAction* N9 = nullptr;
    QAction* N10 = nullptr;
    QAction* N12 = nullptr;
    QAction* N13 = nullptr;
    QAction* N14 = nullptr;
    QAction* N15 = nullptr;
    QAction* N17 = nullptr;
    // The tool bar's context menu: the data-update sub-menu PopupMenu1 and About. Its
    // captions are those of the language at start.
    QMenu* SystemMenu = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* GetPopup = nullptr;
    QAction* LocalPath = nullptr;
    QAction* AddPopup = nullptr;
    QAction* SystemAbout = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateToolPanel();
    void ConnectCommands();
    bool RunIfAvailable(QToolButton* button, void (TMainForm::*handler)());
    void SearchGrid();
    void ReadDatabaseHeader();
    void ReadCategoryNames();
    void CreateBoards();
    void StartFilter();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    // With MinTray and ExitTray on, closing minimises to the tray, where the exit item ends
    // the program; without a tray closing closes.
    bool CloseMinimises();
    void CreateTrayMenu();
    void ApplyTrayLanguage();
    void CreateSystemMenu();
};

extern TMainForm* MainForm;
