#include "ViewFixture.h"

#include "core/ConnectionStrings.h"
#include "core/MatchGridFill.h"
#include "shell/ContextPanel.h"
#include "shell/MatchGridPanel.h"
#include "shell/MatchViews.h"
#include "shell/ViewHeader.h"
#include "shell/ViewHost.h"
#include "shell/WholeRunWindows.h"
#include "support/FakeServices.h"
#include "widgets/StringGrid.h"

#include <QLabel>
#include <QToolButton>

namespace viewtest {

// The view parts need no main window: on the services alone they show a tournament, and of
// the rest of the window they ask only what the host offers, in this order.
TEST_F(ViewsTest, PartsShowATourOnTheServicesAlone)
{
    testsupport::FakeServices main;
    main.mainConnectionString = core::MainConnectionString(QString());
    db::DataSet cards(&main.MainConnection());
    QStringList asked;
    shell::ViewHost host;
    host.SetBoardsVisible = [&](bool visible) { asked << QString("boards %1").arg(visible); };
    host.ShowBoardCounts = [&](const core::BoardCounts* counts) {
        asked << (counts ? "counts" : "zero");
    };
    host.ShowMatchCount = [&](int records) { asked << QString("count %1").arg(records); };
    host.FormResize = [&] { asked << "resize"; };
    host.HideContextPanel = [&] { asked << "hide panel"; };
    host.RestoreFromTray = [&] { asked << "restore"; };
    host.ClearSearch = [&] { asked << "clear search"; };
    QWidget* parent = main.Window();
    const shell::WholeRunWindows none; // no window of the whole run made
    shell::ViewHeader header(parent);
    shell::MatchGridPanel grid(parent, main, none, host, cards, *header.Label1);
    shell::ContextPanel context(parent, main, none, grid, header);
    shell::MatchViews views(main, none, host, header, grid, context);

    main.state.CurrentTourId = 10;
    views.ShowTourView();
    EXPECT_EQ(asked,
              QStringList({"restore", "boards 0", "resize", "count 3", "counts", "clear search"}));
    EXPECT_EQ(header.Label1->text(), "Spring Open");
    EXPECT_EQ(grid.Grid->RowCount(), 4);
    EXPECT_EQ(grid.Grid->Cells(core::ColPlayer1, 1), kAnn);
    EXPECT_FALSE(context.Tool->isHidden());
    EXPECT_FALSE(context.PrevButton->isHidden());
    EXPECT_TRUE(context.PrevButton->isEnabled()); // the 2023 edition
}

} // namespace viewtest
