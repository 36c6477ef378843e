/*
 * Tests StringGrid, a grid of text cells whose row 0 is its header. The fixture builds 14 columns
 * by 101 rows with default row height 16, whole-row selection and the first column filled, and
 * shows it on screen. The tests cover cell texts kept through changes of shape, rows filled on
 * first read by a RowSource, widths and hidden columns as OnDrawCell sees them, and painting
 * compared pixel by pixel against a plain drawText. Further tests cover partial repaints, the
 * scroll bar after a row-count change, the select handler's veto, key preview and the move keys,
 * header resizing, mouse, wheel, context menu and a bulk fill.
 */
#include "widgets/StringGrid.h"

#include "support/PaintedTexts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using widgets::StringGrid;

namespace {

// A match-grid-like grid: 14 columns, header row, whole-row selection, shown on screen.
struct GridFixture : ::testing::Test
{
    // A fresh grid per test, destroyed with the fixture.
    StringGrid grid;

    void SetUp() override
    {
        // Rows 1 to 100 hold data below the header row.
        grid.SetColCount(14);
        grid.SetRowCount(101);
        grid.SetDefaultRowHeight(16);
        grid.SetRowSelect(true);
        for (int r = 0; r < grid.RowCount(); ++r)
            grid.SetCells(0, r, QStringLiteral("row %1").arg(r));
        grid.resize(600, 200);
        grid.show();
        // Lets the first layout and paint happen, so the cell rectangles and scroll bar are valid
        // before any test reads them.
        QApplication::processEvents();
    }

    // CellRect is in the viewport's coordinates, which is why clicks go to grid.viewport().
    QPoint CellCentre(int col, int row) { return grid.CellRect(col, row).center(); }

    // The press is of the given type, so passing MouseButtonDblClick sends a double click followed
    // by a release.
    void Click(int col, int row, QEvent::Type type = QEvent::MouseButtonPress)
    {
        const QPoint pos = CellCentre(col, row);
        QMouseEvent press(type, pos, grid.viewport()->mapToGlobal(pos), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, grid.viewport()->mapToGlobal(pos),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &release);
    }

    // Whether the grid took the key; one it leaves goes on to the window.
    bool Key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // An event the grid ignores stays not accepted; that flag is what the caller gets back.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&grid, &press);
        return press.isAccepted();
    }

    // The button that changes is always the left one; `held` gives the buttons down after the
    // event, so it is NoButton for a release.
    void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};

} // namespace

TEST_F(GridFixture, CellsKeepTheirTextsThroughReshaping)
{
    // Setting a cell in row 100 shows that the last row is writable.
    grid.SetCells(2, 1, "Masters2");
    grid.SetCells(3, 1, "05.01.2025g");
    grid.SetCells(13, 100, " 71-0 (71), 0-80 ");
    EXPECT_EQ(grid.Cells(2, 1), "Masters2");
    EXPECT_EQ(grid.Cells(3, 1), "05.01.2025g");
    EXPECT_EQ(grid.Cells(13, 100), " 71-0 (71), 0-80 ");

    // Cutting to 3 rows keeps rows 0 to 2; growing back to 50 adds rows 3 to 49 as empty.
    grid.SetRowCount(3); // fewer rows: the rows that stay keep their texts
    grid.SetRowCount(50);
    EXPECT_EQ(grid.Cells(2, 1), "Masters2");
    EXPECT_EQ(grid.Cells(0, 2), "row 2");
    EXPECT_EQ(grid.Cells(0, 3), "") << "a dropped row comes back empty";

    // Dropping columns 4 to 13 and adding them again keeps columns 0 to 3 and brings 4 to 13 back
    // empty.
    grid.SetColCount(4); // narrower: remaining columns stay in place
    grid.SetColCount(14);
    EXPECT_EQ(grid.Cells(3, 1), "05.01.2025g");
    EXPECT_EQ(grid.Cells(13, 1), "");

    // Reading outside the grid gives an empty text, while writing outside it throws.
    EXPECT_EQ(grid.Cells(14, 1), "");
    EXPECT_EQ(grid.Cells(0, 50), "");
    EXPECT_THROW(grid.SetCells(0, 50, "x"), std::out_of_range);
    EXPECT_THROW(grid.SetCells(-1, 0, "x"), std::out_of_range);
}

// Counts its calls and writes "made r" into the first cell and "x" into the second.
struct CountingSource : StringGrid::RowSource
{
    // Incremented on every Fill, so the test can tell when and how often a row was made.
    int calls = 0;
    void Fill(int row, QString* cells) override
    {
        ++calls;
        cells[0] = QStringLiteral("made %1").arg(row);
        cells[1] = QStringLiteral("x");
    }
};

// The source fills a row only when the row is first painted or read, and one Fill serves every
// later read of that row.
TEST_F(GridFixture, RowsFromASourceAreMadeOnceWhenFirstRead)
{
    grid.SetCells(2, 60, "kept");
    auto source = std::make_shared<CountingSource>();
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetRowSource(r, source);
    // Only the rows in the 200-pixel view are painted, so fewer than 50 of the 100 rows are made.
    QApplication::processEvents(); // paints the rows in view only
    const int painted = source->calls;
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, 50);

    EXPECT_EQ(grid.Cells(1, 60), "x");
    EXPECT_EQ(grid.Cells(0, 60), "made 60");
    EXPECT_EQ(grid.Cells(2, 60), "kept") << "a cell the source leaves keeps its text";
    // Three reads of row 60 made it once.
    EXPECT_EQ(source->calls, painted + 1);

    // Writing a cell of a row not yet made fills the row from its source first, so the written
    // cell wins and the others take the source's texts.
    grid.SetCells(0, 70, "set"); // the row is made first, then the cell set
    EXPECT_EQ(grid.Cells(0, 70), "set");
    EXPECT_EQ(grid.Cells(1, 70), "x");

    auto other = std::make_shared<CountingSource>();
    grid.SetRowSource(80, other);
    // A null source leaves the row's own text in place.
    grid.SetRowSource(81, nullptr);
    EXPECT_EQ(grid.Cells(0, 81), "row 81");
    // Before dropping columns, every row still waiting on its source is made at 14 columns; row 80
    // was never read, so its one call comes from here.
    grid.SetColCount(3); // reshaping makes the rows at the old width
    EXPECT_EQ(grid.Cells(1, 90), "x");
    EXPECT_EQ(other->calls, 1);
    // Row 101 is past the last row, 100.
    EXPECT_THROW(grid.SetRowSource(101, source), std::out_of_range);
}

TEST_F(GridFixture, WidthsAndRowHeightReachTheDrawHandler)
{
    grid.SetColWidths(0, 120);
    grid.SetColWidths(1, 58);
    // Widths of -1 and 0 both hide a column, and ColWidths still returns the value set.
    grid.SetColWidths(11, -1);
    grid.SetColWidths(12, 0);
    grid.SetDefaultRowHeight(20);

    std::map<std::pair<int, int>, QRect> rects;
    std::map<std::pair<int, int>, bool> selected;
    grid.OnDrawCell = [&](QPainter&, int col, int row, const QRect& rect, bool sel) {
        rects[{col, row}] = rect;
        selected[{col, row}] = sel;
    };
    auto drawn = [&](int col, int row) { return rects.count({col, row}) > 0; };
    auto rect = [&](int col, int row) { return rects[{col, row}]; };
    auto sel = [&](int col, int row) { return selected[{col, row}]; };
    grid.grab();

    EXPECT_EQ(grid.ColWidths(11), -1);
    EXPECT_EQ(grid.ColWidths(12), 0);
    EXPECT_TRUE(grid.CellRect(11, 1).isNull());
    EXPECT_TRUE(grid.CellRect(12, 1).isNull());
    EXPECT_EQ(grid.CellRect(1, 1).size(), QSize(58, 20));
    // Hidden columns get no rectangle and no draw call, in the header row too.
    EXPECT_FALSE(drawn(11, 1) || drawn(12, 1) || drawn(12, 0));

    ASSERT_TRUE(drawn(1, 1));
    EXPECT_EQ(rect(1, 1).size(), QSize(58, 20)) << "sizes exclude the grid line";
    EXPECT_EQ(rect(0, 0).size(), QSize(120, 20)) << "the header row has the same height";
    // Row pitch is 21: the 20-pixel row plus its 1-pixel grid line.
    EXPECT_EQ(rect(0, 2).top() - rect(0, 1).top(), 21);

    // Row 1 is the current row after the fixture's setup, so every cell of it is drawn selected.
    EXPECT_TRUE(sel(0, 1) && sel(1, 1)) << "row 1 selected as a whole";
    EXPECT_FALSE(sel(0, 0) || sel(0, 2));

    // A width of 0 widened again shows the column.
    grid.SetColWidths(12, 30);
    EXPECT_EQ(grid.CellRect(12, 1).width(), 30);
    // Widths and hidden columns survive a change of shape.
    grid.SetRowCount(10);
    EXPECT_TRUE(grid.CellRect(11, 1).isNull());
    EXPECT_EQ(grid.CellRect(1, 1).width(), 58);
    // Column 2 starts 59 pixels after column 1: 58 of width plus the grid line.
    EXPECT_EQ(grid.CellRect(2, 1).left() - grid.CellRect(1, 1).left(), 59);
}

// The grid draws a text plainly the first time and keeps it laid out from the second; what it
// paints either way is what a single-line drawText of the cell's text in the grid's current
// font paints, up to the cell's edges (an accent above a capital letter may reach into the
// 2-pixel margin).
TEST_F(GridFixture, CellTextLooksAsOneLineInTheGridsFont)
{
    // An accented name, a tab and a newline that one-line drawing must keep on one line, a text
    // longer than its 64-pixel cell, and one with edge spaces.
    const QStringList texts = {"Ömer Ćelik", "a\tb\nc",
                               "A name far too long for a cell of 64 pixels", " 71-0 (71), 0-80 "};
    for (int i = 0; i < texts.size(); ++i)
        grid.SetCells(1, 2 + i, texts[i]);
    QFont larger = grid.font();
    larger.setPixelSize(15);
    larger.setBold(true);
    // Each font is checked twice, because the first paint draws plainly and later paints reuse a
    // kept layout; both must look alike.
    for (const QFont& font : {grid.font(), larger}) {
        grid.setFont(font);
        for (const char* paint : {"first paint", "second paint"}) {
            const QImage shot =
                grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int i = 0; i < texts.size(); ++i) {
                // Drops the grid line on the right and bottom, so only the cell's inside is
                // compared.
                const QRect cell = grid.CellRect(1, 2 + i).adjusted(0, 0, -1, -1);
                QImage expected(cell.size(), QImage::Format_RGB32);
                expected.fill(grid.palette().color(QPalette::Base));
                QPainter painter(&expected);
                painter.setFont(font);
                painter.setPen(grid.palette().color(QPalette::Text));
                // The text starts 2 pixels in from the cell's top and left, and TextDontClip lets
                // a long text run past the edge before the copy is cut to the cell.
                painter.drawText(
                    QRect(QPoint(), cell.size()).adjusted(2, 2, 0, 0),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, texts[i]);
                painter.end();
                EXPECT_EQ(shot.copy(cell), expected)
                    << texts[i].toStdString() << ", " << font.pixelSize() << " px, " << paint;
            }
        }
    }
}

// A text far longer than its cell is cut before the painter lays it out, and looks the same.
TEST_F(GridFixture, ALongTextIsLaidOutOnlyAsFarAsItsCellShows)
{
    // 1 << 20 is 1048576 'W's; the first 300 already fill the cell, so the picture must not change
    // with the rest.
    const QString name = "Bartholomew " + QString(1 << 20, 'W');
    grid.SetCells(1, 2, name.left(300));
    const QImage cut = grid.viewport()->grab().toImage();
    grid.SetCells(1, 2, name);
    EXPECT_EQ(grid.viewport()->grab().toImage(), cut);

    testsupport::PaintedTexts page(grid.viewport()->size());
    grid.viewport()->render(&page);
    EXPECT_TRUE(page.texts.contains("row 2"));
    // Longest() of the painted texts is held to column 1's width plus its grid line, showing the
    // text was cut before painting.
    EXPECT_LE(page.Longest(), grid.ColWidths(1) + 1);
}

// A repaint of part of the grid paints the cells under it and nothing else.
TEST_F(GridFixture, PartOfTheGridRepaintsAsTheWhole)
{
    // Version 0 fills cells white, version 1 yellow, and the version is also written into each
    // cell's text.
    int version = 0;
    grid.OnDrawCell = [&](QPainter& painter, int col, int row, const QRect& rect, bool) {
        painter.fillRect(rect, version == 0 ? Qt::white : Qt::yellow);
        grid.DrawCellText(painter, rect,
                          QStringLiteral("%1 %2").arg(version).arg(grid.Cells(col, row)));
    };
    // Lets pending paints reach the window, then reads the pixels from the screen itself.
    auto onScreen = [this] {
        QApplication::processEvents();
        return grid.screen()
            ->grabWindow(grid.winId(), 0, 0, grid.width(), grid.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    grid.SetTopRow(3);
    grid.viewport()->update();
    const QImage before = onScreen();
    version = 1;
    // The whole grid as it would look at version 1, used as the source for the repainted parts.
    const QImage after = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Two rectangles over parts of cells, one of them over two rows.
    QRegion dirty(grid.CellRect(0, 5).adjusted(20, 2, 30, -2));
    // Runs from 5 pixels left of column 3 to 40 past its right, and 20 pixels below row 8 into row
    // 9.
    dirty += grid.CellRect(3, 8).adjusted(-5, 0, 40, 20);
    grid.viewport()->repaint(dirty);
    QImage expected = before;
    QPainter painter(&expected);
    // The region is in viewport coordinates; shifting by the viewport's position puts it in the
    // grid's, where the images are.
    painter.setClipRegion(dirty.translated(grid.viewport()->pos()));
    painter.drawImage(0, 0, after);
    painter.end();
    EXPECT_EQ(onScreen(), expected);
    // The region was not empty, so the comparison above did test a repaint.
    EXPECT_NE(before, expected);
}

// A list that gets shorter or longer keeps its columns; the scroll bar on the screen follows
// at once.
TEST_F(GridFixture, ChangedRowCountReachesTheScrollBar)
{
    grid.SetColWidths(2, 90);
    // Fewer rows than the view holds, many more, and fewer again, each changed within BeginUpdate
    // and EndUpdate.
    for (const int rows : {11, 200, 3}) {
        SCOPED_TRACE(rows);
        grid.BeginUpdate();
        grid.SetRowCount(rows);
        grid.EndUpdate();
        QApplication::processEvents();
        // The header is not scrolled, so the data rows are rows - 1; with 3 rows the maximum is 0.
        EXPECT_EQ(grid.verticalScrollBar()->maximum(),
                  qMax(0, rows - 1 - grid.verticalScrollBar()->pageStep()));
        EXPECT_EQ(grid.CellRect(2, 1).width(), 90);
        const QImage screen = grid.screen()
                                  ->grabWindow(grid.winId(), 0, 0, grid.width(), grid.height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        // What the screen shows matches a fresh grab, so the scroll bar on screen has already
        // followed.
        EXPECT_EQ(screen, grid.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(GridFixture, SelectHandlerRunsBeforeTheMoveAndCanRefuse)
{
    struct Call
    {
        int col, row, rowDuring;
    };
    std::vector<Call> calls;
    bool allow = true;
    // Records the target cell and the row current while the handler runs, then allows or refuses
    // the move.
    grid.OnSelectCell = [&](int col, int row, bool& canSelect) {
        calls.push_back({col, row, grid.Row()});
        canSelect = allow;
    };

    grid.SetRow(5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].row, 5);
    // The handler sees the old row, 1, still current.
    EXPECT_EQ(calls[0].rowDuring, 1) << "the handler still sees the old row";
    EXPECT_EQ(grid.Row(), 5);

    grid.SetRow(5);
    EXPECT_EQ(calls.size(), 1u) << "setting the same row does nothing";

    Click(2, 3);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].col, 2);
    EXPECT_EQ(calls[1].row, 3);
    EXPECT_EQ(grid.Row(), 3);

    Key(Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 4);

    allow = false;
    Key(Qt::Key_Down);
    Click(0, 7);
    grid.SetRow(9);
    // Six calls: the first SetRow, the click, one Down taken, then the refused Down, click and
    // SetRow each still asking.
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(grid.Row(), 4) << "every refused move leaves the selection";

    allow = true;
    // Row 101 lies past the last row.
    EXPECT_THROW(grid.SetRow(101), std::out_of_range);
    EXPECT_THROW(grid.SetRow(0), std::out_of_range) << "the header row cannot be selected";
    EXPECT_EQ(grid.Row(), 4);
}

TEST_F(GridFixture, KeysGoToTheWindowFirst)
{
    std::vector<int> seen;
    // Returning true keeps the key from the grid; only Left and Right are kept here.
    grid.OnKeyPreview = [&](QKeyEvent* event) {
        seen.push_back(event->key());
        return event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    };
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_R, "r"); // letters are the window's search, not the grid's
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_R}));
    // Down reached the grid and moved row 1 to 2, while Right was kept, so the column stays 0.
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 0);
}

// The view shows 9 whole rows of 17 pixels, grid lines included.
TEST_F(GridFixture, MoveKeysStepOverHiddenColumnsAndPageByTheView)
{
    // Hides the first and last columns and column 5, so moves must skip them.
    grid.SetColWidths(0, 0);
    grid.SetColWidths(5, -1);
    grid.SetColWidths(13, 0);
    grid.SetCol(1);
    struct Step
    {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
        int row, col, topRow;
    };
    // Row 100 with 9 rows in view gives top row 92 (100 - 9 + 1); PageUp moves by 9 rows, and
    // PageDown from row 1 to row 10 scrolls the top to 2.
    const Step steps[] = {
        {"Left at the first shown column", Qt::Key_Left, Qt::NoModifier, false, 1, 1, 1},
        {"Right", Qt::Key_Right, Qt::NoModifier, true, 1, 2, 1},
        {"Right", Qt::Key_Right, Qt::NoModifier, true, 1, 3, 1},
        {"Right", Qt::Key_Right, Qt::NoModifier, true, 1, 4, 1},
        {"Right over a hidden column", Qt::Key_Right, Qt::NoModifier, true, 1, 6, 1},
        {"End", Qt::Key_End, Qt::NoModifier, true, 1, 12, 1},
        {"Right at the last shown column", Qt::Key_Right, Qt::NoModifier, false, 1, 12, 1},
        {"Home", Qt::Key_Home, Qt::NoModifier, true, 1, 1, 1},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, true, 100, 12, 92},
        {"Down at the last row", Qt::Key_Down, Qt::NoModifier, false, 100, 12, 92},
        {"PageUp", Qt::Key_PageUp, Qt::NoModifier, true, 91, 12, 91},
        {"PageUp", Qt::Key_PageUp, Qt::NoModifier, true, 82, 12, 82},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, true, 1, 1, 1},
        {"PageDown", Qt::Key_PageDown, Qt::NoModifier, true, 10, 1, 2},
        {"Up", Qt::Key_Up, Qt::NoModifier, true, 9, 1, 2},
        {"Return, for the window's button", Qt::Key_Return, Qt::NoModifier, false, 9, 1, 2},
    };
    // For each step, whether the key was taken and where row, column and top row end up.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(Key(step.key, {}, step.modifiers), step.taken);
        EXPECT_EQ(grid.Row(), step.row);
        EXPECT_EQ(grid.Col(), step.col);
        EXPECT_EQ(grid.TopRow(), step.topRow);
    }
    EXPECT_TRUE(Key(Qt::Key_R, "r")) << "a typed letter stops at the grid";
    // With Ctrl held a letter is left for the window.
    EXPECT_FALSE(Key(Qt::Key_R, "r", Qt::ControlModifier));
}

TEST_F(GridFixture, DraggingAHeaderEdgeSetsTheColumnsWidthWhenAllowed)
{
    // The header is a child widget; its x coordinates match the grid's columns.
    QWidget* header = grid.childAt(grid.HeaderRect().center());
    // Column 1 ends with its grid line at x 129 of the header.
    const auto drag = [&](int from, int to) {
        Mouse(header, QEvent::MouseButtonPress, {from, 5}, Qt::LeftButton);
        Mouse(header, QEvent::MouseMove, {to, 5}, Qt::LeftButton);
        Mouse(header, QEvent::MouseButtonRelease, {to, 5}, Qt::NoButton);
    };
    // Dragging column 1's right edge 30 pixels to the right.
    drag(128, 158);
    EXPECT_EQ(grid.ColWidths(1), 64) << "not without SetColSizing";

    grid.SetColSizing(true);
    drag(128, 158);
    // 64 + 30 = 94, and column 2 then starts at 160: column 0's 64 pixels plus its line, 94, plus
    // column 1's line.
    EXPECT_EQ(grid.ColWidths(1), 94);
    EXPECT_EQ(grid.CellRect(1, 1).width(), 94);
    EXPECT_EQ(grid.CellRect(2, 1).left(), 160);
    // Pressing 161, a pixel into column 2, still grabs column 1's edge; 10 pixels more makes 104.
    drag(161, 171); // the grip reaches into the next column
    EXPECT_EQ(grid.ColWidths(1), 104);
    // A press well inside a column resizes nothing.
    drag(200, 210); // the middle of a column
    EXPECT_EQ(grid.ColWidths(2), 64);

    grid.SetRowCount(10);
    EXPECT_EQ(grid.CellRect(1, 1).width(), 104) << "the user's width outlives a new shape";
    // A drag that would make the width zero or less leaves the width as it was.
    drag(168, 0); // dragged shut: the column keeps its last width
    EXPECT_EQ(grid.ColWidths(1), 104);
}

TEST_F(GridFixture, ScrollingMouseAndDoubleClick)
{
    grid.SetTopRow(40);
    EXPECT_EQ(grid.TopRow(), 40);
    // Selecting row 90, below the view, scrolls so it shows.
    grid.SetRow(90);
    EXPECT_GT(grid.TopRow(), 40) << "a selected row is scrolled into view";
    EXPECT_LE(grid.TopRow(), 90);

    grid.SetTopRow(1);
    const QPoint header = grid.HeaderRect().center();
    EXPECT_EQ(grid.MouseToCell({5, header.y()}), QPoint(0, 0));
    EXPECT_EQ(grid.MouseToCell(grid.viewport()->mapTo(&grid, CellCentre(1, 2))), QPoint(1, 2));
    // Points outside every cell give (-1, -1).
    EXPECT_EQ(grid.MouseToCell({-5, -5}), QPoint(-1, -1));

    grid.ScrollToCell(0, 60);
    // 52 = 60 - 9 + 1, putting row 60 at the bottom of the 9-row view.
    EXPECT_EQ(grid.TopRow(), 52) << "the least scrolling that shows the row whole";
    grid.SetTopRow(1);
    // Dragging with the button down takes the current cell along, past the view's edge.
    QWidget* view = grid.viewport();
    Mouse(view, QEvent::MouseButtonPress, CellCentre(1, 2), Qt::LeftButton);
    EXPECT_EQ(grid.Row(), 2);
    // Moving 20 pixels below the view moves the selection to row 12 and scrolls the top to 4 (12 -
    // 9 + 1).
    Mouse(view, QEvent::MouseMove, {CellCentre(1, 2).x(), view->height() + 20}, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, CellCentre(1, 2), Qt::NoButton);
    EXPECT_EQ(grid.Row(), 12);
    EXPECT_EQ(grid.TopRow(), 4);
    grid.SetTopRow(1);

    // A notch of the wheel scrolls three rows, over the header too.
    for (QWidget* target : {view, grid.childAt(grid.HeaderRect().center())}) {
        const QPointF at(20, 5);
        QWheelEvent wheel(at, target->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    EXPECT_EQ(grid.TopRow(), 7);
    grid.SetTopRow(1);

    int doubleClicks = 0;
    QObject::connect(&grid, &StringGrid::DblClick, [&] { ++doubleClicks; });
    Click(0, 3, QEvent::MouseButtonDblClick);
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(GridFixture, MouseDownTellsTheCellBeforeTheGridMovesAndARightClickOpensTheMenu)
{
    struct Press
    {
        Qt::MouseButton button;
        QPoint cell;
        int rowThen;
    };
    std::vector<Press> presses;
    // The signal gives the press position in the grid's coordinates; Row() is read while the
    // handler runs.
    QObject::connect(&grid, &StringGrid::MouseDown, [&](Qt::MouseButton button, int x, int y) {
        presses.push_back({button, grid.MouseToCell({x, y}), grid.Row()});
    });
    const QPoint cell = CellCentre(2, 4);
    const QPoint global = grid.viewport()->mapToGlobal(cell);
    QMouseEvent right(QEvent::MouseButtonPress, cell, global, Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &right);
    QWidget* header = grid.childAt(grid.HeaderRect().center());
    const QPoint onHeader(10, header->height() / 2);
    QMouseEvent headerPress(QEvent::MouseButtonPress, onHeader, header->mapToGlobal(onHeader),
                            Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(header, &headerPress);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].button, Qt::RightButton);
    EXPECT_EQ(presses[0].cell, QPoint(2, 4));
    // The row is still 1 when MouseDown fires, so the signal comes before the right click can move
    // the selection.
    EXPECT_EQ(presses[0].rowThen, 1);
    // A press on the header maps to the header cell, (0, 0).
    EXPECT_EQ(presses[1].cell, QPoint(0, 0));

    QMenu menu;
    menu.addAction("item");
    QContextMenuEvent request(QContextMenuEvent::Mouse, cell, global);
    QApplication::sendEvent(grid.viewport(), &request);
    EXPECT_FALSE(menu.isVisible()) << "no menu until one is set";
    grid.SetPopupMenu(&menu);
    // With a menu set, a context request on the viewport or the header opens it.
    QApplication::sendEvent(grid.viewport(), &request);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    QContextMenuEvent headerRequest(QContextMenuEvent::Mouse, onHeader,
                                    header->mapToGlobal(onHeader));
    QApplication::sendEvent(header, &headerRequest);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

// Its time is measured in bench/ (GridBulkFill).
TEST(StringGrid, BulkFillOfTwentyThousandRowsReachesTheView)
{
    StringGrid grid;
    grid.SetColCount(14);
    const QString text = QStringLiteral("Some Player Name");
    grid.SetCells(0, 1, text);
    grid.resize(800, 400);
    grid.show();
    QApplication::processEvents();

    // BeginUpdate and EndUpdate around 280000 cell writes; the scroll bar must reflect the new
    // count afterwards.
    grid.BeginUpdate();
    grid.SetRowCount(20001);
    for (int r = 1; r <= 20000; ++r)
        for (int c = 0; c < 14; ++c)
            grid.SetCells(c, r, text);
    grid.EndUpdate();
    grid.SetRow(1);
    QApplication::processEvents();
    // 20001 rows less the header give 20000 scrollable rows, less one page.
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 20000 - grid.verticalScrollBar()->pageStep());
    EXPECT_EQ(grid.Cells(13, 20000), text);
    grid.SetRow(20000); // the view scrolls to the last row
    EXPECT_GT(grid.TopRow(), 19900);
}

TEST(StringGrid, WithoutHandlerHeaderAndSelectionArePainted)
{
    // No OnDrawCell is set, so the grid's own painting is checked.
    StringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetRowSelect(true);
    grid.SetCells(0, 0, "Head");
    grid.SetCells(0, 1, "Body");
    grid.resize(200, 120);
    grid.show();
    const QImage image = grid.grab().toImage();
    const QPoint header = grid.HeaderRect().topLeft() + QPoint(40, 3);
    const QRect row1 = grid.CellRect(1, 1);
    const QPoint selectedCell = grid.viewport()->mapTo(&grid, row1.topLeft() + QPoint(40, 3));
    // The header takes the palette's Button colour and the selected row 1 its Highlight colour.
    EXPECT_EQ(image.pixelColor(header), grid.palette().color(QPalette::Button));
    EXPECT_EQ(image.pixelColor(selectedCell), grid.palette().color(QPalette::Highlight));
}
