/*
 * Runs the dialog that picks a pair of players. It shows two name lists, each filled from a
 * database query driven by its own search box, with a picture between them and an on-screen letter
 * keyboard below. Sides() bundles each side's list, model, search box, data set and stored pair
 * player, so the refresh, edit and keyboard handlers work on side 0 or 1 alike. A one-shot timer
 * fills both lists once the window is up, and OK stores the two selected names as the picked pair.
 * The window place is restored on construction and kept on close.
 */
#include "browser/History.h"

#include "core/PairPick.h"
#include "core/PlayerSearch.h"
#include "platform/Resources.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Decoration.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/HintWindow.h"
#include "widgets/LetterKeyboard.h"
#include "widgets/PickerParts.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using dialogs::Guarded;
using widgets::ConnectGuarded;
using widgets::SearchEdit;

namespace {
// Settings keys for the window's place, read back by Restore in the constructor and written by
// Keep in FormClose.
const widgets::WindowPlace kPlace{"HistoryX", "HistoryY", {451, 349}};
}

THistoryForm::THistoryForm(services::Services& owner)
    : KeyedDialog(
          owner.Window(),
          [this] { return QStringLiteral("work4") + m_main.State().LanguageLetter; },
          [this] { return m_showHint; }, [this] { return m_main.State().KbrdLayout; }),
      m_main(owner)
{
    setObjectName("HistoryForm");
    // The DPI step scales the minimum size, the keyboard's position and the offsets used in
    // FormResize.
    m_dpiStep = m_main.State().DpiStep;

    CreateControls();
    setWindowIcon(platform::Resources::Icon("trayico"));
    m_main.SetProgramDirectory();

    const int p = m_dpiStep;
    // Qt holds the minimum in every resize, also while the settings' size is applied.
    setMinimumSize(530 + 100 * p, 404 + 126 * p);
    // Restored after the minimum is set, so a stored size below 530 + 100 × step by 404 + 126 ×
    // step is raised to it. Step 1 gives at least 630 by 530.
    kPlace.Restore(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(50);
    ConnectHandlers();
    FormCreate();
    // Started only after FormCreate has attached the data sets to the connection. It stops itself
    // on its first timeout, so the lists are filled once, after the event loop is running.
    Timer1->start();
}

THistoryForm::~THistoryForm() = default;

void THistoryForm::CreateControls()
{
    using widgets::MakeLabel;

    Label1 = MakeLabel(this, "Label1", QString(), QPoint(8, 4));
    Label2 = MakeLabel(this, "Label2", QString(), QPoint(282, 4));
    ListBox1 = widgets::NameList(this, "ListBox1", QRect(8, 21, 153, 160));
    m_entries1 = widgets::Names(ListBox1);
    ListBox2 = widgets::NameList(this, "ListBox2", QRect(282, 21, 153, 160));
    m_entries2 = widgets::Names(ListBox2);
    for (QListView* list : {ListBox1, ListBox2}) {
        QFont font = list->font();
        font.setStyleStrategy(QFont::PreferNoShaping);
        list->setFont(font);
    }

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(168, 20, 104, 173);
    // The picture is drawn at the label's size, 104 by 173; FormResize moves it but never resizes
    // it.
    Image1->setPixmap(widgets::EmblemOnCloth(Image1->size()));
    Label3 = MakeLabel(this, "Label3", QString(), QPoint(168, 4));
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Label4 = MakeLabel(this, "Label4", QString(), QPoint(8, 186));
    Player1ComboBox = widgets::SearchBox(this, "Player1ComboBox", QRect(8, 202, 196, 22));
    Label5 = MakeLabel(this, "Label5", QString(), QPoint(282, 186));
    Player2ComboBox = widgets::SearchBox(this, "Player2ComboBox", QRect(282, 202, 196, 22));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button1->setGeometry(184, 198, 75, 25);

    using widgets::SearchEditButton;
    // Clear, delete-last and paste buttons for the first search box sit at the left edge. The same
    // three for the second box are placed by FormResize from the second list's right edge.
    SpeedButton1 = SearchEditButton(this, "SpeedButton1", SearchEdit::Clear, QPoint(8, 234));
    SpeedButton2 = SearchEditButton(this, "SpeedButton2", SearchEdit::DeleteLast, QPoint(33, 234));
    SpeedButton5 = SearchEditButton(this, "SpeedButton5", SearchEdit::Paste, QPoint(58, 234));
    SpeedButton3 = SearchEditButton(this, "SpeedButton3", SearchEdit::Clear, QPoint(361, 234));
    SpeedButton4 = SearchEditButton(this, "SpeedButton4", SearchEdit::DeleteLast, QPoint(386, 234));
    SpeedButton6 = SearchEditButton(this, "SpeedButton6", SearchEdit::Paste, QPoint(411, 234));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(2, 260, 441, 10);

    KeyPanel = new QFrame(this);
    KeyPanel->setObjectName("KeyPanel");
    KeyPanel->setFrameStyle(QFrame::NoFrame);
    KeyPanel->setGeometry(0, 272, 441, 45);

    // Kept hidden; it is only handed to EditSearchText by EditSearch.
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->hide();
}

void THistoryForm::ConnectHandlers()
{
    ConnectGuarded(Timer1, &QTimer::timeout, this, &THistoryForm::Timer1Timer);
    ConnectGuarded(Button1, &QPushButton::clicked, this, &THistoryForm::Button1Click);
    ConnectGuarded(ListBox1, &QListView::doubleClicked, this, &THistoryForm::ListBox1DblClick);
    ConnectGuarded(ListBox2, &QListView::doubleClicked, this, &THistoryForm::ListBox2DblClick);
    // Typing, and picking a recent player from the drop-down list.
    const std::pair<QComboBox*, void (THistoryForm::*)()> searches[] = {
        {Player1ComboBox, &THistoryForm::Player1ComboBoxChange},
        {Player2ComboBox, &THistoryForm::Player2ComboBoxChange},
    };
    for (const auto& [box, handler] : searches) {
        // textEdited fires for the user's own typing but not for setEditText, which is why
        // LetterButtonClick and EditSearch refresh the list themselves.
        ConnectGuarded(box->lineEdit(), &QLineEdit::textEdited, this, handler);
        ConnectGuarded(box, &QComboBox::activated, this, handler);
    }
    const std::pair<QToolButton*, void (THistoryForm::*)()> edits[] = {
        {SpeedButton1, &THistoryForm::SpeedButton1Click},
        {SpeedButton2, &THistoryForm::SpeedButton2Click},
        {SpeedButton3, &THistoryForm::SpeedButton3Click},
        {SpeedButton4, &THistoryForm::SpeedButton4Click},
        {SpeedButton5, &THistoryForm::SpeedButton5Click},
        {SpeedButton6, &THistoryForm::SpeedButton6Click},
    };
    for (const auto& [button, handler] : edits)
        ConnectGuarded(button, &QToolButton::clicked, this, handler);
}

void THistoryForm::FormCreate()
{
    // Both data sets share this one connection: ADODataSet1 serves side 0 and ADODataSet2 serves
    // side 1 through Sides().
    ADOConnection1.SetConnectionString(m_main.MainConnectionString());
    ADODataSet1.SetConnection(&ADOConnection1);
    ADODataSet2.SetConnection(&ADOConnection1);
    // With the US keyboard setting, letters are read by key position (eventFilter).

    const int p = m_dpiStep;
    // Placed inside KeyPanel at an offset that grows with the DPI step.
    LetterButtons = new widgets::LetterKeyboard(KeyPanel, QPoint(70 + 50 * p, 1 + 2 * p), 14, p);
    ConnectGuarded(LetterButtons, &widgets::LetterKeyboard::LetterButtonClick, this,
                   &THistoryForm::LetterButtonClick);

    // Clears any earlier pick, so closing without a selection on both sides leaves no pair set.
    m_main.SetPickedPair(QString(), QString());
    m_showHint = m_main.State().ShowHints;
    widgets::SetHintSwitch(this, m_showHint);

    for (QComboBox* box : {Player1ComboBox, Player2ComboBox})
        widgets::FillRecentPlayers(box, m_main.State().RecentPlayers);
    Player1ComboBox->setFocus();
}

void THistoryForm::FormShow()
{
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    setWindowTitle(lt[270]);
    Label1->setText(lt[85] + QLatin1Char(':'));
    Label2->setText(lt[86] + QLatin1Char(':'));
    Label3->setText(lt[271]);
    Label4->setText(lt[174]);
    Label5->setText(lt[174]);
    const std::pair<QToolButton*, QString> hints[] = {
        {SpeedButton1, lt[176] + " 1"}, {SpeedButton3, lt[176] + " 2"},
        {SpeedButton2, lt[177] + " 1"}, {SpeedButton4, lt[177] + " 2"},
        {SpeedButton5, lt[178] + " 1"}, {SpeedButton6, lt[178] + " 2"},
    };
    for (const auto& [button, hint] : hints)
        button->setToolTip(hint);
    for (QLabel* label : {Label1, Label2, Label4, Label5})
        label->adjustSize();
    // Centred above the picture, as wide as it.
    Label3->resize(Image1->width(), Label3->sizeHint().height());
}

void THistoryForm::Timer1Timer()
{
    // Stopped first so the refresh runs only once, however long it takes.
    Timer1->stop();
    RefreshList1();
    // Both texts start empty: the second list shows what the first one's search found.
    if (Player2ComboBox->currentText() == Player1ComboBox->currentText())
        ShowNames(1, m_entries1->stringList());
    else
        RefreshList2();
}

std::array<THistoryForm::Side, 2> THistoryForm::Sides()
{
    // Built afresh on each call. The models, data sets and pair players are pointers into this
    // form and the main state. side must be 0 or 1.
    return {{
        {ListBox1, m_entries1, Player1ComboBox, &ADODataSet1, &m_main.State().PairPlayer1},
        {ListBox2, m_entries2, Player2ComboBox, &ADODataSet2, &m_main.State().PairPlayer2},
    }};
}

QStringList THistoryForm::FindNames(int side)
{
    const Side s = Sides()[side];
    // The name query is built from the side's current search text and opened on that side's data
    // set. SortedNames is also given the names the list shows now.
    db::OpenQuery(*s.names, core::PlayerSearch::NameQuery(s.search->currentText()));
    return widgets::SortedNames(*s.names, s.entries->stringList());
}

void THistoryForm::ShowNames(int side, const QStringList& names)
{
    const Side s = Sides()[side];
    s.entries->setStringList(names);
    // The stored pair player is selected when it is in the list, otherwise the first name, because
    // indexOf gives -1 and that is raised to 0.
    const int index = std::max(int(names.indexOf(*s.pairPlayer)), 0);
    // Only an empty list gets here, where index 0 equals size 0; then nothing is selected.
    if (index >= names.size())
        return;
    s.list->setCurrentIndex(s.entries->index(index));
    // TopEntry gives the row to scroll to the top for this index and side, and a negative value
    // leaves the scroll position alone. Example: with names A, B, C and pair player C, row 2 is
    // selected before scrolling.
    const int top = core::PairPick::TopEntry(index, side);
    if (top >= 0)
        s.list->scrollTo(s.entries->index(top), QAbstractItemView::PositionAtTop);
}

void THistoryForm::RefreshList(int side)
{
    ShowNames(side, FindNames(side));
}

void THistoryForm::RefreshList1()
{
    RefreshList(0);
}

void THistoryForm::RefreshList2()
{
    RefreshList(1);
}

void THistoryForm::Player1ComboBoxChange()
{
    RefreshList1();
}

void THistoryForm::Player2ComboBoxChange()
{
    RefreshList2();
}

void THistoryForm::EditSearch(int side, SearchEdit edit)
{
    widgets::EditSearchText(Sides()[side].search, edit, Edit1);
    RefreshList(side);
}

// Buttons 1, 2 and 5 edit the first search; buttons 3, 4 and 6 edit the second.
void THistoryForm::SpeedButton1Click()
{
    EditSearch(0, SearchEdit::Clear);
}

void THistoryForm::SpeedButton2Click()
{
    EditSearch(0, SearchEdit::DeleteLast);
}

void THistoryForm::SpeedButton5Click()
{
    EditSearch(0, SearchEdit::Paste);
}

void THistoryForm::SpeedButton3Click()
{
    EditSearch(1, SearchEdit::Clear);
}

void THistoryForm::SpeedButton4Click()
{
    EditSearch(1, SearchEdit::DeleteLast);
}

void THistoryForm::SpeedButton6Click()
{
    EditSearch(1, SearchEdit::Paste);
}

int THistoryForm::FocusedSide() const
{
    const QWidget* focused = focusWidget();
    if (!focused)
        return -1;
    // While typing, the combo's own line edit holds focus; isAncestorOf counts it as the box.
    if (focused == ListBox1 || Player1ComboBox->isAncestorOf(focused) || focused == Player1ComboBox)
        return 0;
    if (focused == ListBox2 || Player2ComboBox->isAncestorOf(focused) || focused == Player2ComboBox)
        return 1;
    // Focus anywhere else, such as on OK, gives -1, and keyboard letters are dropped.
    return -1;
}

void THistoryForm::LetterButtonClick(int tag)
{
    const int side = FocusedSide();
    if (side < 0)
        return;
    QComboBox* search = Sides()[side].search;
    // The letter is appended to the end of the text wherever the cursor is. The list is then
    // refreshed by hand, since setEditText emits no textEdited.
    search->setEditText(search->currentText() + widgets::LetterKeyboard::Character(tag));
    RefreshList(side);
}

QString THistoryForm::Selected(const QListView* list)
{
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    // Returns the text of the first selected row, or an empty string when nothing is selected.
    return selected.isEmpty() ? QString() : selected.first().data().toString();
}

void THistoryForm::Button1Click()
{
    const QString first = Selected(ListBox1);
    const QString second = Selected(ListBox2);
    // A pair is stored only when both lists have a selection. The dialog closes either way,
    // otherwise leaving the pair as FormCreate cleared it.
    if (!first.isEmpty() && !second.isEmpty())
        m_main.SetPickedPair(first, second);
    accept();
}

void THistoryForm::ListBox1DblClick()
{
    // A double click applies only when the other list already has a choice.
    if (!Selected(ListBox2).isEmpty())
        Button1Click();
}

void THistoryForm::ListBox2DblClick()
{
    if (!Selected(ListBox1).isEmpty())
        Button1Click();
}

void THistoryForm::FormResize()
{
    const int p = m_dpiStep;
    const int w = width();
    const int h = height();

    // The two lists split the width left after 138 pixels of margins and picture. Example: width
    // 630 gives lists 246 wide, and the second list starts at 246 + 104 + 18 = 368.
    const int listWidth = (w - 138) / 2;
    // The lists take the height left after 192 pixels, plus 30 per DPI step, for the rows below.
    const int listHeight = h - 192 - 30 * p;
    ListBox1->resize(listWidth, listHeight);
    ListBox2->setGeometry(listWidth + Image1->width() + 18, ListBox2->y(), listWidth, listHeight);
    const int right2 = ListBox2->x() + listWidth;
    for (QLabel* label : {Label2, Label5})
        label->move(ListBox2->x(), label->y());

    const int right1 = ListBox1->x() + listWidth;
    const int gap = ListBox2->x() - right1;
    // The picture is centred in the gap between the lists: right1 = 8 + 246 = 254 and gap = 368 −
    // 254 = 114, so the picture sits at 254 + (114 − 104) / 2 = 259.
    Image1->move(right1 + (gap - Image1->width()) / 2, Image1->y());
    Label3->setGeometry(Image1->x(), Label3->y(), Image1->width(), Label3->height());
    Button1->move(Image1->x() + 16 - 10 * p, Button1->y());

    const int labelTop = ListBox1->y() + listHeight + 4;
    // Every row below the lists is placed from searchTop, so all of them follow the list height.
    const int searchTop = labelTop + 16 + 2 * p;
    Label4->move(Label4->x(), labelTop);
    Label5->move(Label5->x(), labelTop);
    Player1ComboBox->setGeometry(Player1ComboBox->x(), searchTop, listWidth,
                                 Player1ComboBox->height());
    Player2ComboBox->setGeometry(ListBox2->x(), searchTop, listWidth, Player2ComboBox->height());

    const int buttonTop = searchTop + 32;
    for (QToolButton* button : {SpeedButton1, SpeedButton2, SpeedButton5})
        button->move(button->x(), buttonTop);
    // The second side's buttons keep the 25-pixel spacing of the first side, measured back from
    // the second list's right edge.
    const std::pair<QToolButton*, int> secondButtons[] = {
        {SpeedButton3, 77}, {SpeedButton4, 52}, {SpeedButton6, 27}};
    for (const auto& [button, fromRight] : secondButtons)
        button->move(right2 - fromRight, buttonTop);

    Bevel1->setGeometry(Bevel1->x(), searchTop + 58 + 3 * p, w - 10, Bevel1->height());
    // The keyboard panel is centred horizontally below the bevel.
    KeyPanel->move((w - KeyPanel->width()) / 2, searchTop + 70 + 10 * p);
}

void THistoryForm::done(int result)
{
    // This runs for accept and reject alike, so the window place is kept on every way out.
    // FormClose runs inside Guarded before the base class closes the dialog.
    Guarded([this] { FormClose(); });
    QDialog::done(result);
}

void THistoryForm::FormClose()
{
    kPlace.Keep(this);
}
