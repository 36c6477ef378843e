/*
 * Puts two players' statistics side by side over a set of matches picked in the choice box. The
 * constructor builds the choice box, two caption labels and one grid per player, and SetTexts
 * fills the row captions and the choices with none selected. A choice runs ComboBox1Change:
 * Restrict gathers the restrictions, opening the tournament picker only for the picked-tournament
 * choice. Then, for each grid, the match-set query puts that grid's player first and the opponent
 * second, and the totals computed through the two data sets go into column 1. Both grids paint
 * every cell through CellLook.
 */
#include "headtohead/StatsComparisonTab.h"

#include "core/ShownText.h"
#include "platform/Clock.h"
#include "platform/FormatSettings.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/PickerParts.h"
#include "widgets/ShownComboBox.h"
#include "widgets/ShownText.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace headtohead {

namespace stats = core::StatsComparison;

namespace {

// One header row and 15 figure rows. SetTexts writes a caption into all 16 rows of column 0, and
// ShowSide writes figures[0] to figures[14] into rows 1 to 15 of column 1.
constexpr int kGridRows = 16;
constexpr int kGridTop = 78;
const QColor kCaptionFill(255, 215, 0);
const QColor kHeaderFill(0, 206, 209);

// The label spans the tab's full 765-pixel width, so its centred text stands over both grids
// together.
QLabel* CentredLabel(QWidget* parent, const char* name, int top, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(0, top, 765, 16);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// Puts the main window's picked tournament and season back, also when the picker fails.
class PickedTourKept
{
  public:
    // Tournament and season are read when the guard is made, before the picker can change them.
    explicit PickedTourKept(services::Services& main)
        : m_main(main), m_tourId(main.State().PickedTourId), m_season(main.State().PickedSeason)
    {
    }
    // Runs on a normal return and also during unwinding when the picker throws. Only the
    // tournament and season go back; the round filter and its caption are passed on as they stand
    // now.
    ~PickedTourKept()
    {
        const services::MainWindowState& s = m_main.State();
        m_main.SetPickedTour(m_tourId, m_season, s.RoundFilterSql, s.RoundFilterCaption);
    }
    // Not copyable, so each saved pair of values is written back exactly once.
    PickedTourKept(const PickedTourKept&) = delete;
    PickedTourKept& operator=(const PickedTourKept&) = delete;

  private:
    services::Services& m_main;
    int m_tourId;
    int m_season;
};

} // namespace

// Both data sets share the window's connection. m_pair is called at each choice rather than stored
// once, so a run always sees the window's current pair and tournament ids.
StatsComparisonTab::StatsComparisonTab(services::Services& main, db::Connection& connection,
                                       std::function<ComparedPair()> pair)
    : ADODataSet1(&connection), ADODataSet2(&connection), m_main(main), m_pair(std::move(pair))
{
    setObjectName("TabSheet7");
    ComboBox1 = new widgets::ShownComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(262, 8, 241, 21);
    // As many visible items as choices, so the whole list shows without scrolling.
    ComboBox1->setMaxVisibleItems(stats::ChoiceCount);
    Label5 = CentredLabel(this, "Label5", 36, true);
    Label3 = CentredLabel(this, "Label3", 54, false);
    CF1StringGrid = CreateGrid("CF1StringGrid", 6);
    CF2StringGrid = CreateGrid("CF2StringGrid", 390);
    // QComboBox::activated fires on every user pick, also of the item already shown, so the same
    // choice can be run again.
    widgets::ConnectGuarded(ComboBox1, &QComboBox::activated, this,
                            &StatsComparisonTab::ComboBox1Change);
}

widgets::StringGrid* StatsComparisonTab::CreateGrid(const char* name, int left)
{
    // Each DPI step widens the rows and columns. At step 0 the rows are 18, column 0 is 274 and
    // column 1 is 90; at step 1 they are 22, 329 and 120.
    const int d = m_main.State().DpiStep;
    auto* grid = new widgets::StringGrid(this);
    grid->setObjectName(name);
    grid->SetColCount(2);
    grid->SetRowCount(kGridRows);
    grid->SetFixedRows(1);
    grid->SetRowSelect(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->SetDefaultRowHeight(18 + 4 * d);
    grid->SetColWidths(0, 274 + 55 * d);
    grid->SetColWidths(1, 90 + 30 * d);
    // Every row and both columns in view, with the grid's frame.
    const int frame = 2 * grid->frameWidth();
    // Each row is counted one pixel beyond its height. At step 0 with a 1-pixel frame the height
    // is 16 * 19 + 2 = 306.
    grid->setGeometry(left, kGridTop, grid->ColumnsLength() + frame,
                      kGridRows * (grid->DefaultRowHeight() + 1) + frame);
    // The same lambda form serves both grids; capturing `grid` lets CellLook read the cells and
    // widths of the grid being painted.
    grid->OnDrawCell = [this, grid](QPainter& p, int col, int row, const QRect& rect,
                                    bool selected) {
        grid->PaintLook(p, rect, CellLook(*grid, col, row, selected, p.fontMetrics()));
    };
    return grid;
}

void StatsComparisonTab::SetTexts()
{
    for (widgets::StringGrid* grid : {CF1StringGrid, CF2StringGrid}) {
        for (int row = 0; row < kGridRows; ++row)
            grid->SetCells(0, row, m_main.Text(576 + row));
        grid->SetCells(1, 0, m_main.Text(600));
    }
    ComboBox1->clear();
    for (int k = 0; k < stats::ChoiceCount; ++k)
        ComboBox1->addItem(m_main.Text(601 + k));
    // No current item, so ComboBox1Change has nothing to run until the user picks one.
    ComboBox1->setCurrentIndex(-1);
}

stats::Restrictions StatsComparisonTab::Restrict(stats::Choice choice)
{
    const ComparedPair pair = m_pair();
    stats::Restrictions restrictions;
    // Today, TourId and PrevTourId are set for every choice; the other fields are set only for the
    // picked-tournament choice.
    restrictions.Today = platform::Clock::Today();
    restrictions.TourId = pair.TourId;
    restrictions.PrevTourId = pair.PrevTourId;
    if (choice != stats::PickedTour)
        return restrictions;

    // The guard is made before PickTour, so it is restored even if the picker throws. The state is
    // copied into `restrictions` while the guard still lives, before its destructor puts the
    // tournament back.
    const PickedTourKept kept(m_main);
    m_main.PickTour(true);
    const services::MainWindowState& s = m_main.State();
    restrictions.PickedTourId = s.PickedTourId;
    restrictions.RoundFilterSql = s.RoundFilterSql;
    // A cancelled pick names nothing and finds nothing.
    if (s.PickedTourId != 0) {
        widgets::SetShownText(Label3, s.RoundFilterCaption);
        widgets::SetShownText(Label5, s.PickedTourName);
    }
    return restrictions;
}

void StatsComparisonTab::ComboBox1Change()
{
    const int index = ComboBox1->currentIndex();
    // Rejects -1, which is what SetTexts leaves, and any index past the known choices.
    if (index < 0 || index >= stats::ChoiceCount)
        return;
    const auto choice = static_cast<stats::Choice>(index);
    // Cleared before each run, so a choice other than the picked tournament shows no caption left
    // over from an earlier pick.
    Label3->clear();
    Label5->clear();
    const stats::Restrictions restrictions = Restrict(choice);
    const ComparedPair pair = m_pair();
    // Grid 1 gets player 1 against player 2 and grid 2 the reverse, so one query function serves
    // both sides.
    const struct
    {
        widgets::StringGrid* grid;
        int side;
        int other;
    } sides[] = {{CF1StringGrid, pair.Player1Id, pair.Player2Id},
                 {CF2StringGrid, pair.Player2Id, pair.Player1Id}};
    for (const auto& side : sides) {
        const core::SqlQuery query =
            stats::MatchSetQuery(choice, side.side, side.other, restrictions);
        // If the second side throws, grid 1 keeps the figures it has just been given.
        ShowSide(side.grid, stats::ComputeSide(ADODataSet1, ADODataSet2, query, side.side));
    }
}

void StatsComparisonTab::ShowSide(widgets::StringGrid* grid, const stats::Totals& totals)
{
    // The figures are formatted with the platform's decimal separator, so they follow the user's
    // number settings.
    const stats::Figures figures =
        stats::FiguresOf(totals, platform::FormatSettings::DecimalSeparator());
    for (int row = 1; row < kGridRows; ++row)
        grid->SetCells(1, row, figures[row - 1]);
}

widgets::GridCellLook StatsComparisonTab::CellLook(const widgets::StringGrid& grid, int col,
                                                   int row, bool selected,
                                                   const QFontMetrics& metrics) const
{
    const services::MainWindowState& s = m_main.State();
    // The fills are applied in order, each later one winning. Column 0 gets gold, then row 0
    // turquoise, so the top-left cell is turquoise. A selected cell under ContrCursor is then
    // covered by the cursor colour with white text.
    widgets::GridCellLook look;
    // The text is cut to the column width before it is measured, so centring uses the shortened
    // text.
    look.Text = core::CutToWidth(grid.Cells(col, row), grid.ColWidths(col));
    if (col == 0)
        look.Fill = kCaptionFill;
    if (row == 0)
        look.Fill = kHeaderFill;
    const QColor cursor = widgets::ColorFromSetting(s.CursorCol);
    if (selected && s.ContrCursor) {
        look.Fill = cursor;
        look.TextColor = Qt::white;
    }
    if (selected)
        look.Outline = cursor;
    // Row captions start 3 pixels in; all other text is centred. For example, a column 90 wide
    // with text 40 wide gives x = 25.
    const int x =
        col == 0 && row > 0 ? 3 : (grid.ColWidths(col) - metrics.horizontalAdvance(look.Text)) / 2;
    look.TextAt = QPoint(x, 3);
    return look;
}

} // namespace headtohead
