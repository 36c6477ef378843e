#pragma once

#include "core/Language.h"
#include "core/MainSettings.h"
#include "core/TodayContext.h"
#include "core/ViewState.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QMainWindow>
#include <array>
#include <memory>

namespace widgets {
class TBoard;
class TSmallBoard;
} // namespace widgets

class QFrame;
class QToolButton;
class QCloseEvent;
class QKeyEvent;

// The main window: start-up, the settings copies, the language table, the
// connections, and (in further files) the commands, views and grid.
class TMainForm : public QMainWindow,
                  public core::MainSettings,
                  public core::ViewState,
                  public core::TodayContext
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    // Start-up sequence; throws when one of its unguarded steps fails (the caller
    // reports it and the window opens all the same).
    void FormCreate();
    void SetProgramDirectory();
    void LoadLanguageTable();
    void ApplyLanguage();
    void SaveRecentPlayers();

    // --- public state read and written by other windows ---
    QString ProgramVersion;
    QString RegistryKeyPath;
    bool IsWindows7 = false;
    bool IsWindows8 = false;
    int DpiStep = 0;
    QString HomePageUrl;
    QString SupportMailAddress;
    QString ProgramFolder;

    QString LanguageName;
    QString LanguageLetter;
    core::LanguageTable LanguageTable;

    QString DbVersion;
    QString DbDate;
    std::array<QString, 19> RoundNames;   // index 0 is round id 1
    std::array<QString, 10> CategoryNames;

    bool BusyFlag = false;
    bool ExitRequested = false;
    bool MailUpdateMode = false;
    QString SearchBuffer;

    // Picker results.
    QString PickedPlayerName;
    QString PickedPair1;
    QString PickedPair2;
    int PickedTourId = 0;
    QString PickedSeason;
    QString PickedTourName;
    QString RoundFilterSql;
    QString RoundFilterCaption;

    void ApplyNewRatings();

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
    // Handles one key before the focused control sees it; true when it was used.
    bool FormKeyDown(QKeyEvent* event);
    // The selected match as one line of text, as Ctrl+C copies it.
    QString CopyLineOfSelectedRow() const;

    // On while a window opened by a command is showing (modal opening).
    class BusyScope
    {
    public:
        explicit BusyScope(TMainForm& form) : form_(form) { form_.BusyFlag = true; }
        ~BusyScope() { form_.BusyFlag = false; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TMainForm& form_;
    };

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

protected:
    void closeEvent(QCloseEvent* event) override;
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
};

extern TMainForm* MainForm;
