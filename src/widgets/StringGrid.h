#pragma once

#include <QHash>
#include <QPoint>
#include <QStaticText>
#include <QTableView>
#include <functional>

class QKeyEvent;
class QMenu;
class QPainter;

namespace widgets {

class GridModel;

// A grid of texts drawn by its window: row 0 is the fixed header row (when FixedRows is 1),
// cells keep their texts exactly as set, a column of width 0 or less is hidden, and every cell
// is painted by OnDrawCell (or a plain default painter). Rows and columns count from 0 over the
// whole grid, header row included.
class StringGrid : public QTableView
{
    Q_OBJECT
public:
    // Paints one cell; rect excludes the grid lines. Called for the header row too.
    using DrawCellHandler =
        std::function<void(QPainter& painter, int col, int row, const QRect& rect, bool selected)>;
    // Runs before the selected cell moves; clearing canSelect keeps the old cell.
    using SelectCellHandler = std::function<void(int col, int row, bool& canSelect)>;
    // Sees every key before the grid; returning true swallows it (the window's key preview).
    using KeyPreviewHandler = std::function<bool(QKeyEvent* event)>;

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    int FixedRows() const;
    void SetFixedRows(int count); // 0 or 1

    QString Cells(int col, int row) const; // "" outside the grid
    void SetCells(int col, int row, QString text); // throws std::out_of_range outside

    int ColWidths(int col) const;
    void SetColWidths(int col, int width); // 0 or less hides the column
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);

    // The selected cell. Setting it to another cell asks OnSelectCell first and scrolls it into
    // view; a row or column outside the selectable cells throws std::out_of_range.
    int Row() const { return m_row; }
    void SetRow(int row);
    int Col() const { return m_col; }
    void SetCol(int col);
    int TopRow() const; // first data row in view
    void SetTopRow(int row);

    bool RowSelect() const { return m_rowSelect; }
    void SetRowSelect(bool on); // whole rows selected and drawn as selected
    void SetColSizing(bool on); // the user may drag column widths in the header
    // The small 8-point face of the main window's grid, which the column widths of the
    // program's grids are made for; a condensed face where none of the narrow ones is
    // installed, so that dates fit their columns.
    void UseSmallFace();

    // Brackets a bulk fill: the view is told about the new shape once, at EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // The cell under a point in the grid's own coordinates; (-1, -1) when there is none.
    QPoint MouseToCell(const QPoint& pos) const;

    bool IsSelected(int col, int row) const;

    // The default look: text 2 pixels right of and below the cell's top-left corner, on one
    // line. Texts in the grid's font are laid out once and kept, so a repaint costs little.
    void DrawCellText(QPainter& painter, const QRect& rect, const QString& text) const;

    DrawCellHandler OnDrawCell;
    SelectCellHandler OnSelectCell;
    KeyPreviewHandler OnKeyPreview;

    // The menu a right click opens, after MouseDown has been sent; none by default. The grid
    // does not own it.
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }
    QMenu* PopupMenu() const { return m_popupMenu; }

signals:
    void DblClick();
    void MouseMove(int x, int y); // grid coordinates, over the cells and the header
    // A mouse button went down over the grid (grid coordinates, cells and header), before
    // the grid reacts to it; MouseToCell tells the cell.
    void MouseDown(Qt::MouseButton button, int x, int y);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class GridHeader;
    friend class GridDelegate;
    friend class GridSelectionModel;

    // The grid's font and text colour, which every cell starts from.
    void PreparePainter(QPainter& painter) const;
    // Paints one cell on a prepared painter, clipped to the cell; the painter's state is
    // the same afterwards.
    void PaintCell(QPainter& painter, int col, int row, const QRect& rect, bool selected) const;
    void DefaultDrawCell(QPainter& painter, int col, int row, const QRect& rect,
                         bool selected) const;
    QColor GridLineColor() const;
    static void DrawGridLine(QPainter& painter, QPoint from, QPoint to);
    void Select(int col, int row);
    bool RequestSelect(int col, int row);
    void MoveTo(int col, int row);
    void ShapeChanged();
    void SyncView();
    void ApplyColWidth(int col);

    GridModel* m_model;
    QMenu* m_popupMenu = nullptr;
    mutable QHash<QString, QStaticText> m_laidOut;
    QVector<int> m_colWidths;
    int m_rowHeight = 24;
    int m_row = 1;
    int m_col = 0;
    bool m_rowSelect = false;
    int m_updateDepth = 0;
    bool m_shapePending = false;
    bool m_syncing = false;
};

} // namespace widgets
