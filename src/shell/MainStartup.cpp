// Start-up and close of the main window, and its minimising.
#include "shell/Main.h"

#include "core/Compaction.h"
#include "core/ConnectionStrings.h"
#include "core/DataFile.h"
#include "core/Language.h"
#include "core/Version.h"
#include "platform/FormatSettings.h"
#include "platform/ProgramDir.h"
#include "platform/Settings.h"
#include "platform/Workbook.h"
#include "platform/db/Connection.h"
#include "shell/StartupReader.h"
#include "widgets/Dialogs.h"
#include "widgets/HintWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include <optional>

namespace {

// Why the settings give no language, naming their file; empty when they name one.
QString LanguageSettingProblem(const platform::Settings& key, const QString& languageName)
{
    if (!key.KeyExists())
        return key.MissingKeyProblem();
    if (languageName.isEmpty())
        return core::NoLanguageProblem(key.FilePath());
    return QString();
}

} // namespace

TMainForm::TMainForm(QWidget* owner) : QMainWindow(owner)
{
    setObjectName("MainForm");
    resize(887, 495);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    Commands.CreateToolPanel(central);
    Tray.CreateTrayMenu(Commands.ToolPanel);
    CreateViewControls();
    Commands.ConnectCommands();
    InstallContextWindows();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::SetProgramDirectory()
{
    QString folder = QDir(platform::ProgramFolder()).absolutePath();
    if (!folder.endsWith('/'))
        folder += '/';
    ProgramFolder = folder;
    QDir::setCurrent(folder);
}

// A named language whose file gives no text is told: every text then shows as "0".
void TMainForm::LoadLanguageTable()
{
    LanguageTable.Load(core::LanguageFilePath(LanguageName));
    if (!LanguageName.isEmpty() && !LanguageTable.LoadProblem().isEmpty())
        dialogs::ShowError(this, LanguageTable.LoadProblem(), QStringLiteral("Torvale"));
}

void TMainForm::ApplyLanguage()
{
    setWindowTitle(LanguageTable[0]);
    Commands.ApplyLanguage();
    ApplyViewLanguage();
    Tray.ApplyLanguage();
    widgets::SetHintSwitch(this, ShowHints);
}

void TMainForm::SaveRecentPlayers()
{
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
    core::SaveRecentPlayers(key, RecentPlayers);
}

QString TMainForm::ReadDatabaseHeader()
{
    try {
        shell::StartupReader(*this).ReadDatabaseHeader(ADOConnection1, ADODataSet1);
        return QString();
    } catch (const std::exception& e) {
        // The reason below the program's text names the file where it is to blame.
        const QString reason = QString::fromUtf8(e.what());
        dialogs::ShowError(this, LanguageTable[57] + QStringLiteral("\n\n") + reason,
                           LanguageTable[1]);
        return reason;
    }
}

void TMainForm::PrepareFixedState()
{
    ProgramVersion = core::kProgramVersion;
    RegistryKeyPath = QStringLiteral("Software\\Miravent\\Torvale");
    DpiStep = logicalDpiX() / 120;
    // Set before the stored size is applied, so a smaller stored size is raised at once.
    setMinimumSize(MinimumWindowSize());
    SupportMailAddress = QStringLiteral("support@torvale.example.org");
    new widgets::HintHandler(this);
    // The program keeps its own formats; the user's regional settings stay as they are.
    platform::FormatSettings::SetDecimalSeparator(QChar(','));
    SetProgramDirectory();
    // Each export leaves its workbook for the program that shows it; a day later it has gone.
    platform::RemoveOldCacheWorkbooks(platform::kExportStem);

    ADODataSet1.SetConnection(&ADOConnection1);
    ADODataSet2.SetConnection(&ADOConnection1);
    ADODataSet3.SetConnection(&ADOConnection1);
    ADODataSet4.SetConnection(&ADOConnection1);
}

void TMainForm::FormCreate()
{
    // The window opens in the middle of the screen, also when start-up stops early.
    const struct CentreAtEnd
    {
        TMainForm* form;
        ~CentreAtEnd() { dialogs::CenterOnScreen(form); }
    } centre{this};
    PrepareFixedState();

    // Created inside the guard: a file that cannot be read takes the failure path below.
    std::optional<platform::Settings> key;
    QString headerFailure;
    try {
        key.emplace();
        key->Open(platform::Settings::Access::ReadOnlyNoCreate);
        LanguageName = key->ReadString("Lang_ID");
        LanguageLetter = core::LanguageLetterFor(LanguageName);
        LoadLanguageTable();
        ApplyLanguage();
        // Texts of "0" for want of settings are told here, naming the settings file.
        if (const QString problem = LanguageSettingProblem(*key, LanguageName); !problem.isEmpty())
            dialogs::ShowError(this, problem, QStringLiteral("Torvale"));
        // Told now: the run's saves leave the file as it is without telling it again.
        if (key->UnusableFile())
            SettingsRun.Told();

        const QString password = key->ReadString("DbPassword");
        // A compaction stopped by a kill or a power cut is set right before the file opens.
        core::RecoverInterruptedCompaction(db::DataSourcePath(core::MainDatabaseFile()), password);
        ADOConnection1.SetConnectionString(core::MainConnectionString(password));
        headerFailure = ReadDatabaseHeader();

        shell::StartupReader(*this).ReadSettings(*key);
        widgets::SetHintSwitch(this, ShowHints);
    } catch (const platform::SettingsError& e) {
        // The remaining start-up steps are skipped, as they always were; the user
        // is told which setting stopped them instead of being left guessing.
        StartupSettingsFailure = QString::fromUtf8(e.what());
        if (!key) {
            // No value could be read: the texts are those of an empty Lang_ID, as without a key.
            LoadLanguageTable();
            ApplyLanguage();
            SettingsRun.Told(); // by the box below
        }
        Boards.Create(centralWidget(), *this, logicalDpiY());
        // A missing key was told with the language: the failed read follows from it.
        if (!key || key->KeyExists())
            dialogs::ShowError(this, StartupSettingsFailure,
                               key ? LanguageTable[1] : QStringLiteral("Torvale")); // not "0"
        return;
    }

    Boards.Create(centralWidget(), *this, logicalDpiY());

    const int w = key->ReadInteger("MainX");
    const int h = key->ReadInteger("MainY");
    resize(w, h);

    StartFilter();
    Tray.CreateSystemMenu();
    PrepareGrid();
    shell::StartupReader(*this).ReadCategoryNames(DataADOConnection, DataADODataSet);
    // A main database that failed its header fails here too: named, not in SQLite's words,
    // and not told a second time in the same words.
    try {
        core::NamingDataFile(ADOConnection1, core::kMainDatabaseFile,
                             [this] { ApplyNewRatings(); });
    } catch (const std::exception& e) {
        if (headerFailure.isEmpty() || QString::fromUtf8(e.what()) != headerFailure)
            throw;
    }
}

bool TMainForm::FormCloseQuery()
{
    if (Tray.CloseMinimises() && !Tray.ExitRequested) {
        showMinimized();
        return false;
    }
    return true;
}

void TMainForm::FormClose()
{
    Tray.SetTrayIcon(shell::TrayControl::TrayDelete);
    try {
        platform::Settings::Batch sizeWrites; // one save for both
        platform::Settings key;
        key.Open(platform::Settings::Access::CreateAllowed);
        key.WriteInteger("MainX", width());
        key.WriteInteger("MainY", height());
        sizeWrites.Commit();
    } catch (const std::exception& e) {
        dialogs::ShowError(this, QString::fromUtf8(e.what()), LanguageTable[1]);
    }
}

void TMainForm::FormDestroy()
{
    ADODataSet1.Close();
    ADODataSet2.Close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    const bool inTray = isHidden();
    FormClose();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    event->accept();
    // A hidden window's close ends no loop by itself.
    if (inTray)
        QCoreApplication::exit(0);
}

void TMainForm::StartFilter()
{
    ActiveFilter = core::MatchFilter::StartState();
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)) {
        // Hidden once the window system is done minimising it.
        QMetaObject::invokeMethod(&Tray, &shell::TrayControl::AppMinimize, Qt::QueuedConnection);
    }
}
