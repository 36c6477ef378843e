#pragma once

#include "widgets/StringGrid.h"

namespace services {
struct MainWindowState;
}

namespace journal {

// The bookmakers grid and the accumulator grid: a turquoise header row, stripes of their own
// colour on every other row, and the accumulator's total row in gold.
enum class Stripes { Bookmakers, Accumulator };

// The look of one cell. `rowCount` counts the header row; the selected cell takes the
// cursor colour as its frame, and its fill as well with the contrast cursor on.
widgets::GridCellLook StripedCellLook(Stripes stripes, int row, int rowCount, bool selected,
                                      const QString& text, const QColor& cursor,
                                      bool contrastCursor);

// Paints the grid's cells so, with the cursor settings of the main window.
void InstallStripedPainter(widgets::StringGrid& grid, Stripes stripes,
                           const services::MainWindowState& state);

} // namespace journal
