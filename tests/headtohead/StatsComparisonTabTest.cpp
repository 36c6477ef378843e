/*
 * Drives the head-to-head statistics tab against a small SQLite database. SetUp loads the rows,
 * points the connection at them and builds the tab with a callback that reads the fixture's pair
 * member on every call, so a test can change the pair after the tab exists. Choose plays a user's
 * pick in the period box, and Values flattens column 1, rows 1 to 15, of a grid into one string.
 * Dialog answers are queued before a run and reset at both ends of each test.
 */
#include "headtohead/StatsComparisonTab.h"

#include "platform/db/Connection.h"
#include "support/DecimalSeparator.h"
#include "support/FakeServices.h"
#include "support/FixtureRows.h"
#include "support/SqliteFixture.h"
#include "widgets/Dialogs.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Ann (1) and Bea (2) met three times; the two meetings at the Autumn event share one
// frame-by-frame list.
const char* const kData = R"(
    insert into players (id_p, name_p) values (1, 'Ann'), (2, 'Bea');
    insert into tours (id_t, name_t, rank_t, bdate_t) values
        (12, 'June Cup', 1, '2025-06-01'), (13, 'Autumn', 2, '2025-06-02');
    insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values
        (2, 1, 12, 18, '5-4', '2025-06-01'), (1, 2, 13, 5, '4-2', '2025-06-03'),
        (1, 2, 13, 19, '6-1', '2025-06-08');
    insert into stats values (1, 2, 13, '(55) 60-10, 70-0', '');
)";

// Fifteen cells of a grid after a set with no matches: the fourth is the frames pair "0 - 0", and
// every other cell is 0.
const QString kEmptySet = "0|0|0|0 - 0|0|0|0|0|0|0|0|0|0|0|0";

class StatsComparisonTabTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Clears queued answers and the shown-dialog count left by an earlier test, so ShownCount
        // and LastShown speak only of this one.
        dialogs::ResetForTesting();
        db.Exec(testsupport::NumberedRounds() + kData);
        connection.SetConnectionString(db.ConnectionString());
        // Set before the tab is built; CellLooks expects it back as QColor(0, 0, 128), both as the
        // selection outline and as the contrast fill.
        main.state.CursorCol = 0x800000; // navy
        // The lambda captures this, not a copy of pair, so the later pair.TourId = 12 reaches the
        // tab's next query.
        tab = std::make_unique<headtohead::StatsComparisonTab>(main, connection,
                                                               [this] { return pair; });
        tab->SetTexts();
    }

    void TearDown() override { dialogs::ResetForTesting(); }

    void Choose(int item)
    {
        tab->ComboBox1->setCurrentIndex(item);
        // setCurrentIndex alone does not emit activated, since Qt sends that only for a user's
        // choice, so the signal is raised by hand to make the tab refill.
        emit tab->ComboBox1->activated(item);
    }

    static QString Values(const widgets::StringGrid* grid)
    {
        QStringList values;
        // Row 0 holds the column caption, so values start at row 1; an untouched grid gives
        // fourteen bars with nothing between them.
        for (int row = 1; row < 16; ++row)
            values << grid->Cells(1, row);
        return values.join('|');
    }

    // Declared first, so the comma is in force before the tab is built and every expected decimal
    // such as 63,64 uses it.
    const testsupport::DecimalSeparatorScope comma{QChar(',')};
    testsupport::SqliteFixture db;
    db::Connection connection;
    testsupport::FakeServices main;
    headtohead::ComparedPair pair{1, 2, 0, 0};
    std::unique_ptr<headtohead::StatsComparisonTab> tab;
};

TEST_F(StatsComparisonTabTest, OpensWithCaptionsOnly)
{
    EXPECT_EQ(tab->ComboBox1->count(), 11);
    EXPECT_EQ(tab->ComboBox1->itemText(10), main.Text(611));
    EXPECT_EQ(tab->ComboBox1->currentIndex(), -1);
    for (const widgets::StringGrid* grid : {tab->CF1StringGrid, tab->CF2StringGrid}) {
        EXPECT_EQ(grid->Cells(0, 0), main.Text(576));
        EXPECT_EQ(grid->Cells(0, 15), main.Text(591));
        EXPECT_EQ(grid->Cells(1, 0), main.Text(600));
        EXPECT_EQ(Values(grid), "||||||||||||||");
    }
}

// Each side from its own point of view; an empty set afterwards leaves nothing of the last.
TEST_F(StatsComparisonTabTest, ChoicesFillBothSides)
{
    Choose(core::StatsComparison::AllMeetings);
    // Ann lost 4-5 at June Cup, then won 4-2 and 6-1: 14 of 22 frames, and 14 / 22 = 63.636 shows
    // as 63,64. Bea's side reads the same meetings the other way, 8 - 14 and 36,36. The Autumn
    // frame list gives Ann 60 + 70 = 130 and Bea 10, and both Autumn meetings use it, hence 260
    // and 20.
    EXPECT_EQ(Values(tab->CF1StringGrid), "3|2|22|14 - 8|63,64|260|20|20|1,54|55|0|2|6,5|0|0");
    EXPECT_EQ(Values(tab->CF2StringGrid), "3|2|22|8 - 14|36,36|20|1,54|260|20|0|55|0|0|0|0");
    EXPECT_EQ(dialogs::ShownCount(), 0);

    // Both sides drop to the zeroed set, and nothing of the AllMeetings figures is left.
    Choose(core::StatsComparison::CurrentTour); // no today tournament
    EXPECT_EQ(Values(tab->CF1StringGrid), kEmptySet);
    EXPECT_EQ(Values(tab->CF2StringGrid), kEmptySet);
    pair.TourId = 12;
    Choose(core::StatsComparison::CurrentTour);
    // Only the June Cup meeting counts; Bea took it 5-4, and 5 / 9 = 55,56 percent.
    EXPECT_EQ(Values(tab->CF2StringGrid), "1|0|9|5 - 4|55,56|0|0|0|0|0|0|0|0|0|0");
}

// The picker's tournament and season stay as they were on the main window; its rounds,
// their caption and the tournament's name stay as it left them.
TEST_F(StatsComparisonTabTest, PickedTournamentAndCancelledPick)
{
    main.state.PickedTourId = 77;
    main.state.PickedSeason = 2001;
    // Runs when the tab calls PickTour. It chooses tour 13 with a filter that keeps only round 19,
    // so of the two Autumn meetings only the 6-1 counts: 6 / 7 = 85,71, with one frame list of 130
    // and 10.
    main.tourPicker = [this] {
        main.SetPickedTourName("Autumn");
        main.SetPickedTour(13, 2025, " and id_r_g>7", "Main rounds");
    };
    Choose(core::StatsComparison::PickedTour);
    EXPECT_EQ(main.calls, QStringList{"PickTour(true)"});
    EXPECT_EQ(tab->Label5->text(), "Autumn");
    EXPECT_EQ(tab->Label3->text(), "Main rounds");
    EXPECT_EQ(Values(tab->CF1StringGrid), "1|1|7|6 - 1|85,71|130|18,57|10|1,43|55|0|1|7|0|0");
    // The main window's tournament and season read as before the pick, while the round filter and
    // caption keep what the picker set.
    EXPECT_EQ(main.state.PickedTourId, 77);
    EXPECT_EQ(main.state.PickedSeason, 2001);
    EXPECT_EQ(main.state.RoundFilterSql, " and id_r_g>7");
    EXPECT_EQ(main.state.RoundFilterCaption, "Main rounds");

    // A null picker leaves the choice unmade: both labels are cleared and both grids zeroed.
    main.tourPicker = nullptr; // closed without a choice
    Choose(core::StatsComparison::PickedTour);
    EXPECT_EQ(tab->Label5->text(), "");
    EXPECT_EQ(tab->Label3->text(), "");
    EXPECT_EQ(Values(tab->CF1StringGrid), kEmptySet);
    EXPECT_EQ(Values(tab->CF2StringGrid), kEmptySet);
    EXPECT_EQ(main.state.PickedTourId, 77);
    EXPECT_EQ(main.state.PickedSeason, 2001);
}

// A result nobody can read ends the run with a message; player 1's grid is written already.
TEST_F(StatsComparisonTabTest, UnreadableResultIsShown)
{
    // Cal's match with Bea is dated after every other one, so it is Bea's last match, while Ann's
    // stays the 6-1 of the day before.
    db.Exec("insert into players (id_p, name_p) values (3, 'Cal');"
            "insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values "
            "(2, 3, 13, 17, '6-x', '2025-06-09')");
    // Queues the press that closes the error box, so the run does not wait on it.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    Choose(core::StatsComparison::LastMatch);
    EXPECT_EQ(dialogs::ShownCount(), 1);
    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
    // Ann's grid is filled from her 6-1 before Bea's 6-x stops the run, so Ann's figures stay and
    // Bea's cells stay empty.
    EXPECT_EQ(Values(tab->CF1StringGrid), "1|1|7|6 - 1|85,71|130|18,57|10|1,43|55|0|1|7|0|0");
    EXPECT_EQ(Values(tab->CF2StringGrid), "||||||||||||||");
}

TEST_F(StatsComparisonTabTest, CellLooks)
{
    const widgets::StringGrid& grid = *tab->CF1StringGrid;
    const QFontMetrics metrics(grid.font());
    const QColor gold(255, 215, 0);
    const QColor turquoise(0, 206, 209);
    const QColor navy(0, 0, 128);
    // Gives the value cell a text, so its centring can be checked against the width of "22".
    tab->CF1StringGrid->SetCells(1, 3, "22");

    widgets::GridCellLook header = tab->CellLook(grid, 0, 0, false, metrics);
    EXPECT_EQ(header.Fill, turquoise);
    EXPECT_EQ(header.TextAt.x(), (grid.ColWidths(0) - metrics.horizontalAdvance(header.Text)) / 2);
    widgets::GridCellLook caption = tab->CellLook(grid, 0, 3, false, metrics);
    EXPECT_EQ(caption.Fill, gold);
    // Captions in column 0 sit at a fixed offset of 3, 3 and are not centred.
    EXPECT_EQ(caption.TextAt, QPoint(3, 3));
    widgets::GridCellLook value = tab->CellLook(grid, 1, 3, false, metrics);
    EXPECT_EQ(value.Fill, QColor(Qt::white));
    EXPECT_EQ(value.TextAt.x(), (grid.ColWidths(1) - metrics.horizontalAdvance("22")) / 2);
    EXPECT_FALSE(value.Outline.isValid());

    widgets::GridCellLook selected = tab->CellLook(grid, 1, 3, true, metrics);
    EXPECT_EQ(selected.Fill, QColor(Qt::white));
    EXPECT_EQ(selected.Outline, navy);
    // With the contrast cursor, the selected cell is filled with the cursor colour and its text
    // turns white.
    main.state.ContrCursor = true;
    selected = tab->CellLook(grid, 0, 3, true, metrics);
    EXPECT_EQ(selected.Fill, navy);
    EXPECT_EQ(selected.TextColor, QColor(Qt::white));
    EXPECT_EQ(selected.Outline, navy);
}

} // namespace
