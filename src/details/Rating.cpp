/*
 * Shows the ranking list in a dialog. The constructor builds the controls, sets the column headers
 * and widths, places everything and prepares a single-shot timer. The first showing centres the
 * window and starts that timer, whose timeout reads the ranking query into the grid and only then
 * shows the grid. Every showing reapplies the language texts and places the controls again,
 * because the label's text can push the edit and grid down. Typing in the search box moves the
 * grid cursor to the row found in m_names. A double click hands the chosen name to the main
 * window's player view and closes the dialog.
 */
#include "details/Rating.h"

#include "core/Ranking.h"
#include "platform/Resources.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/Decoration.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/Flags.h"
#include "widgets/PickerParts.h"
#include "widgets/StringGrid.h"
#include "widgets/Wait.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Grid column indices; ColumnCount sizes the width array and the grid, and the header texts are
// language entries 310 to 313 in this order.
enum Column { ColRank, ColName, ColCountry, ColPoints, ColumnCount };

constexpr int kSearchLeft = 208;
constexpr int kGridLeft = 4;
constexpr int kGridTop = 53;
constexpr int kDividerX = 192; // between the decoration and the search
// Each DpiStep adds 100 pixels to the window's height.
constexpr int kHeightPerDpiStep = 100;
// The query waits until the window has been shown and had time to paint.
constexpr int kLoadDelayMs = 200;

QFrame* Line(QWidget* parent, const char* name, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameStyle(shape | QFrame::Sunken);
    return line;
}

// The one-pixel line just inside `rect`, as a stroked rectangle would draw it: four filled
// rectangles cost a fraction of a stroke.
void Outline(QPainter& painter, const QRect& rect, const QColor& color)
{
    // The top and bottom rows span the full width, and the side columns skip the two corner pixels
    // already filled. A 100×20 cell gets two 100×1 strips and two 1×18 strips.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), color);
    painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), color);
}

} // namespace

// All three callbacks read m_main when they are called. They must not run inside the base
// constructor, because m_main is bound only after it.
TRatingForm::TRatingForm(services::Services& owner)
    : KeyedDialog(
          owner.Window(),
          [this] { return QStringLiteral("work12") + m_main.State().LanguageLetter; },
          [this] { return m_showHint; }, [this] { return m_main.State().KbrdLayout; }),
      ADOConnection1(owner.MainConnection()), ADODataSet1(&ADOConnection1), m_main(owner)
{
    setObjectName("RatingForm");
    const services::MainWindowState& state = m_main.State();
    // The DpiStep is copied once, so the sizes here do not follow a later change of the main
    // window's state.
    m_dpiStep = state.DpiStep;
    m_showHint = state.ShowHints;

    CreateControls();
    setWindowIcon(platform::Resources::Icon("trayico"));
    // SetColumns must come before PlaceControls, which sums the column widths to size the window.
    SetColumns();
    PlaceControls();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(kLoadDelayMs);
    ConnectHandlers();
}

TRatingForm::~TRatingForm() = default;

void TRatingForm::CreateControls()
{
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Bevel1 = Line(this, "Bevel1", QFrame::HLine);
    Bevel3 = Line(this, "Bevel3", QFrame::VLine);

    Label1 = widgets::MakeLabel(this, "Label1", QString(), QPoint(kSearchLeft, 2));
    QPalette navy = Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(navy);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    using widgets::SearchEdit;
    SpeedButton1 = widgets::SearchEditButton(this, "SpeedButton1", SearchEdit::Clear, QPoint());
    SpeedButton2 = widgets::SearchEditButton(this, "SpeedButton2", SearchEdit::Paste, QPoint());

    Grid = new widgets::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(ColumnCount);
    Grid->SetFixedRows(1);
    Grid->SetRowCount(2);
    Grid->SetRowSelect(true);
    // Row height is 19 pixels plus 4 per DpiStep.
    Grid->SetDefaultRowHeight(19 + 4 * m_dpiStep);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Grid->UseSmallFace();
    Grid->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect,
                              bool selected) { GridDrawCell(painter, col, row, rect, selected); };
    // The grid stays hidden until Timer1Timer has filled it.
    Grid->hide();
}

void TRatingForm::SetColumns()
{
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    const int d = m_dpiStep;
    // At step 0 the columns are 30, 200, 100 and 100 pixels wide.
    const int widths[ColumnCount] = {4 * d + 30, 56 * d + 200, 5 * d + 100, 5 * d + 100};
    for (int col = 0; col < ColumnCount; ++col) {
        Grid->SetCells(col, 0, lt[310 + col]);
        Grid->SetColWidths(col, widths[col]);
    }
}

// The design's places, moved down and widened only where the fonts or the columns need it.
void TRatingForm::PlaceControls()
{
    Label1->adjustSize();
    const int editHeight = std::max(24, Edit1->sizeHint().height());
    // The edit is at least 24 pixels tall and starts at y 20, or just below the label if a larger
    // font makes the label reach further.
    const int editTop = std::max(20, Label1->geometry().bottom() + 1);
    Edit1->setGeometry(kSearchLeft, editTop, 185, editHeight);
    // Both buttons are centred vertically on the edit.
    const int buttonTop = editTop + (editHeight - SpeedButton1->height()) / 2;
    SpeedButton1->move(405, buttonTop);
    SpeedButton2->move(428, buttonTop);

    const int lineTop = Edit1->geometry().bottom() + 4;
    // The grid starts at y 53, or 5 pixels below the divider line if the line has moved lower.
    const int gridTop = std::max(kGridTop, lineTop + 5);
    int columns = 0;
    // At step 0 this is 30+200+100+100 plus 4 grid lines, 434. The frame and scroll-bar width are
    // added next, and the result is never under 473.
    for (int col = 0; col < ColumnCount; ++col)
        columns += Grid->ColWidths(col) + 1; // and its grid line
    const int gridWidth =
        std::max(473, columns + 2 * Grid->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid));
    const int width = std::max(kClientWidth, kGridLeft + gridWidth + 4);
    // Height is 520 plus 100 per DpiStep plus however far the grid moved down: step 1 with the
    // grid at 53 gives 620.
    const int height = kClientHeight + kHeightPerDpiStep * m_dpiStep + (gridTop - kGridTop);
    setFixedSize(width, height);

    Image1->setGeometry(4, 3, kDividerX - 8, lineTop - 4);
    // The emblem is redrawn at the label's current size each time the controls are placed.
    Image1->setPixmap(widgets::EmblemOnCloth(Image1->size()));
    Bevel3->setGeometry(kDividerX, 2, 2, lineTop - 3);
    Bevel1->setGeometry(0, lineTop, width, 2);
    Grid->setGeometry(kGridLeft, gridTop, gridWidth, height - gridTop - 4);
}

void TRatingForm::ConnectHandlers()
{
    using widgets::ConnectGuarded;
    ConnectGuarded(Timer1, &QTimer::timeout, this, &TRatingForm::Timer1Timer);
    ConnectGuarded(Grid, &widgets::StringGrid::DblClick, this, &TRatingForm::GridDblClick);
    ConnectGuarded(Edit1, &QLineEdit::textChanged, this, &TRatingForm::Edit1Change);
    ConnectGuarded(SpeedButton1, &QToolButton::clicked, this, &TRatingForm::SpeedButton1Click);
    ConnectGuarded(SpeedButton2, &QToolButton::clicked, this, &TRatingForm::SpeedButton2Click);
}

// FormShow as every showing has it, and the first one centres the window before Qt would
// place it over the main window.
void TRatingForm::showEvent(QShowEvent* event)
{
    // FormShow runs first so that PlaceControls has fixed the final size before the window is
    // centred.
    FormShow();
    if (!m_shown) {
        m_shown = true;
        dialogs::CenterOnScreen(this);
        // Only the first showing loads the list; a later showing keeps the rows already read.
        Timer1->start();
    }
    QDialog::showEvent(event);
}

void TRatingForm::FormShow()
{
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    setWindowTitle(lt[316]);
    Label1->setText(lt[174]);
    SpeedButton1->setToolTip(lt[176]);
    SpeedButton2->setToolTip(lt[178]);
    PlaceControls();
}

void TRatingForm::Timer1Timer()
{
    Timer1->stop();
    LoadRanking();
    Grid->show();
    // Handles pending events so the freshly shown grid paints at once.
    widgets::ProcessPendingMessages();
}

void TRatingForm::LoadRanking()
{
    db::OpenQuery(ADODataSet1, core::Ranking::ListQuery());
    const int n = ADODataSet1.RecordCount();
    // An empty result leaves the grid with its header and one blank row, and leaves m_names as it
    // was.
    if (n == 0)
        return;
    // Fields are looked up once by name and then read for the current record on each pass of the
    // loop.
    const db::Field name = ADODataSet1.FieldByName("name_p");
    const db::Field country = ADODataSet1.FieldByName("country_p");
    const db::Field rank = ADODataSet1.FieldByName("rank_p");
    const db::Field points = ADODataSet1.FieldByName("point_p");
    m_names.clear();
    m_names.reserve(n);
    Grid->BeginUpdate();
    Grid->SetRowCount(n + 1);
    int row = 1;
    // m_names[i] always holds the name in grid row i+1, which is the pairing the search relies on.
    for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next(), ++row) {
        m_names << name.AsString();
        Grid->SetCells(ColRank, row, rank.AsString());
        Grid->SetCells(ColName, row, m_names.back());
        Grid->SetCells(ColCountry, row, country.AsString());
        Grid->SetCells(ColPoints, row, points.AsString());
    }
    Grid->EndUpdate();
}

void TRatingForm::GridDrawCell(QPainter& painter, int col, int row, const QRect& rect,
                               bool selected)
{
    const services::MainWindowState& state = m_main.State();
    const QString text = Grid->Cells(col, row);
    // The header row takes the palette's button colour; player rows are white.
    painter.fillRect(rect, row == 0 ? Grid->palette().color(QPalette::Button) : Qt::white);

    int indent = 2;
    if (row > 0 && col == ColCountry && !text.isEmpty()) {
        painter.drawPixmap(rect.left() + 2, rect.top() + 2 * m_dpiStep + 1,
                           widgets::FlagPixmap(text));
        indent = 30;
    }
    const QColor cursor = widgets::ColorFromSetting(state.CursorCol);
    QColor font = Qt::black;
    // With the contrasting cursor on, a selected cell is filled with the cursor colour under white
    // text.
    if (selected && state.ContrCursor) {
        painter.fillRect(rect, cursor);
        font = Qt::white;
    }
    painter.setPen(font);
    // The grid's own text painter starts 2 pixels in and 2 down; ours at the indent and 3 down.
    Grid->DrawCellText(painter, rect.adjusted(indent - 2, 1, 0, 0), text);
    if (selected)
        Outline(painter, rect, cursor);
}

void TRatingForm::GridDblClick()
{
    const int row = Grid->Row();
    const QString name = Grid->Cells(ColName, row);
    // The header, and the empty row of a list without players, choose nobody.
    if (row < 1 || name.isEmpty())
        return;
    // The current view is pushed only when the main window has one, so going back returns to it.
    if (m_main.State().ViewMode != core::NoViewMode)
        m_main.PushViewHistory(false);
    m_main.SetFocusedPlayer(name);
    m_main.ShowPlayerView(true);
    accept();
}

void TRatingForm::Edit1Change()
{
    // The grid cursor moves only on a positive row; otherwise the cursor stays where it was.
    const int row = core::Ranking::FindRow(m_names, Edit1->text());
    if (row > 0)
        Grid->SetRow(row);
}

void TRatingForm::SpeedButton1Click()
{
    Edit1->clear();
    // Clearing the search also returns the cursor to the first player.
    Grid->SetRow(1);
}

void TRatingForm::SpeedButton2Click()
{
    // The pasted text fires textChanged, which runs the search.
    Edit1->paste();
}
