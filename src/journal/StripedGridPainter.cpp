/*
 * Works out each cell's fill, text, text offset and frame from its row, the row count and the
 * selection, and hooks that work into a grid as its cell-look callback, so the grid asks for it
 * cell by cell.
 */
#include "journal/StripedGridPainter.h"

#include "services/MainWindowState.h"
#include "widgets/Colors.h"

namespace journal {

widgets::GridCellLook StripedCellLook(Stripes stripes, int row, int rowCount, bool selected,
                                      const QString& text, const QColor& cursor,
                                      bool contrastCursor)
{
    widgets::GridCellLook look;
    // The first matching case wins: row 0 is always the header, even in a one-row accumulator;
    // then an accumulator's last row; then even rows. Odd rows keep the look's default fill. With
    // rowCount 4, row 3 is the total, row 2 striped and row 1 plain.
    if (row == 0)
        look.Fill = QColor(0, 206, 209);
    else if (stripes == Stripes::Accumulator && row == rowCount - 1)
        look.Fill = QColor(255, 215, 0);
    else if (row % 2 == 0)
        look.Fill = stripes == Stripes::Bookmakers ? QColor(245, 255, 250) : QColor(255, 250, 205);
    look.Text = text;
    look.TextAt = {2, 3};
    // Selection comes after the stripes, so it overrides them, even on the header and total rows.
    if (selected) {
        if (contrastCursor) {
            look.Fill = cursor;
            look.TextColor = Qt::white;
        }
        look.Outline = cursor;
    }
    return look;
}

void InstallStripedPainter(widgets::StringGrid& grid, Stripes stripes,
                           const services::MainWindowState& state)
{
    const QColor cursor = widgets::ColorFromSetting(state.CursorCol);
    const bool contrast = state.ContrCursor;
    // The cursor settings are copied once, at install time. RowCount is read on every call, so the
    // total row moves as legs are added.
    grid.OnCellLook = [&grid, stripes, cursor, contrast](int col, int row, bool selected) {
        return StripedCellLook(stripes, row, grid.RowCount(), selected, grid.Cells(col, row),
                               cursor, contrast);
    };
}

} // namespace journal
