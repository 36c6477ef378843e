/*
 * Checks the head-to-head meetings tab against an SQLite fixture where Ann and Bea met four times
 * and Cid met neither. Each test opens the shown-matches set for a pair with ShowPair, calls Fill
 * with the two names, then reads the grid, the match and frame boards, the frame panel or single
 * cell looks. SetUp writes round names and colours into the shared state first. Colours are stored
 * with red in the low byte, so Pla1Col 0xFFFFE0 comes back as QColor(0xE0, 0xFF, 0xFF).
 */
#include "headtohead/MeetingsTab.h"

#include "core/MatchListQuery.h"
#include "core/Meetings.h"
#include "support/DecimalSeparator.h"
#include "support/FakeServices.h"
#include "support/SqliteFixture.h"
#include "widgets/Display.h"

#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Ann (1) and Bea (2) met four times, newest first: Ann won 6-3 with odds and a frame list on
// both stats halves, Bea won 6-4 with the first half only, a walk-over to Ann with odds that
// are no number, and a result nobody can read at a tournament whose match date is missing.
// Cid (3) never met either.
const char* const kData = R"(
    insert into players (id_p, name_p) values (1, 'Ann'), (2, 'Bea'), (3, 'Cid');
    insert into tours (id_t, name_t, rank_t, bdate_t) values
        (1, 'Open', 2, '2024-03-01'), (2, 'Masters', 1, '2023-01-10'), (3, 'Classic', 3, '2022-05-01');
    insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g, odd1, oddx, odd2) values
        (1, 2, 1, 19, '6-3', '2024-03-05', 1.5, null, 2.75),
        (2, 1, 2, 18, '6-4', '2023-01-12', null, null, null),
        (1, 2, 3, 17, 'w/o', '2022-05-03', 'n/a', null, null),
        (2, 1, 3, 16, '6-x', null, null, null, null);
    insert into stats values (1, 2, 1, '(56) 72-15', '0-80 (61)'), (2, 1, 2, '70-10', '');
)";

class MeetingsTabTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        QString rounds;
        // Round ids run 1 to 19 and RoundNames is zero-based, so round 19 lands at index 18, the
        // same index RoundColors uses below.
        for (int r = 1; r <= 19; ++r) {
            rounds += QStringLiteral("insert into rounds values (%1, 'Round %1');").arg(r);
            main.state.RoundNames[r - 1] = QStringLiteral("Round %1").arg(r);
        }
        db.Exec(rounds + kData);
        // OpenShownMatches in ShowPair reads from this connection, so it has to be set before any
        // test calls ShowPair.
        main.mainConnectionString = db.ConnectionString();
        main.state.RoundColors[18] = 0x0000FF; // red
        main.state.Pla1Col = 0xFFFFE0;
        main.state.Pla2Col = 0xE0FFFF;
        main.state.Rang2Col = 0x00FF00;
        main.state.AllCol = 0xFF0000;
        main.state.CursorCol = 0x800000;
    }

    // Opens the shown-matches set with the head-to-head query for the two player ids; every test
    // calls it before Fill.
    void ShowPair(int id1, int id2)
    {
        main.OpenShownMatches(core::MatchListQuery::HeadToHeadView(id1, id2).text);
    }

    // Joins one grid row with '|', so an empty cell shows as two adjacent bars: '1.5||2.75' means
    // there are no draw odds.
    QString Row(int row) const
    {
        QStringList cells;
        for (int c = 0; c < core::MeetingColumns; ++c)
            cells << tab->Grid->Cells(c, row);
        return cells.join('|');
    }

    // Declared first, so it is constructed before and destroyed after every other member; the
    // expected odds below are written with a point.
    const testsupport::DecimalSeparatorScope point{QChar('.')};
    testsupport::SqliteFixture db;
    testsupport::FakeServices main;
    QWidget panel;
    // Built by the fixture's member initializers, before SetUp runs and so at the default DpiStep;
    // the larger-step test builds its own tab after changing the step.
    headtohead::MeetingsTab* tab = new headtohead::MeetingsTab(&panel, main);
};

TEST_F(MeetingsTabTest, RowsAndBoardsLeaveTheShownMatchWhereItWas)
{
    ShowPair(1, 2);
    // Moving to record 3 first lets the check after Fill show that filling did not move the shown
    // set.
    main.ShownMatches().SetRecNo(3);
    tab->Fill("Ann", "Bea");
    EXPECT_EQ(main.ShownMatches().RecNo(), 3);

    ASSERT_EQ(tab->Grid->RowCount(), 4);
    EXPECT_EQ(tab->Grid->ColCount(), 12);
    // 9 is 6 + 3 frames, and -3 is Bea's frames minus Ann's; row 1 gives 6 - 4 = +2 the same way.
    // The 'g' follows a match date, and the rank digit follows the tournament name.
    EXPECT_EQ(Row(0), "Ann|Bea|Open2|05.03.2024g|Round 19|6-3|9|-3|1.5||2.75|");
    EXPECT_EQ(Row(1), "Bea|Ann|Masters1|12.01.2023g|Round 18|6-4|10|+2||||");
    EXPECT_EQ(Row(2), "Ann|Bea|Classic3|03.05.2022g|Round 17|w/o|0|0||||");
    // With no match date, the tournament's start, 01.05.2022, is shown marked 't'; the unreadable
    // 6-x counts 0 frames.
    EXPECT_EQ(Row(3), "Bea|Ann|Classic3|01.05.2022t|Round 16|6-x|0|0||||");

    // Ann: one win, 6 + 4 frames; Bea: one win, 3 + 6 frames. The walk-over and the
    // unreadable result credit nobody.
    EXPECT_EQ(tab->MatchesBoard->UpperDisplay()->Cells(), widgets::DisplayCells(1, 3));
    EXPECT_EQ(tab->MatchesBoard->LowerDisplay()->Cells(), widgets::DisplayCells(1, 3));
    EXPECT_EQ(tab->MatchesBoard->toolTip(), "50% - 50%");
    EXPECT_EQ(tab->FramesBoard->UpperDisplay()->Cells(), widgets::DisplayCells(10, 3));
    EXPECT_EQ(tab->FramesBoard->LowerDisplay()->Cells(), widgets::DisplayCells(9, 3));
    // 10 of 19 frames is 52.6%; the tooltip expects 52 and 48, which add up to 100.
    EXPECT_EQ(tab->FramesBoard->toolTip(), "52% - 48%");
    EXPECT_EQ(tab->MatchesBoard->Color(), QColor(0, 0, 255));
    EXPECT_EQ(tab->FramesBoard->Color(), QColor(255, 215, 0));
    EXPECT_EQ(tab->MatchesBoard->geometry(), QRect(310, 340, 59, 80));
    EXPECT_EQ(tab->FramesBoard->geometry(), QRect(396, 340, 59, 80));
    EXPECT_FALSE(tab->MatchesBoard->isHidden());
    EXPECT_EQ(tab->Grid->ColWidths(core::MeetTour), 202); // fewer than 12 meetings
}

TEST_F(MeetingsTabTest, FramePanelFollowsTheSelectedRow)
{
    ShowPair(1, 2);
    tab->Fill("Ann", "Bea");
    EXPECT_TRUE(tab->FramesPanel->isHidden()); // the first row is current, not yet selected

    // Row 0's two stats halves are joined with ', '. The Masters meeting has an empty second half,
    // so row 1 shows one part, and rows 2 and 3 have no stats. Row 1 recurs to show that the panel
    // comes back after row 2 hid it.
    const std::pair<int, const char*> cases[] = {
        {1, "70-10"}, {0, "(56) 72-15, 0-80 (61)"}, {2, ""}, {1, "70-10"}, {3, ""}};
    for (const auto& [row, frames] : cases) {
        tab->Grid->SetRow(row);
        EXPECT_EQ(tab->FramesLabel->text(), frames) << row;
        EXPECT_EQ(tab->FramesPanel->isHidden(), QString(frames).isEmpty()) << row;
    }
    bool canSelect = true;
    tab->GridSelectCell(0, 0, canSelect); // a click on the current row
    EXPECT_TRUE(canSelect);
    EXPECT_FALSE(tab->FramesPanel->isHidden());
}

TEST_F(MeetingsTabTest, NeverMetAtTheLargerStep)
{
    main.state.DpiStep = 1;
    headtohead::MeetingsTab* scaled = new headtohead::MeetingsTab(&panel, main);
    ShowPair(1, 3);
    scaled->Fill("Ann", "Cid");

    // A pair that never met still gets one row, with all cells blank.
    ASSERT_EQ(scaled->Grid->RowCount(), 1);
    for (int c = 0; c < core::MeetingColumns; ++c)
        EXPECT_EQ(scaled->Grid->Cells(c, 0), "") << c;
    EXPECT_EQ(scaled->MatchesBoard->UpperDisplay()->Cells(), widgets::DisplayCells(0, 3));
    EXPECT_EQ(scaled->FramesBoard->LowerDisplay()->Cells(), widgets::DisplayCells(0, 3));
    EXPECT_EQ(scaled->MatchesBoard->toolTip(), "");
    EXPECT_EQ(scaled->FramesBoard->toolTip(), "");
    bool canSelect = true;
    scaled->GridSelectCell(0, 0, canSelect);
    EXPECT_TRUE(scaled->FramesPanel->isHidden());

    EXPECT_EQ(scaled->Grid->geometry(), QRect(6, 5, 753, 199));
    EXPECT_EQ(scaled->Grid->DefaultRowHeight(), 23);
    EXPECT_EQ(scaled->Grid->ColWidths(core::MeetTour), 275);
    EXPECT_EQ(scaled->MatchesBoard->pos(), QPoint(400, 400));
    EXPECT_EQ(scaled->FramesBoard->pos(), QPoint(494, 400));
}

TEST_F(MeetingsTabTest, CellColours)
{
    ShowPair(1, 2);
    tab->Fill("Ann", "Bea");
    const QColor white(Qt::white);
    struct Case
    {
        int col, row;
        QColor fill;
        const char* text;
    };
    const Case cases[] = {
        {core::MeetWinner, 0, QColor(0xE0, 0xFF, 0xFF), "Ann"}, // Pla1Col
        {core::MeetLoser, 0, QColor(0xFF, 0xFF, 0xE0), "Bea"},  // Pla2Col
        {core::MeetWinner, 2, white, "Ann"},                    // no frame difference
        {core::MeetTour, 0, QColor(0, 255, 0), "Open"},
        {core::MeetDate, 0, white, "05.03.2024"},
        {core::MeetDate, 3, QColor(220, 220, 220), "01.05.2022"},
        {core::MeetRound, 0, QColor(255, 0, 0), "Round 19"},
        {core::MeetResult, 0, white, "6-3"},
    };
    for (const Case& c : cases) {
        const widgets::GridCellLook look = tab->CellLook(c.col, c.row, false);
        EXPECT_EQ(look.Fill, c.fill) << c.col << ',' << c.row;
        EXPECT_EQ(look.Text, c.text) << c.col << ',' << c.row;
        EXPECT_FALSE(look.Outline.isValid());
    }

    EXPECT_EQ(tab->CellLook(core::MeetWinner, 0, true).Outline, QColor(0, 0, 0x80));
    main.state.ContrCursor = true;
    const widgets::GridCellLook selected = tab->CellLook(core::MeetWinner, 0, true);
    EXPECT_EQ(selected.Fill, QColor(0, 0, 0x80));
    EXPECT_EQ(selected.TextColor, QColor(Qt::white));
}

} // namespace
