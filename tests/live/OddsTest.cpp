/*
 * Tests for the odds window, each served by the fixture's local HTTP server with the decimal
 * separator held at a comma. The first test serves a file under the swapped player order and
 * checks several things: which lines become rows, how the time zone shifts date and time, which
 * cells are marked as each player's best odds, and what a later load without a file leaves behind.
 * The second opens a match from a SQLite head-to-head list and checks the labels, the file name
 * built from its ids and the selected cell's look.
 */
#include "live/Odds.h"
#include "LiveFixture.h"
#include "core/MatchListQuery.h"
#include "support/DecimalSeparator.h"
#include "support/SqliteFixture.h"

#include <QLabel>

namespace {

using Response = LocalHttpServer::Response;

class OddsWindow : public livetest::LiveFixture
{
  protected:
    // Gathers the four cells of one grid row from left to right; row 0 is the header.
    QStringList Row(const TOddsForm& window, int row) const
    {
        QStringList cells;
        for (int col = 0; col < 4; ++col)
            cells << window.Grid->Cells(col, row);
        return cells;
    }

    // Lives as long as each test, so every expected number is written with a comma, as in "1,40".
    const testsupport::DecimalSeparatorScope comma{QChar(',')};
};

TEST_F(OddsWindow, ShowsTheReadableLinesWithEachPlayersBestOdds)
{
    // Two hours are added to each time: 23:30 on 14.12 shows as 01:30 on 15.12.
    main.state.Tz = 2;
    // Found under the swapped name: its third field holds Ann's odds.
    server.Serve("/odds/22-11-33-4.txt",
                 livetest::Answer(200, "2026-12-14\t23:30:00\t2.50\t1.40\n"
                                       "not an odds line\n"
                                       "2026-12-14\t23:40:00\t2.60\t1.40\tbookie\n"
                                       "2026-12-14\t23:45\t2.60NULL\t1.30\n"
                                       "2026-12-14\t23:50:00\tNULL\t1.20\n"));
    TOddsForm window(main);
    // Column 1 is narrowed here so that the check below can see the load set it back.
    window.Grid->SetColWidths(1, 40); // the user's resizing lasts until the next load
    LoadAndWait(window, [&] { window.LoadOdds(true); });

    EXPECT_EQ(window.StatusText(), main.Text(635));
    EXPECT_EQ(Row(window, 0),
              (QStringList{main.Text(636), main.Text(637), main.Text(638), main.Text(639)}));
    ASSERT_EQ(window.Grid->RowCount(), 4);
    EXPECT_EQ(Row(window, 1), (QStringList{"15.12.2026", "01:30", "1,40", "2,50"}));
    EXPECT_EQ(Row(window, 2), (QStringList{"15.12.2026", "01:40", "1,40", "2,60"}));
    // A line whose time has no seconds still gives a row, its date cell reading Error and its time
    // cell empty; the line with NULL odds and the plain text line give none.
    EXPECT_EQ(Row(window, 3), (QStringList{"Error", "", "1,30", "2,60"}));
    EXPECT_EQ(window.Grid->ColWidths(1), 111);
    // A tie keeps the earlier row.
    EXPECT_EQ(window.BestOddsRow1, 1);
    // Player 2's column reads 2,50, 2,60 and 2,60, so row 2 wins over row 3.
    EXPECT_EQ(window.BestOddsRow2, 2);
    // After a load the cursor stands on the first body row.
    EXPECT_EQ(window.Grid->Row(), 1);

    // Asks the grid's look callback for the fill of an unselected cell.
    auto fill = [&](int col, int row) { return window.Grid->OnCellLook(col, row, false).Fill; };
    EXPECT_EQ(fill(2, 1), TOddsForm::kBestFill);
    EXPECT_EQ(fill(3, 2), TOddsForm::kBestFill);
    EXPECT_EQ(fill(3, 1), QColor(Qt::white));
    EXPECT_EQ(fill(2, 2), QColor(Qt::white));
    EXPECT_EQ(fill(1, 0), TOddsForm::kHeaderFill);

    // No file under either name: the rows stay, emptied, and nothing is marked.
    main.state.TodayMatch.Player2Id = "99";
    // Neither 11-99 nor 99-11 is served, so the status is entry 634 and not the failure entry.
    LoadAndWait(window, [&] { window.LoadOdds(true); });
    EXPECT_EQ(window.StatusText(), main.Text(634));
    EXPECT_EQ(window.Grid->RowCount(), 4);
    EXPECT_EQ(Column(*window.Grid, 2), (QStringList{"", "", ""}));
    EXPECT_EQ(window.BestOddsRow1, -1);
    EXPECT_EQ(window.BestOddsRow2, -1);
}

TEST_F(OddsWindow, TheMainWindowsMatchShowsItsResultAndSelectedLooksFollowTheSettings)
{
    testsupport::SqliteFixture db;
    db.Exec(R"(
        insert into players (id_p, name_p, country_p) values (1, 'Ann', 'ENG'), (2, 'Bea', 'WAL');
        insert into tours (id_t, name_t, rank_t, bdate_t) values (10, 'Open', 2, '2024-03-01');
        insert into rounds values (19, 'Final');
        insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values
            (1, 2, 10, 19, '6-3', '2024-03-05');)");
    main.mainConnectionString = db.ConnectionString();
    main.OpenShownMatches(core::MatchListQuery::HeadToHeadView(1, 2).text);
    server.Serve("/odds/1-2-10-19.txt", livetest::Answer(200, "2024-03-05\t12:00:00\t1.5\t0"));
    main.state.ContrCursor = true;

    TOddsForm window(main);
    // With false the window takes the match shown in the main window, as the ids in the file name
    // below show.
    LoadAndWait(window, [&] { window.LoadOdds(false); });
    EXPECT_EQ(window.MatchFile(), "1-2-10-19.txt");
    EXPECT_EQ(window.Label1->text(), "Ann");
    EXPECT_EQ(window.Label2->text(), "Bea");
    // Here the third label holds the stored result of the match.
    EXPECT_EQ(window.Label3->text(), "6-3");
    EXPECT_EQ(window.BestOddsRow1, 1);
    EXPECT_EQ(window.BestOddsRow2, -1); // odds of 0 are never the best

    // With ContrCursor set, a selected cell gets the cursor colour as fill and outline, and white
    // text.
    const widgets::GridCellLook selected = window.Grid->OnCellLook(2, 1, true);
    EXPECT_EQ(selected.Fill, QColor(0, 0xCE, 0xD1));
    EXPECT_EQ(selected.TextColor, QColor(Qt::white));
    EXPECT_EQ(selected.Outline, QColor(0, 0xCE, 0xD1));
}

} // namespace
