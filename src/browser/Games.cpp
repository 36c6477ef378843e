/*
 * Builds and runs the floating filter window for the player view. It holds a panel of
 * tournament-kind, season or date-range and result controls, plus two rows that pick a tournament
 * country and an opponent group by arrows or right-click menus. The constructor makes the
 * controls, then the menus, then the connections; each step needs widgets the one before made.
 * ReadFilter copies the main window's active filter into the controls, and Apply copies them back
 * and reshows the view, while the code rows write the filter at once through SetCode. The
 * Refreshing flag, set from outside, blocks Apply until the next ReadFilter.
 */
#include "browser/Games.h"

#include "core/Countries.h"
#include "core/FilterCodes.h"
#include "platform/Resources.h"
#include "services/Services.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/HintWindow.h"
#include "widgets/PickerParts.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <tuple>

using core::FilterCodes;
using dialogs::Guarded;
using widgets::MakeLabel;

namespace {

// The width of the filter groups as designed; it grows when the captions need more.
constexpr int kGroupWidth = 155;
// Used both to write dates into the masked edits and to parse them back, so it must match the day,
// month, year order of the input mask in DateEdit.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// shadow is a QFrame shadow flag such as Sunken or Raised, ORed with the Panel shape.
QFrame* Panel(QWidget* parent, const char* name, const QRect& geometry, int shadow)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setGeometry(geometry);
    return panel;
}

// The width follows the caption's size hint so the groups can be widened to fit it; the height is
// fixed at 20 to keep the 21-pixel row pitch the groups use.
QCheckBox* CheckBox(QWidget* parent, const QString& name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(name);
    box->resize(box->sizeHint().width(), 20);
    return box;
}

// A flat 14 by 22 button that shows only an arrow, with an empty icon.
QToolButton* ArrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow, QPoint at)
{
    QToolButton* button = widgets::FlatButton(parent, name, QRect(at, QSize(14, 22)), QIcon());
    button->setArrowType(arrow);
    return button;
}

QLineEdit* DateEdit(QWidget* parent, const char* name, QPoint at)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Only digits are accepted in dd.MM.yyyy form and blanks show as '_', so an unfilled edit
    // still holds dots and underscores, and Button1Click then fails to parse it.
    edit->setInputMask(QStringLiteral("99.99.9999;_"));
    edit->setMaxLength(10);
    // Sized from the rendered width of a sample digit string plus 12, so the box follows the font
    // rather than a fixed pixel width.
    edit->setGeometry(
        QRect(at, QSize(edit->fontMetrics().horizontalAdvance("00.00.00000") + 12, 22)));
    return edit;
}

// The position of a code in the first `count` filter codes, one step on, round the end.
QString SteppedCode(const QString& code, int step, int count)
{
    // A code that IndexOf does not find (a value below zero) is stepped from position 0.
    const int at = std::max(0, int(FilterCodes::IndexOf(code)));
    // Adding count before the second modulo keeps backward steps in range. At 0 with step -1 and
    // count 14: -1 % 14 = -1, plus 14 is 13, and 13 % 14 = 13, the last code.
    return FilterCodes::Code(((at + step) % count + count) % count);
}

} // namespace

// A null form is accepted, and then nothing is set.
TGamesForm::RefreshScope::RefreshScope(TGamesForm* form) : m_form(form)
{
    if (m_form)
        m_form->Refreshing = true;
}

// This also runs when the scope is left by an exception, so Refreshing is cleared on every way
// out.
TGamesForm::RefreshScope::~RefreshScope()
{
    if (m_form)
        m_form->Refreshing = false;
}

// The first lambda builds the key "work5" plus the current language letter, and the second reports
// whether hints are on. Both read live state on each call. The third argument is left empty, and
// the window is a tool window kept above the others.
TGamesForm::TGamesForm(services::Services& owner)
    : KeyedDialog(
          owner.Window(),
          [this] { return QStringLiteral("work5") + m_main.State().LanguageLetter; },
          [this] { return m_showHint; }, {}, Qt::Tool | Qt::WindowStaysOnTopHint),
      m_main(owner)
{
    setObjectName("GamesForm");
    CreateControls();
    setWindowIcon(platform::Resources::Icon("trayico"));
    // The window goes to the top-right corner of the primary screen. width() is only final after
    // CreateControls has called setFixedSize, so this must come after it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().width() - width(), 0);
    // The menus attach to the flag labels and group panels that CreateControls made.
    // ConnectHandlers needs the Inv1 and Inv2 actions made here, hence this order.
    CreateMenus();
    ConnectHandlers();
}

void TGamesForm::CreateControls()
{
    Panel1 = Panel(this, "Panel1", QRect(4, 4, 166, 308), QFrame::Sunken);
    // Made in the order of the tab chain.
    int widest = CreateKindGroup();
    widest = std::max(widest, CreateSeasonGroup());
    widest = std::max(widest, CreateResultGroup());
    // down is how far a tall caption font pushed the code rows. It is used below to lower Apply
    // and lengthen the window.
    const int down = CreateCodeRows();

    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    // Enter presses Apply while it is the default button. With auto-default off, focus on other
    // buttons does not hand them that role.
    Button1->setDefault(true);
    Button1->setAutoDefault(false);

    // Captions wider than designed widen the groups and the window with them.
    const int groupWidth = std::max(kGroupWidth, widest + 12);
    // right is half the extra width, so the right-hand code row and Apply shift to stay centred.
    // Example: widest 170 gives groupWidth max(155, 182) = 182 and right 13; Panel1 becomes 193
    // wide and the window 201.
    const int right = (groupWidth - kGroupWidth) / 2;
    for (QFrame* group : {Panel3, Panel6, Panel8})
        group->resize(groupWidth, group->height());
    Panel1->resize(groupWidth + 11, 308 + down);
    // Only the right-hand code row is shifted; the left row keeps its designed place.
    for (QWidget* control :
         std::initializer_list<QWidget*>{Label2, SpeedButton1, Flag2Image, SpeedButton2})
        control->move(control->x() + right, control->y());
    Button1->setGeometry(49 + right, 318 + down, 75, 25);
    setFixedSize(groupWidth + 19, 348 + down);
}

// Tournament kinds.
int TGamesForm::CreateKindGroup()
{
    // Five boxes from y 3 at a 21-pixel pitch (3, 24, 45, 66, 87) fit inside the 109-pixel panel.
    Panel3 = Panel(Panel1, "Panel3", QRect(6, 6, kGroupWidth, 109), QFrame::Raised);
    CheckBoxWC = CheckBox(Panel3, "CheckBoxWC", "World Championships");
    CheckBoxRT = CheckBox(Panel3, "CheckBoxRT", "Ranking tournaments");
    CheckBoxIT = CheckBox(Panel3, "CheckBoxIT", " Invitational tournaments");
    CheckBoxPL = CheckBox(Panel3, "CheckBoxPL", "Premier League");
    CheckBoxQ = CheckBox(Panel3, "CheckBoxQ", "Qualifications");
    int widest = 0;
    int top = 3;
    for (QCheckBox* box : {CheckBoxWC, CheckBoxRT, CheckBoxIT, CheckBoxPL, CheckBoxQ}) {
        box->move(6, top);
        top += 21;
        widest = std::max(widest, box->width());
    }
    return widest;
}

// Seasons in two columns, or the date range.
int TGamesForm::CreateSeasonGroup()
{
    Panel6 = Panel(Panel1, "Panel6", QRect(6, 120, kGroupWidth, 89), QFrame::Raised);
    const char* const seasons[] = {"<2019/20", "2019/20", "2020/21", "2021/22",
                                   "2022/23",  "2023/24", "2024/25"};
    int firstColumn = 0;
    for (int i = 0; i < 7; ++i) {
        SeasonCheckBoxes[i] =
            CheckBox(Panel6, QStringLiteral("CheckBox0%1").arg(i + 1), seasons[i]);
        if (i < 4)
            firstColumn = std::max(firstColumn, SeasonCheckBoxes[i]->width());
    }
    // The first four seasons fill the left column. The other three start 6 pixels past the widest
    // left box, each row at 3 + 21 × (i mod 4).
    for (int i = 0; i < 7; ++i)
        SeasonCheckBoxes[i]->move(i < 4 ? 6 : 6 + firstColumn + 6, 3 + 21 * (i % 4));
    // The date-range labels and edits overlay the same area, hidden; ReadFilter shows either them
    // or the season boxes.
    BeginLabel = MakeLabel(Panel6, "BeginLabel", QString(), QPoint(6, 4));
    MaskEdit1 = DateEdit(Panel6, "MaskEdit1", QPoint(6, 20));
    EndLabel = MakeLabel(Panel6, "EndLabel", QString(), QPoint(6, 46));
    MaskEdit2 = DateEdit(Panel6, "MaskEdit2", QPoint(6, 62));
    for (QWidget* control :
         std::initializer_list<QWidget*>{BeginLabel, MaskEdit1, EndLabel, MaskEdit2})
        control->hide();
    // The width needed is measured from the seventh box's right edge back to the 6-pixel left
    // margin.
    return SeasonCheckBoxes[6]->geometry().right() + 1 - 6;
}

// Result kind, two by two.
int TGamesForm::CreateResultGroup()
{
    Panel8 = Panel(Panel1, "Panel8", QRect(6, 214, kGroupWidth, 49), QFrame::Raised);
    struct Radio
    {
        QRadioButton** button;
        const char* name;
        const char* caption;
    };
    // "&&" in a button caption shows a single '&' instead of marking a shortcut letter.
    const Radio radios[] = {{&RadioButton1, "RadioButton1", "All"},
                            {&RadioButton2, "RadioButton2", "Win"},
                            {&RadioButton3, "RadioButton3", "ret.&&w/o"},
                            {&RadioButton4, "RadioButton4", "Loss"}};
    for (const Radio& radio : radios) {
        auto* button = new QRadioButton(QString::fromLatin1(radio.caption), Panel8);
        button->setObjectName(radio.name);
        button->resize(button->sizeHint().width(), 20);
        *radio.button = button;
    }
    // The second column starts 12 pixels past the wider left button. The returned width adds the
    // wider right button.
    const int radioColumn = std::max(RadioButton1->width(), RadioButton3->width()) + 12;
    RadioButton1->move(6, 4);
    RadioButton2->move(6 + radioColumn, 4);
    RadioButton3->move(6, 25);
    RadioButton4->move(6 + radioColumn, 25);
    // All is checked so the group never starts without a choice.
    RadioButton1->setChecked(true);
    return radioColumn + std::max(RadioButton2->width(), RadioButton4->width());
}

// Tournament country and opponent group: a caption above a flag between two arrows. A caption
// taller than designed moves the row down and lengthens the window; returns by how much.
int TGamesForm::CreateCodeRows()
{
    // The arrows sit at 279 as designed, or just below a caption whose font is taller. With a
    // 16-pixel font height, 265 + 16 + 1 = 282, so the rows move down 3, and 3 is returned.
    const int arrowTop = std::max(279, 265 + fontMetrics().height() + 1);
    struct CodeRow
    {
        QLabel** caption;
        const char* captionName;
        QToolButton** back;
        const char* backName;
        QLabel** flag;
        const char* flagName;
        QToolButton** on;
        const char* onName;
        int left;   // of the back arrow
        int onLeft; // of the forward arrow
    };
    const CodeRow rows[] = {
        {&Label1, "Label1", &SpeedButton3, "SpeedButton3", &Flag1Image, "Flag1Image", &SpeedButton4,
         "SpeedButton4", 8, 55},
        {&Label2, "Label2", &SpeedButton1, "SpeedButton1", &Flag2Image, "Flag2Image", &SpeedButton2,
         "SpeedButton2", 94, 143},
    };
    for (const CodeRow& row : rows) {
        *row.caption = MakeLabel(Panel1, row.captionName, QString(), QPoint(row.left - 1, 265));
        *row.back = ArrowButton(Panel1, row.backName, Qt::LeftArrow, QPoint(row.left, arrowTop));
        auto* flag = new QLabel(Panel1);
        flag->setObjectName(row.flagName);
        // The flag sits between the arrows: 19 pixels right of the 14-wide back arrow and 3 pixels
        // below the arrow top.
        flag->setGeometry(row.left + 19, arrowTop + 3, 25, 17);
        *row.flag = flag;
        *row.on = ArrowButton(Panel1, row.onName, Qt::RightArrow, QPoint(row.onLeft, arrowTop));
    }
    return arrowTop - 279;
}

void TGamesForm::CreateMenus()
{
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    // Each menu position is passed as a tag to FilterCodes::Code, so both caption lists must
    // follow the order of the filter codes. The first caption of each list is also the entry
    // ShowCodes uses for a code without a name.
    QStringList opponents{lt[184]};
    for (int entry = 134; entry <= 146; ++entry)
        opponents << lt[entry];
    for (int entry = core::kRankGroupFirstEntry; entry <= core::kRankGroupFirstEntry + 9; ++entry)
        opponents << lt[entry];
    for (const QString& name : m_main.State().CategoryNames)
        opponents << name;
    QStringList countries;
    for (int entry = 150; entry <= 163; ++entry)
        countries << lt[entry];

    struct Menu
    {
        QMenu** menu;
        const char* name;
        const QStringList& captions;
        void (TGamesForm::*click)(int tag);
        QLabel* flag;
    };
    const Menu menus[] = {
        {&PopupMenu2, "PopupMenu2", opponents, &TGamesForm::OpponentMenuClick, Flag2Image},
        {&PopupMenu1, "PopupMenu1", countries, &TGamesForm::TourCountryMenuClick, Flag1Image},
    };
    for (const Menu& m : menus) {
        QMenu* menu = new QMenu(this);
        menu->setObjectName(m.name);
        for (int tag = 0; tag < m.captions.size(); ++tag) {
            QAction* item = menu->addAction(m.captions[tag]);
            // The handler and the position are copied into the lambda so each item calls its own
            // handler with its own index, run inside dialogs::Guarded.
            const auto click = m.click;
            connect(item, &QAction::triggered, this,
                    [this, click, tag] { Guarded([this, click, tag] { (this->*click)(tag); }); });
        }
        // The menu opens on a right click on its row's flag.
        widgets::PopUpOnRightClick(m.flag, menu);
        *m.menu = menu;
    }

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    // Inv1 and Inv2 start without text; FormShow fills it from the language table.
    Inv1 = PopupMenu3->addAction(QString());
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName("PopupMenu4");
    Inv2 = PopupMenu4->addAction(QString());
    // Right-clicking the kinds group or the seasons group offers that group's invert action.
    const std::pair<QFrame*, QMenu*> panels[] = {{Panel3, PopupMenu3}, {Panel6, PopupMenu4}};
    for (const auto& [panel, menu] : panels)
        widgets::PopUpOnRightClick(panel, menu);
}

void TGamesForm::ConnectHandlers()
{
    widgets::ConnectGuarded(Button1, &QPushButton::clicked, this, &TGamesForm::Button1Click);
    const std::pair<QToolButton*, void (TGamesForm::*)()> arrows[] = {
        {SpeedButton1, &TGamesForm::SpeedButton1Click},
        {SpeedButton2, &TGamesForm::SpeedButton2Click},
        {SpeedButton3, &TGamesForm::SpeedButton3Click},
        {SpeedButton4, &TGamesForm::SpeedButton4Click}};
    for (const auto& [button, click] : arrows)
        connect(button, &QToolButton::clicked, this, click);
    connect(Inv1, &QAction::triggered, this, &TGamesForm::Inv1Click);
    connect(Inv2, &QAction::triggered, this, &TGamesForm::Inv2Click);
}

void TGamesForm::FormShow()
{
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    setWindowTitle(lt[331]);
    Label1->setText(lt[63]);
    Label2->setText(lt[332]);
    BeginLabel->setText(lt[179]);
    EndLabel->setText(lt[180]);
    Button1->setText(lt[333]);
    Inv1->setText(lt[183]);
    Inv2->setText(lt[183]);
    // Labels are resized after their texts change, since MakeLabel made them empty and the
    // translated captions vary in length.
    for (QLabel* label : {Label1, Label2, BeginLabel, EndLabel})
        label->adjustSize();
}

void TGamesForm::ReadFilter()
{
    const services::MainWindowState& state = m_main.State();
    const core::MatchFilter& filter = state.ActiveFilter;
    m_showHint = state.ShowHints;
    widgets::SetHintSwitch(this, m_showHint);
    // Outside the player view every filter control is hidden; Apply, which is not inside Panel1,
    // stays.
    Panel1->setVisible(state.ViewMode == core::PlayerViewMode);

    for (int i = 0; i < core::MatchFilter::SeasonCount; ++i)
        SeasonCheckBoxes[i]->setChecked(filter.SeasonFlags[i]);
    // Date mode comes from the filter itself and decides which of the two overlaid control sets in
    // the season group is visible. The season boxes are set above even when they end up hidden.
    m_dateMode = filter.HasDateRange();
    for (QCheckBox* box : SeasonCheckBoxes)
        box->setVisible(!m_dateMode);
    for (QWidget* control :
         std::initializer_list<QWidget*>{BeginLabel, MaskEdit1, EndLabel, MaskEdit2})
        control->setVisible(m_dateMode);
    if (m_dateMode) {
        MaskEdit1->setText(filter.DateFrom.toString(kDateFormat));
        MaskEdit2->setText(filter.DateTo.toString(kDateFormat));
    }

    // The four kind boxes follow the order of CategoryFlags; Qualifications has its own flag.
    QCheckBox* const kinds[] = {CheckBoxWC, CheckBoxRT, CheckBoxIT, CheckBoxPL};
    for (int i = 0; i < core::MatchFilter::CategoryCount; ++i)
        kinds[i]->setChecked(filter.CategoryFlags[i]);
    CheckBoxQ->setChecked(filter.QualifyingFlag);
    // In this order: the last one set wins.
    const std::pair<QRadioButton*, bool> results[] = {{RadioButton1, filter.ResultAll},
                                                      {RadioButton2, filter.ResultWin},
                                                      {RadioButton4, filter.ResultLoss},
                                                      {RadioButton3, filter.ResultRetired}};
    // The radio buttons share Panel8 and are exclusive, so checking one unchecks the rest. A
    // filter with no result flag set keeps whichever button was checked before.
    for (const auto& [radio, on] : results) {
        if (on)
            radio->setChecked(true);
    }
    // From here Apply works again, now that the controls show the new filter.
    Refreshing = false;

    ShowCodes();
    Panel1->setFocus();
}

// The flags of both codes; a code without a name of its own ("ALL") is named by its list.
void TGamesForm::ShowCodes()
{
    const core::MatchFilter& filter = m_main.State().ActiveFilter;
    // The tuple holds references into the active filter in the main window's state. allEntry is
    // the language entry that also starts that row's right-click menu.
    const std::tuple<QLabel*, const QString&, int> flags[] = {
        {Flag1Image, filter.TourCountryCode, 150}, {Flag2Image, filter.OpponentCode, 184}};
    for (const auto& [flag, code, allEntry] : flags) {
        m_main.LoadFlagImage(flag, code);
        // The tooltip that LoadFlagImage leaves is compared with the unknown-country code to find
        // a code with no name of its own.
        if (flag->toolTip() == QLatin1String(core::kUnknownCountry))
            flag->setToolTip(m_main.Text(allEntry));
    }
}

void TGamesForm::Button1Click()
{
    if (Refreshing)
        return;
    // Starts from a copy of the active filter, so the two codes already written by SetCode, and
    // any field without a control here, carry over. Outside date mode the dates stay as they were.
    core::MatchFilter filter = m_main.State().ActiveFilter;
    if (m_dateMode) {
        // Both dates or neither: a bad one leaves the filter as it was.
        const QDate from = QDate::fromString(MaskEdit1->text(), kDateFormat);
        const QDate to = QDate::fromString(MaskEdit2->text(), kDateFormat);
        if (!from.isValid() || !to.isValid()) {
            dialogs::ShowError(this, m_main.Text(170), m_main.Text(1));
            return;
        }
        filter.DateFrom = from;
        filter.DateTo = to; // an end before the start is taken as it is
    }
    // The season boxes are read even in date mode, when they are hidden.
    for (int i = 0; i < core::MatchFilter::SeasonCount; ++i)
        filter.SeasonFlags[i] = SeasonCheckBoxes[i]->isChecked();
    filter.CategoryFlags = {CheckBoxWC->isChecked(), CheckBoxRT->isChecked(),
                            CheckBoxIT->isChecked(), CheckBoxPL->isChecked()};
    filter.QualifyingFlag = CheckBoxQ->isChecked();
    // RadioButton3, captioned "ret.&w/o", maps to ResultRetired, in step with the pairing used in
    // ReadFilter.
    filter.ResultAll = RadioButton1->isChecked();
    filter.ResultWin = RadioButton2->isChecked();
    filter.ResultLoss = RadioButton4->isChecked();
    filter.ResultRetired = RadioButton3->isChecked();
    m_main.SetActiveFilter(filter);
    m_main.ShowPlayerView(false);
}

// Changes one code of the shown view's filter and shows its flag.
void TGamesForm::SetCode(QString core::MatchFilter::*code, const QString& value)
{
    // Each call rereads and writes back the whole active filter, so a code change takes effect at
    // once without Apply and keeps the other fields.
    core::MatchFilter filter = m_main.State().ActiveFilter;
    filter.*code = value;
    m_main.SetActiveFilter(filter);
    ShowCodes();
}

void TGamesForm::StepOpponent(int step)
{
    const QString& code = m_main.State().ActiveFilter.OpponentCode;
    // Opponent groups cycle through all FilterCodes::Count codes.
    SetCode(&core::MatchFilter::OpponentCode, SteppedCode(code, step, FilterCodes::Count));
}

void TGamesForm::StepTourCountry(int step)
{
    const QString& code = m_main.State().ActiveFilter.TourCountryCode;
    // Tournament countries cycle only through the first TourCountryCount codes.
    SetCode(&core::MatchFilter::TourCountryCode,
            SteppedCode(code, step, FilterCodes::TourCountryCount));
}

// SpeedButton1 and SpeedButton2 step the opponent group back and forward; SpeedButton3 and
// SpeedButton4 do the same for the tournament country.
void TGamesForm::SpeedButton1Click()
{
    StepOpponent(-1);
}

void TGamesForm::SpeedButton2Click()
{
    StepOpponent(1);
}

void TGamesForm::SpeedButton3Click()
{
    StepTourCountry(-1);
}

void TGamesForm::SpeedButton4Click()
{
    StepTourCountry(1);
}

void TGamesForm::OpponentMenuClick(int tag)
{
    // tag is the item's position in PopupMenu2, used directly as a code index.
    SetCode(&core::MatchFilter::OpponentCode, FilterCodes::Code(tag));
}

void TGamesForm::TourCountryMenuClick(int tag)
{
    SetCode(&core::MatchFilter::TourCountryCode, FilterCodes::Code(tag));
}

void TGamesForm::Inv1Click()
{
    // Each box flips on its own, so a mixed group stays mixed with every choice reversed.
    for (QCheckBox* box : {CheckBoxWC, CheckBoxRT, CheckBoxIT, CheckBoxPL, CheckBoxQ})
        box->setChecked(!box->isChecked());
}

void TGamesForm::Inv2Click()
{
    // Flips all seven season boxes, even while they are hidden in date mode.
    for (QCheckBox* box : SeasonCheckBoxes)
        box->setChecked(!box->isChecked());
}
