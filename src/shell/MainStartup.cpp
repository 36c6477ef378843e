// Start-up and close of the main window.
#include "shell/Main.h"

#include "core/Compaction.h"
#include "core/ConnectionStrings.h"
#include "core/Version.h"
#include "platform/FormatSettings.h"
#include "platform/ProgramDir.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/Workbook.h"
#include "platform/db/Connection.h"
#include "widgets/Colors.h"
#include "widgets/Dialogs.h"
#include "widgets/Display.h"
#include "widgets/HintWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <optional>

TMainForm* MainForm = nullptr;

namespace {

// A caption wider than its 64-pixel button is drawn narrower instead of being cut: at the
// widest stretch, from its estimate down to 60, at which it fits (60 when none does). Glyph
// widths round, so the estimate can be a pixel or two too wide. Each stretch measured loads
// a face of its own, so the next one is aimed from the width found rather than taken one
// lower; widths grow with the stretch, so the answer is the same.
void FitCaption(QToolButton* button)
{
    QFont font = button->parentWidget()->font();
    const QString text = button->text();
    const int room = button->width() - 6;
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    const int estimate = needed > room ? room * 100 / needed : 0;
    if (estimate >= 60) {
        const auto width = [&font, &text](int stretch) {
            font.setStretch(stretch);
            return QFontMetrics(font).horizontalAdvance(text);
        };
        int fits = 0;        // the widest stretch known to fit
        int tooWide = 0;     // the narrowest stretch known to be too wide
        int next = estimate; // the stretch to measure next
        while (next != 0) {
            const int measured = width(next);
            if (measured <= room) {
                fits = next;
                next = next + 1 < tooWide ? next + 1 : 0;
            } else {
                tooWide = next;
                next = next > 60 ? std::clamp(next * room / measured, 60, next - 1) : 0;
                if (next != 0 && next <= fits)
                    next = 0;
            }
        }
        font.setStretch(fits != 0 ? fits : 60);
    }
    button->setFont(font);
}

// The product's web site, an installation setting. A settings file written before the value
// existed lacks it; the installation's own file has it.
QString SiteAddress(const platform::Settings& key)
{
    const QString site = key.ReadString("HomePageUrl");
    if (!site.isEmpty())
        return site;
    platform::Settings installation(platform::ProgramFile("torvale-defaults.reg"));
    installation.Open(platform::Settings::Access::ReadOnlyNoCreate);
    return installation.ReadString("HomePageUrl");
}

} // namespace

TMainForm::TMainForm(QWidget* owner) : QMainWindow(owner)
{
    setObjectName("MainForm");
    resize(887, 495);
    CreateToolPanel();
    CreateTrayMenu();
    CreateViewControls();
    ConnectCommands();
    InstallContextWindows();
}

TMainForm::~TMainForm()
{
    FormDestroy();
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::CreateToolPanel()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    ToolPanel = new QFrame(central);
    ToolPanel->setObjectName("ToolPanel");
    ToolPanel->setFrameShape(QFrame::Panel);
    ToolPanel->setFrameShadow(QFrame::Sunken);
    ToolPanel->setAutoFillBackground(true);
    QPalette pal = ToolPanel->palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x95, 0x00));
    pal.setColor(QPalette::ButtonText, Qt::white);
    // A raised button keeps a green face, so its white caption stays readable.
    pal.setColor(QPalette::Button, QColor(0x10, 0xb0, 0x10));
    ToolPanel->setPalette(pal);
    ToolPanel->setGeometry(0, 0, width(), 73);
    // A small face, so that most captions fit the 64-pixel buttons.
    QFont small = ToolPanel->font();
    small.setPixelSize(11);
    ToolPanel->setFont(small);

    struct ButtonSpec
    {
        QToolButton** button;
        const char* name;
        int left;
        QIcon icon;
    };
    QStyle* st = style();
    const ButtonSpec specs[] = {
        {&PlayerSpeedButton, "PlayerSpeedButton", 2, st->standardIcon(QStyle::SP_FileDialogContentsView)},
        {&TourSpeedButton, "TourSpeedButton", 66, st->standardIcon(QStyle::SP_FileDialogDetailedView)},
        {&HistorySpeedButton, "HistorySpeedButton", 130, st->standardIcon(QStyle::SP_ArrowRight)},
        {&TodaySpeedButton, "TodaySpeedButton", 200, st->standardIcon(QStyle::SP_FileDialogInfoView)},
        {&LiveSpeedButton, "LiveSpeedButton", 264, st->standardIcon(QStyle::SP_DialogSaveButton)},
        {&UpdateSpeedButton, "UpdateSpeedButton", 328, st->standardIcon(QStyle::SP_BrowserReload)},
        {&RatingsSpeedButton, "RatingsSpeedButton", 392, st->standardIcon(QStyle::SP_FileDialogListView)},
        {&OptionsSpeedButton, "OptionsSpeedButton", 462, platform::Resources::Icon("tb_options")},
        {&LinksSpeedButton, "LinksSpeedButton", 526, platform::Resources::Icon("tb_links")},
        {&HelpSpeedButton, "HelpSpeedButton", 590, st->standardIcon(QStyle::SP_DialogHelpButton)},
        {&AboutSpeedButton, "AboutSpeedButton", 654, st->standardIcon(QStyle::SP_MessageBoxInformation)},
        {&ExitSpeedButton, "ExitSpeedButton", 718, st->standardIcon(QStyle::SP_DialogCloseButton)},
    };
    for (const ButtonSpec& spec : specs) {
        auto* button = new QToolButton(ToolPanel);
        button->setObjectName(spec.name);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(spec.icon);
        button->setIconSize(QSize(32, 32));
        button->setGeometry(spec.left, 2, 64, 69);
        *spec.button = button;
    }
    for (int left : {196, 458}) {
        auto* line = new QFrame(ToolPanel);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(left, 4, 2, 65);
    }
}

void TMainForm::SetProgramDirectory()
{
    QString folder = QDir(platform::ProgramFolder()).absolutePath();
    if (!folder.endsWith('/'))
        folder += '/';
    ProgramFolder = folder;
    QDir::setCurrent(folder);
}

void TMainForm::LoadLanguageTable()
{
    LanguageTable.Load(core::LanguageFilePath(LanguageName));
}

void TMainForm::ApplyLanguage()
{
    setWindowTitle(LanguageTable[0]);
    QToolButton* const buttons[] = {PlayerSpeedButton, TourSpeedButton,    HistorySpeedButton,
                                    TodaySpeedButton,  LiveSpeedButton,    UpdateSpeedButton,
                                    RatingsSpeedButton, OptionsSpeedButton, LinksSpeedButton,
                                    HelpSpeedButton,   AboutSpeedButton,   ExitSpeedButton};
    for (int i = 0; i < 12; ++i) {
        buttons[i]->setText(LanguageTable[5 + i]);
        buttons[i]->setToolTip(LanguageTable[20 + i]);
        FitCaption(buttons[i]);
    }
    ApplyViewLanguage();
    ApplyTrayLanguage();
    widgets::SetHintSwitch(this, ShowHints);
}

void TMainForm::SaveRecentPlayers()
{
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
    core::SaveRecentPlayers(key, RecentPlayers);
}

void TMainForm::ReadDatabaseHeader()
{
    // Whatever was read before a failure stays.
    try {
        ADODataSet1.Close();
        ADODataSet1.SetCommandText("select * from version");
        ADODataSet1.Open();
        DbVersion = ADODataSet1.FieldByName("ver").AsString();
        DbDate = ADODataSet1.FieldByName("dat").AsString();

        ADODataSet1.Close();
        ADODataSet1.SetCommandText("select * from rounds order by id_r");
        ADODataSet1.Open();
        ADODataSet1.First();
        // Fewer than 19 rows repeat the last name: Next stays on the last record.
        for (int k = 0; k < 19; ++k) {
            RoundNames[k] = ADODataSet1.FieldByName("name_r").AsString();
            ADODataSet1.Next();
        }
    } catch (const std::exception&) {
        dialogs::ShowError(this, LanguageTable.WithLoadProblem(LanguageTable[57]),
                           LanguageTable[1]);
    }
}

void TMainForm::ReadCategoryNames()
{
    DataADOConnection.SetConnectionString(core::UserConnectionString());
    DataADODataSet.SetConnection(&DataADOConnection);
    DataADODataSet.Close();
    DataADODataSet.SetCommandText("select * from categories order by id_cat");
    DataADODataSet.Open();
    DataADODataSet.First();
    for (int k = 0; k < 10; ++k) {
        CategoryNames[k] = DataADODataSet.FieldByName("name_cat").AsString();
        DataADODataSet.Next();
    }
}

void TMainForm::FormCreate()
{
    // The window opens in the middle of the screen, also when start-up stops early.
    const struct CentreAtEnd
    {
        TMainForm* form;
        ~CentreAtEnd() { dialogs::CenterOnScreen(form); }
    } centre{this};
    ProgramVersion = core::kProgramVersion;
    RegistryKeyPath = QStringLiteral("Software\\Miravent\\Torvale");
    IsWindows7 = false;
    IsWindows8 = false;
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

    // Created inside the guard: a file that cannot be read takes the failure path below.
    std::optional<platform::Settings> key;
    try {
        key.emplace();
        key->Open(platform::Settings::Access::ReadOnlyNoCreate);
        LanguageName = key->ReadString("Lang_ID");
        LanguageLetter = core::LanguageLetterFor(LanguageName);
        LoadLanguageTable();
        ApplyLanguage();

        const QString password = key->ReadString("DbPassword");
        // A compaction stopped by a kill or a power cut is set right before the file opens.
        core::RecoverInterruptedCompaction(db::DataSourcePath(core::MainDatabaseFile()), password);
        ADOConnection1.SetConnectionString(core::MainConnectionString(password));
        ReadDatabaseHeader();

        core::ReadSettings(*key, *this);
        HomePageUrl = SiteAddress(*key);
        widgets::SetHintSwitch(this, ShowHints);
    } catch (const platform::SettingsError& e) {
        // The remaining start-up steps are skipped, as they always were; the user
        // is told which setting stopped them instead of being left guessing.
        StartupSettingsFailure = QString::fromUtf8(e.what());
        if (!key) {
            // No value could be read: the texts are those of an empty Lang_ID, as without a key.
            LoadLanguageTable();
            ApplyLanguage();
        }
        CreateBoards();
        dialogs::ShowError(this, key ? LanguageTable.WithLoadProblem(StartupSettingsFailure)
                                     : StartupSettingsFailure,
                           LanguageTable[1]);
        return;
    }

    CreateBoards();

    const int w = key->ReadInteger("MainX");
    const int h = key->ReadInteger("MainY");
    resize(w, h);

    StartFilter();
    CreateSystemMenu();
    PrepareGrid();
    ReadCategoryNames();
    ApplyNewRatings();
}

bool TMainForm::FormCloseQuery()
{
    if (CloseMinimises() && !ExitRequested) {
        showMinimized();
        return false;
    }
    return true;
}

void TMainForm::FormClose()
{
    SetTrayIcon(TrayDelete);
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

void TMainForm::CreateBoards()
{
    if (AllBoard)
        return;
    using widgets::ColorFromSetting;
    using widgets::TBoard;
    QWidget* parent = centralWidget();
    const int top = 461;
    AllBoard = new TBoard(parent, 9, top, ColorFromSetting(AllCol), "All", 3, true);
    const char* seasons[] = {"2006/07", "2005/06", "2004/05", "2003/04", "2002/03"};
    const int seasonLefts[] = {86, 153, 220, 287, 354};
    for (int i = 0; i < 5; ++i)
        SeasonBoards[i] = new TBoard(parent, seasonLefts[i], top, ColorFromSetting(SeasonCol),
                                     seasons[i], 3, true);
    QuarterFinalBoard = new TBoard(parent, 430, top, ColorFromSetting(RoundCol), "1/4", 3, true);
    SemiFinalBoard = new TBoard(parent, 497, top, ColorFromSetting(RoundCol), "1/2", 3, true);
    FinalBoard = new TBoard(parent, 564, top, ColorFromSetting(RoundCol), "Finals", 3, true);
    WorldChampionshipBoard =
        new TBoard(parent, 640, top, ColorFromSetting(WCCol), LanguageTable[66], 3, true);
    DeciderBoard = new TBoard(parent, 717, top, ColorFromSetting(DLCol), LanguageTable[65], 3, true);
    MatchCountBoard = new widgets::TSmallBoard(parent, 420, 114, ColorFromSetting(MatCol),
                                               LanguageTable[64], logicalDpiY(), 4);
}
