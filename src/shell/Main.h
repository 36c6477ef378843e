#pragma once

#include "platform/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "services/MainWindowState.h"
#include "services/Services.h"
#include "shell/CommandBar.h"
#include "shell/ContextPanel.h"
#include "shell/MatchGridPanel.h"
#include "shell/MatchMenu.h"
#include "shell/MatchViews.h"
#include "shell/ScoreBoards.h"
#include "shell/TrayControl.h"
#include "shell/ViewHeader.h"
#include "shell/ViewHost.h"
#include "shell/WholeRunWindows.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QCloseEvent;
// Used by the views, the grid and the layout.
class QLabel;
class QPainter;
class QResizeEvent;
namespace widgets {
class StringGrid;
} // namespace widgets

// The main window: start-up, the settings copies, the language table, the connections and
// the views; the tool bar and its commands, the tray, the score boards and the windows of
// the whole run are parts it holds.
class TMainForm : public QMainWindow, public services::MainWindowState, public services::Services
{
    Q_OBJECT

  public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    // Start-up sequence; throws when one of its unguarded steps fails (the caller
    // reports it and the window opens all the same).
    void FormCreate();
    // The steps of FormCreate before the settings: the program's fixed values, its formats,
    // its folder and the data sets' connection.
    void PrepareFixedState();
    void SetProgramDirectory() override;
    void LoadLanguageTable();
    void ApplyLanguage();
    void SaveRecentPlayers();

    // --- state the other windows do not see ---
    QString RegistryKeyPath;

    void ApplyNewRatings() override;

    // --- options ---
    // What OK of the options dialog does to the window: the language table again, the
    // texts, the boards' colours; the shown view is hidden.
    void ApplyOptions();
    // Hides the controls of the shown view; the indicator panel and the view state stay.
    void HideShownView();
    void RunWithMainDatabaseClosed(const std::function<void()>& work) override;

    // --- services ---
    const services::MainWindowState& State() const override { return *this; }
    QWidget* Window() override { return this; }
    QString MainConnectionString() const override;
    QString UserConnectionString() const override;
    db::Connection& MainConnection() override { return ADOConnection1; }
    db::DataSet& ShownMatches() override { return ADODataSet1; }

  private:
    // The windows change it through the services' setters only.
    services::MainWindowState& WritableState() override { return *this; }

  public:
    // --- the tool bar, its commands and the keyboard ---
    shell::CommandBar Commands{*this};

    // Which setting stopped the start-up reading, empty when all were read.
    QString StartupSettingsFailure;
    // The run on the settings file: its writes, and whether the start told that the file
    // cannot be used.
    platform::Settings::Run SettingsRun;

    // --- data components ---
    db::Connection ADOConnection1;
    db::DataSet ADODataSet1;
    db::DataSet ADODataSet2;
    db::DataSet ADODataSet3;
    db::DataSet ADODataSet4;
    db::Connection DataADOConnection;
    db::DataSet DataADODataSet;

    // --- score boards below the grid; the match-count board beside the cards ---
    shell::ScoreBoards Boards;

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
    void ShowTodayMatchOdds() override { Windows.ShowTodayMatchOdds(); }
    void ShowTodayMatchScoring() override { Windows.ShowTodayMatchScoring(); }
    void ReloadTodayMatchWindows() override { Windows.ReloadTodayMatchWindows(); }
    void ShowLivePage() override { Windows.ShowLivePage(); }
    void PickTour(bool showRoundFilter) override;
    void FormResize();
    QSize MinimumWindowSize() const;
    // Puts in the makers of the windows the context buttons open; the constructor calls it.
    void InstallContextWindows();
    // What start-up leaves until the window is painted: the windows made later and the
    // context buttons' pictures. Runs once; later calls do nothing.
    void FinishStartup();

    shell::ViewHeader& Header() const { return *m_header; }
    shell::MatchGridPanel& GridPanel() const { return *m_gridPanel; }
    shell::ContextPanel& Context() const { return *m_context; }
    shell::MatchMenu& Menu() const { return *m_menu; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::unique_ptr<shell::ViewHost> m_viewHost;
    std::unique_ptr<shell::ViewHeader> m_header;
    std::unique_ptr<shell::MatchGridPanel> m_gridPanel;
    std::unique_ptr<shell::ContextPanel> m_context;
    std::unique_ptr<shell::MatchMenu> m_menu;
    std::unique_ptr<shell::MatchViews> m_views;
    // --- end of views, grid and layout ---

  public:
    // --- tray icon, tray menu and system menu ---
    shell::TrayControl Tray{*this, *this, Commands};

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void StartFilter();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    // The data's header; a failure is shown and the start goes on. Returns the failure's
    // words, empty when the header was read.
    QString ReadDatabaseHeader();

  public:
    // --- the windows of the whole run; last, so they go before the rest of the window ---
    shell::WholeRunWindows Windows;
};
