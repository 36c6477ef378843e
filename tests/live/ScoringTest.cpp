/*
 * Tests for the live score window: the bold or plain text and the fill each kind of line in a
 * served file gets, and whether the grid's default row height fits a bold line.
 */
#include "live/Scoring.h"
#include "LiveFixture.h"

namespace {

using Response = LocalHttpServer::Response;

class ScoringWindow : public livetest::LiveFixture
{
};

TEST_F(ScoringWindow, EachKindOfLineHasItsLook)
{
    // Four lines make five rows with the header: a frame line, an empty line and two score lines
    // with the bracket before or after the dash.
    server.Serve("/livescore/11-22-33-4.txt",
                 livetest::Answer(200, "Frame 3\n\n72(56)-10\n10-72(56)\n"));
    main.state.ContrCursor = true;
    TScoringForm window(main);
    LoadAndWait(window, [&] { window.LoadScoring(true); });
    ASSERT_EQ(window.Grid->RowCount(), 5);
    // The one column takes the grid's width less 21 pixels.
    EXPECT_EQ(window.Grid->ColWidths(0), window.Grid->width() - 21);

    struct Case
    {
        int row;
        bool selected;
        bool bold;
        QColor text;
        QColor fill;
    };
    // The cursor colour, used for a selected row when ContrCursor is set.
    const QColor cursor(0, 0xCE, 0xD1);
    const Case cases[] = {
        {0, false, false, Qt::black, QColor(0, 206, 209)},   // the header, whatever it says
        {1, false, true, Qt::red, QColor(255, 222, 173)},    // no bracket
        {2, false, true, Qt::red, QColor(255, 222, 173)},    // empty
        {3, false, false, Qt::black, QColor(240, 255, 240)}, // breaks before the dash
        {4, false, false, Qt::black, QColor(255, 245, 238)}, // breaks after it
        {4, true, false, Qt::white, cursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const TScoringForm::CellStyle style = window.GridCellStyle(c.row, c.selected);
        EXPECT_EQ(style.Bold, c.bold);
        EXPECT_EQ(style.Text, c.text);
        EXPECT_EQ(style.Fill, c.fill);
    }
}

// The bold lines are the tallest; their descenders must not be cut off by the next row.
TEST_F(ScoringWindow, ABoldLineFitsItsRow)
{
    TScoringForm window(main);
    QFont bold = window.Grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Two pixels of padding plus the bold font's ascent and descent must fit in a row.
    EXPECT_LE(2 + metrics.ascent() + metrics.descent(), window.Grid->DefaultRowHeight());
}

} // namespace
