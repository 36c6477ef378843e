/*
 * Builds the player-detail dialog from the main window's player card and main connection. The
 * constructor creates the header and the profile tab, then fills them in a fixed order. ShowPhoto
 * reads the profile and sets PlayerId, and the category, note and match reads all use that id. The
 * titles, season and biorhythm pages get their contents only when they are first shown.
 * ADODataSet1 is reused for one query after another, and the category boxes are saved through a
 * separate user connection.
 */
#include "details/PlayerDet.h"

#include "core/PhotoFiles.h"
#include "details/BiorhythmTab.h"
#include "details/SeasonStatsTab.h"
#include "notes/NotesTab.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "platform/Resources.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/Labels.h"
#include "widgets/PhotoFile.h"
#include "widgets/ShownText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// This is the background of the current-streak panel. The win and loss panels take the WinCol and
// LoseCol settings.
const QColor kCurrentRunColor(255, 248, 220);

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry,
                  QFrame::Shadow shadow = QFrame::Raised)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setGeometry(geometry);
    return panel;
}

using widgets::SetAfter;
using widgets::SetText;
using widgets::SetTextColor;

} // namespace

TPlayerDetForm::TPlayerDetForm(services::Services& owner)
    : KeyedDialog(
          owner.Window(),
          [this] { return QStringLiteral("work8") + m_main.State().LanguageLetter; },
          [this] { return m_main.State().ShowHints; }),
      ADOConnection1(owner.MainConnection()), ADODataSet1(&ADOConnection1), m_main(owner)
{
    setObjectName("PlayerDetForm");
    setWindowTitle(m_main.Text(400));
    setWindowIcon(platform::Resources::Icon("trayico"));
    setFixedSize(695, 476);

    // CreateProfileTab must run before the page list below, because it creates TabSheet1.
    CreateHeader();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(5, 52, 682, 416);
    CreateProfileTab();
    const auto page = [](const char* name) {
        auto* tab = new QWidget;
        tab->setObjectName(name);
        return tab;
    };
    TabSheet3 = page("TabSheet3");
    TabSheet4 = page("TabSheet4");
    TabSheet2 = page("TabSheet2");
    TabSheet7 = page("TabSheet7");
    // The tabs are added with empty texts. ApplyTexts finds each one by indexOf and sets its text.
    for (QWidget* tab : {TabSheet1, TabSheet3, TabSheet4, TabSheet2, TabSheet7})
        PageControl1->addTab(tab, QString());
    PageControl1->setCurrentWidget(TabSheet1);

    ShowHeader();
    // ShowPhoto must come before LoadCategories, ShowNotes and ShowRecord, because it sets Profile
    // and PlayerId. ShowBirthday keeps the birth date that the biorhythm page needs later.
    ShowPhoto();
    ShowProfileTexts();
    ShowBirthday();
    LoadCategories();
    ShowNotes();
    ShowRecord();
    ApplyTexts();
    // The grids and charts of the other pages are made when their page is first shown: the
    // window opens on the profile, and most visits never look at them all.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { dialogs::Guarded([this] { ShowPage(PageControl1->currentWidget()); }); });
    dialogs::CenterOnScreen(this);
}

TPlayerDetForm::~TPlayerDetForm() = default;

void TPlayerDetForm::CreateHeader()
{
    NamePanel = MakePanel(this, "NamePanel", QRect(5, 8, 684, 41));
    FlagImage = widgets::PlacedLabel(NamePanel, "FlagImage", QPoint(8, 11));
    NameLabel = widgets::PlacedLabel(NamePanel, "NameLabel", QPoint(0, 0));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    font.setBold(true);
    NameLabel->setFont(font);
    NameLabel->setAlignment(Qt::AlignCenter);
    // The name is centred in a 484-pixel band, leaving room for the flag on the left and the rank
    // on the right.
    NameLabel->setGeometry(100, 2, 484, 37); // centred in the panel, clear of flag and rank
    SetTextColor(NameLabel, Qt::blue);
    // The rank labels are placed at x 0 here. ShowHeader right-aligns them once their texts are
    // set.
    RankLabel = widgets::PlacedLabel(NamePanel, "RankLabel", QPoint(0, 3), true);
    RankValueLabel = widgets::PlacedLabel(NamePanel, "RankValueLabel", QPoint(0, 21));
    SetTextColor(RankValueLabel, QColor(0, 128, 0));
}

void TPlayerDetForm::CreateProfileTab()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    QWidget* const tab = TabSheet1;
    Label1 = widgets::PlacedLabel(tab, "Label1", QPoint(4, 8), true);
    Label2 = widgets::PlacedLabel(tab, "Label2", QPoint(4, 8));
    Label5 = widgets::PlacedLabel(tab, "Label5", QPoint(4, 8));
    Label3 = widgets::PlacedLabel(tab, "Label3", QPoint(4, 28), true);
    Label4 = widgets::PlacedLabel(tab, "Label4", QPoint(4, 28));
    Label8 = widgets::PlacedLabel(tab, "Label8", QPoint(4, 48), true);
    Label9 = widgets::PlacedLabel(tab, "Label9", QPoint(4, 48));
    ProLabel = widgets::PlacedLabel(tab, "ProLabel", QPoint(4, 108), true);
    ProValueLabel = widgets::PlacedLabel(tab, "ProValueLabel", QPoint(4, 108));
    LivesLabel = widgets::PlacedLabel(tab, "LivesLabel", QPoint(4, 128), true);
    LivesValueLabel = widgets::PlacedLabel(tab, "LivesValueLabel", QPoint(4, 128));
    // These labels start hidden. ShowBirthday passes them to ShowBirthdayFacts only when the birth
    // date gives facts.
    for (QLabel* label : {Label3, Label4, Label5, Label8, Label9})
        label->hide();

    Image1 = widgets::PlacedLabel(tab, "Image1", QPoint(272, 5));
    Image1->resize(200, 230);
    Image1->setAlignment(Qt::AlignCenter);
    // This panel's text takes the photo's place. It stays hidden unless ShowPhoto finds no photo.
    Panel1 = MakePanel(tab, "Panel1", QRect(301, 39, 142, 162));
    EPLabel = new QLabel(Panel1);
    EPLabel->setObjectName("EPLabel");
    EPLabel->setGeometry(Panel1->contentsRect().adjusted(4, 4, -4, -4));
    EPLabel->setAlignment(Qt::AlignCenter);
    EPLabel->setWordWrap(true);
    Panel1->hide();

    CreateZodiacAndStreaks(tab);
    CreateCategories(tab);
}

void TPlayerDetForm::CreateZodiacAndStreaks(QWidget* tab)
{
    ZodiakLabel = widgets::PlacedLabel(tab, "ZodiakLabel", QPoint(5, 230), true);
    Panel11 = MakePanel(tab, "Panel11", QRect(4, 246, 99, 105));
    Label31 = new QLabel(QStringLiteral("?"), Panel11);
    Label31->setObjectName("Label31");
    QFont question = Label31->font();
    question.setPixelSize(32);
    question.setBold(true);
    Label31->setFont(question);
    Label31->setAlignment(Qt::AlignCenter);
    Label31->setGeometry(2, 2, 95, 64);
    // The picture covers the same area as the "?" label and starts hidden.
    Image2 = widgets::PlacedLabel(Panel11, "Image2", QPoint(2, 2));
    Image2->resize(95, 64);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->hide();
    Label29 = widgets::PlacedLabel(Panel11, "Label29", QPoint(2, 67));
    QFont bold = Label29->font();
    bold.setBold(true);
    Label29->setFont(bold);
    Label30 = widgets::PlacedLabel(Panel11, "Label30", QPoint(2, 84));
    for (QLabel* label : {Label29, Label30}) {
        label->resize(95, 17);
        label->setAlignment(Qt::AlignCenter);
        label->hide();
    }

    SerLabel = widgets::PlacedLabel(tab, "SerLabel", QPoint(149, 230), true);
    Panel5 = MakePanel(tab, "Panel5", QRect(149, 246, 276, 105));
    WinSerLabel = widgets::PlacedLabel(Panel5, "WinSerLabel", QPoint(8, 14));
    LosSerLabel = widgets::PlacedLabel(Panel5, "LosSerLabel", QPoint(8, 44));
    CurSerLabel = widgets::PlacedLabel(Panel5, "CurSerLabel", QPoint(8, 74));
    const core::MainSettings& s = m_main.State();
    Win1Panel = widgets::ValuePanel(Panel5, "Win1Panel", QRect(172, 9, 94, 24),
                                    widgets::ColorFromSetting(s.WinCol));
    Lose1Panel = widgets::ValuePanel(Panel5, "Lose1Panel", QRect(172, 39, 94, 24),
                                     widgets::ColorFromSetting(s.LoseCol));
    Current1Panel =
        widgets::ValuePanel(Panel5, "Current1Panel", QRect(172, 69, 94, 24), kCurrentRunColor);
}

void TPlayerDetForm::CreateCategories(QWidget* tab)
{
    const int d = m_main.State().DpiStep;
    GroupBox1 = new QGroupBox(tab);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(480, 0, 185, 313);
    CatLabel = widgets::PlacedLabel(GroupBox1, "CatLabel", QPoint(8, 12), true);
    for (int i = 0; i < core::kUserCategoryCount; ++i) {
        // At DpiStep 0 the boxes are 24 pixels apart, starting at y 32. At step 1 they are 28
        // apart, starting at y 40.
        auto* box = new QCheckBox(widgets::DataCaption(m_main.State().CategoryNames[i]), GroupBox1);
        box->setObjectName(QStringLiteral("CatBox%1").arg(i));
        box->setGeometry(5, (d * 4 + 24) * i + d * 8 + 32, 175, 20 + 4 * d);
        CatBoxes[i] = box;
    }
    // The save panel moves down 10 pixels per DpiStep, so it stays below the last category box.
    Panel6 = MakePanel(GroupBox1, "Panel6", QRect(5, 272 + 10 * d, 175, 34));
    SaveButton = new QPushButton(Panel6);
    SaveButton->setObjectName("SaveButton");
    SaveButton->setGeometry(47, 4, 81, 26);
    connect(SaveButton, &QPushButton::clicked, this, &TPlayerDetForm::SaveButtonClick);
}

void TPlayerDetForm::ShowHeader()
{
    const services::ShownPlayerCard& card = m_main.State().PlayerCard;
    widgets::SetShownName(NameLabel, card.Name);
    FlagImage->setPixmap(card.Flag);
    FlagImage->adjustSize();
    FlagImage->setToolTip(widgets::Shown(FlagImage, card.FlagHint));
    SetText(RankLabel, m_main.Text(60));
    SetText(RankValueLabel, card.Rank);
    // Both rank labels end 8 pixels inside the panel's right edge, using the widths they have
    // after their texts are set.
    const int right = NamePanel->width() - 8;
    RankLabel->move(right - RankLabel->width(), RankLabel->y());
    RankValueLabel->move(right - RankValueLabel->width(), RankValueLabel->y());
    EPLabel->setText(m_main.Text(401));
}

void TPlayerDetForm::ShowPhoto()
{
    m_main.SetProgramDirectory();
    const QString& name = m_main.State().PlayerCard.Name;
    // The profile query fills Profile, and PlayerId comes from it.
    db::OpenQuery(ADODataSet1, core::PlayerProfileQuery(name));
    Profile = core::ReadPlayerProfile(ADODataSet1);
    PlayerId = Profile.Id;

    const QPixmap photo = widgets::FittedPhoto(
        platform::ProgramFile(core::PlayerPhotoFile(PlayerId)), Image1->size());
    // Without a photo, the photo label is hidden and the panel with entry 401 shows in its place.
    if (!photo.isNull()) {
        Image1->setPixmap(photo);
        Image1->setToolTip(widgets::Shown(Image1, name));
    } else {
        Image1->clear();
        Image1->setToolTip(QString());
        Image1->hide();
        Panel1->show();
    }
}

void TPlayerDetForm::ShowProfileTexts()
{
    const struct
    {
        QLabel* caption;
        QLabel* value;
        int entry;
        QString text;
    } lines[] = {{ProLabel, ProValueLabel, 406, Profile.Pro},
                 {LivesLabel, LivesValueLabel, 405, Profile.Lives}};
    for (const auto& line : lines) {
        SetText(line.caption, m_main.Text(line.entry));
        SetAfter(line.value, line.caption, line.text);
        line.caption->setVisible(!line.text.isEmpty());
        line.value->setVisible(!line.text.isEmpty());
    }
}

void TPlayerDetForm::ShowBirthday()
{
    // The birth date is kept for the biorhythm page, which is created later.
    m_birthDate = m_main.State().PlayerCard.BirthDate;
    SetText(Label1, m_main.Text(62));
    SetAfter(Label2, Label1, m_birthDate);
    const auto facts = core::ComputeBirthdayFacts(m_birthDate, platform::Clock::Today());
    // With no facts, for example for "N/A", the birthday labels stay hidden and the "?" remains.
    if (facts) {
        widgets::ShowBirthdayFacts(
            {Label2, Label5, Label3, Label4, Label8, Label9, Label29, Label30, Image2, Label31},
            *facts, m_main.State().LanguageTable);
    }
}

void TPlayerDetForm::LoadCategories()
{
    db::OpenQuery(ADODataSet1, core::UserCategoriesQuery(PlayerId));
    const auto flags = core::ReadUserCategories(ADODataSet1);
    // With no stored categories, every box stays unchecked.
    if (!flags)
        return;
    for (int i = 0; i < core::kUserCategoryCount; ++i)
        CatBoxes[i]->setChecked((*flags)[i]);
}

void TPlayerDetForm::ShowRecord()
{
    // Opened from his unfiltered view, the details take its rows instead of reading them again.
    db::DataSet& shown = m_main.ShownMatches();
    // The main window's data set is only read. Only this window's own data set is closed
    // afterwards.
    if (core::IsUnfilteredPlayerView(shown, PlayerId)) {
        Matches = core::ReadPlayerViewMatches(shown);
    } else {
        db::OpenQuery(ADODataSet1, core::PlayerMatchQuery(PlayerId));
        Matches = core::ReadPlayerMatches(ADODataSet1);
        ADODataSet1.Close();
    }
    // When the profile has no name, the card's name is used for the record and for the season
    // page.
    m_recordName = Profile.Name.isEmpty() ? m_main.State().PlayerCard.Name : Profile.Name;
    // The championship slot count is taken from today's date.
    Record = core::ComputePlayerRecord(Matches, m_recordName,
                                       core::ChampionshipSlotCount(platform::Clock::Today()));

    Win1Panel->setText(QString::number(Record.Streaks.LongestWin));
    Lose1Panel->setText(QString::number(Record.Streaks.LongestLoss));
    Current1Panel->setText(Record.Streaks.Current);
}

namespace {

// A page that its one part fills.
template <class Part> Part* Fill(QWidget* page, Part* part)
{
    // The layout has no margins, so the part fills its page.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(part);
    return part;
}

} // namespace

// The note of the shown player; its editor and the re-read after it use the same key.
void TPlayerDetForm::ShowNotes()
{
    // The notes page is filled when the window is built, unlike the other three pages.
    Notes = Fill(TabSheet2, new notes::NotesTab(m_main));
    Notes->SetNote(PlayerId, m_main.State().PlayerCard.Name);
}

void TPlayerDetForm::ShowPage(QWidget* page)
{
    // Each page is filled once: its pointer stays null until then. The titles page is filled while
    // Grid is null.
    if (page == TabSheet3 && !Grid)
        ShowTitles();
    else if (page == TabSheet7 && !Biorhythm)
        Biorhythm = Fill(TabSheet7, new details::BiorhythmTab(m_main, m_birthDate));
    else if (page == TabSheet4 && !SeasonStats)
        SeasonStats = Fill(TabSheet4, new details::SeasonStatsTab(m_main, Matches, m_recordName));
    else
        return;
    // The page is on screen already: what was made on it shows at once.
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Widgets added to a page that is already visible are not shown by Qt on their own. Those
        // that were hidden on purpose stay hidden.
        if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
            control->show();
    }
    // Keys and hints are watched on the new controls as well.
    widgets::WatchKeysAndHints(page, this);
}

void TPlayerDetForm::ApplyTexts()
{
    const services::Services& m = m_main;
    SaveButton->setText(m.Text(281));
    SetText(SerLabel, m.Text(445));
    SetText(WinSerLabel, m.Text(446));
    SetText(LosSerLabel, m.Text(447));
    SetText(CurSerLabel, m.Text(448));
    SetText(CatLabel, m.Text(349) + ':');
    SetText(ZodiakLabel, m.Text(409));
    const struct
    {
        QWidget* tab;
        int entry;
    } tabs[] = {
        {TabSheet1, 383}, {TabSheet3, 450}, {TabSheet4, 451}, {TabSheet2, 384}, {TabSheet7, 348}};
    for (const auto& tab : tabs)
        PageControl1->setTabText(PageControl1->indexOf(tab.tab), m.Text(tab.entry));
}

void TPlayerDetForm::SaveButtonClick()
{
    core::CategoryFlags flags{};
    for (int i = 0; i < core::kUserCategoryCount; ++i)
        flags[i] = CatBoxes[i]->isChecked();
    dialogs::Guarded([&] {
        // Each save opens its own user connection. The main connection is passed along, and any
        // failure is handled by Guarded.
        db::Connection user(m_main.UserConnectionString());
        core::SaveUserCategories(user, ADOConnection1, PlayerId, flags);
    });
}
