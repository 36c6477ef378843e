#include "widgets/StringGrid.h"

#include "widgets/KeptPictures.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <stdexcept>
#include <vector>

namespace widgets {

namespace {
constexpr int kGridLine = 1; // sizes given to the grid exclude the line after each cell
constexpr int kDefaultColWidth = 64;
// Enough for the cells of several screens; scrolling through a long list starts afresh.
constexpr int kMaxLaidOutTexts = 4096;
// The pixels of the painted looks kept, in bytes: the cells of several screens of a large
// window (a cell of the match grid takes about 4 KB, and equal cells share one picture).
constexpr qsizetype kMaxKeptPictureBytes = 12 * 1024 * 1024;

// Every blank becomes a space, as a single-line drawText shows it.
QString OnOneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (c.isSpace())
            c = QLatin1Char(' ');
    }
    return line;
}
} // namespace

// Flat row-major storage of every cell, header row included; the view sees the data rows only.
class GridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    int cols = 5;
    int rows = 5;
    int fixedRows = 1;
    QVector<QString> cells = QVector<QString>(25);
    // The shape the view was last told of; it learns the new one at SyncView.
    int viewCols = 5;
    int viewRows = 5;
    int viewFixedRows = 1;

    bool Contains(int col, int row) const
    {
        return col >= 0 && col < cols && row >= 0 && row < rows;
    }
    const QString& At(int col, int row) const { return cells[row * cols + col]; }
    QString& At(int col, int row) { return cells[row * cols + col]; }

    void Reshape(int newCols, int newRows)
    {
        if (newCols == cols) {
            cells.resize(qsizetype(newCols) * newRows);
        } else {
            QVector<QString> next(qsizetype(newCols) * newRows);
            for (int r = 0; r < qMin(rows, newRows); ++r)
                for (int c = 0; c < qMin(cols, newCols); ++c)
                    next[r * newCols + c] = std::move(At(c, r));
            cells = std::move(next);
        }
        cols = newCols;
        rows = newRows;
    }

    void Reset()
    {
        beginResetModel();
        viewCols = cols;
        viewRows = rows;
        viewFixedRows = fixedRows;
        endResetModel();
    }

    // Only the count of rows changed since the view last heard: it is told of the rows added
    // or taken away at the end, and keeps its columns and their widths.
    bool OnlyRowsChanged() const { return cols == viewCols && fixedRows == viewFixedRows; }
    void ResizeRows()
    {
        const int before = viewRows - fixedRows;
        const int after = rows - fixedRows;
        if (after > before) {
            beginInsertRows(QModelIndex(), before, after - 1);
            viewRows = rows;
            endInsertRows();
        } else if (after < before) {
            beginRemoveRows(QModelIndex(), after, before - 1);
            viewRows = rows;
            endRemoveRows();
        }
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : qMax(0, viewRows - viewFixedRows);
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : viewCols;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int row = index.row() + fixedRows;
        if (role != Qt::DisplayRole || !Contains(index.column(), row))
            return {};
        return At(index.column(), row);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || fixedRows == 0 ||
            !Contains(section, 0))
            return {};
        return At(section, 0);
    }
    Qt::ItemFlags flags(const QModelIndex&) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
};

// The fixed header row, painted through the grid's own cell painter.
class GridHeader : public QHeaderView
{
public:
    explicit GridHeader(StringGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setSectionResizeMode(QHeaderView::Fixed);
    }

    // The row height decides; the width of a horizontal header is not asked for by the grid,
    // and measuring every caption in its bold face would load that face for nothing.
    QSize sizeHint() const override { return {length(), m_grid->DefaultRowHeight() + kGridLine}; }

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const QRect cell = rect.adjusted(0, 0, -kGridLine, -kGridLine);
        painter->save();
        m_grid->PreparePainter(*painter);
        m_grid->PaintCell(*painter, logicalIndex, 0, cell, false);
        painter->setPen(m_grid->GridLineColor());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }

private:
    StringGrid* m_grid;
};

class GridDelegate : public QAbstractItemDelegate
{
public:
    explicit GridDelegate(StringGrid* grid) : QAbstractItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const int row = index.row() + m_grid->FixedRows();
        m_grid->PreparePainter(*painter);
        m_grid->PaintCell(*painter, index.column(), row, option.rect,
                          m_grid->IsSelected(index.column(), row));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {kDefaultColWidth, m_grid->DefaultRowHeight()};
    }

private:
    StringGrid* m_grid;
};

// Every move of the current cell, by mouse, keys or code, passes here: the grid's select
// handler may refuse it before anything changes.
class GridSelectionModel : public QItemSelectionModel
{
public:
    GridSelectionModel(QAbstractItemModel* model, StringGrid* grid)
        : QItemSelectionModel(model, grid), m_grid(grid)
    {
    }

    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override
    {
        if (!m_grid->m_syncing && index.isValid() &&
            !m_grid->RequestSelect(index.column(), index.row() + m_grid->FixedRows()))
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    StringGrid* m_grid;
};

// What a cell's picture depends on besides the grid's face.
struct StringGrid::LookKey
{
    QString text;
    QRgb fill;
    QRgb textColor;
    QRgb outline;
    QRgb rightEdge;
    bool hasOutline;
    bool hasRightEdge;
    QPoint pictureAt;
    QPoint textAt;
    qint64 picture;
    QSize size;

    LookKey(const CellLook& look, QSize cell)
        : text(look.Text), fill(look.Fill.rgba()), textColor(look.TextColor.rgba()),
          outline(look.Outline.isValid() ? look.Outline.rgba() : 0),
          rightEdge(look.RightEdge.isValid() ? look.RightEdge.rgba() : 0),
          hasOutline(look.Outline.isValid()), hasRightEdge(look.RightEdge.isValid()),
          pictureAt(look.PictureAt), textAt(look.TextAt),
          picture(look.Picture.isNull() ? 0 : look.Picture.cacheKey()), size(cell)
    {
    }
    bool operator==(const LookKey& other) const
    {
        return text == other.text && fill == other.fill && textColor == other.textColor &&
               outline == other.outline && rightEdge == other.rightEdge &&
               hasOutline == other.hasOutline && hasRightEdge == other.hasRightEdge &&
               pictureAt == other.pictureAt && textAt == other.textAt && picture == other.picture &&
               size == other.size;
    }
    friend size_t qHash(const LookKey& key, size_t seed = 0)
    {
        return qHashMulti(seed, key.text, key.fill, key.textColor, key.outline, key.rightEdge,
                          key.picture, key.size.width(), key.size.height(),
                          key.textAt.x() * 64 + key.textAt.y(),
                          key.pictureAt.x() * 64 + key.pictureAt.y());
    }
};

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), m_model(new GridModel(this)),
      m_pictures(std::make_unique<KeptPictures<LookKey>>(kMaxKeptPictureBytes))
{
    m_colWidths.fill(kDefaultColWidth, m_model->cols);
    setHorizontalHeader(new GridHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setModel(m_model);
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(new GridSelectionModel(m_model, this));
    delete old;
    setItemDelegate(new GridDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setMouseTracking(true);
    horizontalHeader()->setMouseTracking(true);
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int newSize) {
                // Keep user drags; hiding and our own width changes leave the stored value.
                if (!m_syncing && newSize > 0 && col < m_colWidths.size())
                    m_colWidths[col] = newSize - kGridLine;
            });
    SetDefaultRowHeight(m_rowHeight);
    SyncView();
}

StringGrid::~StringGrid() = default;

int StringGrid::ColCount() const { return m_model->cols; }
int StringGrid::RowCount() const { return m_model->rows; }
int StringGrid::FixedRows() const { return m_model->fixedRows; }

void StringGrid::SetColCount(int count)
{
    count = qMax(1, count);
    if (count == m_model->cols)
        return;
    m_model->Reshape(count, m_model->rows);
    m_colWidths.resize(count, kDefaultColWidth);
    m_col = qMin(m_col, count - 1);
    ShapeChanged();
}

void StringGrid::SetRowCount(int count)
{
    count = qMax(m_model->fixedRows, count);
    if (count == m_model->rows)
        return;
    m_model->Reshape(m_model->cols, count);
    m_row = qMax(m_model->fixedRows, qMin(m_row, count - 1));
    ShapeChanged();
}

void StringGrid::SetFixedRows(int count)
{
    count = qBound(0, count, 1);
    if (count == m_model->fixedRows)
        return;
    m_model->fixedRows = count;
    if (m_model->rows < count)
        m_model->Reshape(m_model->cols, count);
    m_row = qMax(m_row, count);
    horizontalHeader()->setVisible(count > 0);
    ShapeChanged();
}

QString StringGrid::Cells(int col, int row) const
{
    return m_model->Contains(col, row) ? m_model->At(col, row) : QString();
}

void StringGrid::SetCells(int col, int row, QString text)
{
    if (!m_model->Contains(col, row))
        throw std::out_of_range("Grid index out of range");
    QString& cell = m_model->At(col, row);
    if (row < m_model->fixedRows) {
        // The header is repainted only for a text that changed.
        if (cell == text)
            return;
        cell = std::move(text);
        if (m_updateDepth == 0)
            horizontalHeader()->viewport()->update();
        else
            m_headerChanged = true;
        return;
    }
    cell = std::move(text);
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
    m_colWidths[col] = width;
    if (m_updateDepth == 0 || !m_shapePending)
        ApplyColWidth(col);
}

int StringGrid::DefaultRowHeight() const { return m_rowHeight; }

void StringGrid::SetDefaultRowHeight(int height)
{
    m_rowHeight = qMax(1, height);
    verticalHeader()->setDefaultSectionSize(m_rowHeight + kGridLine);
    horizontalHeader()->updateGeometry();
    updateGeometries();
    viewport()->update();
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
    if (col < 0 || col >= m_model->cols || row < m_model->fixedRows || row >= m_model->rows)
        throw std::out_of_range("Grid index out of range");
    if (RequestSelect(col, row))
        MoveTo(col, row);
}

int StringGrid::TopRow() const
{
    return verticalScrollBar()->value() + m_model->fixedRows;
}

void StringGrid::SetTopRow(int row)
{
    verticalScrollBar()->setValue(row - m_model->fixedRows);
}

void StringGrid::SetRowSelect(bool on)
{
    m_rowSelect = on;
    viewport()->update();
}

void StringGrid::SetColSizing(bool on)
{
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void StringGrid::UseSmallFace()
{
    QFont face = font();
    face.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans Condensed")});
    face.setPixelSize(11);
    setFont(face);
}

void StringGrid::BeginUpdate() { ++m_updateDepth; }

void StringGrid::EndUpdate()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    if (m_shapePending)
        SyncView();
    viewport()->update();
    if (m_headerChanged)
        horizontalHeader()->viewport()->update();
    m_headerChanged = false;
}

QPoint StringGrid::MouseToCell(const QPoint& pos) const
{
    const QHeaderView* header = horizontalHeader();
    if (header->isVisible() && header->geometry().contains(pos)) {
        const int col = header->logicalIndexAt(header->mapFrom(this, pos));
        return col < 0 ? QPoint(-1, -1) : QPoint(col, 0);
    }
    const QPoint local = viewport()->mapFrom(this, pos);
    const QModelIndex index = viewport()->rect().contains(local) ? indexAt(local) : QModelIndex();
    if (!index.isValid())
        return {-1, -1};
    return {index.column(), index.row() + m_model->fixedRows};
}

bool StringGrid::IsSelected(int col, int row) const
{
    return row == m_row && row >= m_model->fixedRows && (m_rowSelect || col == m_col);
}

void StringGrid::PaintLook(QPainter& painter, const QRect& rect, const CellLook& look) const
{
    painter.save();
    painter.setClipRect(rect);
    PaintLookUnclipped(painter, rect, look);
    painter.restore();
}

// Whatever reaches beyond the cell must be clipped by the caller.
void StringGrid::PaintLookUnclipped(QPainter& painter, const QRect& rect,
                                    const CellLook& look) const
{
    painter.fillRect(rect, look.Fill);
    if (!look.Picture.isNull())
        painter.drawPixmap(rect.topLeft() + look.PictureAt, look.Picture);
    painter.setPen(look.TextColor);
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
}

bool StringGrid::DrawKeptPicture(QPainter& painter, const QRect& rect, const CellLook& look) const
{
    const QImage::Format format = CopyableFormat(painter);
    if (format == QImage::Format_Invalid || look.Fill.alpha() != 255 || rect.isEmpty())
        return false;
    const QImage& picture =
        m_pictures->Picture(LookKey(look, rect.size()), rect.size(), format,
                            [this, &look](QPainter& scratch, const QRect& cell) {
                                if (scratch.font() != font())
                                    scratch.setFont(font());
                                PaintLookUnclipped(scratch, cell, look);
                            });
    painter.drawImage(rect.topLeft(), picture);
    return true;
}

void StringGrid::DrawCellText(QPainter& painter, const QRect& rect, const QString& text) const
{
    if (text.isEmpty())
        return;
    // The cell's clip holds the text; an accent may reach into the margin above it.
    if (painter.font() != font()) {
        painter.drawText(rect.adjusted(2, 2, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         text);
        return;
    }
    auto laidOut = m_laidOut.constFind(text);
    if (laidOut == m_laidOut.cend()) {
        // Laying a text out pays only when it is drawn again: most texts of a list's first
        // paint are drawn once, and a cell kept as a picture draws its text once.
        if (!m_drawnOnce.contains(text)) {
            if (m_drawnOnce.size() >= kMaxLaidOutTexts)
                m_drawnOnce.clear();
            m_drawnOnce.insert(text);
            // Where the laid-out line puts its baseline.
            const QFontMetricsF metrics(painter.font());
            const QPointF at = QPointF(rect.topLeft() + QPoint(2, 2)) +
                               QPointF(0, metrics.ascent() + qMax(0.0, metrics.leading()));
            painter.drawText(at, OnOneLine(text));
            return;
        }
        if (m_laidOut.size() >= kMaxLaidOutTexts)
            m_laidOut.clear();
        QStaticText line(OnOneLine(text));
        line.setTextFormat(Qt::PlainText);
        line.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut = m_laidOut.insert(text, line);
    }
    painter.drawStaticText(rect.topLeft() + QPoint(2, 2), *laidOut);
}

void StringGrid::PreparePainter(QPainter& painter) const
{
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
}

void StringGrid::PaintCell(QPainter& painter, int col, int row, const QRect& rect,
                           bool selected) const
{
    if (!OnDrawCell && OnCellLook) {
        const CellLook look = OnCellLook(col, row, selected);
        if (!DrawKeptPicture(painter, rect, look))
            PaintLook(painter, rect, look);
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
    if (row < m_model->fixedRows) {
        fill = QPalette::Button;
        text = QPalette::ButtonText;
    } else if (selected) {
        fill = QPalette::Highlight;
        text = QPalette::HighlightedText;
    }
    painter.fillRect(rect, palette().color(fill));
    painter.setPen(palette().color(text));
    DrawCellText(painter, rect, Cells(col, row));
}

QColor StringGrid::GridLineColor() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return QColor::fromRgba(
        QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
}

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
    m_syncing = true;
    selectionModel()->setCurrentIndex(m_model->index(row - m_model->fixedRows, col),
                                      QItemSelectionModel::NoUpdate);
    m_syncing = false;
    scrollTo(currentIndex());
}

void StringGrid::ShapeChanged()
{
    m_shapePending = true;
    if (m_updateDepth == 0)
        SyncView();
}

// Tells the view about the new shape; a model reset forgets column widths and the current
// cell, so both are put back. A change of the row count alone leaves the columns as they are.
void StringGrid::SyncView()
{
    m_shapePending = false;
    m_syncing = true;
    if (m_model->OnlyRowsChanged()) {
        m_model->ResizeRows();
        // The scroll bars follow now, not at the view's next layout pass.
        updateGeometries();
    } else {
        m_model->Reset();
    }
    for (int c = 0; c < m_colWidths.size(); ++c)
        ApplyColWidth(c);
    if (m_row < m_model->rows && m_row >= m_model->fixedRows)
        selectionModel()->setCurrentIndex(
            m_model->index(m_row - m_model->fixedRows, m_col), QItemSelectionModel::NoUpdate);
    m_syncing = false;
}

void StringGrid::ApplyColWidth(int col)
{
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    const int width = m_colWidths[col];
    setColumnHidden(col, width <= 0);
    if (width > 0)
        setColumnWidth(col, width + kGridLine);
    m_syncing = wasSyncing;
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyPreview && OnKeyPreview(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = viewport()->mapTo(this, event->position().toPoint());
    emit MouseDown(event->button(), pos.x(), pos.y());
    QTableView::mousePressEvent(event);
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_popupMenu) {
        QTableView::contextMenuEvent(event);
        return;
    }
    m_popupMenu->popup(event->globalPos());
    event->accept();
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = viewport()->mapTo(this, event->position().toPoint());
    emit MouseMove(pos.x(), pos.y());
    QTableView::mouseMoveEvent(event);
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport() &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = horizontalHeader()->viewport()->mapTo(this, mouse->position().toPoint());
        if (event->type() == QEvent::MouseMove)
            emit MouseMove(pos.x(), pos.y());
        else
            emit MouseDown(mouse->button(), pos.x(), pos.y());
    }
    // The header's own menu request would not reach the grid's.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::ContextMenu &&
        m_popupMenu) {
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// The cells and the grid lines as QTableView paints them, without what it prepares for every
// cell for features this grid does not use (spans, alternate rows, selected items, item
// states): a style option and a row panel per cell cost as much as the cell itself.
void StringGrid::paintEvent(QPaintEvent* event)
{
    if (isRightToLeft() || !showGrid()) {
        QTableView::paintEvent(event);
        return;
    }
    const QHeaderView* columns = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    QPainter painter(viewport());
    if (columns->count() == 0 || rows->count() == 0)
        return;
    const int lastX = columns->length() - columns->offset() - 1;
    const int lastY = rows->length() - rows->offset() - 1;
    const QPen gridPen(GridLineColor(), 1, gridStyle());

    // A cell under two rectangles of the region is painted once.
    const int firstRow = qMax(rows->visualIndexAt(0), 0);
    int lastRow = rows->visualIndexAt(rows->height());
    if (lastRow == -1)
        lastRow = rows->count() - 1;
    const int firstColumn = qMax(columns->visualIndexAt(0), 0);
    int lastColumn = columns->visualIndexAt(columns->width());
    if (lastColumn == -1)
        lastColumn = columns->count() - 1;
    const int rowSpan = lastColumn - firstColumn + 1;
    std::vector<bool> drawn(std::size_t(qMax(0, (lastRow - firstRow + 1) * rowSpan)));

    for (QRect dirty : event->region()) {
        dirty.setBottom(qMin(dirty.bottom(), lastY));
        dirty.setRight(qMin(dirty.right(), lastX));
        if (!dirty.isValid())
            continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(dirty.top());
        if (top == -1 || top > bottom)
            continue;

        PreparePainter(painter);

        for (int visualRow = top; visualRow <= bottom; ++visualRow) {
            const int row = rows->logicalIndex(visualRow);
            if (rows->isSectionHidden(row))
                continue;
            const int y = rowViewportPosition(row);
            const int height = rowHeight(row) - kGridLine;
            for (int visualColumn = left; visualColumn <= right; ++visualColumn) {
                const int bit = (visualRow - firstRow) * rowSpan + visualColumn - firstColumn;
                if (bit < 0 || bit >= int(drawn.size()) || drawn[std::size_t(bit)])
                    continue;
                drawn[std::size_t(bit)] = true;
                const int col = columns->logicalIndex(visualColumn);
                if (columns->isSectionHidden(col))
                    continue;
                const int gridRow = row + m_model->fixedRows;
                PaintCell(
                    painter, col, gridRow,
                    QRect(columnViewportPosition(col), y, columnWidth(col) - kGridLine, height),
                    IsSelected(col, gridRow));
            }
        }

        while (bottom > top && rows->isSectionHidden(rows->logicalIndex(bottom)))
            --bottom;
        painter.setPen(gridPen);
        for (int visualRow = top; visualRow <= bottom; ++visualRow) {
            const int row = rows->logicalIndex(visualRow);
            if (rows->isSectionHidden(row))
                continue;
            const int y = rowViewportPosition(row) + rowHeight(row) - kGridLine;
            DrawGridLine(painter, QPoint(dirty.left(), y), QPoint(dirty.right(), y));
        }
        for (int visualColumn = left; visualColumn <= right; ++visualColumn) {
            const int col = columns->logicalIndex(visualColumn);
            if (columns->isSectionHidden(col))
                continue;
            const int x = columnViewportPosition(col) + columnWidth(col) - kGridLine;
            DrawGridLine(painter, QPoint(x, dirty.top()), QPoint(x, dirty.bottom()));
        }
    }
}

// A solid line of the painter's pen from `from` to `to`, both ends included. The pen of the
// grid (width 1, square ends) is stroked as a shape, which costs as much on a long line as a
// row of cells; a rectangle of one pixel's width covers the same pixels.
void StringGrid::DrawGridLine(QPainter& painter, QPoint from, QPoint to)
{
    if (painter.pen().style() != Qt::SolidLine) {
        painter.drawLine(QLineF(from, to).translated(0.5, 0.5));
        return;
    }
    painter.fillRect(QRect(from, to), painter.pen().brush());
}

void StringGrid::changeEvent(QEvent* event)
{
    // The kept pictures show texts in the old face.
    if (event->type() == QEvent::FontChange)
        m_pictures->Clear();
    QTableView::changeEvent(event);
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update(); // whole rows change their look, not just two cells
}

} // namespace widgets
