/*
 * Lets the user pick a tournament of one season from a dialog and shows the final of the selected
 * one. Season radios choose the season, and each click refills the grid from a query on
 * ADODataSet1. Selecting a row looks up its finals on ADODataSet2 and fills the final's panel. OK
 * hands the tournament id, the listed season and the chosen round filter to the main window's
 * services and accepts. The constructor builds the controls, restores the saved place and starts a
 * 50 ms timer whose one timeout fills the grid; closing stores the place again.
 */
#include "browser/Tour.h"

#include "core/ShownText.h"
#include "core/TourPicker.h"
#include "platform/Clock.h"
#include "platform/Resources.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/Decoration.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/Flags.h"
#include "widgets/HintWindow.h"
#include "widgets/Labels.h"
#include "widgets/PickerParts.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace TourPicker = core::TourPicker;
using dialogs::Guarded;
using widgets::ColorFromSetting;
using widgets::ConnectGuarded;

namespace {

// Setting keys and default size of the window's place: restored in the constructor, kept again on
// close.
const widgets::WindowPlace kPlace{"TourX", "TourY", {402, 416}};

// ColId holds the tournament id at width 0, so it never shows, and GridSelectCell reads it back
// from the selected row.
enum Column { ColName, ColCountry, ColStart, ColEnd, ColId, ColumnCount };

// Several of these constants are minimums: pitches and panel heights grow with the captions' size
// hints.
constexpr int kSeasonsPerRow = 10;
constexpr int kRadioLeft = 4;
constexpr int kRadioPitch = 61;
constexpr int kRadioRowPitch = 16;
// Design heights of the season panel and the bottom panel; ExtraHeight measures how far the real
// panels exceed them.
constexpr int kSeasonPanelHeight = 73;
constexpr int kBottomPanelHeight = 121;
constexpr int kGridLeft = 9;
constexpr int kGridGap = 7; // between the season radios and the grid
// Least room kept for a vertical scroll bar; the style's extent wins when it is larger.
constexpr int kScrollBarRoom = 17;
// Where the right-hand column of the bottom panel starts: the count, OK and the round choice.
constexpr int kRightColumn = 384;

const QColor kHeaderFill(0, 206, 209);

using widgets::SetBold;
using widgets::SetTextColor;

} // namespace

// The key lambda and the hint lambda capture this and read the language letter and m_showHint each
// time they are called, not at construction.
TTourForm::TTourForm(services::Services& owner, bool showRoundFilter)
    : KeyedDialog(
          owner.Window(),
          [this] { return QStringLiteral("work3") + m_main.State().LanguageLetter; },
          [this] { return m_showHint; }),
      m_main(owner)
{
    setObjectName("TourForm");
    SelectedTourId = 0;
    // Clearing the picked tour first means a dialog closed without OK leaves nothing picked.
    m_main.ClearPickedTour();
    // Many sizes below are a base plus a multiple of this step, for example a row height of 19 + 4
    // * 1 = 23 at step 1.
    m_dpiStep = m_main.State().DpiStep;

    // The season radios come first because CreateControls places the grid just below Panel4's
    // height.
    CreateSeasonRadios();
    CreateControls();
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    // The captions must be set before PlaceRoundChoice, which sizes each radio from its size hint.
    RadioButton1->setText(lt[620]);
    RadioButton2->setText(lt[621]);
    RadioButton3->setText(lt[622]);
    PlaceRoundChoice(showRoundFilter);
    setWindowIcon(platform::Resources::Icon("trayico"));
    // This replaces the default row height of 16 set in CreateControls.
    Grid->SetDefaultRowHeight(19 + 4 * m_dpiStep);

    ADOConnection1.SetConnectionString(m_main.MainConnectionString());
    // Both data sets share one connection: ADODataSet1 lists the season and ADODataSet2 reads the
    // finals.
    ADODataSet1.SetConnection(&ADOConnection1);
    ADODataSet2.SetConnection(&ADOConnection1);
    m_main.SetProgramDirectory();

    const int d = m_dpiStep;
    // Qt holds the minimum in every resize, also while the settings' size is applied.
    setMinimumSize(std::max({629 + 130 * d, Panel4->width() + 4, Panel2->width()}),
                   514 + 110 * d + ExtraHeight());
    kPlace.Restore(this);

    // When today falls in no listed season, no radio is checked and the first fill lists season 0.
    if (QRadioButton* current = SeasonRadio(TourPicker::CheckedSeason(platform::Clock::Today())))
        current->setChecked(true);

    m_showHint = m_main.State().ShowHints;
    widgets::SetHintSwitch(this, m_showHint);
    // The grid is filled on the first timeout, after the event loop runs, and not in the
    // constructor; Timer1Timer stops the timer, so it fires once.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(50);
    // Handlers are connected before the timer starts, so the first timeout reaches Timer1Timer.
    ConnectHandlers();
    Timer1->start();
}

TTourForm::~TTourForm() = default;

void TTourForm::CreateSeasonRadios()
{
    Panel4 = new QFrame(this);
    Panel4->setObjectName("Panel4");
    Panel4->setFrameStyle(QFrame::NoFrame);

    // One radio per season from FirstSeason through the last season for today, inclusive.
    const int last = TourPicker::LastSeason(platform::Clock::Today());
    int width = 0;
    int height = 0;
    for (int season = TourPicker::FirstSeason; season <= last; ++season) {
        auto* radio = new QRadioButton(TourPicker::SeasonCaption(season), Panel4);
        radio->setObjectName(QStringLiteral("Radio%1").arg(season));
        // The widest and tallest hints set a common pitch for every radio.
        width = std::max(width, radio->sizeHint().width());
        height = std::max(height, radio->sizeHint().height());
        SeasonRadios.push_back(radio);
    }
    // Ten to a row, on the pitch of the design unless a caption needs more.
    const int pitch = std::max(kRadioPitch, width + 2);
    const int rowPitch = std::max(kRadioRowPitch, height);
    // Radio i sits in column i % 10 and row i / 10; at the design pitch, i = 13 lands at x = 4 + 3
    // * 61 = 187 and y = 8 + 16 = 24.
    for (int i = 0; i < int(SeasonRadios.size()); ++i)
        SeasonRadios[i]->setGeometry(kRadioLeft + (i % kSeasonsPerRow) * pitch,
                                     8 + (i / kSeasonsPerRow) * rowPitch, pitch - 2, rowPitch);
    // Rounded up: 25 radios need 3 rows.
    const int rows = (int(SeasonRadios.size()) + kSeasonsPerRow - 1) / kSeasonsPerRow;
    // The panel never shrinks below 625 wide or the design height of 73.
    Panel4->resize(std::max(625, 2 * kRadioLeft + kSeasonsPerRow * pitch),
                   std::max(kSeasonPanelHeight, 8 + rows * rowPitch + 1));
}

QRadioButton* TTourForm::SeasonRadio(int season) const
{
    // Index relative to FirstSeason; seasons before the first or after the last give nullptr.
    const int i = season - TourPicker::FirstSeason;
    return i >= 0 && i < int(SeasonRadios.size()) ? SeasonRadios[i] : nullptr;
}

void TTourForm::CreateControls()
{
    Grid = new widgets::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(ColumnCount);
    Grid->SetFixedRows(1);
    // One header row plus one data row until the first fill.
    Grid->SetRowCount(2);
    Grid->SetRowSelect(true);
    Grid->SetDefaultRowHeight(16);
    // Placed kGridGap below the season panel; FormResize later sets its size.
    Grid->setGeometry(kGridLeft, Panel4->height() + kGridGap, 481, 173);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->UseSmallFace();
    // The grid asks for each cell's look through this hook, so painting stays in CellLook.
    Grid->OnCellLook = [this](int col, int row, bool selected) {
        return CellLook(col, row, selected);
    };
    // Every cell may be selected; each selection refreshes the final's panel.
    Grid->OnSelectCell = [this](int col, int row, bool& canSelect) {
        canSelect = true;
        GridSelectCell(col, row);
    };
    // Kept hidden until FillTourGrid has filled it.
    Grid->hide();

    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameStyle(QFrame::NoFrame);
    // PlaceRoundChoice may widen or heighten this panel when the round choice is shown.
    Panel2->resize(505, kBottomPanelHeight);

    Image1 = new QLabel(Panel2);
    Image1->setObjectName("Image1");
    Image1->setGeometry(7, 3, 173, 104);
    // The pixmap is made at the label's final size, so setGeometry has to come first.
    Image1->setPixmap(widgets::EmblemOnCloth(Image1->size()));

    CreateFinalPanel();

    // Both labels start at the same point; FormShow moves Label2 to the right of Label1 once
    // Label1 has its text.
    Label1 = widgets::MakeLabel(Panel2, "Label1", QString(), QPoint(kRightColumn + 4, 4));
    Label2 = widgets::MakeLabel(Panel2, "Label2", QString(), QPoint(kRightColumn + 4, 4));
    SetBold(Label2);
    Button1 = new QPushButton(QStringLiteral("OK"), Panel2);
    Button1->setObjectName("Button1");
    // As the default button, OK also answers Enter.
    Button1->setDefault(true);
    Button1->setGeometry(kRightColumn, 25, 74, 25);

    // Pointers to the members let one loop create and name the three round radios; their captions
    // are set in the constructor.
    const std::pair<QRadioButton**, const char*> rounds[] = {{&RadioButton1, "RadioButton1"},
                                                             {&RadioButton2, "RadioButton2"},
                                                             {&RadioButton3, "RadioButton3"}};
    for (const auto& [radio, name] : rounds) {
        *radio = new QRadioButton(Panel2);
        (*radio)->setObjectName(name);
    }
    // The third radio maps to Rounds::All in Button1Click, so all rounds are the default.
    RadioButton3->setChecked(true);
}

// The round choice below OK, one to a line; the bottom panel grows for captions that need more
// room than the design gave them.
void TTourForm::PlaceRoundChoice(bool shown)
{
    // Starts just below OK, which ends at 25 + 25 = 50. With hints of 90 by 18 the tops run 56,
    // 74, 92, the end is 110, and the panel keeps 505 by 121.
    int top = 56;
    int right = Panel2->width();
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3}) {
        const QSize size = radio->sizeHint();
        radio->setGeometry(kRightColumn, top, size.width(), size.height());
        top += std::max(16, size.height());
        right = std::max(right, radio->geometry().right() + 5);
        radio->setVisible(shown);
    }
    // A hidden round choice leaves the panel at its design size.
    if (shown)
        Panel2->resize(right, std::max(Panel2->height(), top + 2));
}

void TTourForm::CreateFinalPanel()
{
    Panel1 = new QFrame(Panel2);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Panel1->setGeometry(188, 3, 192, 104);

    // Centres the 177-wide lines in the 192-wide panel: (192 - 177) / 2 = 7.
    const int left = (Panel1->width() - 177) / 2;
    // From the top: the winner's caption, the winner's name, then the runner-up's caption and name
    // under the bevel at 48.
    const struct
    {
        QLabel** label;
        const char* name;
        int top;
    } lines[] = {
        {&WinnerLabel, "WinnerLabel", 6},
        {&FIOLabel, "FIOLabel", 24},
        {&RunnerLabel, "RunnerLabel", 56},
        {&UpLabel, "UpLabel", 74},
    };
    for (const auto& line : lines) {
        auto* label = new QLabel(Panel1);
        label->setObjectName(line.name);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(left, line.top, 177, 20);
        SetBold(label);
        // Hidden until GridSelectCell finds a final to show.
        label->hide();
        *line.label = label;
    }
    SetTextColor(WinnerLabel, Qt::red);
    SetTextColor(RunnerLabel, Qt::blue);

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(left, 48, 177, 4);
}

void TTourForm::ConnectHandlers()
{
    ConnectGuarded(Timer1, &QTimer::timeout, this, &TTourForm::Timer1Timer);
    // Every season radio goes to the same handler, which finds the checked radio itself.
    for (QRadioButton* radio : SeasonRadios)
        ConnectGuarded(radio, &QRadioButton::clicked, this, &TTourForm::Radio1990Click);
    ConnectGuarded(Button1, &QPushButton::clicked, this, &TTourForm::Button1Click);
    // A double click on the grid does the same as OK.
    ConnectGuarded(Grid, &widgets::StringGrid::DblClick, this, &TTourForm::Button1Click);
    connect(Grid, &widgets::StringGrid::MouseMove, this, &TTourForm::GridMouseMove);
}

void TTourForm::FormShow()
{
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    setWindowTitle(lt[320]);
    Label1->setText(lt[321]);
    WinnerLabel->setText(lt[322]);
    RunnerLabel->setText(lt[392] + QLatin1Char(':'));
    // adjustSize has to come before the move, so Label1's right edge follows the new text.
    Label1->adjustSize();
    Label2->move(Label1->geometry().right() + 5, Label2->y());
}

void TTourForm::Timer1Timer()
{
    // Stopped first so the list is filled only once.
    Timer1->stop();
    FillTourGrid();
}

void TTourForm::Radio1990Click()
{
    FillTourGrid();
}

void TTourForm::FillTourGrid()
{
    // The final's labels follow the row selected at the end.
    ListedSeason = 0;
    // When no radio is checked, ListedSeason stays 0.
    for (int i = 0; i < int(SeasonRadios.size()); ++i) {
        if (SeasonRadios[i]->isChecked())
            ListedSeason = TourPicker::FirstSeason + i;
    }

    const core::LanguageTable& lt = m_main.State().LanguageTable;
    const int d = m_dpiStep;
    // The header, column widths, rows and name width change inside one update bracket.
    Grid->BeginUpdate();
    Grid->SetCells(ColName, 0, lt[6]);
    Grid->SetCells(ColCountry, 0, lt[312]);
    Grid->SetCells(ColStart, 0, lt[623]);
    Grid->SetCells(ColEnd, 0, lt[624]);
    Grid->SetColWidths(ColCountry, 58 + 5 * d);
    Grid->SetColWidths(ColStart, DateColumnWidth());
    Grid->SetColWidths(ColEnd, DateColumnWidth());
    Grid->SetColWidths(ColId, 0);

    db::OpenQuery(ADODataSet1, TourPicker::SeasonTours(ListedSeason));
    const int n = ADODataSet1.RecordCount();
    // Header plus at least one data row: a season without tournaments still has row 1, which is
    // blanked below.
    Grid->SetRowCount(std::max(n, 1) + 1);
    const db::Field name = ADODataSet1.FieldByName("name_t");
    const db::Field category = ADODataSet1.FieldByName("rank_t");
    const db::Field country = ADODataSet1.FieldByName("country_t");
    const db::Field start = ADODataSet1.FieldByName("bdate_t");
    const db::Field end = ADODataSet1.FieldByName("edate_t");
    const db::Field id = ADODataSet1.FieldByName("id_t");
    // Start dates are kept in row order for TourPicker::StartRow.
    QStringList startDates;
    startDates.reserve(n);
    int row = 1;
    for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next(), ++row) {
        // CellLook and GridMouseMove take a category from this cell's text and drop its last
        // character before showing it.
        Grid->SetCells(ColName, row, TourPicker::NameCell(name.AsString(), category.AsString()));
        Grid->SetCells(ColCountry, row, country.AsString());
        startDates << start.AsString();
        Grid->SetCells(ColStart, row, startDates.back());
        Grid->SetCells(ColEnd, row, end.AsString());
        Grid->SetCells(ColId, row, id.AsString());
    }
    // With no records, the one data row is made blank in every column.
    if (n == 0) {
        for (int col = 0; col < ColumnCount; ++col)
            Grid->SetCells(col, 1, QString());
    }
    // Called after the row count is set, because the name column's width depends on whether the
    // rows may scroll.
    SetColumnZeroWidth();
    Grid->EndUpdate();
    Label2->setText(QString::number(n));
    Label2->adjustSize();

    // The first tournament's final shows; without tournaments nothing is chosen.
    if (Grid->Row() != 1)
        Grid->SetRow(1);
    else
        GridSelectCell(ColName, 1);
    Grid->SetTopRow(1);
    // A season without tournaments keeps row 1 at the top.
    if (n > 0)
        ShowStartRow(TourPicker::StartRow(startDates, ListedSeason, platform::Clock::Today()));
    Grid->show();
}

// This week's tournament is selected and shows with the rows below it. The list is complete
// without it, so a failure here is left unsaid.
void TTourForm::ShowStartRow(int row)
{
    // Row 1 is already selected and at the top.
    if (row == 1)
        return;
    try {
        Grid->show();
        // Scrolls to eight rows below the target, clamped to the last row: target 20 with 26 rows
        // gives min(28, 25) = 25.
        const int below = std::min(row + 8, Grid->RowCount() - 1);
        Grid->ScrollToCell(ColName, below);
        Grid->SetRow(row);
    } catch (const std::exception&) {
    }
}

// The dates' columns take at least the width of a date in the grid's face.
int TTourForm::DateColumnWidth() const
{
    const int dateText = QFontMetrics(Grid->font()).horizontalAdvance(QStringLiteral("00.00.0000"));
    // At step 1 the column is at least 70 wide, or wider when the grid's font needs it for a date.
    return std::max(60 + 10 * m_dpiStep, dateText + 4);
}

void TTourForm::SetColumnZeroWidth()
{
    const int d = m_dpiStep;
    const int rowHeight = Grid->DefaultRowHeight();
    // The name column takes what the other columns leave; at step 0 with date columns at their
    // base of 60, a 481-wide grid gives 481 - 187 = 294.
    int width = Grid->width() - 187 - 24 * d - 2 * (DateColumnWidth() - (60 + 10 * d));
    // Room for the scroll bar when the rows may not all fit; the count of rows by the default
    // height alone misses the grid lines in a tall grid.
    const bool mayScroll =
        Grid->RowCount() + 1 >= Grid->height() / rowHeight ||
        Grid->RowCount() * (rowHeight + 1) > Grid->height() - 2 * Grid->frameWidth();
    // Grid 173 high with rows of 16: 173 / 16 = 10, so 9 rows (9 + 1 >= 10) already reserve the
    // scroll bar's room.
    if (mayScroll)
        width -= std::max(kScrollBarRoom, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    Grid->SetColWidths(ColName, width);
}

void TTourForm::GridSelectCell(int /*col*/, int row)
{
    // The selection comes from the name and id cells, so a blank row gives whatever SelectionOf
    // makes of empty cells.
    const TourPicker::Selection selection =
        TourPicker::SelectionOf(Grid->Cells(ColName, row), Grid->Cells(ColId, row));
    SelectedTourId = selection.TourId;
    m_main.SetPickedTourName(selection.TourName);

    QList<TourPicker::Final> finals;
    // With id 0 no query runs and the panel is built from an empty list.
    if (SelectedTourId != 0) {
        db::OpenQuery(ADODataSet2, TourPicker::Finals(SelectedTourId));
        // The first column is the winner and the second the runner-up; every returned row is
        // passed on.
        const db::Field winner = ADODataSet2.Fields(0);
        const db::Field runnerUp = ADODataSet2.Fields(1);
        for (; !ADODataSet2.Eof(); ADODataSet2.Next())
            finals.append({winner.AsString(), runnerUp.AsString()});
    }
    const TourPicker::FinalPanel panel = TourPicker::FinalPanelOf(finals);
    widgets::SetShownName(FIOLabel, panel.Names.Winner);
    widgets::SetShownName(UpLabel, panel.Names.RunnerUp);
    // The two captions and the two names share one visibility; Bevel1 always stays visible.
    for (QWidget* label : {FIOLabel, WinnerLabel, RunnerLabel, UpLabel})
        label->setVisible(panel.Shown);
}

void TTourForm::Button1Click()
{
    // The first checked radio decides the round choice; with neither of the first two checked it
    // is all rounds.
    const TourPicker::Rounds choice = RadioButton1->isChecked()   ? TourPicker::Rounds::Main
                                      : RadioButton2->isChecked() ? TourPicker::Rounds::Qualifying
                                                                  : TourPicker::Rounds::All;
    const TourPicker::RoundFilter filter =
        TourPicker::RoundFilterOf(choice, m_main.State().LanguageTable);
    m_main.SetPickedTour(SelectedTourId, ListedSeason, filter.Sql, filter.Caption);
    // accept goes through done, so the window's place is kept here too.
    accept();
}

widgets::GridCellLook TTourForm::CellLook(int col, int row, bool selected) const
{
    const services::MainWindowState& state = m_main.State();
    widgets::GridCellLook look;
    look.Text = Grid->Cells(col, row);
    // Header cells use the header fill, data cells white, until the category or the cursor
    // overrides it.
    look.Fill = row == 0 ? kHeaderFill : QColor(Qt::white);
    // Any non-empty name cell loses its last character, also when no category is read from it.
    if (row > 0 && col == ColName && !look.Text.isEmpty()) {
        const int category = TourPicker::CellCategory(look.Text);
        if (category >= 0)
            look.Fill = m_main.TourRankColor(category);
        look.Text.chop(1);
    }
    // The id column writes white on white.
    look.TextColor = col == ColId ? Qt::white : Qt::black;
    const QColor cursor = ColorFromSetting(state.CursorCol);
    // The contrast-cursor setting paints the selected cell in the cursor colour with white text.
    if (selected && state.ContrCursor) {
        look.Fill = cursor;
        look.TextColor = Qt::white;
    }
    // The text starts 3 down, and right of the flag in the country column.
    look.TextAt = QPoint(2, 3);
    // The country's text picks the flag and pushes the text to x = 30.
    if (row > 0 && col == ColCountry && !look.Text.isEmpty()) {
        look.Picture = widgets::FlagPixmap(look.Text);
        look.PictureAt = QPoint(2, 1 + 2 * m_dpiStep);
        look.TextAt.setX(30);
    }
    // A selected cell always gets an outline in the cursor colour, with or without the contrast
    // cursor.
    if (selected)
        look.Outline = cursor;
    look.RightEdge = Grid->palette().color(QPalette::Button);
    return look;
}

void TTourForm::GridDrawCell(QPainter& painter, int col, int row, const QRect& rect, bool selected)
{
    // Paints the same look the grid gets through OnCellLook.
    Grid->PaintLook(painter, rect, CellLook(col, row, selected));
}

void TTourForm::GridMouseMove(int x, int y)
{
    const QPoint at(x, y);
    // A move to the same point keeps the hint up; any new point clears it first.
    if (at == m_lastMouse)
        return;
    Grid->setToolTip(QString());
    widgets::HideHint();
    m_lastMouse = at;

    const QPoint cell = Grid->MouseToCell(at);
    // No hint outside the cells or over the hidden id column.
    if (cell.x() < 0 || cell.y() < 0 || cell.x() == ColId)
        return;
    const QString text = Grid->Cells(cell.x(), cell.y());
    QString hint = text;
    // Drops the same last character that CellLook drops from the name cell.
    if (cell.x() == ColName)
        hint.chop(1);
    const int width = Grid->ColWidths(cell.x());
    // A hint shows only with hints on and when the text's advance after core::CutToWidth exceeds
    // the column width.
    if (m_showHint &&
        width < QFontMetrics(Grid->font()).horizontalAdvance(core::CutToWidth(text, width))) {
        Grid->setToolTip(hint);
        widgets::ShowHint(Grid->mapToGlobal(at), hint, Grid);
    }
}

// What the season radios and the bottom panel need beyond the design's heights.
int TTourForm::ExtraHeight() const
{
    // Five rows of radios at the design pitch give 8 + 80 + 1 = 89, so 16 extra, plus whatever the
    // round choice added to Panel2.
    return Panel4->height() - kSeasonPanelHeight + Panel2->height() - kBottomPanelHeight;
}

void TTourForm::FormResize()
{
    const int d = m_dpiStep;
    const int w = width();
    const int h = height();
    // At step 0 a 629 by 514 window without extra height gives a 604 by 283 grid.
    Grid->resize(w - 25 - 5 * d, h - 231 - 52 * d - ExtraHeight());
    SetColumnZeroWidth();
    Panel2->move((w - Panel2->width()) / 2, h - Panel2->height() - 28 - 8 * d);
    // The season panel is centred at the top but never moved past the left edge.
    Panel4->move(std::max(0, (w - Panel4->width()) / 2 - 2), 0);
}

void TTourForm::done(int result)
{
    // Runs before QDialog::done, so the place is stored on accept and on reject alike.
    Guarded([this] { FormClose(); });
    QDialog::done(result);
}

void TTourForm::FormClose()
{
    kPlace.Keep(this);
}
