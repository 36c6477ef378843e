// The main window's layout at its least and at larger sizes, in each view and at 120 dpi.
#include "ViewFixture.h"

#include "widgets/Display.h"
#include "widgets/StringGrid.h"

#include <QCoreApplication>
#include <QFrame>
#include <QScrollBar>
#include <QToolButton>

namespace viewtest {

namespace {

enum class View { Player, Tour, HeadToHead };

struct LayoutCase
{
    const char* name;
    int dpiStep;
    QSize asked;
    View view;
    int extraMatches; // of Ann's, so that her list needs scrolling
    // Expected:
    QSize size;
    int gridWidth;
    int gridHeight;
    std::array<int, 11> widths; // columns 0 to 10
};

} // namespace

TEST_F(ViewsTest, LayoutFollowsTheWindowSize)
{
    // Column widths at D = 1: 3 66, 4 76, 5 54, 6 and 7 32, 8 to 10 31.
    // clang-format off
    const LayoutCase cases[] = {
        // The 1000-pixel example: names 181, column 2 278 + 17 when every match fits.
        {"1000 wide", 0, {1000, 700}, View::Player, 0, {1000, 700}, 961, 435,
         {181, 181, 295, 58, 64, 44, 22, 22, 26, 26, 26}},
        // 310 pixels inside the frame hold 18 rows of 16 and a grid line each, the header
        // one of them: 17 matches fit, 18 need scrolling.
        {"17 matches fit", 0, {1000, 575}, View::Player, 10, {1000, 575}, 961, 310,
         {181, 181, 295, 58, 64, 44, 22, 22, 26, 26, 26}},
        {"18 matches scroll", 0, {1000, 575}, View::Player, 11, {1000, 575}, 961, 310,
         {181, 181, 278, 58, 64, 44, 22, 22, 26, 26, 26}},
        // Smaller than the least size: snaps back to 792 x 575; the tournament view has no
        // boards and a taller grid.
        {"least size, tournament", 0, {500, 300}, View::Tour, 0, {792, 575}, 753, 377,
         {119, 119, 212, 58, 64, 44, 22, 22, 26, 26, 26}},
        {"large, head-to-head", 0, {1600, 1000}, View::HeadToHead, 0, {1600, 1000}, 1561, 735,
         {361, 361, 535, 58, 64, 44, 22, 22, 26, 26, 26}},
        {"120 dpi", 1, {1200, 800}, View::Player, 0, {1200, 800}, 1153, 480,
         {219, 219, 346, 66, 76, 54, 32, 32, 31, 31, 31}},
        // Rows of 20 pixels: the least grid holds 11, so Ann's 18 matches (with the 11 added
        // above) scroll.
        {"120 dpi, least size", 1, {800, 500}, View::Player, 0, {972, 575}, 925, 255,
         {150, 150, 236, 66, 76, 54, 32, 32, 31, 31, 31}},
    };
    // clang-format on
    StartForm();
    TMainForm& f = *form;
    int added = 0;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (; added < c.extraMatches; ++added)
            folder->Exec("viveded.mdb",
                         "insert into matches values (1, 4, 14, 5, '4-1', '2023-09-12', 0, 0, 0)");
        const int d = c.dpiStep;
        f.DpiStep = d;
        f.PrepareGrid();
        f.resize(c.asked);
        switch (c.view) {
        case View::Player:
            ShowPlayer(kAnn);
            break;
        case View::Tour:
            f.CurrentTourId = 10;
            f.ShowTourView();
            break;
        case View::HeadToHead:
            f.PairPlayer1 = kAnn;
            f.PairPlayer2 = kBob;
            f.ShowHeadToHeadView();
            break;
        }
        EXPECT_EQ(f.size(), c.size);
        const int width = c.size.width();
        const int height = c.size.height();
        EXPECT_EQ(f.GridPanel().Grid->width(), c.gridWidth);
        EXPECT_EQ(f.GridPanel().Grid->height(), c.gridHeight);
        for (int col = 0; col < 11; ++col)
            EXPECT_EQ(f.GridPanel().Grid->ColWidths(col), c.widths[col]) << "column " << col;
        for (int col : {11, 12, 13})
            EXPECT_EQ(f.GridPanel().Grid->ColWidths(col), col == 11 ? -1 : 0) << "column " << col;
        // Every column shows: the widened column leaves no room to scroll sideways.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.GridPanel().Grid->horizontalScrollBar()->maximum(), 0);

        EXPECT_EQ(f.GridPanel().IndicatorPanel->pos(),
                  QPoint(c.gridWidth + 9 - d, f.GridPanel().Grid->y() + 4));
        EXPECT_TRUE(f.GridPanel().IndicatorPanel->isVisible());
        // The tool panel's right edge 8 pixels inside the window's.
        EXPECT_EQ(f.Context().Tool->geometry().right() + 1, width - 8);
        EXPECT_EQ(f.Context().Tool->y(), 71 + 17 * d);
        EXPECT_EQ(f.GridPanel().Panel1->x(), f.Context().Tool->x());
        EXPECT_EQ(f.Boards.MatchCountBoard->pos(),
                  QPoint(width - f.Boards.MatchCountBoard->width() - 8, 113 + 27 * d));
        if (c.view != View::Tour) {
            EXPECT_EQ(f.Boards.AllBoard->pos(), QPoint(width / 2 - 387, height - 114 - 14 * d));
            EXPECT_EQ(f.Boards.DeciderBoard->pos(),
                      QPoint(width / 2 - 387 + 77 + 4 * 67 + 77 + 67 + 67 + 77 + 77,
                             height - 114 - 14 * d));
        }
    }
}

} // namespace viewtest
