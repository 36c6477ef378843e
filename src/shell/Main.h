#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "shell/MainWindowState.h"
#include "shell/Services.h"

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
    const shell::MainWindowState& State() const override { return *this; }
    QWidget* Window() override { return this; }
    QString MainConnectionString() const override;
    QString UserConnectionString() const override;
    db::Connection& MainConnection() override { return ADOConnection1; }
    db::DataSet& ShownMatches() override { return ADODataSet1; }

private:
    // The windows change it through the services' setters only.
    shell::MainWindowState& WritableState() override { return *this; }

public:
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
    // Creates the header labels, the context panel, the grid, the opponent card and the
    // indicator panel, all hidden until a view is shown. Called by the constructor.
    void CreateViewControls();
    // The grid's row height for the screen (16 + 4 per DpiStep); FormCreate calls it.
    void PrepareGrid();
    // Hints of the context buttons and the indicators; called by ApplyLanguage.
    void ApplyViewLanguage();

    // The three views. Each shows nothing when its precondition fails.
    void ShowPlayerView(bool resetFilters) override;
    void ShowTourView() override;
    void ShowHeadToHeadView() override;
    void FillMatchGrid();
    // A name cell's text as the player's stored name (cleaned, and looked up when it
    // names a pair).
    QString CellToPlayerName(const QString& cellText);
    // Moves ADODataSet1 to the record of the grid's selected row.
    void SeekSelectedMatch() override;
    void LayoutToolPanel();
    void FormResize();
    QSize MinimumWindowSize() const;

    // The history of ViewState, with the Back and Forward buttons kept in step.
    void PushViewHistory(bool forwardList) override;
    void GoHistory(bool forward);
    void BackButtonClick();
    void ForwButtonClick();
    void SwitchSexExecute() override;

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
    void Detail2ButtonClick() override;
    void NoteButtonClick();
    // The filter window: not modal, BusyFlag untouched.
    void FiltersButtonClick();
    // The export comes later: it does nothing so far.
    void ExcelButtonClick();

    // How the context buttons make their windows. A window still to come has no maker yet,
    // and its button does nothing; a test puts in its own.
    struct ContextWindowMakers
    {
        std::function<std::unique_ptr<QDialog>(int tourId, bool qualifying)> Draw;
        std::function<std::unique_ptr<QDialog>(int tourId)> TourDetail;
        std::function<std::unique_ptr<QDialog>()> PlayerDetail;
        std::function<std::unique_ptr<QDialog>()> HeadToHead;
        std::function<std::unique_ptr<QDialog>(const QString& caption)> Notes;
    };
    ContextWindowMakers ContextWindows;
    // Puts in the makers of the windows that exist; the constructor calls it.
    void InstallContextWindows();
    // Makes a window, shows it modally and destroys it, with BusyFlag on meanwhile. A window
    // that cannot be made leaves BusyFlag off; the failure goes on to the caller.
    void OpenModal(const std::function<std::unique_ptr<QDialog>()>& make);

    // Header of the shown view: captions and values of one or two player cards, or
    // of the tournament.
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
    // Card of the selected row's opponent (player view).
    QFrame* Panel1 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;

    // Context panel.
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

    // The match grid and the indicators of its selected match.
    widgets::StringGrid* Grid = nullptr;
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
    db::Connection NoteConnection;
    db::DataSet NoteDataSet;
    db::Connection MatchNoteConnection;
    db::DataSet MatchNoteDataSet;

    int LastSelectedRow = 0;
    int GridMouseX = -1;
    int GridMouseY = -1;

    // --- the selected match's pop-up menu and indicators ---
    // A right click on a data row selects it and writes the menu's captions for its match.
    void GridMouseDown(Qt::MouseButton Button, int X, int Y);
    // Notes of player 1 or 2 or of the tournament (NoteKey pointed at them meanwhile), of
    // the match; its photos; its frame-score sheet. Each acts on the selected row's match.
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateHeaderLabels(QWidget* parent);
    void CreateContextPanel(QWidget* parent);
    void CreateGridControls(QWidget* parent);
    void UpdateHistoryButtons();
    void SetBoardsVisible(bool visible);
    void SetIndicator(QLabel* image, const char* bitmap);
    void SetNoteIndicators(int player1Id, int player2Id, int tourId, int roundId);
    void FillOpponentCard(int row);
    void ShowPlayerOfColumn(int col, const QLabel* cardName);
    void CreateMatchMenu();
    void OpenPlayerNote(int side);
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
