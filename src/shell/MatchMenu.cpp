// The selected match's pop-up menu on the grid and the indicators beside it: notes, photos,
// the frame-score sheet, odds and live scores of one match.
#include "shell/MatchMenu.h"

#include "shell/ContextPanel.h"
#include "shell/MatchGridPanel.h"
#include "shell/WholeRunWindows.h"

#include "browser/Lik.h"
#include "browser/Photo.h"
#include "core/MatchGridFill.h"
#include "core/ViewState.h"
#include "live/Odds.h"
#include "live/Scoring.h"
#include "notes/Notepad.h"
#include "services/Services.h"
#include "widgets/Dialogs.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The fields of the selected match that the menu and the indicators hand on.
struct SelectedMatch
{
    // All fields keep these defaults when ReadMatch finds no active or non-empty list, and callers
    // test TourId alone to detect that case.
    int Player1Id = 0;
    int Player2Id = 0;
    int TourId = 0; // 0: no match (an empty list)
    int RoundId = 0;
    QString Player1Name;
    QString Player2Name;
    QString TourName;
    QString TourStart;
    QString Date;
    QString Result;
    QString RoundName;
    QString Stat1;
    QString Stat2;
};

// Reads the list's current record, not the grid, so every caller first runs SeekSelectedMatch to
// move the list to the selected row. An inactive or empty list returns the default SelectedMatch
// with TourId 0.
SelectedMatch ReadMatch(const db::DataSet& list)
{
    SelectedMatch m;
    if (!list.Active() || list.RecordCount() == 0)
        return m;
    auto text = [&list](const char* field) { return list.FieldByName(field).AsString(); };
    auto number = [&list](const char* field) { return list.FieldByName(field).AsInteger(); };
    m.Player1Id = number("player1.id_p");
    m.Player2Id = number("player2.id_p");
    m.TourId = number("id_t");
    m.RoundId = number("id_r_g");
    m.Player1Name = text("player1.name_p");
    m.Player2Name = text("player2.name_p");
    m.TourName = text("name_t");
    m.TourStart = text("bdate_t");
    m.Date = text("date_g");
    m.Result = text("result_g");
    m.RoundName = text("name_r");
    m.Stat1 = text("stat1_s");
    m.Stat2 = text("stat2_s");
    return m;
}

// Gives every listed action the same caption through DataCaption. It resets the menu to the
// placeholder text 70 before a match is known.
void CaptionAll(std::initializer_list<QAction*> items, const QString& text)
{
    for (QAction* item : items)
        item->setText(widgets::DataCaption(text));
}

// Runs the handler on a left click on the watched control, as its own click handler.
class ClickFilter : public QObject
{
  public:
    // Parented to the indicator's image, so Qt deletes the filter with that image.
    // ConnectIndicators installs the same filter on the image and its label.
    ClickFilter(QObject* parent, std::function<void()> click)
        : QObject(parent), m_click(std::move(click))
    {
    }

  protected:
    // Acts on release rather than press, and only when the release lands inside the control, so a
    // press dragged off and released elsewhere does nothing. Returning true consumes the release,
    // so the control never sees it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* widget = static_cast<QWidget*>(watched);
        if (mouse->button() != Qt::LeftButton ||
            !widget->rect().contains(mouse->position().toPoint()))
            return false;
        dialogs::Guarded(m_click);
        return true;
    }

  private:
    std::function<void()> m_click;
};

// The notes editor is modal and BusyFlag stays as it is.
void EditNote(services::Services& main, const QString& caption, int id1, int id2, int idT, int idR)
{
    // The editor lives only while Exec runs. Player and tournament notes pass all four ids as 0
    // and hold a NoteKeyScope around this call, while the match note passes real ids.
    TNotepadForm editor(main, caption, id1, id2, idT, idR);
    dialogs::Exec(&editor);
}

} // namespace

namespace shell {

// The grid panel must already have created its grid and indicator labels, since CreateMenu and
// ConnectIndicators dereference m_grid.Grid and those labels.
MatchMenu::MatchMenu(services::Services& main, const WholeRunWindows& windows, MatchGridPanel& grid)
    : m_main(main), m_windows(windows), m_grid(grid), ADODataSet1(main.ShownMatches())
{
    CreateMenu();
    ConnectIndicators();
}

void MatchMenu::CreateMenu()
{
    QWidget* window = m_main.Window();
    PopupMenu3 = new QMenu(window);
    PopupMenu3->setObjectName("PopupMenu3");
    // Each entry names the member that receives the action, its object name and its handler. The
    // all-null entry adds a separator, so the menu reads A1, B1, D1, E1, separator, C1, F1.
    const struct
    {
        QAction** action;
        const char* name;
        void (MatchMenu::*click)();
    } items[] = {
        {&A1, "A1", &MatchMenu::A1Click}, {&B1, "B1", &MatchMenu::B1Click},
        {&D1, "D1", &MatchMenu::D1Click}, {&E1, "E1", &MatchMenu::E1Click},
        {nullptr, nullptr, nullptr},      {&C1, "C1", &MatchMenu::C1Click},
        {&F1, "F1", &MatchMenu::F1Click},
    };
    for (const auto& item : items) {
        if (!item.action) {
            PopupMenu3->addSeparator();
            continue;
        }
        // The action starts without text; aboutToShow or GridMouseDown gives it a caption later.
        QAction* action = PopupMenu3->addAction(QString());
        action->setObjectName(item.name);
        // The member-function pointer is captured by value, so each action calls its own handler.
        // Because the menu is the context object, the connection ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, PopupMenu3, [this, click = item.click] {
            dialogs::Guarded([&] { (this->*click)(); });
        });
        *item.action = action;
    }
    // Opened from the keyboard before any right click, the menu names no match yet.
    QObject::connect(PopupMenu3, &QMenu::aboutToShow, PopupMenu3, [this] {
        // An empty A1 means no right click has set captions yet. Once one has, the captions
        // GridMouseDown set are kept.
        if (A1->text().isEmpty())
            CaptionAll({A1, B1, C1, D1, E1, F1}, m_main.State().LanguageTable[70]);
    });
    m_grid.Grid->SetPopupMenu(PopupMenu3);
    // Receives every press on the grid, but GridMouseDown acts only on right presses.
    QObject::connect(m_grid.Grid, &widgets::StringGrid::MouseDown, PopupMenu3,
                     [this](Qt::MouseButton button, int x, int y) { GridMouseDown(button, x, y); });
}

void MatchMenu::ConnectIndicators()
{
    // Image and label of an indicator share its click.
    const struct
    {
        QLabel* label;
        QLabel* image;
        void (MatchMenu::*click)();
    } indicators[] = {
        {m_grid.MFLabel, m_grid.MFImage, &MatchMenu::MFImageClick},
        {m_grid.OLabel, m_grid.OImage, &MatchMenu::OImageClick},
        {m_grid.LILabel, m_grid.LIImage, &MatchMenu::LIImageClick},
        {m_grid.N1Label, m_grid.P1Image, &MatchMenu::P1ImageClick},
        {m_grid.N2Label, m_grid.P2Image, &MatchMenu::P2ImageClick},
        {m_grid.NTLabel, m_grid.NTImage, &MatchMenu::NTImageClick},
        {m_grid.NMLabel, m_grid.NMImage, &MatchMenu::NMImageClick},
    };
    // One filter per indicator serves both the image and the label. The filter calls
    // dialogs::Guarded itself, so the handler is not wrapped here as the menu actions are.
    for (const auto& indicator : indicators) {
        auto* filter =
            new ClickFilter(indicator.image, [this, click = indicator.click] { (this->*click)(); });
        indicator.image->installEventFilter(filter);
        indicator.label->installEventFilter(filter);
    }
}

void MatchMenu::GridMouseDown(Qt::MouseButton Button, int X, int Y)
{
    if (Button != Qt::RightButton)
        return;
    const QPoint cell = m_grid.Grid->MouseToCell(QPoint(X, Y));
    // A press outside the cells (x < 0) or on header row 0 returns before anything changes. The
    // selected row and the previous captions stay as they were.
    if (cell.x() < 0 || cell.y() <= 0)
        return;
    // The clicked row is selected first, so the SeekSelectedMatch below moves the list to that
    // row's record.
    m_grid.Grid->SetRow(cell.y());
    // Placeholders come before the lookup, so an empty list leaves all six items showing text 70.
    CaptionAll({A1, B1, C1, D1, E1, F1}, m_main.State().LanguageTable[70]);
    m_grid.SeekSelectedMatch();
    const SelectedMatch m = ReadMatch(ADODataSet1);
    if (m.TourId == 0)
        return;
    const QString& note = m_main.State().LanguageTable[120];
    // The two player items read text 120, a space, then the player's name, passed through Shown
    // for the menu.
    A1->setText(
        widgets::DataCaption(widgets::Shown(PopupMenu3, note + QLatin1Char(' ') + m.Player1Name)));
    B1->setText(
        widgets::DataCaption(widgets::Shown(PopupMenu3, note + QLatin1Char(' ') + m.Player2Name)));
    C1->setText(widgets::DataCaption(m_main.State().LanguageTable[122]));
    D1->setText(widgets::DataCaption(m_main.State().LanguageTable[121]));
    E1->setText(widgets::DataCaption(m_main.State().LanguageTable[123]));
    F1->setText(widgets::DataCaption(m_main.State().LanguageTable[124]));
}

void MatchMenu::OpenPlayerNote(int side)
{
    m_grid.SeekSelectedMatch();
    const SelectedMatch m = ReadMatch(ADODataSet1);
    if (m.TourId == 0)
        return;
    // Side 1 picks player 1 and any other value picks player 2. The scope lasts to the end of the
    // method, so it covers the whole modal edit.
    const services::Services::NoteKeyScope key(m_main, side == 1 ? m.Player1Id : m.Player2Id);
    EditNote(m_main, side == 1 ? m.Player1Name : m.Player2Name, 0, 0, 0, 0);
}

void MatchMenu::A1Click()
{
    OpenPlayerNote(1);
}

void MatchMenu::B1Click()
{
    OpenPlayerNote(2);
}

void MatchMenu::D1Click()
{
    m_grid.SeekSelectedMatch();
    const SelectedMatch m = ReadMatch(ADODataSet1);
    if (m.TourId == 0)
        return;
    const services::Services::NoteKeyScope key(m_main, core::TourNoteKey(m.TourId));
    // The caption is the tournament name followed by its start in brackets, such as "Open
    // (start)".
    EditNote(m_main, m.TourName + QStringLiteral(" (") + m.TourStart + QLatin1Char(')'), 0, 0, 0,
             0);
}

// The date column holds the tournament's start when the match has no date of its own.
void MatchMenu::E1Click()
{
    m_grid.SeekSelectedMatch();
    const SelectedMatch m = ReadMatch(ADODataSet1);
    if (m.TourId == 0)
        return;
    QString date = m_grid.Grid->Cells(core::ColDate, m_grid.Grid->Row());
    // Drops the last character of the date cell before it goes into the caption; an empty cell
    // stays empty.
    date.chop(1);
    EditNote(m_main,
             m.Player1Name + QStringLiteral(" - ") + m.Player2Name + QStringLiteral(" (") + date +
                 QLatin1Char(')'),
             m.Player1Id, m.Player2Id, m.TourId, m.RoundId);
}

void MatchMenu::C1Click()
{
    // Unlike the notes editor, the photo dialog runs inside a BusyScope that holds until the
    // method returns.
    const services::Services::BusyScope busy(m_main);
    m_grid.SeekSelectedMatch();
    const SelectedMatch m = ReadMatch(ADODataSet1);
    if (m.TourId == 0)
        return;
    // Uses the tournament start when the record has no date of its own.
    TPhotoForm photos(m.Player1Id, m.Player2Id, m.Player1Name, m.Player2Name,
                      m.Date.isEmpty() ? m.TourStart : m.Date, m.TourName, m.Result, m_main);
    dialogs::Exec(&photos);
}

// The sheet of the grid's own cells: the tournament without its category marker, the date
// column's first ten characters.
void MatchMenu::F1Click()
{
    const int row = m_grid.Grid->Row();
    // Only a cell holding exactly "*" leads on; any other value does nothing. The method reads
    // only grid cells, so it needs no seek of the list.
    if (m_grid.Grid->Cells(core::ColStatsStar, row) != QLatin1String("*"))
        return;
    QString tourName = m_grid.Grid->Cells(core::ColTour, row);
    tourName.chop(1);
    // OpenModal gets a factory that builds the form from the cells of the current row.
    OpenModal(m_main, [&] {
        return std::make_unique<TLikForm>(m_main, m_grid.Grid->Cells(core::ColFrameList, row),
                                          m_grid.Grid->Cells(core::ColPlayer1, row),
                                          m_grid.Grid->Cells(core::ColPlayer2, row), tourName,
                                          m_grid.Grid->Cells(core::ColResult, row),
                                          m_grid.Grid->Cells(core::ColRound, row),
                                          m_grid.Grid->Cells(core::ColDate, row).left(10));
    });
}

// The sheet of the match's record: its own date, empty when it has none.
void MatchMenu::MFImageClick()
{
    // Checked before the seek, unlike the menu items, which rely on ReadMatch's own check.
    if (!ADODataSet1.Active() || ADODataSet1.RecordCount() == 0)
        return;
    m_grid.SeekSelectedMatch();
    const SelectedMatch m = ReadMatch(ADODataSet1);
    // Without stat1_s there is no list, whatever stat2_s holds.
    if (m.Stat1.isEmpty())
        return;
    OpenModal(m_main, [&] {
        // FrameScoreList builds the frame list from stat1_s and stat2_s together.
        return std::make_unique<TLikForm>(
            m_main, core::MatchGridFill::FrameScoreList(m.Stat1, m.Stat2), m.Player1Name,
            m.Player2Name, m.TourName, m.Result, m.RoundName, m.Date);
    });
}

// The odds and live-score windows stay open beside the main window and follow a click.
void MatchMenu::OImageClick()
{
    // Does nothing when the odds window does not exist. The seek comes first so the list's current
    // record is the selected match when LoadOdds(false) runs, and show() leaves the window
    // non-modal.
    if (!m_windows.Odds() || !ADODataSet1.Active() || ADODataSet1.RecordCount() == 0)
        return;
    m_grid.SeekSelectedMatch();
    m_windows.Odds()->LoadOdds(false);
    m_windows.Odds()->show();
}

void MatchMenu::LIImageClick()
{
    // Follows the same order as OImageClick, for the live-score window.
    if (!m_windows.Scoring() || !ADODataSet1.Active() || ADODataSet1.RecordCount() == 0)
        return;
    m_grid.SeekSelectedMatch();
    m_windows.Scoring()->LoadScoring(false);
    m_windows.Scoring()->show();
}

} // namespace shell
