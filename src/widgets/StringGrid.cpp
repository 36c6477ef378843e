/*
 * Shows a grid of strings in a scroll area: at most one fixed row, painted on a header strip above
 * the viewport, and data rows that scroll below it. Rows can be filled lazily: a source set for a
 * row fills its cells the first time Cells, SetCells or a change of width needs them. The stored
 * shape (m_cols, m_rows, m_fixedRows) reaches the view's shape (m_viewCols, m_viewRows,
 * m_viewFixedRows) through ShapeChanged and SyncView, which wait between BeginUpdate and the
 * outermost EndUpdate. Scroll bars count whole columns and rows; UpdateOffsets turns their values
 * into the pixel offsets that painting, hit tests and GridHeader share.
 */
#include "widgets/StringGrid.h"

#include "core/ShownText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QVarLengthArray>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace widgets {

namespace {
// Width of a new column's text area; its size in the view adds kGridLine.
constexpr int kDefaultColWidth = 64;
// The widest a user may drag a column.
constexpr int kMaxColumnSize = 1048575;

// Cells this file marks as none are (-1, -1), so the column alone tells.
bool IsValid(QPoint cell)
{
    return cell.x() >= 0;
}
} // namespace

// The fixed header row: a strip above the viewport that scrolls sideways with it. A column's
// right edge may be dragged when the grid allows it.
class GridHeader : public QWidget
{
  public:
    // Mouse tracking lets mouseMoveEvent switch the cursor over a column edge with no button down.
    explicit GridHeader(StringGrid* grid) : QWidget(grid), m_grid(grid)
    {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        m_grid->PaintHeader(painter, event->rect());
    }

    // MouseDown is emitted in grid coordinates for any button before a drag is considered; a press
    // while a drag is on does not restart it.
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        const QPoint at = mapTo(m_grid, pos);
        emit m_grid->MouseDown(event->button(), at.x(), at.y());
        if (m_resizing >= 0 || event->button() != Qt::LeftButton)
            return;
        // A drag starts only when column sizing is on and the press is within the grip of an edge;
        // the column's size at the press is kept, so each move adds the distance dragged.
        m_resizing = m_grid->m_colSizing ? HandleAt(pos.x()) : -1;
        if (m_resizing >= 0) {
            m_pressX = pos.x();
            m_pressSize = m_grid->ColumnSize(m_resizing);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        const QPoint at = mapTo(m_grid, pos);
        emit m_grid->MouseMove(at.x(), at.y());
        if (m_resizing >= 0) {
            if (event->buttons() == Qt::NoButton) { // the release went elsewhere
                m_resizing = -1;
                return;
            }
            // The size at the press plus the distance moved: pressed at x 200 on a size of 64 and
            // moved to 230, it asks for 94, which ResizeColumn bounds.
            m_grid->ResizeColumn(m_resizing, m_pressSize + pos.x() - m_pressX);
            return;
        }
        // The split cursor is set or unset only when that changes, which WA_SetCursor tells.
        const bool overEdge = m_grid->m_colSizing && HandleAt(pos.x()) >= 0;
        if (overEdge && !testAttribute(Qt::WA_SetCursor))
            setCursor(Qt::SplitHCursor);
        else if (!overEdge && testAttribute(Qt::WA_SetCursor))
            unsetCursor();
    }

    void mouseReleaseEvent(QMouseEvent*) override { m_resizing = -1; }
    // Empty, so the second click of a double click neither emits MouseDown again nor starts a
    // drag.
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent* event) override { m_grid->wheelEvent(event); } // scrolls the rows

    // The grid's own menu opens from the header too; without one the event goes on to the parent.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (m_grid->PopupMenu())
            m_grid->contextMenuEvent(event);
        else
            event->ignore();
    }

  private:
    // The column whose right edge is within the grip margin of x; -1 when none.
    int HandleAt(int x) const
    {
        const int col = m_grid->ColumnAt(x);
        if (col < 0)
            return -1;
        // x is in header coordinates, which scroll with the viewport, so the column's left is its
        // position less the horizontal offset.
        const int left = m_grid->ColumnPosition(col) - m_grid->m_xOffset;
        const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        // A press in the first grip pixels of a column grabs the nearest shown column to its left,
        // whose right edge that is; near the column's right end it grabs the column itself.
        if (x < left + grip) {
            for (int c = col - 1; c >= 0; --c) {
                if (m_grid->ColumnShown(c))
                    return c;
            }
            return -1;
        }
        return x > left + m_grid->ColumnSize(col) - grip ? col : -1;
    }

    StringGrid* m_grid;
    int m_resizing = -1; // the column being dragged
    int m_pressX = 0;
    int m_pressSize = 0;
};

StringGrid::StringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), m_header(new GridHeader(this))
{
    m_colWidths.fill(kDefaultColWidth, m_cols);
    // m_sizes starts from the same widths plus one grid line each, which is what ApplyColWidth
    // gives.
    m_sizes.fill(kDefaultColWidth + kGridLine, m_cols);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    m_viewCurrent = QPoint(m_col, m_row);
    // The current cell is scrolled into view when the grid is first shown.
    m_scrollOnShow = true;
    // Lays out the header strip and the scroll bars for the starting shape.
    UpdateScrollBars();
}

StringGrid::~StringGrid() = default;

int StringGrid::ColCount() const
{
    return m_cols;
}
int StringGrid::RowCount() const
{
    return m_rows;
}
int StringGrid::FixedRows() const
{
    return m_fixedRows;
}

// Changes the stored shape only; callers follow with ShapeChanged. On a change of width each row's
// cells move into an array of the new width, keeping the first min(old, new) texts and leaving the
// rest empty; rows not yet made stay unmade. Resizing m_rowCells drops rows past the end with
// their sources and adds empty ones.
void StringGrid::Reshape(int cols, int rows)
{
    if (cols != m_cols) {
        // The sources make rows of the old width.
        for (int r = 0; r < m_rows; ++r)
            TakeRowFromSource(r);
        for (RowCells& row : m_rowCells) {
            if (!row.cells)
                continue;
            auto next = std::make_unique<QString[]>(size_t(cols));
            std::move(row.cells.get(), row.cells.get() + qMin(m_cols, cols), next.get());
            row.cells = std::move(next);
        }
    }
    m_rowCells.resize(size_t(rows));
    m_cols = cols;
    m_rows = rows;
}

void StringGrid::SetColCount(int count)
{
    // At least one column; the current column is pulled in when it falls off the end: five columns
    // with column 4 current, cut to three, make column 2 current.
    count = qMax(1, count);
    if (count == m_cols)
        return;
    Reshape(count, m_rows);
    // New columns get the default width; m_sizes follows in SyncView.
    m_colWidths.resize(count, kDefaultColWidth);
    m_col = qMin(m_col, count - 1);
    ShapeChanged();
}

void StringGrid::SetRowCount(int count)
{
    // Never fewer rows than fixed ones; the current row is kept between the first data row and the
    // last row.
    count = qMax(m_fixedRows, count);
    if (count == m_rows)
        return;
    Reshape(m_cols, count);
    m_row = qMax(m_fixedRows, qMin(m_row, count - 1));
    ShapeChanged();
}

void StringGrid::SetFixedRows(int count)
{
    // Zero or one fixed row only: the header strip paints row 0 alone.
    count = qBound(0, count, 1);
    if (count == m_fixedRows)
        return;
    m_fixedRows = count;
    if (m_rows < count)
        Reshape(m_cols, count);
    // The current row moves off a row that became fixed.
    m_row = qMax(m_row, count);
    ShapeChanged();
}

// Cells out of range read as empty, where SetCells throws; a row with a pending source is filled
// first, so the text returned is the source's.
QString StringGrid::Cells(int col, int row) const
{
    if (!Contains(col, row))
        return QString();
    TakeRowFromSource(row);
    const QString* cells = m_rowCells[size_t(row)].cells.get();
    return cells ? cells[col] : QString();
}

// Runs in const reads, as those fill rows lazily; a row's array of m_cols empty strings is made on
// its first write.
QString* StringGrid::MakeRow(int row) const
{
    std::unique_ptr<QString[]>& cells = m_rowCells[size_t(row)].cells;
    if (!cells)
        cells = std::make_unique<QString[]>(size_t(m_cols));
    return cells.get();
}

void StringGrid::TakeRowFromSource(int row) const
{
    std::shared_ptr<RowSource>& slot = m_rowCells[size_t(row)].source;
    if (!slot)
        return;
    // The slot is emptied before Fill runs, so a Fill that reads this row through the grid does
    // not start it again; the local pointer keeps the source alive while it fills.
    const std::shared_ptr<RowSource> source = std::move(slot);
    slot.reset();
    source->Fill(row, MakeRow(row));
}

// Stores the row's source; the cells stay as they are until the row is next read, when Fill gets
// them. A source still pending is replaced unread.
void StringGrid::SetRowSource(int row, std::shared_ptr<RowSource> source)
{
    if (!Contains(0, row))
        throw std::out_of_range("Grid index out of range");
    m_rowCells[size_t(row)].source = std::move(source);
    // A change to the fixed row repaints the header, or marks it for EndUpdate while updates are
    // held.
    if (row < m_fixedRows) {
        if (m_updateDepth == 0)
            m_header->update();
        else
            m_headerChanged = true;
    } else if (m_updateDepth == 0) {
        viewport()->update();
    }
}

void StringGrid::SetCells(int col, int row, QString text)
{
    if (!Contains(col, row))
        throw std::out_of_range("Grid index out of range");
    // A pending source fills the row first, so a later fill cannot overwrite the new text.
    TakeRowFromSource(row);
    QString& cell = MakeRow(row)[col];
    if (row < m_fixedRows) {
        // The header is repainted only for a text that changed.
        if (cell == text)
            return;
        cell = std::move(text);
        if (m_updateDepth == 0)
            m_header->update();
        else
            m_headerChanged = true;
        return;
    }
    cell = std::move(text);
    // While updates are held the viewport is repainted once, by the outermost EndUpdate.
    if (m_updateDepth == 0)
        viewport()->update();
}

int StringGrid::ColWidths(int col) const
{
    return col >= 0 && col < m_colWidths.size() ? m_colWidths[col] : 0;
}

void StringGrid::SetColWidths(int col, int width)
{
    if (col < 0 || col >= m_colWidths.size())
        throw std::out_of_range("Grid index out of range");
    // A width of 0 or less hides the column in the view, its size becoming -1. While a shape
    // change waits inside BeginUpdate only the stored width changes, since SyncView applies every
    // width.
    m_colWidths[col] = width;
    if (m_updateDepth > 0 && m_shapePending)
        return;
    ApplyColWidth(col);
    // Windows set their widths one after another: the scroll bars follow once.
    m_geometryDirty = true;
    // A zero-length timer runs UpdateScrollBars once control returns to the event loop;
    // EnsureGeometry runs it sooner when a scroll or paint needs it.
    if (!m_layoutTimer.isActive())
        m_layoutTimer.start(0, this);
    viewport()->update();
    m_header->update();
}

int StringGrid::DefaultRowHeight() const
{
    return m_rowHeight;
}

void StringGrid::SetDefaultRowHeight(int height)
{
    m_rowHeight = qMax(1, height);
    UpdateScrollBars();
    viewport()->update();
    m_header->update();
}

void StringGrid::SetRow(int row)
{
    if (row != m_row)
        Select(m_col, row);
}

void StringGrid::SetCol(int col)
{
    if (col != m_col)
        Select(col, m_row);
}

void StringGrid::Select(int col, int row)
{
    // Throws for the fixed row or a cell outside the grid; OnSelectCell may refuse, and then
    // neither the current cell nor the view changes.
    if (col < 0 || col >= m_cols || row < m_fixedRows || row >= m_rows)
        throw std::out_of_range("Grid index out of range");
    if (RequestSelect(col, row))
        MoveTo(col, row);
}

int StringGrid::TopRow() const
{
    // The bar counts data rows, so the fixed rows are added back.
    return verticalScrollBar()->value() + m_fixedRows;
}

void StringGrid::SetTopRow(int row)
{
    // Pending layout runs first so the bar's range already fits the rows; setValue clamps to that
    // range.
    EnsureGeometry();
    verticalScrollBar()->setValue(row - m_fixedRows);
}

void StringGrid::SetRowSelect(bool on)
{
    m_rowSelect = on;
    viewport()->update();
}

void StringGrid::SetColSizing(bool on)
{
    m_colSizing = on;
}

void StringGrid::UseSmallFace()
{
    QFont face = font();
    face.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans Condensed")});
    // The families are tried in order when the font is matched.
    face.setPixelSize(11);
    setFont(face);
}

void StringGrid::BeginUpdate()
{
    ++m_updateDepth;
}

void StringGrid::EndUpdate()
{
    // An unmatched call is ignored; only the outermost one syncs a waiting shape and repaints, the
    // header only when a fixed-row text changed.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    if (m_shapePending)
        SyncView();
    viewport()->update();
    if (m_headerChanged)
        m_header->update();
    m_headerChanged = false;
}

// pos is in grid coordinates: a point on the header strip gives row 0 of its column, a point on
// the viewport a data cell, anything else (-1, -1).
QPoint StringGrid::MouseToCell(const QPoint& pos) const
{
    if (m_header->isVisible() && m_header->geometry().contains(pos)) {
        const int col = ColumnAt(pos.x() - m_header->x());
        return col < 0 ? QPoint(-1, -1) : QPoint(col, 0);
    }
    const QPoint local = viewport()->mapFrom(this, pos);
    return viewport()->rect().contains(local) ? CellAt(local) : QPoint(-1, -1);
}

QRect StringGrid::CellRect(int col, int row) const
{
    // Measured in viewport coordinates against the view's shape, so a cell added since the last
    // SyncView has no rect; the fixed row lies above the viewport, at minus the header height.
    if (col < 0 || col >= m_viewCols || !ColumnShown(col) || row < 0 || row >= m_viewRows)
        return {};
    const int y =
        row < m_fixedRows ? -HeaderHeight() : (row - m_fixedRows) * RowPitch() - m_yOffset;
    return {ColumnPosition(col) - m_xOffset, y, ColumnSize(col) - kGridLine, m_rowHeight};
}

QRect StringGrid::HeaderRect() const
{
    return HeaderHeight() > 0 ? m_header->geometry() : QRect();
}

bool StringGrid::IsSelected(int col, int row) const
{
    // With row select on, every cell of the current row is drawn selected; a fixed row never is.
    return row == m_row && row >= m_fixedRows && (m_rowSelect || col == m_col);
}

// Paints a look from OnCellLook: fill, picture, text, outline and right edge, in that order,
// clipped to the cell; save and restore keep the clip and pen from reaching the next cell.
void StringGrid::PaintLook(QPainter& painter, const QRect& rect, const CellLook& look) const
{
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, look.Fill);
    if (!look.Picture.isNull())
        painter.drawPixmap(rect.topLeft() + look.PictureAt, look.Picture);
    painter.setPen(look.TextColor);
    // TextAt is where the text starts; the 2 pixels taken here are added back by the margin
    // DrawCellText keeps.
    DrawCellText(painter, QRect(rect.topLeft() + look.TextAt - QPoint(2, 2), rect.bottomRight()),
                 look.Text);
    if (look.Outline.isValid()) {
        painter.setPen(look.Outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    // The line at the right edge, as a one-pixel rectangle: cheaper than a stroked line.
    if (look.RightEdge.isValid())
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), look.RightEdge);
    painter.restore();
}

void StringGrid::DrawCellText(QPainter& painter, const QRect& rect, const QString& text) const
{
    // The text is cut by core::CutToWidth to the cell's width before layout, so a very long cell
    // costs little to paint; the caller's clip trims what is left over.
    if (text.isEmpty())
        return;
    // The cell's clip holds the text; an accent may reach into the margin above it.
    painter.drawText(rect.adjusted(2, 2, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     core::CutToWidth(text, rect.width()));
}

void StringGrid::PreparePainter(QPainter& painter) const
{
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
}

void StringGrid::PaintCell(QPainter& painter, int col, int row, const QRect& rect,
                           bool selected) const
{
    // Chosen on each call: OnDrawCell wins when set, else OnCellLook gives a look, else the
    // palette look of DefaultDrawCell. PaintLook sets its own clip; the other two get it here.
    if (!OnDrawCell && OnCellLook) {
        PaintLook(painter, rect, OnCellLook(col, row, selected));
        return;
    }
    painter.save();
    painter.setClipRect(rect);
    if (OnDrawCell)
        OnDrawCell(painter, col, row, rect, selected);
    else
        DefaultDrawCell(painter, col, row, rect, selected);
    painter.restore();
}

void StringGrid::DefaultDrawCell(QPainter& painter, int col, int row, const QRect& rect,
                                 bool selected) const
{
    QPalette::ColorRole fill = QPalette::Base;
    QPalette::ColorRole text = QPalette::Text;
    if (row < m_fixedRows) {
        fill = QPalette::Button;
        text = QPalette::ButtonText;
    } else if (selected) {
        fill = QPalette::Highlight;
        text = QPalette::HighlightedText;
    }
    painter.fillRect(rect, palette().color(fill));
    painter.setPen(palette().color(text));
    // Read through Cells, so painting a row fills it from its source.
    DrawCellText(painter, rect, Cells(col, row));
}

QColor StringGrid::GridLineColor() const
{
    // The style's table hint gives the grid line colour as a QRgb with alpha.
    QStyleOptionViewItem option;
    option.initFrom(this);
    return QColor::fromRgba(
        QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
}

// Sets the grid's current cell only; callers move the view's current cell, so a refused move
// leaves both as they were.
bool StringGrid::RequestSelect(int col, int row)
{
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(col, row, canSelect);
    if (canSelect) {
        m_col = col;
        m_row = row;
    }
    return canSelect;
}

void StringGrid::MoveTo(int col, int row)
{
    // ScrollToCell follows even when SetViewCurrent found the view already there and returned
    // early.
    SetViewCurrent(QPoint(col, row), true);
    ScrollToCell(col, row);
}

void StringGrid::SetViewCurrent(QPoint cell, bool scroll)
{
    // Cells outside the view's shape or in the fixed row become (-1, -1). While the grid is hidden
    // the wish to scroll is kept for showEvent, the last call before showing deciding.
    if (!Contains(cell.x(), cell.y()) || cell.x() >= m_viewCols || cell.y() < m_fixedRows ||
        cell.y() >= m_viewRows)
        cell = QPoint(-1, -1);
    if (cell == m_viewCurrent)
        return;
    m_viewCurrent = cell;
    viewport()->update(); // whole rows change their look, not just two cells
    if (!IsValid(cell))
        return;
    if (isVisible()) {
        if (scroll)
            ScrollToCell(cell.x(), cell.y());
    } else {
        m_scrollOnShow = scroll;
    }
}

void StringGrid::ShapeChanged()
{
    // Inside BeginUpdate the sync waits for the outermost EndUpdate.
    m_shapePending = true;
    if (m_updateDepth == 0)
        SyncView();
}

// The view learns the new shape: widths are applied afresh, and the current cell is put
// back, scrolled into view when it moved.
void StringGrid::SyncView()
{
    m_shapePending = false;
    // A change of columns or of the fixed row drops the view's current cell; fewer rows move it to
    // the new last row: current row 9 of 10, cut to 6 rows, becomes row 5.
    const bool sameColumns = m_cols == m_viewCols && m_fixedRows == m_viewFixedRows;
    QPoint current = m_viewCurrent;
    if (!sameColumns)
        current = QPoint(-1, -1);
    else if (IsValid(current) && current.y() >= m_rows) // its row went: the last one is current
        current = m_rows > m_fixedRows ? QPoint(current.x(), m_rows - 1) : QPoint(-1, -1);
    m_viewCols = m_cols;
    m_viewRows = m_rows;
    m_viewFixedRows = m_fixedRows;
    m_sizes.resize(m_viewCols);
    for (int c = 0; c < m_viewCols; ++c)
        ApplyColWidth(c);
    UpdateScrollBars();
    // A cell that moved counts as changed even when it ends where the grid's own is.
    m_viewCurrent = current == m_viewCurrent ? current : QPoint(-1, -1);
    // While the grid's current row is in range the view follows it and scrolls; otherwise it keeps
    // the adjusted cell and does not scroll.
    if (m_row < m_rows && m_row >= m_fixedRows)
        SetViewCurrent(QPoint(m_col, m_row), true);
    else
        m_viewCurrent = current;
    viewport()->update();
    m_header->update();
}

void StringGrid::ApplyColWidth(int col)
{
    // Columns beyond m_sizes wait for SyncView, which resizes it before applying every width.
    if (col < m_sizes.size())
        m_sizes[col] = m_colWidths[col] > 0 ? m_colWidths[col] + kGridLine : -1;
}

void StringGrid::ResizeColumn(int col, int size)
{
    // Unlike SetColWidths this lays out at once, so the dragged edge stays under the mouse.
    size = qBound(0, size, kMaxColumnSize);
    m_sizes[col] = size;
    if (size > 0) // the user's width is kept; a column dragged shut keeps its last one
        m_colWidths[col] = size - kGridLine;
    UpdateScrollBars();
    viewport()->update();
    m_header->update();
}

int StringGrid::ColumnsLength() const
{
    int length = 0;
    for (int c = 0; c < m_viewCols; ++c)
        length += ColumnSize(c);
    return length;
}

int StringGrid::ColumnPosition(int col) const
{
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += ColumnSize(c);
    return x;
}

// x is in viewport pixels; the horizontal offset turns it into a content position, found by
// walking the sizes from the left: sizes 70 and 70 with offset 30 put x 50 in column 1.
int StringGrid::ColumnAt(int x) const
{
    const int position = x + m_xOffset;
    if (position < 0)
        return -1;
    int left = 0;
    for (int c = 0; c < m_viewCols; ++c) {
        const int size = ColumnSize(c);
        if (position < left + size)
            return c;
        left += size;
    }
    return -1;
}

// Rows are counted from the first data row; -1 above it and past the last.
int StringGrid::DataRowAt(int y) const
{
    const int position = y + m_yOffset;
    if (position < 0 || position >= DataRows() * RowPitch())
        return -1;
    return position / RowPitch();
}

// The fixed row is never found here, as it lies outside the viewport; the fixed rows are added
// back for grid coordinates.
QPoint StringGrid::CellAt(const QPoint& viewportPos) const
{
    const int col = ColumnAt(viewportPos.x());
    const int row = DataRowAt(viewportPos.y());
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row + m_fixedRows};
}

// Runs the layout the zero-length timer would run, for callers that need the offsets now.
void StringGrid::EnsureGeometry()
{
    if (m_geometryDirty)
        UpdateScrollBars();
}

// The header strip over the viewport, and scroll bars that count whole columns and rows: a
// bar's value is the first column or data row shown, and at its end the last one is shown
// whole at the far edge.
void StringGrid::UpdateScrollBars()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    m_geometryDirty = false;
    // The timer's work is done here, so it is stopped.
    m_layoutTimer.stop();
    const int headerHeight = HeaderHeight();
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    m_header->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    if (m_header->isHidden() == (headerHeight > 0))
        m_header->setVisible(headerHeight > 0);

    const int length = ColumnsLength();
    const int rows = DataRows();
    const int pitch = RowPitch();
    QSize room = viewport()->size();
    // When all content would fit without scroll bars, the room is measured as if they were gone;
    // otherwise the viewport as it is decides.
    const QSize most = maximumViewportSize();
    if (most.width() >= length && most.height() >= rows * pitch)
        room = most;

    int shownColumns = 0;
    int columnsInView = 0;
    int width = 0;
    // Counts back from the last column how many shown columns fit whole at the far edge, stopping
    // at the first that does not; the bar's range is the shown columns beyond those: 10 shown with
    // the last 4 fitting give range 0 to 6 and a page of 4.
    for (int c = m_viewCols - 1; c >= 0; --c) {
        if (!ColumnShown(c))
            continue;
        ++shownColumns;
        width += ColumnSize(c);
        if (width <= room.width() && columnsInView + 1 == shownColumns)
            ++columnsInView;
    }
    // At least one, so a column wider than the view still makes a page.
    columnsInView = qMax(columnsInView, 1);
    QScrollBar* across = horizontalScrollBar();
    across->setRange(0, qMax(0, shownColumns - columnsInView));
    across->setPageStep(columnsInView);
    across->setSingleStep(1);

    // Rows work the same with a fixed pitch: 100 data rows with 10 fitting give range 0 to 90.
    const int rowsInView = qMax(1, qMin(rows, room.height() / pitch));
    QScrollBar* down = verticalScrollBar();
    down->setRange(0, qMax(0, rows - rowsInView));
    down->setPageStep(rowsInView);
    down->setSingleStep(1);
    m_inLayout = false;

    const QPoint before(m_xOffset, m_yOffset);
    // The offsets follow the new bar values; a change repaints the viewport and the header.
    UpdateOffsets();
    if (before != QPoint(m_xOffset, m_yOffset)) {
        viewport()->update();
        m_header->update();
    }
}

void StringGrid::UpdateOffsets()
{
    const QScrollBar* across = horizontalScrollBar();
    // At the bar's end the offset lines up the last column's right edge with the viewport's, which
    // may cut the first column shown; elsewhere it is the summed sizes of the first value shown
    // columns, hidden ones skipped. Rows the same.
    if (across->maximum() > 0 && across->value() == across->maximum()) {
        m_xOffset = ColumnsLength() - viewport()->width();
    } else {
        int x = 0;
        for (int c = 0, shown = 0; c < m_viewCols && shown < across->value(); ++c) {
            if (ColumnShown(c)) {
                x += ColumnSize(c);
                ++shown;
            }
        }
        m_xOffset = x;
    }
    const QScrollBar* down = verticalScrollBar();
    if (down->maximum() > 0 && down->value() == down->maximum())
        m_yOffset = DataRows() * RowPitch() - viewport()->height();
    else
        m_yOffset = down->value() * RowPitch();
}

void StringGrid::scrollContentsBy(int, int)
{
    // A scroll cancels a pending click scroll. The pixel deltas Qt passes are not used, as the
    // bars count columns and rows; the shift comes from the offsets before and after, and scroll
    // moves the painted pixels so only the uncovered strip repaints.
    m_delayedScroll.stop();
    const int x = m_xOffset;
    const int y = m_yOffset;
    UpdateOffsets();
    if (x != m_xOffset || y != m_yOffset)
        viewport()->scroll(x - m_xOffset, y - m_yOffset);
    if (x != m_xOffset)
        m_header->scroll(x - m_xOffset, 0);
}

void StringGrid::ScrollToCell(int col, int row)
{
    EnsureGeometry();
    const int dataRow = row - m_fixedRows;
    // Nothing for a hidden column or the fixed row.
    if (col < 0 || col >= m_viewCols || !ColumnShown(col) || dataRow < 0 || dataRow >= DataRows())
        return;

    const int viewWidth = viewport()->width();
    const int position = ColumnPosition(col);
    const int cellWidth = ColumnSize(col);
    const bool atLeft = position - m_xOffset < 0;
    const bool atRight = position - m_xOffset + cellWidth > viewWidth;
    // A cell cut at the left becomes the first column; one cut at the right keeps as many columns
    // before it as fit. The hidden columns before it are taken off, as the bar counts shown
    // columns only.
    if (atLeft || atRight) {
        int first = col;
        if (atRight) {
            // As many columns before it as fit.
            for (int x = cellWidth; first > 0; --first) {
                x += ColumnSize(first - 1);
                if (x > viewWidth)
                    break;
            }
        }
        int hidden = 0;
        for (int c = first - 1; c >= 0; --c)
            hidden += ColumnShown(c) ? 0 : 1;
        horizontalScrollBar()->setValue(first - hidden);
    }

    const int viewHeight = viewport()->height();
    const int pitch = RowPitch();
    const int top = dataRow * pitch - m_yOffset;
    // A row above the view, or taller than it, goes to the top; one cut at the bottom is brought
    // up to be the last whole row: view 100 and pitch 20 take data row 10 to a first row of 6.
    if (top < 0 || pitch > viewHeight) {
        verticalScrollBar()->setValue(dataRow);
    } else if (top + pitch > viewHeight) {
        int first = dataRow;
        for (int y = pitch; first > 0; --first) {
            y += pitch;
            if (y > viewHeight)
                break;
        }
        verticalScrollBar()->setValue(first);
    }
    // Repaints the cell itself, since the bars may not have moved.
    viewport()->update(CellRect(col, row));
}

// Where a move key takes the current cell: arrows step over hidden columns, PageUp/PageDown
// go a view's height from the cell's edge, Ctrl with Home/End to the first or last row too;
// (-1, -1) when it stays.
QPoint StringGrid::KeyTarget(int key, Qt::KeyboardModifiers modifiers) const
{
    const int bottom = DataRows() - 1;
    int right = m_viewCols - 1;
    while (right >= 0 && !ColumnShown(right))
        --right;
    // No data row or no shown column: no key moves.
    if (bottom < 0 || right < 0)
        return {-1, -1};
    // With no current cell, the first shown column of the first data row is returned whatever the
    // key.
    if (!IsValid(m_viewCurrent)) {
        int col = 0;
        while (col < right && !ColumnShown(col))
            ++col;
        return {col, m_fixedRows};
    }
    const int currentCol = m_viewCurrent.x();
    int col = qMin(currentCol, right);
    // The row is counted from the first data row here; the fixed rows are added on return.
    int row = qMin(m_viewCurrent.y() - m_fixedRows, bottom);
    switch (key) {
    case Qt::Key_Up:
        row = qMax(row - 1, 0);
        break;
    case Qt::Key_Down:
        row = qMin(row + 1, bottom);
        break;
    case Qt::Key_Left:
        for (int c = col - 1; c >= 0; --c) {
            if (ColumnShown(c)) {
                col = c;
                break;
            }
        }
        break;
    case Qt::Key_Right:
        for (int c = col + 1; c <= right; ++c) {
            if (ColumnShown(c)) {
                col = c;
                break;
            }
        }
        break;
    case Qt::Key_Home:
        col = 0;
        while (!ColumnShown(col))
            ++col;
        if (modifiers & Qt::ControlModifier)
            row = 0;
        break;
    case Qt::Key_End:
        col = right;
        if (modifiers & Qt::ControlModifier)
            row = bottom;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A page from the current cell's edge; a cell of a hidden column has no edges.
        const QRect cell = CellRect(currentCol, m_viewCurrent.y());
        const int height = viewport()->height();
        // PageUp takes the row a view's height above the cell's bottom, PageDown the row a view's
        // height below its top, stopping at the first or last row: view 100, pitch 20, offset 0
        // and a cell top of 40 make PageDown look at y 140, data row 7.
        const int to = key == Qt::Key_PageUp ? DataRowAt(cell.bottom() - height)
                                             : DataRowAt(cell.top() + height);
        return {currentCol, (to >= 0 ? to : key == Qt::Key_PageUp ? 0 : bottom) + m_fixedRows};
    }
    default:
        return {-1, -1};
    }
    // Up and Down keep the column, so from a hidden column they do nothing.
    if (!ColumnShown(col))
        return {-1, -1};
    return {col, row + m_fixedRows};
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    m_delayedScroll.stop();
    // OnKeyPreview may take any key first; a true return ends the handling.
    if (OnKeyPreview && OnKeyPreview(event)) {
        event->accept();
        return;
    }
    // The text is read through Cells, so a pending source fills the row first.
    if (event == QKeySequence::Copy && IsValid(m_viewCurrent))
        QGuiApplication::clipboard()->setText(Cells(m_viewCurrent.x(), m_viewCurrent.y()));
    const QPoint target = KeyTarget(event->key(), event->modifiers());
    // A move is accepted even when OnSelectCell refuses it, so the key does not reach the parent.
    if (IsValid(target) && target != m_viewCurrent) {
        if (RequestSelect(target.x(), target.y()))
            SetViewCurrent(target, true);
        event->accept();
        return;
    }
    // Move keys that moved nothing and editing or dialog keys are ignored, so the window gets
    // them.
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_F2:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->ignore();
        break;
    case Qt::Key_Space:
    case Qt::Key_Select:
        event->accept();
        break;
    default: {
        // Typed letters stop here: the grid has no search of its own.
        const bool modified =
            event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        event->setAccepted(!event->text().isEmpty() && !modified);
        break;
    }
    }
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    m_delayedScroll.stop();
    const QPoint local = event->position().toPoint();
    const QPoint pos = viewport()->mapTo(this, local);
    // MouseDown is in grid coordinates, as the header's is, so handlers see one space.
    emit MouseDown(event->button(), pos.x(), pos.y());
    m_pressedCell = CellAt(local);
    if (!IsValid(m_pressedCell))
        return;
    // A cell partly out of view is scrolled in only once a double click is ruled out, so that
    // the second click lands where the first did.
    if (RequestSelect(m_pressedCell.x(), m_pressedCell.y()))
        SetViewCurrent(m_pressedCell, false);
    // The timer fires after the double-click interval plus 100 ms; timerEvent then scrolls if the
    // pressed cell is still the current one.
    m_delayedScroll.start(QApplication::doubleClickInterval() + 100, this);
}

// Taken here, as a press is, rather than passed on to the window.
void StringGrid::mouseReleaseEvent(QMouseEvent*) {}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint cell = CellAt(event->position().toPoint());
    // A double click on another cell than the first press counts as a fresh press there first; on
    // the same cell the pending scroll is dropped, as timerEvent needs a valid pressed cell.
    // DblClick is emitted either way, off the cells too.
    if (!IsValid(cell) || cell != m_pressedCell) {
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers(), event->pointingDevice());
        mousePressEvent(&press);
    } else {
        m_pressedCell = QPoint(-1, -1);
    }
    emit DblClick();
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint local = event->position().toPoint();
    const QPoint pos = viewport()->mapTo(this, local);
    emit MouseMove(pos.x(), pos.y());
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Dragging with the button down moves the current cell along, out of view too.
    const QPoint cell = CellAt(local);
    if (IsValid(cell) && cell != m_viewCurrent && RequestSelect(cell.x(), cell.y()))
        SetViewCurrent(cell, true);
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_popupMenu) {
        event->ignore();
        return;
    }
    m_popupMenu->popup(event->globalPos());
    event->accept();
}

void StringGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void StringGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void StringGrid::resizeEvent(QResizeEvent*)
{
    // Every resize lays out at once, as the columns and rows in view depend on the size.
    UpdateScrollBars();
}

void StringGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Layout pending from before showing runs first, then the scroll SetViewCurrent kept while
    // hidden.
    EnsureGeometry();
    if (m_scrollOnShow) {
        m_scrollOnShow = false;
        if (IsValid(m_viewCurrent))
            ScrollToCell(m_viewCurrent.x(), m_viewCurrent.y());
    }
}

void StringGrid::timerEvent(QTimerEvent* event)
{
    // Two timers share this handler: the delayed click scroll, which acts only while the pressed
    // cell is still the view's current one, and the zero-length layout timer.
    if (event->timerId() == m_delayedScroll.timerId()) {
        m_delayedScroll.stop();
        if (IsValid(m_pressedCell) && m_pressedCell == m_viewCurrent)
            ScrollToCell(m_pressedCell.x(), m_pressedCell.y());
    } else if (event->timerId() == m_layoutTimer.timerId()) {
        UpdateScrollBars();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// Paints the fixed row across the header strip with the viewport's horizontal offset, so the two
// scroll together; sections outside the dirty rect are skipped but still advance x.
void StringGrid::PaintHeader(QPainter& painter, const QRect& dirty) const
{
    const int height = m_header->height();
    const QColor line = GridLineColor();
    int x = -m_xOffset;
    int lastRight = -1;
    for (int col = 0; col < m_viewCols; ++col) {
        if (!ColumnShown(col))
            continue;
        const QRect section(x, 0, ColumnSize(col), height);
        x += section.width();
        lastRight = section.right();
        if (section.right() < dirty.left() || section.left() > dirty.right())
            continue;
        painter.save();
        PreparePainter(painter);
        // The cell is painted inside the grid line, then the line is drawn on its right and bottom
        // edges.
        PaintCell(painter, col, 0, section.adjusted(0, 0, -kGridLine, -kGridLine), false);
        painter.setPen(line);
        painter.drawLine(section.topRight(), section.bottomRight());
        painter.drawLine(section.bottomLeft(), section.bottomRight());
        painter.restore();
    }
    // Past the last column the strip looks as the style's empty header does.
    if (lastRight < dirty.right()) {
        QStyleOption option;
        option.initFrom(m_header);
        option.state |= QStyle::State_Horizontal;
        option.rect = QRect(lastRight + 1, 0, dirty.right() - lastRight, height);
        m_header->style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, m_header);
    }
}

// Only the cells under the dirty region are painted, each once, then the grid line after
// each row and column in view.
void StringGrid::paintEvent(QPaintEvent* event)
{
    EnsureGeometry();
    QPainter painter(viewport());
    const int rows = DataRows();
    if (m_viewCols == 0 || rows <= 0)
        return;
    const int pitch = RowPitch();
    // The right and bottom pixels of the content in viewport coordinates; dirty rects are trimmed
    // to them, so the area past the grid is left unpainted.
    const int lastX = ColumnsLength() - m_xOffset - 1;
    const int lastY = rows * pitch - m_yOffset - 1;
    const QColor lineColor = GridLineColor();
    // Each column's left edge in viewport pixels, worked out once per paint rather than once per
    // cell.
    QVarLengthArray<int, 32> lefts(m_viewCols);
    for (int c = 0, x = -m_xOffset; c < m_viewCols; ++c) {
        lefts[c] = x;
        x += ColumnSize(c);
    }

    // A cell under two rectangles of the region is painted once.
    const int firstRow = qMax(DataRowAt(0), 0);
    // -1 here means the view reaches below the data, so the last row is the limit.
    int lastRow = DataRowAt(viewport()->height());
    if (lastRow == -1)
        lastRow = rows - 1;
    const int firstColumn = qMax(ColumnAt(0), 0);
    int lastColumn = ColumnAt(viewport()->width());
    if (lastColumn == -1)
        lastColumn = m_viewCols - 1;
    const int rowSpan = lastColumn - firstColumn + 1;
    // One flag per cell in view, row after row: rows 3 to 12 and columns 1 to 4 give 40 flags, and
    // row 5, column 2 is flag (5 - 3) * 4 + 1 = 9.
    std::vector<bool> drawn(std::size_t(qMax(0, (lastRow - firstRow + 1) * rowSpan)));

    for (QRect dirty : event->region()) {
        dirty.setBottom(qMin(dirty.bottom(), lastY));
        dirty.setRight(qMin(dirty.right(), lastX));
        if (!dirty.isValid())
            continue;
        // Edges off the content fall back to the first or last column or row; a top past the last
        // row leaves nothing to paint in that rectangle.
        int left = ColumnAt(dirty.left());
        int right = ColumnAt(dirty.right());
        if (left == -1)
            left = 0;
        if (right == -1)
            right = m_viewCols - 1;
        int bottom = DataRowAt(dirty.bottom());
        if (bottom == -1)
            bottom = rows - 1;
        const int top = DataRowAt(dirty.top());
        if (top == -1 || top > bottom)
            continue;

        PreparePainter(painter);
        for (int row = top; row <= bottom; ++row) {
            const int y = row * pitch - m_yOffset;
            for (int col = left; col <= right; ++col) {
                const int bit = (row - firstRow) * rowSpan + col - firstColumn;
                if (bit < 0 || bit >= int(drawn.size()) || drawn[std::size_t(bit)])
                    continue;
                drawn[std::size_t(bit)] = true;
                if (!ColumnShown(col))
                    continue;
                const int gridRow = row + m_fixedRows;
                PaintCell(painter, col, gridRow,
                          QRect(lefts[col], y, ColumnSize(col) - kGridLine, pitch - kGridLine),
                          IsSelected(col, gridRow));
            }
        }

        // The lines as one-pixel rectangles: a stroked line costs as much as a row of cells.
        for (int row = top; row <= bottom; ++row) {
            // Each line runs only across this dirty rectangle, on the last pixel row of each row's
            // pitch.
            const int y = row * pitch - m_yOffset + pitch - kGridLine;
            painter.fillRect(QRect(QPoint(dirty.left(), y), QPoint(dirty.right(), y)), lineColor);
        }
        for (int col = left; col <= right; ++col) {
            if (!ColumnShown(col))
                continue;
            const int x = lefts[col] + ColumnSize(col) - kGridLine;
            painter.fillRect(QRect(QPoint(x, dirty.top()), QPoint(x, dirty.bottom())), lineColor);
        }
    }
}

// Takes the last character of the look's text as a marker: 'g' gives a white fill and 't' a fixed
// light one; any other last character is removed too, leaving the fill as it was.
void TakeDateMarker(GridCellLook& look)
{
    if (look.Text.isEmpty())
        return;
    const QChar marker = look.Text.back();
    if (marker == QChar('g'))
        look.Fill = Qt::white;
    else if (marker == QChar('t'))
        look.Fill = QColor(220, 220, 220);
    look.Text.chop(1);
}

// The same for a digit 0 to 3 at the end: rankColor gives the fill for its value, and any other
// last character is still removed.
void TakeCategoryMarker(GridCellLook& look, const std::function<QColor(int)>& rankColor)
{
    if (look.Text.isEmpty())
        return;
    const QChar marker = look.Text.back();
    if (marker >= QChar('0') && marker <= QChar('3'))
        look.Fill = rankColor(marker.digitValue());
    look.Text.chop(1);
}

} // namespace widgets
