// The context panel above the grid: its buttons, their layout for the shown view and their clicks.
#include "shell/ContextPanel.h"

#include "shell/MatchGridPanel.h"
#include "shell/ShellState.h"
#include "shell/ViewHeader.h"
#include "shell/WholeRunWindows.h"

#include "browser/Games.h"
#include "core/ListedName.h"
#include "core/MatchGridFill.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Decoration.h"
#include "widgets/Dialogs.h"
#include "widgets/Display.h"
#include "widgets/StringGrid.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// Each button is a square of this many pixels; CreateButtons places them at y 2, so a 38-pixel
// button fits in the 42-pixel panel with 2 pixels above and below.
constexpr int kButtonSize = 38;
// Width of a separator strip; LayoutToolPanel puts the next button 4 pixels into the strip, so
// buttons around a separator sit 6 pixels apart (2 before the strip, 4 into it).
constexpr int kBevelWidth = 9;
constexpr int kToolHeight = 42;
// The green of the tool bar (38144 as 0x00BBGGRR).
const QColor kToolColor(0x00, 0x95, 0x00);

// Gives a button its picture when it is first shown. The context buttons stay hidden until
// a view shows them, and loading their pictures is most of what building them costs, so
// start-up leaves that until the window is painted (MakeIcons), or to the first view.
class IconOnFirstShow : public QObject
{
  public:
    // Parenting to the button means a maker that never runs is deleted with its button.
    IconOnFirstShow(QToolButton* button, std::function<QIcon()> make)
        : QObject(button), m_make(std::move(make))
    {
        button->installEventFilter(this);
    }

    // Apply can run twice, once from MakeIcons and once from the Show event, so the null m_make
    // check makes the second call do nothing.
    void Apply()
    {
        if (!m_make)
            return; // already given
        auto* button = static_cast<QToolButton*>(parent());
        // The filter is removed first so a later Show cannot reach an object already queued for
        // deletion.
        button->removeEventFilter(this);
        button->setIcon(m_make());
        m_make = nullptr;
        // deleteLater rather than delete, because Apply may be running inside this object's own
        // eventFilter; the QPointer kept in m_iconMakers turns null once the deletion happens.
        deleteLater();
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            Apply();
        // Returning false lets the Show event go on to the button as usual; the filter only
        // watches.
        return false;
    }

  private:
    std::function<QIcon()> m_make;
};

} // namespace

namespace shell {

// Runs a modal window made by make while BusyFlag is on; the window is declared after the
// BusyScope, so it is destroyed before the scope ends and the busy state lasts until the window is
// gone.
void OpenModal(services::Services& main, const std::function<std::unique_ptr<QDialog>()>& make)
{
    const services::Services::BusyScope busy(main);
    const std::unique_ptr<QDialog> window = make();
    dialogs::Exec(window.get());
}

// ADODataSet1 is bound to the shown match list, which TourButtonClick and LayoutToolPanel read.
ContextPanel::ContextPanel(QWidget* parent, services::Services& main,
                           const WholeRunWindows& windows, MatchGridPanel& grid,
                           const ViewHeader& header)
    : m_main(main), m_state(ShellState::ViewState(main)), m_windows(windows), m_grid(grid),
      m_header(header), ADODataSet1(main.ShownMatches())
{
    // The panel starts at x 0, 400 wide and hidden; LayoutToolPanel later sets its width from the
    // buttons of the view, right-aligns it and shows it.
    Tool = new QFrame(parent);
    Tool->setObjectName("Tool");
    Tool->setFrameShape(QFrame::Panel);
    Tool->setFrameShadow(QFrame::Sunken);
    Tool->setAutoFillBackground(true);
    QPalette pal = Tool->palette();
    pal.setColor(QPalette::Window, kToolColor);
    Tool->setPalette(pal);
    Tool->setGeometry(0, 71, 400, kToolHeight);
    Tool->hide();
    CreateButtons();
}

// Gives every button that has not yet been shown its picture. The QPointer skips a maker whose
// button was already shown, since its Apply called deleteLater. Clearing the list leaves a second
// call with nothing to do.
void ContextPanel::MakeIcons()
{
    for (const QPointer<QObject>& maker : m_iconMakers) {
        if (maker)
            static_cast<IconOnFirstShow*>(maker.data())->Apply();
    }
    m_iconMakers.clear();
}

// Builds every context button from one table; each icon is a factory that runs only when
// IconOnFirstShow applies it, so no picture is loaded here.
void ContextPanel::CreateButtons()
{
    QStyle* s = Tool->style();
    // Returns a factory rather than an icon; it captures the style pointer and the picture id so
    // the lookup is deferred.
    auto standard = [s](QStyle::StandardPixmap picture) {
        return [s, picture] { return s->standardIcon(picture); };
    };
    auto glyph = [](const char* text, const QColor& face) {
        return [text, face] { return widgets::GlyphIcon(QString::fromLatin1(text), face); };
    };
    struct ButtonSpec
    {
        QToolButton** button;
        const char* name;
        std::function<QIcon()> icon;
        void (ContextPanel::*click)();
    };
    const ButtonSpec specs[] = {
        {&BackButton, "BackButton", standard(QStyle::SP_ArrowBack), &ContextPanel::BackButtonClick},
        {&ForwButton, "ForwButton", standard(QStyle::SP_ArrowForward),
         &ContextPanel::ForwButtonClick},
        {&DetailButton, "DetailButton", standard(QStyle::SP_FileDialogInfoView),
         &ContextPanel::DetailButtonClick},
        {&NoteButton, "NoteButton", standard(QStyle::SP_FileDialogContentsView),
         &ContextPanel::NoteButtonClick},
        {&FiltersButton, "FiltersButton", standard(QStyle::SP_FileDialogListView),
         &ContextPanel::FiltersButtonClick},
        {&OtherButton, "OtherButton", glyph("vs", QColor(255, 210, 120)),
         &ContextPanel::OtherButtonClick},
        {&TourButton, "TourButton", glyph("T", QColor(150, 200, 255)),
         &ContextPanel::TourButtonClick},
        {&HistoryButton, "HistoryButton", glyph("1:1", QColor(255, 170, 170)),
         &ContextPanel::HistoryButtonClick},
        {&Player1Button, "Player1Button", glyph("1", QColor(255, 230, 140)),
         &ContextPanel::Player1ButtonClick},
        {&Player2Button, "Player2Button", glyph("2", QColor(255, 230, 140)),
         &ContextPanel::Player2ButtonClick},
        {&TourDetButton, "TourDetButton", standard(QStyle::SP_FileDialogDetailedView),
         &ContextPanel::TourDetButtonClick},
        {&PrevButton, "PrevButton", glyph("<<", QColor(150, 200, 255)),
         &ContextPanel::PrevButtonClick},
        {&QButton, "QButton", glyph("Q", QColor(200, 230, 200)), &ContextPanel::QButtonClick},
        {&DrawButton, "DrawButton", glyph("D", QColor(200, 230, 200)),
         &ContextPanel::DrawButtonClick},
        {&Detail2Button, "Detail2Button", standard(QStyle::SP_FileDialogInfoView),
         &ContextPanel::Detail2ButtonClick},
        {&ExcelButton, "ExcelButton", standard(QStyle::SP_DialogSaveButton),
         &ContextPanel::ExcelButtonClick},
    };
    // Every button is made hidden at x 0, y 2; LayoutToolPanel later sets x and visibility for
    // each view.
    for (const ButtonSpec& spec : specs) {
        auto* button = new QToolButton(Tool);
        button->setObjectName(spec.name);
        button->setAutoRaise(true);
        // The maker is attached before hide(), and a hidden button gets no Show event, so the icon
        // waits until a view first shows the button or MakeIcons runs.
        m_iconMakers.emplace_back(new IconOnFirstShow(button, spec.icon));
        button->setIconSize(QSize(28, 28));
        button->setGeometry(0, 2, kButtonSize, kButtonSize);
        button->hide();
        // Tool is the connection's context, so the connection ends when the panel is destroyed;
        // the member pointer from the table is captured so each button calls its own handler.
        QObject::connect(button, &QToolButton::clicked, Tool,
                         [this, click = spec.click] { (this->*click)(); });
        *spec.button = button;
    }
    // Back and Forward start disabled; UpdateHistoryButtons, called at the end of LayoutToolPanel,
    // sets their state from the view history.
    BackButton->setEnabled(false);
    ForwButton->setEnabled(false);

    // Separators: a line at the left edge of a 9-pixel strip.
    for (QFrame** bevel : {&ToolBevel1, &ToolBevel2, &ToolBevel3}) {
        auto* strip = new QFrame(Tool);
        strip->setGeometry(0, 2, kBevelWidth, kButtonSize);
        auto* line = new QFrame(strip);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(0, 0, 2, kButtonSize);
        strip->hide();
        *bevel = strip;
    }
}

void ContextPanel::ApplyLanguage()
{
    // NoteButton has no entry here, because LayoutToolPanel gives it entry 47 in the player view
    // or 48 in the tournament view.
    const std::pair<QWidget*, int> hints[] = {
        {OtherButton, 35},   {TourButton, 36},    {HistoryButton, 37}, {DrawButton, 38},
        {QButton, 39},       {Player1Button, 40}, {Player2Button, 41}, {PrevButton, 42},
        {BackButton, 43},    {ForwButton, 44},    {DetailButton, 45},  {Detail2Button, 46},
        {FiltersButton, 49}, {TourDetButton, 50}, {ExcelButton, 51},
    };
    for (const auto& [control, entry] : hints)
        control->setToolTip(m_state.LanguageTable[entry]);
}

// Walks the view's order from left to right. Example for the player view: Back 2–40, Forward
// 40–78, separator at 80, Detail 84–122, Note 122–160, Filters 160–198, separator at 200, Other
// 204, Tour 242, History 280–318, separator at 320, Excel 324–362, so the panel is 365 wide.
void ContextPanel::LayoutToolPanel()
{
    // nullptr stands for the next separator.
    std::vector<QWidget*> order;
    switch (m_state.ViewMode) {
    case core::PlayerViewMode:
        order = {BackButton, ForwButton,  nullptr,    DetailButton,  NoteButton, FiltersButton,
                 nullptr,    OtherButton, TourButton, HistoryButton, nullptr,    ExcelButton};
        break;
    case core::TourViewMode:
        order = {BackButton,    ForwButton, nullptr,    Player1Button, Player2Button,
                 HistoryButton, nullptr,    NoteButton, TourDetButton, PrevButton,
                 QButton,       DrawButton, nullptr,    ExcelButton};
        break;
    case core::HeadToHeadViewMode:
        order = {BackButton,    ForwButton,    nullptr,    Detail2Button, nullptr,
                 Player1Button, Player2Button, TourButton, nullptr,       ExcelButton};
        break;
    // Any other mode leaves the order empty: every listed button and separator is hidden, Panel1
    // stays hidden, and the panel is still moved and shown.
    default:
        break;
    }

    // The controls of the view are placed, and only those that change are shown or hidden:
    // hiding and showing a control again would paint it and what lies under it once more.
    std::vector<QWidget*> shown;
    bool opponentCard = false;
    if (!order.empty()) {
        QFrame* const bevels[] = {ToolBevel1, ToolBevel2, ToolBevel3};
        int nextBevel = 0;
        int right = 0;
        bool afterBevel = false;
        for (QWidget* control : order) {
            if (!control) {
                QFrame* bevel = bevels[nextBevel++];
                bevel->move(right + 2, bevel->y());
                shown.push_back(bevel);
                // The separator's new x becomes the right edge, and afterBevel puts the next
                // button 4 pixels into the strip.
                right = bevel->x();
                afterBevel = true;
                continue;
            }
            // BackButton always starts the row at x 2, with no gap after a separator.
            const int left = control == BackButton ? 2 : (afterBevel ? right + 4 : right);
            control->move(left, control->y());
            shown.push_back(control);
            right = left + control->width();
            afterBevel = false;
        }
        // Excel is last in every order, so its right edge plus 3 gives the panel's width.
        Tool->resize(ExcelButton->x() + ExcelButton->width() + 3, Tool->height());
        if (m_state.ViewMode == core::PlayerViewMode) {
            NoteButton->setToolTip(m_state.LanguageTable[47]);
            // The opponent card shows only in the player view, and only when the shown list is
            // open and has at least one row.
            opponentCard = ADODataSet1.Active() && ADODataSet1.RecordCount() > 0;
        } else if (m_state.ViewMode == core::TourViewMode) {
            NoteButton->setToolTip(m_state.LanguageTable[48]);
        }
    }
    // Back, Forward and Excel are in every order, so they are not in this hide list.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ToolBevel1, ToolBevel2, ToolBevel3, OtherButton, TourButton, DrawButton, NoteButton,
             QButton, Player1Button, Player2Button, PrevButton, HistoryButton, DetailButton,
             Detail2Button, FiltersButton, TourDetButton}) {
        if (std::find(shown.begin(), shown.end(), control) == shown.end())
            control->hide();
    }
    for (QWidget* control : shown)
        control->show();
    m_grid.Panel1->setVisible(opponentCard);

    // Right-aligns the panel 8 pixels from the window's right edge, and lines Panel1 up with the
    // panel's left edge.
    Tool->move(m_main.Window()->width() - Tool->width() - 8, Tool->y());
    m_grid.Panel1->move(Tool->x(), m_grid.Panel1->y());
    Tool->show();
    UpdateHistoryButtons();

    // FillMatchGrid has made row 1 current and shown its card and indicators; what is left
    // is to bring it into view. Selecting row 2 and then row 1 would do that too, but would
    // look up two more cards and eight notes.
    m_grid.Grid->SetTopRow(m_grid.Grid->FixedRows());
}

// Takes whichever name column of the selected row is not the focused player; if Player2 is the
// focused player, Player1 is used.
void ContextPanel::OtherButtonClick()
{
    const int row = m_grid.Grid->Row();
    QString opponent = m_grid.CellToPlayerName(m_grid.Grid->Cells(core::ColPlayer2, row));
    if (core::IsListedName(opponent, m_state.FocusedPlayer))
        opponent = m_grid.CellToPlayerName(m_grid.Grid->Cells(core::ColPlayer1, row));
    // An empty list names nobody: nothing to go back to.
    if (opponent.isEmpty())
        return;
    // The current view is pushed before FocusedPlayer changes, so Back returns to the view as it
    // was.
    PushViewHistory(false);
    m_state.FocusedPlayer = opponent;
    m_main.ShowPlayerView(true);
}

void ContextPanel::TourButtonClick()
{
    // Moves the dataset to the selected row so that id_t is read from that match; an id of 0 means
    // there is no tournament to open.
    m_grid.SeekSelectedMatch();
    const int tourId = ADODataSet1.FieldByName("id_t").AsInteger();
    if (tourId == 0)
        return;
    PushViewHistory(false);
    m_state.CurrentTourId = tourId;
    m_main.ShowTourView();
}

void ContextPanel::HistoryButtonClick()
{
    const int row = m_grid.Grid->Row();
    const QString player1 = m_grid.CellToPlayerName(m_grid.Grid->Cells(core::ColPlayer1, row));
    const QString player2 = m_grid.CellToPlayerName(m_grid.Grid->Cells(core::ColPlayer2, row));
    // An empty name, or the same player in both columns, gives no pair, so nothing is pushed to
    // the history.
    if (player1.isEmpty() || player2.isEmpty() || player1 == player2)
        return; // no pair: the view stays
    PushViewHistory(false);
    // TodayTourName is cleared before the new pair is set and the head-to-head view is shown.
    m_state.TodayTourName.clear();
    m_state.PairPlayer1 = player1;
    m_state.PairPlayer2 = player2;
    m_main.ShowHeadToHeadView();
}

// The player of one name column of the selected row. Only the head-to-head view falls back
// to its card's name when the list is empty: the tournament view's labels name no player.
void ContextPanel::ShowPlayerOfColumn(int col, const QLabel* cardName)
{
    QString player = m_grid.CellToPlayerName(m_grid.Grid->Cells(col, m_grid.Grid->Row()));
    // Example: in the head-to-head view with an empty list, the player comes from the card label
    // passed in (Label2 or Label8).
    if (player.isEmpty() && m_state.ViewMode == core::HeadToHeadViewMode)
        player = m_grid.CellToPlayerName(cardName->text());
    if (player.isEmpty())
        return;
    PushViewHistory(false);
    m_state.FocusedPlayer = player;
    m_main.ShowPlayerView(true);
}

void ContextPanel::Player1ButtonClick()
{
    ShowPlayerOfColumn(core::ColPlayer1, m_header.Label2);
}

void ContextPanel::Player2ButtonClick()
{
    ShowPlayerOfColumn(core::ColPlayer2, m_header.Label8);
}

void ContextPanel::PrevButtonClick()
{
    // A PrevEditionTourId of 0 means no earlier edition, so no history entry is pushed.
    if (m_state.PrevEditionTourId == 0)
        return;
    PushViewHistory(false);
    m_state.CurrentTourId = m_state.PrevEditionTourId;
    m_main.ShowTourView();
}

void ContextPanel::DrawButtonClick()
{
    // Each context window is opened only if its maker has been set.
    if (ContextWindows.Draw)
        OpenModal(m_main, [this] { return ContextWindows.Draw(m_state.CurrentTourId, false); });
}

void ContextPanel::QButtonClick()
{
    // Opens the same Draw window as DrawButtonClick, but with true as the second argument.
    if (ContextWindows.Draw)
        OpenModal(m_main, [this] { return ContextWindows.Draw(m_state.CurrentTourId, true); });
}

void ContextPanel::TourDetButtonClick()
{
    if (ContextWindows.TourDetail)
        OpenModal(m_main, [this] { return ContextWindows.TourDetail(m_state.CurrentTourId); });
}

void ContextPanel::DetailButtonClick()
{
    // PlayerDetail takes no arguments, so it is passed to OpenModal as the maker itself.
    if (ContextWindows.PlayerDetail)
        OpenModal(m_main, ContextWindows.PlayerDetail);
}

// The head-to-head window reads the pair and the shown list from here.
void ContextPanel::Detail2ButtonClick()
{
    if (ContextWindows.HeadToHead)
        OpenModal(m_main, ContextWindows.HeadToHead);
}

// The note of NoteKey, which the shown view set; it stays as it is.
void ContextPanel::NoteButtonClick()
{
    // The note window gets the text of Label1 at the moment of the click.
    if (ContextWindows.Notes)
        OpenModal(m_main, [this] { return ContextWindows.Notes(m_header.Label1->text()); });
}

// The filter window is not modal and leaves BusyFlag alone.
void ContextPanel::FiltersButtonClick()
{
    // Without a Games window nothing happens; otherwise its filter is read again before it is
    // shown.
    if (!m_windows.Games())
        return;
    m_windows.Games()->ReadFilter();
    m_windows.Games()->show();
}

} // namespace shell
