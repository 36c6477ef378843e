/*
 * Shows a match's live-score file in a one-column grid, one line per row, each row coloured by the
 * kind of line. FillGrid writes the lines from row 1 and swaps the score of each line when the
 * file came under the swapped name. GridDrawCell paints every cell itself, taking the colours and
 * weight from GridCellStyle and centring the text cut to the cell's width.
 */
#include "live/Scoring.h"

#include "core/LiveLines.h"
#include "core/MatchFiles.h"
#include "core/ShownText.h"
#include "services/Services.h"
#include "widgets/StringGrid.h"

#include <QPainter>

namespace {

constexpr live::MatchFileForm::Kind kScoring{"/livescore/", 631, 640, "ScoringX", "ScoringY"};
// Room for the vertical scroll bar beside the one column.
constexpr int kScrollBarRoom = 21;

} // namespace

TScoringForm::TScoringForm(services::Services& owner)
    : MatchFileForm(owner, kScoring, QSize(588, 553), QSize(577, 422))
{
    setObjectName("ScoringForm");
    Grid->SetColCount(1);
    // The grid starts with two rows, the header and one empty line. The horizontal scroll bar
    // stays off because the one column is fitted to the grid's width.
    Grid->SetRowCount(2);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect,
                              bool selected) { GridDrawCell(painter, col, row, rect, selected); };
}

void TScoringForm::LoadScoring(bool fromToday)
{
    FetchMatchFile(fromToday);
}

void TScoringForm::PrepareGrid()
{
    Grid->BeginUpdate();
    // At the designed size the column gets 577 - 21 = 556 pixels.
    Grid->SetColWidths(0, Grid->width() - kScrollBarRoom);
    for (int row = 0; row < Grid->RowCount(); ++row)
        Grid->SetCells(0, row, QString());
    Grid->SetCells(0, 0, m_main.Text(631));
    Grid->EndUpdate();
}

int TScoringForm::FillGrid(const QStringList& lines, bool swapped)
{
    Grid->BeginUpdate();
    // Every line gets a row and none is left out, so the number returned equals the number of
    // lines given.
    Grid->SetRowCount(int(lines.size()) + 1);
    for (int i = 0; i < int(lines.size()); ++i)
        Grid->SetCells(0, i + 1, core::CellText(swapped ? core::SwapScore(lines[i]) : lines[i]));
    Grid->EndUpdate();
    return int(lines.size());
}

TScoringForm::CellStyle TScoringForm::GridCellStyle(int row, bool selected) const
{
    // The default look is the header's. A data row holding a Plain line turns bold red on a light
    // fill; break lines keep plain black text and change only the fill.
    CellStyle style{false, Qt::black, QColor(0, 206, 209)};
    if (row > 0) {
        switch (core::ClassifyLiveLine(Grid->Cells(0, row))) {
        case core::LiveLineKind::Plain:
            style = {true, Qt::red, QColor(255, 222, 173)};
            break;
        case core::LiveLineKind::LeftBreaks:
            style.Fill = QColor(240, 255, 240);
            break;
        case core::LiveLineKind::RightBreaks:
            style.Fill = QColor(255, 245, 238);
            break;
        }
    }
    // With contrast off, a selected row keeps its own fill; GridDrawCell still outlines it.
    if (selected && ContrastCursor()) {
        style.Fill = CursorColor();
        style.Text = Qt::white;
    }
    return style;
}

void TScoringForm::GridDrawCell(QPainter& painter, int /*col*/, int row, const QRect& rect,
                                bool selected) const
{
    const CellStyle style = GridCellStyle(row, selected);
    painter.fillRect(rect, style.Fill);
    QFont font = Grid->font();
    font.setBold(style.Bold);
    painter.setFont(font);
    painter.setPen(style.Text);
    const QString text = core::CutToWidth(Grid->Cells(0, row), rect.width());
    // The left edge is worked out from the cell's width alone, without rect.left(). The baseline
    // sits 2 pixels below the row's top, which the row height set in MatchFileForm allows for.
    const int left = rect.width() / 2 - painter.fontMetrics().horizontalAdvance(text) / 2;
    painter.drawText(QPoint(left, rect.top() + 2 + painter.fontMetrics().ascent()), text);
    if (selected) {
        painter.setPen(CursorColor());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    // A line in the palette's button colour closes each cell on its right.
    painter.setPen(palette().color(QPalette::Button));
    painter.drawLine(rect.topRight(), rect.bottomRight());
}
