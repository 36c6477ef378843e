/*
 * Runs the player picker dialog. It lays out fixed-position widgets, connects their handlers,
 * fills the lists from the language table and applies a preset, then starts a one-shot timer that
 * runs the first name search. The search path goes from the search text and group index through
 * PlayerSearch::NameQuery into ADODataSet1 and on to ListBox1. When a name becomes current, the
 * same dataset is reused for that player's card query. OK validates the dates in date mode, turns
 * the controls into a MatchFilter and stores it, with any current name, in the shared services
 * state. The window place is saved from done on every close.
 */
#include "browser/Player.h"

#include "core/FilterCodes.h"
#include "core/MatchListQuery.h"
#include "core/PlayerSearch.h"
#include "platform/Clock.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "services/Services.h"
#include "widgets/Decoration.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/HintWindow.h"
#include "widgets/Labels.h"
#include "widgets/LetterKeyboard.h"
#include "widgets/PickerParts.h"
#include "widgets/ShownComboBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>
#include <vector>

using dialogs::Guarded;
using widgets::ConnectGuarded;
using widgets::FlatButton;
using widgets::MakeLabel;
using widgets::SearchEdit;

namespace {

// Settings keys for the window position; the size pair is handed to WindowPlace along with them.
const widgets::WindowPlace kPlace{"PlayerX", "PlayerY", {344, 509}};

// Every filter row uses two of these: a narrow panel for its caption picture and a wide one,
// beside it, for its controls.
QFrame* RaisedPanel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    return panel;
}

// A caption picture in a narrow panel beside its group.
QLabel* CaptionPicture(QFrame* panel, const char* name, const char* bitmap)
{
    // The picture fills the panel's contents rect, so the panel's geometry must already be set, as
    // RaisedPanel does.
    auto* image = new QLabel(panel);
    image->setObjectName(name);
    image->setPixmap(platform::Resources::Bitmap(bitmap));
    image->setAlignment(Qt::AlignCenter);
    image->setGeometry(panel->contentsRect());
    return image;
}

} // namespace

// The first lambda builds a name from "work2" and the current language letter, so a letter E gives
// "work2E". The other two report the hint switch and the keyboard layout at the time they are
// called.
TPlayerForm::TPlayerForm(services::Services& owner)
    : KeyedDialog(
          owner.Window(),
          [this] { return QStringLiteral("work2") + m_main.State().LanguageLetter; },
          [this] { return m_showHint; }, [this] { return m_main.State().KbrdLayout; }),
      m_main(owner)
{
    setObjectName("PlayerForm");
    // Copied once. Later layout code adds this step times a per-widget increment to each base
    // offset.
    m_dpiStep = m_main.State().DpiStep;

    // All widgets must exist before the date pickers, Restore and ConnectHandlers below touch
    // them.
    CreateControls();
    setWindowIcon(platform::Resources::Icon("trayico"));

    // Connection 1 (main database) feeds the name search and the card through ADODataSet1.
    // Connection 2 (user database) holds the presets, read through ADODataSet2 and changed through
    // ADOCommand1.
    ADOConnection1.SetConnectionString(m_main.MainConnectionString());
    ADODataSet1.SetConnection(&ADOConnection1);
    ADOConnection2.SetConnectionString(m_main.UserConnectionString());
    ADODataSet2.SetConnection(&ADOConnection2);
    ADOCommand1.SetConnection(&ADOConnection2);

    // The default range runs from one year back up to today. SetFilterControls uses the same range
    // when a preset has no dates.
    const QDate today = platform::Clock::Today();
    DateTimePicker2->setDate(today);
    DateTimePicker1->setDate(today.addDays(-365));

    const int d = m_dpiStep;
    // Qt holds the minimum in every resize, also while the settings' size is applied.
    setMinimumSize(490 + 100 * d, 510 + 110 * d);
    // Besides the window place, the same settings key gives the preset last applied, which
    // PresetComboBoxChange writes as PlayerProfile.
    kPlace.Restore(this, [this](const platform::Settings& key) {
        InitialPreset = key.ReadString(QStringLiteral("PlayerProfile"));
    });
    // An empty or missing setting falls back to the "Default" preset.
    if (InitialPreset.isEmpty())
        InitialPreset = QStringLiteral("Default");

    // The timer is used for one tick only: Timer1Timer stops it first, so the first search runs
    // once, about 50 ms after the event loop takes over.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(50);
    // Handlers are connected before FormCreate, so the widget changes FormCreate makes are already
    // wired.
    ConnectHandlers();
    // FormCreate, including its preset load, finishes before the timer starts, so the first search
    // sees the final controls.
    FormCreate();
    Timer1->start();
}

TPlayerForm::~TPlayerForm() = default;

void TPlayerForm::CreateControls()
{
    // The emblem pixmap is drawn for this exact size. FormResize later moves the label but never
    // resizes it.
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(2, 4, 104, 173);
    Image1->setPixmap(widgets::EmblemOnCloth(Image1->size()));

    Label1 = MakeLabel(this, "Label1", QString(), QPoint(112, 1));

    // The initial size is overridden by FormResize from the window size.
    ListBox1 = widgets::NameList(this, "ListBox1", QRect(112, 17, 249, 160));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button1->setGeometry(392, 18, 105, 25);

    // The card stays hidden until a search fills the list or ListBox1Click loads a player's data.
    PlayerGroupBox = new QGroupBox(this);
    PlayerGroupBox->setObjectName("PlayerGroupBox");
    PlayerGroupBox->setGeometry(368, 48, 105, 129);
    PlayerGroupBox->hide();
    Flag1Image = new QLabel(PlayerGroupBox);
    Flag1Image->setObjectName("Flag1Image");
    Flag1Image->setGeometry(40, 14, 25, 17);
    Nat1Label = MakeLabel(PlayerGroupBox, "Nat1Label", QString(), QPoint(38, 34));
    BirthLabel = MakeLabel(PlayerGroupBox, "BirthLabel", QString(), QPoint(8, 54));
    Date1Label = MakeLabel(PlayerGroupBox, "Date1Label", QString(), QPoint(8, 70));
    RankLabel = MakeLabel(PlayerGroupBox, "RankLabel", QString(), QPoint(8, 92));
    Rank1ValueLabel = MakeLabel(PlayerGroupBox, "Rank1ValueLabel", QString(), QPoint(8, 108));
    // The rank lines are shown only by ListBox1Click, after a card has been read.
    RankLabel->hide();
    Rank1ValueLabel->hide();
    // The prize line is part of the card's design but is never shown.
    PrizeLabel = MakeLabel(PlayerGroupBox, "PrizeLabel", QString(), QPoint(8, 124));
    PoundLabel = MakeLabel(PlayerGroupBox, "PoundLabel", QStringLiteral("\u00A3"), QPoint(50, 124));
    PrizeValueLabel = MakeLabel(PlayerGroupBox, "PrizeValueLabel", QString(), QPoint(58, 124));
    for (QLabel* hidden : {PrizeLabel, PoundLabel, PrizeValueLabel})
        hidden->hide();

    // This hidden edit is only passed to EditSearchText as its helper for the clear, delete and
    // paste buttons.
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->hide();

    // The main panel holds every filter row and the letter keyboard. FormResize keeps it centred
    // horizontally and anchored to the bottom edge.
    MainPanel = new QFrame(this);
    MainPanel->setObjectName("MainPanel");
    MainPanel->setFrameStyle(QFrame::NoFrame);
    MainPanel->setGeometry(0, 178, 465, 295);

    CreateFilterControls();

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    Inv1 = PopupMenu3->addAction(QString());
    Inv1->setObjectName("Inv1");
}

void TPlayerForm::CreateFilterControls()
{
    // Made row by row, in the order of the tab chain.
    CreateSearchRow();
    CreateSeasonGroup();
    CreateKindGroup();
    CreateResultGroup();
    CreateOpponentCountryRow();
    CreatePresetRow();
}

// Search text and group.
void TPlayerForm::CreateSearchRow()
{
    Label2 = MakeLabel(MainPanel, "Label2", QString(), QPoint(8, 8));
    PlayerComboBox = widgets::SearchBox(MainPanel, "PlayerComboBox", QRect(56, 4, 132, 22));
    using widgets::SearchEditButton;
    SpeedButton1 = SearchEditButton(MainPanel, "SpeedButton1", SearchEdit::Clear, QPoint(190, 4));
    SpeedButton2 =
        SearchEditButton(MainPanel, "SpeedButton2", SearchEdit::DeleteLast, QPoint(213, 4));
    SpeedButton3 = SearchEditButton(MainPanel, "SpeedButton3", SearchEdit::Paste, QPoint(236, 4));
    Label3 = MakeLabel(MainPanel, "Label3", QString(), QPoint(268, 8));
    // The index of this group list is passed straight to NameQuery. FormCreate fills it and
    // Timer1Timer resets it to 0.
    ComboBox1 = new widgets::ShownComboBox(MainPanel);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(310, 4, 150, 22);
}

// Seasons, or a date range.
void TPlayerForm::CreateSeasonGroup()
{
    Panel13 = RaisedPanel(MainPanel, "Panel13", QRect(8, 30, 24, 46));
    Image4 = CaptionPicture(Panel13, "Image4", "years");
    Panel6 = RaisedPanel(MainPanel, "Panel6", QRect(34, 30, 426, 46));
    // Box 0 (the older seasons) starts unchecked and the six named seasons start checked.
    const char* const seasons[] = {"<2019/20", "2019/20", "2020/21", "2021/22",
                                   "2022/23",  "2023/24", "2024/25"};
    for (int i = 0; i < 7; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(seasons[i]), Panel6);
        // Gives the object names CheckBox01 to CheckBox07.
        box->setObjectName(QStringLiteral("CheckBox0%1").arg(i + 1));
        box->setChecked(i != 0);
        SeasonCheckBoxes[i] = box;
    }
    // Two rows of four columns, each column as wide as its longest caption.
    for (int column = 0, left = 6; column < 4; ++column) {
        int width = 0;
        for (int i = column; i < 7; i += 4)
            width = std::max(width, SeasonCheckBoxes[i]->sizeHint().width());
        for (int i = column; i < 7; i += 4)
            SeasonCheckBoxes[i]->setGeometry(left, 2 + 22 * (i / 4), width, 20);
        left += width + 4;
    }
    // Button2 switches between the season boxes and the date pickers, which share this panel's
    // area, so Button2Click shows only one set at a time.
    Button2 = new QPushButton(Panel6);
    Button2->setObjectName("Button2");
    Button2->setGeometry(336, 11, 84, 25);
    BeginLabel = MakeLabel(Panel6, "BeginLabel", QString(), QPoint(8, 15));
    DateTimePicker1 = new QDateEdit(Panel6);
    DateTimePicker1->setObjectName("DateTimePicker1");
    DateTimePicker1->setGeometry(50, 11, 110, 24);
    EndLabel = MakeLabel(Panel6, "EndLabel", QString(), QPoint(172, 15));
    DateTimePicker2 = new QDateEdit(Panel6);
    DateTimePicker2->setObjectName("DateTimePicker2");
    DateTimePicker2->setGeometry(204, 11, 110, 24);
    for (QDateEdit* picker : {DateTimePicker1, DateTimePicker2}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        picker->hide();
    }
    BeginLabel->hide();
    EndLabel->hide();
    // This menu inverts the season boxes. ConnectHandlers opens it on a right click on Panel6.
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName("PopupMenu4");
    Inv2 = PopupMenu4->addAction(QString());
    Inv2->setObjectName("Inv2");
}

// Tournament kinds and qualifying rounds, in two columns: the long captions of the kinds do
// not fit three to a row.
void TPlayerForm::CreateKindGroup()
{
    Panel2 = RaisedPanel(MainPanel, "Panel2", QRect(8, 80, 24, 66));
    Image3 = CaptionPicture(Panel2, "Image3", "tours");
    Panel3 = RaisedPanel(MainPanel, "Panel3", QRect(34, 80, 426, 66));
    struct Kind
    {
        QCheckBox** box;
        const char* name;
        const char* caption;
        QPoint at;
    };
    // Each entry writes its new box back into the member it points to. x 6 is the left column and
    // x 214 the right. Every box starts checked.
    const Kind kinds[] = {
        {&CheckBoxWC, "CheckBoxWC", "World Championships", {6, 2}},
        {&CheckBoxRT, "CheckBoxRT", "Ranking tournaments", {6, 23}},
        {&CheckBoxIT, "CheckBoxIT", " Invitational tournaments", {6, 44}},
        {&CheckBoxPL, "CheckBoxPL", "Premier League", {214, 2}},
        {&CheckBoxQ, "CheckBoxQ", "Show qualifying rounds", {214, 23}},
    };
    for (const Kind& kind : kinds) {
        auto* box = new QCheckBox(QString::fromLatin1(kind.caption), Panel3);
        box->setObjectName(kind.name);
        box->move(kind.at);
        // The width comes from the size hint so long captions are not clipped. The height is fixed
        // at 20.
        box->resize(box->sizeHint().width(), 20);
        box->setChecked(true);
        *kind.box = box;
    }
    // This menu inverts all five boxes of this group, including the qualifying box. It opens on a
    // right click on Panel3.
    PopupMenu5 = new QMenu(this);
    PopupMenu5->setObjectName("PopupMenu5");
    Inv3 = PopupMenu5->addAction(QString());
    Inv3->setObjectName("Inv3");
}

// Result kind.
void TPlayerForm::CreateResultGroup()
{
    Panel7 = RaisedPanel(MainPanel, "Panel7", QRect(8, 150, 24, 26));
    Image6 = CaptionPicture(Panel7, "Image6", "results");
    Panel8 = RaisedPanel(MainPanel, "Panel8", QRect(34, 150, 426, 26));
    struct Radio
    {
        QRadioButton** button;
        const char* name;
        const char* caption;
        int left;
    };
    // In a Qt caption "&&" shows a single literal ampersand rather than marking a shortcut letter.
    const Radio radios[] = {
        {&RadioButton1, "RadioButton1", "All", 6},
        {&RadioButton2, "RadioButton2", "Win", 86},
        {&RadioButton3, "RadioButton3", "ret.&&w/o", 166},
        {&RadioButton4, "RadioButton4", "Loss", 266},
    };
    for (const Radio& radio : radios) {
        auto* button = new QRadioButton(QString::fromLatin1(radio.caption), Panel8);
        button->setObjectName(radio.name);
        button->move(radio.left, 3);
        button->resize(button->sizeHint().width(), 20);
        *radio.button = button;
    }
    // Radio buttons sharing a parent are auto-exclusive, so "All" starts as the only checked
    // result.
    RadioButton1->setChecked(true);
}

// Opponent group and tournament country.
void TPlayerForm::CreateOpponentCountryRow()
{
    Panel11 = RaisedPanel(MainPanel, "Panel11", QRect(8, 180, 24, 28));
    Image7 = CaptionPicture(Panel11, "Image7", "opponents");
    Panel15 = RaisedPanel(MainPanel, "Panel15", QRect(34, 180, 196, 28));
    ComboBox3 = new widgets::ShownComboBox(Panel15);
    ComboBox3->setObjectName("ComboBox3");
    ComboBox3->setGeometry(3, 3, 190, 22);
    Panel10 = RaisedPanel(MainPanel, "Panel10", QRect(236, 180, 24, 28));
    Image2 = CaptionPicture(Panel10, "Image2", "countries");
    Panel9 = RaisedPanel(MainPanel, "Panel9", QRect(262, 180, 198, 28));
    ComboBox2 = new widgets::ShownComboBox(Panel9);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setGeometry(3, 3, 192, 22);
    // Both lists show up to 16 items before scrolling.
    for (QComboBox* list : {ComboBox3, ComboBox2})
        list->setMaxVisibleItems(16);
}

// The preset row.
void TPlayerForm::CreatePresetRow()
{
    QStyle* look = style();
    Panel14 = RaisedPanel(MainPanel, "Panel14", QRect(8, 212, 24, 28));
    Image8 = CaptionPicture(Panel14, "Image8", "presets");
    Panel12 = RaisedPanel(MainPanel, "Panel12", QRect(34, 212, 426, 28));
    PresetComboBox = new widgets::ShownComboBox(Panel12);
    PresetComboBox->setObjectName("PresetComboBox");
    PresetComboBox->setGeometry(3, 3, 190, 22);
    // The save and delete buttons take their icons from the current style's standard pixmaps.
    SpeedButton4 = FlatButton(Panel12, "SpeedButton4", QRect(197, 3, 23, 22),
                              widgets::KeptStandardIcon(look, QStyle::SP_DialogSaveButton));
    SpeedButton5 = FlatButton(Panel12, "SpeedButton5", QRect(221, 3, 23, 22),
                              widgets::KeptStandardIcon(look, QStyle::SP_TrashIcon));
}

void TPlayerForm::ConnectHandlers()
{
    ConnectGuarded(Timer1, &QTimer::timeout, this, &TPlayerForm::Timer1Timer);
    // A new current row loads that player's card. A double click acts like OK.
    ConnectGuarded(ListBox1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   &TPlayerForm::ListBox1Click);
    ConnectGuarded(ListBox1, &QListView::doubleClicked, this, &TPlayerForm::Button1Click);
    ConnectGuarded(Button1, &QPushButton::clicked, this, &TPlayerForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ConnectGuarded(SpeedButton1, &QToolButton::clicked, this, &TPlayerForm::SpeedButton1Click);
    ConnectGuarded(SpeedButton2, &QToolButton::clicked, this, &TPlayerForm::SpeedButton2Click);
    ConnectGuarded(SpeedButton3, &QToolButton::clicked, this, &TPlayerForm::SpeedButton3Click);
    ConnectGuarded(ComboBox1, &QComboBox::activated, this, &TPlayerForm::ComboBox1Change);
    // Typing, and picking a recent player from the drop-down list.
    ConnectGuarded(PlayerComboBox->lineEdit(), &QLineEdit::textEdited, this,
                   &TPlayerForm::PlayerComboBoxChange);
    // textEdited fires only for user edits and not for setEditText, so the buttons that change the
    // text run the search themselves.
    ConnectGuarded(PlayerComboBox, &QComboBox::activated, this, &TPlayerForm::PlayerComboBoxChange);
    ConnectGuarded(PresetComboBox, &QComboBox::activated, this, &TPlayerForm::PresetComboBoxChange);
    ConnectGuarded(SpeedButton4, &QToolButton::clicked, this, &TPlayerForm::SpeedButton4Click);
    ConnectGuarded(SpeedButton5, &QToolButton::clicked, this, &TPlayerForm::SpeedButton5Click);
    connect(Inv2, &QAction::triggered, this, &TPlayerForm::Inv2Click);
    connect(Inv3, &QAction::triggered, this, &TPlayerForm::Inv3Click);
    // A right click on the seasons panel inverts the seasons, and one on the kinds panel inverts
    // the kinds.
    const std::pair<QFrame*, QMenu*> menus[] = {{Panel6, PopupMenu4}, {Panel3, PopupMenu5}};
    for (const auto& [panel, menu] : menus)
        widgets::PopUpOnRightClick(panel, menu);
}

void TPlayerForm::FormCreate()
{
    // Entry 71 is the caption in season mode and 72 in date mode; Button2Click switches between
    // them.
    Button2->setText(m_main.State().LanguageTable[71]);
    // With the US keyboard setting, letters are read by key position (eventFilter).
    m_main.SetProgramDirectory();

    const int d = m_dpiStep;
    // Shifts the emblem by 14 and 20 px per DPI step, once, from its CreateControls position.
    Image1->move(Image1->x() + 14 * d, Image1->y() + 20 * d);

    // The letter keyboard sits below the filter rows, and its position scales with the DPI step.
    LetterButtons =
        new widgets::LetterKeyboard(MainPanel, QPoint(90 + 60 * d, 250 + 54 * d), 14, d);
    ConnectGuarded(LetterButtons, &widgets::LetterKeyboard::LetterButtonClick, this,
                   &TPlayerForm::LetterButtonClick);

    // Cleared at the start so that closing without OK leaves no picked name.
    m_main.SetPickedPlayer(QString());
    m_showHint = m_main.State().ShowHints;
    widgets::SetHintSwitch(this, m_showHint);

    const core::LanguageTable& lt = m_main.State().LanguageTable;
    const auto& categories = m_main.State().CategoryNames;
    // Seventeen language entries (130-146) come first, then the category names. NameQuery receives
    // the resulting index.
    for (int entry = 130; entry <= 146; ++entry)
        ComboBox1->addItem(lt[entry]);
    for (const QString& name : categories)
        ComboBox1->addItem(name);

    // One leading entry (184), then entries 134-146, then 100-109, then the categories. The index
    // is turned into a code by FilterCodes::Code, so this order has to match that mapping.
    ComboBox3->addItem(lt[184]);
    for (int entry = 134; entry <= 146; ++entry)
        ComboBox3->addItem(lt[entry]);
    for (int entry = 100; entry <= 109; ++entry)
        ComboBox3->addItem(lt[entry]);
    for (const QString& name : categories)
        ComboBox3->addItem(name);
    ComboBox3->setCurrentIndex(0);

    // The country list holds fourteen entries (150-163) and starts at the first one.
    for (int entry = 150; entry <= 163; ++entry)
        ComboBox2->addItem(lt[entry]);
    ComboBox2->setCurrentIndex(0);

    widgets::FillRecentPlayers(PlayerComboBox, m_main.State().RecentPlayers);
    PlayerComboBox->setFocus();

    // Applying a preset can change every filter control and may switch date mode through
    // Button2Click.
    LoadPresets(InitialPreset);
}

// The texts are set on every show, then the labels are resized to fit them.
void TPlayerForm::FormShow()
{
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    setWindowTitle(lt[172]);
    Label1->setText(lt[173]);
    Label2->setText(lt[174]);
    Label3->setText(lt[175]);
    SpeedButton1->setToolTip(lt[176]);
    SpeedButton2->setToolTip(lt[177]);
    SpeedButton3->setToolTip(lt[178]);
    SpeedButton4->setToolTip(lt[182]);
    SpeedButton5->setToolTip(lt[181]);
    BirthLabel->setText(lt[62]);
    RankLabel->setText(lt[60]);
    BeginLabel->setText(lt[179]);
    EndLabel->setText(lt[180]);
    for (QAction* item : {Inv1, Inv2, Inv3})
        item->setText(lt[183]);
    for (QLabel* label : {Label1, Label2, Label3, BirthLabel, RankLabel, BeginLabel, EndLabel})
        label->adjustSize();
}

void TPlayerForm::Timer1Timer()
{
    Timer1->stop();
    // A programmatic index change does not emit activated, so the explicit search below is the
    // only one this tick runs.
    ComboBox1->setCurrentIndex(0);
    RefreshPlayerList();
}

void TPlayerForm::RefreshPlayerList()
{
    // The query is built from the current search text, the group index and today's date. Its
    // parameters are then bound in order, starting at 1.
    const core::SqlQuery query = core::PlayerSearch::NameQuery(
        PlayerComboBox->currentText(), ComboBox1->currentIndex(), platform::Clock::Today());
    ADODataSet1.Close();
    ADODataSet1.SetCommandText(query.text);
    for (int i = 0; i < query.params.size(); ++i)
        ADODataSet1.SetParameter(i + 1, query.params[i]);
    ADODataSet1.Open();

    // The first name becomes current, which shows its card.
    PlayerGroupBox->setVisible(widgets::FillNameList(ListBox1, ADODataSet1));
}

void TPlayerForm::ListBox1Click()
{
    // With no current name, the card keeps whatever it showed before.
    const std::optional<QString> selected = widgets::ChosenName(ListBox1);
    if (!selected)
        return;
    // This replaces the name search in ADODataSet1; the list has already taken its names.
    const core::SqlQuery query = core::MatchListQuery::PlayerCard(*selected);
    ADODataSet1.Close();
    ADODataSet1.SetCommandText(query.text);
    for (int i = 0; i < query.params.size(); ++i)
        ADODataSet1.SetParameter(i + 1, query.params[i]);
    ADODataSet1.Open();

    const QString country = ADODataSet1.FieldByName("country_p").AsString();
    m_main.LoadFlagImage(Flag1Image, country);
    widgets::SetText(Nat1Label, country);
    const QString born = ADODataSet1.FieldByName("date_p").AsString();
    // An empty birth date shows "N/A" and an empty rank shows "NR".
    widgets::SetText(Date1Label, born.isEmpty() ? QStringLiteral("N/A") : born);
    const QString rank = ADODataSet1.FieldByName("rank_p").AsString();
    widgets::SetText(Rank1ValueLabel, rank.isEmpty() ? QStringLiteral("NR") : rank);

    const int d = m_dpiStep;
    // The x positions are computed from fixed bases each time, so repeated clicks do not move the
    // flag further.
    Flag1Image->move(40 + 12 * d, Flag1Image->y());
    Nat1Label->move(38 + 10 * d, Nat1Label->y());
    RankLabel->show();
    Rank1ValueLabel->show();
    PlayerGroupBox->show();
}

void TPlayerForm::SetSearchText(const QString& text)
{
    PlayerComboBox->setEditText(text);
}

void TPlayerForm::LetterButtonClick(int tag)
{
    // The tag picks the character, which is appended to the current text. setEditText emits no
    // textEdited, so the search runs only once, on the next line.
    SetSearchText(PlayerComboBox->currentText() + widgets::LetterKeyboard::Character(tag));
    RefreshPlayerList();
}

void TPlayerForm::SpeedButton1Click()
{
    // The clear, delete-last and paste buttons edit the text, and then each runs the search
    // itself.
    widgets::EditSearchText(PlayerComboBox, SearchEdit::Clear, Edit1);
    RefreshPlayerList();
}

void TPlayerForm::SpeedButton2Click()
{
    widgets::EditSearchText(PlayerComboBox, SearchEdit::DeleteLast, Edit1);
    RefreshPlayerList();
}

void TPlayerForm::SpeedButton3Click()
{
    widgets::EditSearchText(PlayerComboBox, SearchEdit::Paste, Edit1);
    RefreshPlayerList();
}

void TPlayerForm::ComboBox1Change()
{
    RefreshPlayerList();
}

void TPlayerForm::PlayerComboBoxChange()
{
    RefreshPlayerList();
}

void TPlayerForm::Button2Click()
{
    // This toggle is also called by SetFilterControls whenever a preset's mode differs from the
    // current one.
    m_dateMode = !m_dateMode;
    Button2->setText(m_main.State().LanguageTable[m_dateMode ? 72 : 71]);
    for (QCheckBox* box : SeasonCheckBoxes)
        box->setVisible(!m_dateMode);
    for (QWidget* control :
         std::initializer_list<QWidget*>{DateTimePicker1, DateTimePicker2, BeginLabel, EndLabel})
        control->setVisible(m_dateMode);
}

void TPlayerForm::ShowError(int entry)
{
    // Both texts come from the language table: the given entry and entry 1.
    dialogs::ShowError(this, m_main.State().LanguageTable[entry], m_main.State().LanguageTable[1]);
}

void TPlayerForm::Button1Click()
{
    // Entry 170 reports an unreadable picker and entry 171 a start after the end. Equal start and
    // end dates are accepted.
    if (m_dateMode) {
        // A picker holding half-typed text still reports its last date: that text is
        // what cannot be read.
        const auto readable = [](const QDateEdit* picker) {
            return picker->hasAcceptableInput() && picker->date().isValid();
        };
        if (!readable(DateTimePicker1) || !readable(DateTimePicker2)) {
            ShowError(170);
            return;
        }
        if (DateTimePicker1->date() > DateTimePicker2->date()) {
            ShowError(171);
            return;
        }
    }
    core::MatchFilter filter = ControlsFilter();
    // In date mode the pending filter keeps its season flags.
    if (m_dateMode)
        filter.SeasonFlags = m_main.State().PendingFilter.SeasonFlags;
    m_main.SetPendingFilter(filter);

    // Without a current name, the picked player stays empty from FormCreate.
    if (const std::optional<QString> selected = widgets::ChosenName(ListBox1))
        m_main.SetPickedPlayer(*selected);
    accept();
}

// A fresh MatchFilter is filled from the widgets. DateFrom and DateTo are set only in date mode;
// otherwise they keep MatchFilter's defaults.
core::MatchFilter TPlayerForm::ControlsFilter() const
{
    core::MatchFilter filter;
    for (int i = 0; i < core::MatchFilter::SeasonCount; ++i)
        filter.SeasonFlags[i] = SeasonCheckBoxes[i]->isChecked();
    if (m_dateMode) {
        filter.DateFrom = DateTimePicker1->date();
        filter.DateTo = DateTimePicker2->date();
    }
    filter.CategoryFlags = {CheckBoxWC->isChecked(), CheckBoxRT->isChecked(),
                            CheckBoxIT->isChecked(), CheckBoxPL->isChecked()};
    filter.QualifyingFlag = CheckBoxQ->isChecked();
    // The four radios are exclusive, so at most one result flag is true.
    filter.ResultAll = RadioButton1->isChecked();
    filter.ResultWin = RadioButton2->isChecked();
    filter.ResultRetired = RadioButton3->isChecked();
    filter.ResultLoss = RadioButton4->isChecked();
    // Combo indexes become codes here. SetFilterControls maps them back with FilterCodes::IndexOf.
    filter.OpponentCode = core::FilterCodes::Code(ComboBox3->currentIndex());
    filter.TourCountryCode = core::FilterCodes::Code(ComboBox2->currentIndex());
    return filter;
}

void TPlayerForm::Inv2Click()
{
    // Each box is flipped on its own, including the older-seasons box, whether or not it is
    // visible.
    for (QCheckBox* box : SeasonCheckBoxes)
        box->setChecked(!box->isChecked());
}

void TPlayerForm::Inv3Click()
{
    // The qualifying box is flipped along with the four kinds.
    for (QCheckBox* box : {CheckBoxWC, CheckBoxRT, CheckBoxIT, CheckBoxPL, CheckBoxQ})
        box->setChecked(!box->isChecked());
}

void TPlayerForm::FormResize()
{
    const int d = m_dpiStep;
    const int w = width();
    const int h = height();
    // With a width of 590 and step 1, the 465-wide panel goes to x (125/2) - 5 - 3 = 54. The list
    // becomes 303 wide and Button1 moves to x 448.
    MainPanel->move((w - MainPanel->width()) / 2 - 5 - 3 * d,
                    h - MainPanel->height() - 35 + 10 * d);
    ListBox1->resize(w - 243 - 44 * d, h - 350 - 74 * d);
    Button1->move(w - 122 - 20 * d, Button1->y());
    // The card group follows the OK button's x position.
    PlayerGroupBox->move(Button1->x(), PlayerGroupBox->y());
    // Centres the emblem against the list: a list 200 high puts it at y 24.
    Image1->move(Image1->x(), (ListBox1->height() - 160) / 2 + 4);
}

void TPlayerForm::done(int result)
{
    // done covers accept and reject alike, so the window place is saved on every way out, before
    // the base class closes the dialog.
    Guarded([this] { FormClose(); });
    QDialog::done(result);
}

void TPlayerForm::FormClose()
{
    kPlace.Keep(this);
}
