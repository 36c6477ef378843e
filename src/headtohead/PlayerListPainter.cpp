/*
 * Three painters turn a grid cell into a GridCellLook from the cell's text and the current colour
 * settings. Fills are applied in order, and each later step overrides the ones before it. Attach
 * installs a draw callback that holds a copy of the painter and a reference to the grid, so the
 * Services object behind m_main must outlive the grid. The helpers for round colours, category
 * markers and selection are shared by all three. ShowPlayerList only writes cells.
 */
#include "headtohead/PlayerListPainter.h"

#include "core/ListedName.h"
#include "core/PlayerComputations.h"
#include "core/ShownText.h"
#include "services/Services.h"
#include "widgets/Colors.h"
#include "widgets/Flags.h"

#include <QFontMetrics>
#include <QPainter>

namespace headtohead {

namespace {

const QColor kHeaderFill(0, 206, 209);
const QColor kSeasonFill(255, 215, 0);
const QColor kWonFill(220, 20, 60);

// The colour of a round whose name the text is; when names repeat the highest round wins.
QColor RoundFill(const services::MainWindowState& s, const QString& text, const QColor& otherwise)
{
    QColor fill = otherwise;
    for (size_t i = 0; i < s.RoundNames.size(); ++i) {
        if (text == s.RoundNames[i])
            fill = widgets::ColorFromSetting(s.RoundColors[i]);
    }
    return fill;
}

// A category digit 0 to 3 at the end of the text colours the cell; the last character goes
// whatever it is.
void TakeCategoryMarker(const services::Services& main, QString& text, QColor& fill)
{
    if (text.isEmpty())
        return;
    const QChar marker = text.back();
    if (marker >= QChar('0') && marker <= QChar('3'))
        fill = main.TourRankColor(marker.digitValue());
    // For example, "Masters3" leaves "Masters" and takes TourRankColor(3) as its fill.
    text.chop(1);
}

// The selection: with the contrasting cursor the cell takes the cursor's colour under white
// text; a selected cell always gets a frame in that colour.
void MarkSelection(const services::MainWindowState& s, bool selected, widgets::GridCellLook& look)
{
    if (!selected)
        return;
    const QColor cursor = widgets::ColorFromSetting(s.CursorCol);
    if (s.ContrCursor) {
        look.Fill = cursor;
        look.TextColor = Qt::white;
    }
    look.Outline = cursor;
}

// The grid paints every cell with the look a copy of the painter gives it.
template <class Painter> void PaintWith(widgets::StringGrid& grid, const Painter& painter)
{
    // The painter is captured by value and reads the settings on every paint, so colour changes
    // show at the next repaint without calling Attach again.
    grid.OnDrawCell = [painter, &grid](QPainter& p, int col, int row, const QRect& rect,
                                       bool selected) {
        grid.PaintLook(p, rect, painter.Look(grid, col, row, selected));
    };
}

} // namespace

// The reference is stored in its listed form and compared with the cell text by plain equality.
PlayerListPainter::PlayerListPainter(const services::Services& main, QString referenceName)
    : m_main(&main), m_reference(core::ListedName(referenceName))
{
}

widgets::GridCellLook PlayerListPainter::Look(const widgets::StringGrid& grid, int col, int row,
                                              bool selected) const
{
    const services::MainWindowState& s = m_main->State();
    widgets::GridCellLook look;
    look.Text = grid.Cells(col, row);
    look.Fill = RoundFill(s, look.Text, Qt::white);
    // The win and loss colours replace any round colour, but only in the winner and loser columns.
    if (col == core::ListWinner && look.Text == m_reference)
        look.Fill = widgets::ColorFromSetting(s.WinCol);
    else if (col == core::ListLoser && look.Text == m_reference)
        look.Fill = widgets::ColorFromSetting(s.LoseCol);
    if (col == core::ListTour) {
        TakeCategoryMarker(*m_main, look.Text, look.Fill);
    } else if (col == core::ListDate) {
        widgets::TakeDateMarker(look);
    }
    // Selection comes last, so the cursor fill overrides the win, loss, round and category
    // colours.
    MarkSelection(s, selected, look);
    look.RightEdge = grid.palette().color(QPalette::Button);
    return look;
}

void PlayerListPainter::Attach(widgets::StringGrid& grid) const
{
    PaintWith(grid, *this);
}

TitlesPainter::TitlesPainter(const services::Services& main) : m_main(&main) {}

widgets::GridCellLook TitlesPainter::Look(const widgets::StringGrid& grid, int col, int row,
                                          bool selected) const
{
    const services::MainWindowState& s = m_main->State();
    widgets::GridCellLook look;
    look.Text = grid.Cells(col, row);
    // Row 0 is the header: it keeps its text whole and gets no flag.
    look.Fill = row == 0 ? kHeaderFill : QColor(Qt::white);
    look.TextAt = QPoint(2, 3);
    if (row > 0 && col == 0)
        TakeCategoryMarker(*m_main, look.Text, look.Fill);
    MarkSelection(s, selected, look);
    // The flag sits at x 2 and the text moves to x 30. With DpiStep 1 the flag's top is at y 3.
    if (row > 0 && col == 1 && !look.Text.isEmpty()) {
        look.Picture = widgets::FlagPixmap(look.Text);
        look.PictureAt = QPoint(2, 2 * s.DpiStep + 1);
        look.TextAt.setX(30);
    }
    return look;
}

void TitlesPainter::Attach(widgets::StringGrid& grid) const
{
    PaintWith(grid, *this);
}

ChampionshipPainter::ChampionshipPainter(const services::Services& main) : m_main(&main) {}

bool ChampionshipPainter::IsWon(const QString& text)
{
    return text == core::kChampionshipWon;
}

widgets::GridCellLook ChampionshipPainter::Look(const widgets::StringGrid& grid, int col, int row,
                                                bool selected, const QFontMetrics& metrics) const
{
    const services::MainWindowState& s = m_main->State();
    widgets::GridCellLook look;
    look.Text = grid.Cells(col, row);
    look.Fill = RoundFill(s, look.Text, Qt::white);
    // The order sets priority: round colour, then gold for season columns 0 and 2, then the header
    // fill, then crimson for a won final, which applies even in the header row.
    if (col == 0 || col == 2)
        look.Fill = kSeasonFill;
    if (row == 0)
        look.Fill = kHeaderFill;
    const bool won = IsWon(look.Text);
    if (won)
        look.Fill = kWonFill;
    MarkSelection(s, selected, look);
    // White text is set after MarkSelection, so a won final keeps white text even without the
    // contrasting cursor.
    if (won)
        look.TextColor = Qt::white;
    look.Text = core::CutToWidth(look.Text, grid.ColWidths(col));
    // The text is cut to the column first and then centred. For example, a column 100 wide holding
    // text 60 wide starts the text at x 20.
    look.TextAt = QPoint((grid.ColWidths(col) - metrics.horizontalAdvance(look.Text)) / 2, 3);
    return look;
}

void ChampionshipPainter::Attach(widgets::StringGrid& grid) const
{
    // Unlike PaintWith, this sets a bold font on the painter before Look runs, so the metrics used
    // for centring match the bold text of a won final.
    grid.OnDrawCell = [painter = *this, &grid](QPainter& p, int col, int row, const QRect& rect,
                                               bool selected) {
        if (IsWon(grid.Cells(col, row))) {
            QFont bold = p.font();
            bold.setBold(true);
            p.setFont(bold);
        }
        grid.PaintLook(p, rect, painter.Look(grid, col, row, selected, p.fontMetrics()));
    };
}

void ShowPlayerList(widgets::StringGrid& grid, const core::PlayerMatchList& matches, int rows)
{
    grid.BeginUpdate();
    for (int row = 0; row < rows; ++row) {
        // A row past the end of matches gets a default PlayerListRow, which clears whatever that
        // row showed before.
        const core::PlayerListRow cells = row < int(matches.size())
                                              ? core::PlayerListCells(matches[size_t(row)])
                                              : core::PlayerListRow{};
        for (int col = 0; col < core::PlayerListColumns; ++col)
            grid.SetCells(col, row, cells[size_t(col)]);
    }
    grid.EndUpdate();
}

} // namespace headtohead
