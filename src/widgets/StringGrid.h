#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QMenu;
class QPainter;

namespace widgets {

class GridHeader;

// What a cell shows, painted in this order: the fill over the whole cell, the picture, the
// text on one line in the grid's font, the outline just inside the cell's edges and the
// last column of pixels. Positions count from the cell's top-left corner.
struct GridCellLook
{
    QColor Fill = Qt::white;
    QPixmap Picture; // none when null
    QPoint PictureAt;
    QString Text;
    QColor TextColor = Qt::black;
    QPoint TextAt{2, 2};

    QColor Outline;   // none when invalid
    QColor RightEdge; // none when invalid
};

// The match lists end a date cell with "g" (the match's own date) or "t" (the tournament's
// start date, on grey), and a tournament cell with its category digit. These take the marker
// off the look's text and set the fill; `rankColor` gives a category's colour.
void TakeDateMarker(GridCellLook& look);
void TakeCategoryMarker(GridCellLook& look, const std::function<QColor(int)>& rankColor);

// A grid of texts drawn by its window: row 0 is the fixed header row (when FixedRows is 1),
// cells keep their texts exactly as set, a column of width 0 or less is hidden, and every cell
// is painted by OnDrawCell, or from the look OnCellLook gives it (or by a plain default
// painter). Rows and columns count from 0 over the whole grid, header row included.
// One scroll area: the header row is a strip above the viewport, and the vertical scroll bar
// counts whole data rows.
class StringGrid : public QAbstractScrollArea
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

    using CellLook = GridCellLook;
    using CellLookHandler = std::function<CellLook(int col, int row, bool selected)>;

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    int FixedRows() const;
    void SetFixedRows(int count); // 0 or 1

    QString Cells(int col, int row) const;         // "" outside the grid
    void SetCells(int col, int row, QString text); // throws std::out_of_range outside

    // Makes the texts of a row when one of its cells is first read or painted: a long list
    // converts only the rows a user looks at. cells holds the row's ColCount() texts as
    // they stand; Fill sets those it knows.
    class RowSource
    {
      public:
        virtual ~RowSource() = default;
        virtual void Fill(int row, QString* cells) = 0;
    };
    // The row takes its texts from source from now on (none: the texts it holds); setting a
    // cell of the row asks the source first. Throws std::out_of_range outside the grid.
    void SetRowSource(int row, std::shared_ptr<RowSource> source);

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
    // A cell's rectangle without its grid lines, in the viewport's coordinates (the header
    // row lies above the viewport); empty for a hidden column or a cell outside the grid.
    QRect CellRect(int col, int row) const;
    // The header row's strip in the grid's own coordinates; empty without a header row.
    QRect HeaderRect() const;
    // The width of the columns shown, their grid lines included.
    int ColumnsLength() const;
    // Scrolls as little as shows the cell whole, or puts it at the top when it is taller
    // than the view.
    void ScrollToCell(int col, int row);

    bool IsSelected(int col, int row) const;

    // The default look: text 2 pixels right of and below the cell's top-left corner, on one
    // line.
    void DrawCellText(QPainter& painter, const QRect& rect, const QString& text) const;
    // Paints a look into rect, clipped to it, on a painter with the grid's font.
    void PaintLook(QPainter& painter, const QRect& rect, const CellLook& look) const;

    DrawCellHandler OnDrawCell;
    // Used when OnDrawCell is not set: the grid paints the look each cell is given.
    CellLookHandler OnCellLook;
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
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    friend class GridHeader;

    // The grid's font and text colour, which every cell starts from.
    void PreparePainter(QPainter& painter) const;
    // Paints one cell on a prepared painter, clipped to the cell; the painter's state is
    // the same afterwards.
    void PaintCell(QPainter& painter, int col, int row, const QRect& rect, bool selected) const;
    void DefaultDrawCell(QPainter& painter, int col, int row, const QRect& rect,
                         bool selected) const;
    QColor GridLineColor() const;
    void Select(int col, int row);
    bool RequestSelect(int col, int row);
    void MoveTo(int col, int row);
    // The view's current cell follows (m_col, m_row); it is scrolled into view when it changed.
    void SetViewCurrent(QPoint cell, bool scroll);
    void ShapeChanged();
    void SyncView();
    void Reshape(int cols, int rows);
    void TakeRowFromSource(int row) const;
    bool Contains(int col, int row) const
    {
        return col >= 0 && col < m_cols && row >= 0 && row < m_rows;
    }
    void ApplyColWidth(int col);

    // Geometry of what the view shows (the shape of the last SyncView). Sizes include the
    // grid line after each cell; a hidden column has none.
    int DataRows() const { return m_viewRows - m_viewFixedRows; }
    int RowPitch() const { return m_rowHeight + kGridLine; }
    int HeaderHeight() const { return m_viewFixedRows > 0 ? RowPitch() : 0; }
    bool ColumnShown(int col) const { return m_sizes[col] >= 0; }
    int ColumnSize(int col) const { return qMax(0, m_sizes[col]); }
    int ColumnPosition(int col) const;              // from the left of the first column
    int ColumnAt(int x) const;                      // viewport x; -1 outside the columns
    int DataRowAt(int y) const;                     // viewport y; -1 outside the rows
    QPoint CellAt(const QPoint& viewportPos) const; // grid cell or (-1, -1)
    void UpdateScrollBars();
    void EnsureGeometry(); // the scroll bars follow widths set since the last layout
    void UpdateOffsets();
    QPoint KeyTarget(int key, Qt::KeyboardModifiers modifiers) const;
    void PaintHeader(QPainter& painter, const QRect& dirty) const;
    void ResizeColumn(int col, int size); // by the user's drag

    static constexpr int kGridLine = 1;

    // One row, header row included: its texts are made when a cell is first set, read or
    // painted, so a long list costs a few bytes for each row nobody looks at.
    struct RowCells
    {
        std::shared_ptr<RowSource> source; // has not yet made the row's texts
        std::unique_ptr<QString[]> cells;  // ColCount() texts, or none: all empty
    };
    QString* MakeRow(int row) const;
    mutable std::vector<RowCells> m_rowCells = std::vector<RowCells>(5);
    int m_cols = 5;
    int m_rows = 5;
    int m_fixedRows = 1;
    // The shape the view last learnt of, at SyncView.
    int m_viewCols = 5;
    int m_viewRows = 5;
    int m_viewFixedRows = 1;
    QVector<int> m_sizes; // per column shown: width plus grid line, or -1 when hidden
    int m_xOffset = 0;
    int m_yOffset = 0;
    QPoint m_viewCurrent{-1, -1};
    bool m_scrollOnShow = false;
    bool m_inLayout = false;
    bool m_geometryDirty = false;
    QBasicTimer m_layoutTimer;
    bool m_colSizing = false;
    QPoint m_pressedCell{-1, -1};
    QBasicTimer m_delayedScroll; // to the clicked cell, once a double click is ruled out

    GridHeader* m_header;
    QMenu* m_popupMenu = nullptr;
    QVector<int> m_colWidths;
    int m_rowHeight = 24;
    int m_row = 1;
    int m_col = 0;
    bool m_rowSelect = false;
    int m_updateDepth = 0;
    bool m_shapePending = false;
    bool m_headerChanged = false;
};

} // namespace widgets
