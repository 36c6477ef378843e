#pragma once

#include <QStringList>

// What a string grid shows, as tests read it. Templates, so that the support library needs
// no window layer.
namespace testsupport {

// One column's texts below the header row.
template <typename Grid> QStringList GridColumn(const Grid& grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells << grid.Cells(col, row);
    return cells;
}

// One row's texts, every column.
template <typename Grid> QStringList GridRow(const Grid& grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid.ColCount(); ++col)
        cells << grid.Cells(col, row);
    return cells;
}

// Every row below the header, its cells joined by " | ".
template <typename Grid> QStringList GridRows(const Grid& grid)
{
    QStringList rows;
    for (int row = 1; row < grid.RowCount(); ++row)
        rows << GridRow(grid, row).join(" | ");
    return rows;
}

} // namespace testsupport
