/*
 * Checks the tab that lists each player's matches at the editions of today's tournament and in its
 * country, using a SQLite fixture where editions are chained through link_t. Fill sets today's
 * tournament name on the fake services, builds a new tab and fills it for players 1 and 2; it
 * returns the tournament found and its previous edition. Column keeps only the rows that hold a
 * match, judged by a non-empty winner cell. FillOf reads a cell's painted colour from a grab of
 * the grid's viewport. The constructor sets the pair, today's round and the win and lose colours
 * before any tab is made.
 */
#include "headtohead/TourHistoryTab.h"

#include "core/PlayerComputations.h"
#include "platform/db/Connection.h"
#include "support/FakeServices.h"
#include "support/FixtureRows.h"
#include "support/SqliteFixture.h"
#include "widgets/Colors.h"
#include "widgets/StringGrid.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {

using widgets::StringGrid;

constexpr int kWin = 0x00FF00, kLose = 0x0000FF; // stored as 0x00BBGGRR

// Player 1 (a quote in his name) and player 2 met once at the middle edition of a chain of
// three in England; player 1 also played the other editions, another English event and one in
// Scotland. A loop of editions in Scotland, a chain of 20 editions in Wales (with 25 more
// Welsh matches of player 1 elsewhere) and two tournaments of one name.
const char* const kData = R"(
    insert into players (id_p, name_p, country_p) values
        (1, 'Bob "Rocket" O''Brien', 'NIR'), (2, 'Chen Wu', 'CHN'), (3, 'Dai Evans', 'WAL');
    insert into tours (id_t, name_t, bdate_t, rank_t, country_t, link_t) values
        (30, 'Northern "Open" 2026', '2026-03-01', 2, 'ENG', 20),
        (20, 'Northern "Open" 2025', '2025-03-01', 2, 'ENG', 10),
        (10, 'Northern "Open" 2024', '2024-03-01', 2, 'ENG', null),
        (60, 'Masters 2025', '2025-01-10', 1, 'ENG', 0),
        (70, 'Highland Cup', '2025-05-01', 2, 'SCO', 0),
        (52, 'Loop Cup', '2026-05-01', 2, 'SCO', 51),
        (51, 'Loop Cup 2', '2025-05-01', 2, 'SCO', 50),
        (50, 'Loop Cup 3', '2024-05-01', 2, 'SCO', 52),
        (40, 'Twin Cup', '2025-06-01', 2, 'ENG', 0),
        (41, 'Twin Cup', '2026-06-01', 2, 'ENG', 40),
        (200, 'Welsh Cup', '1980-01-01', 2, 'WAL', 0);
    with recursive k(n) as (select 0 union all select n + 1 from k where n < 19)
        insert into tours (id_t, name_t, bdate_t, rank_t, country_t, link_t)
        select 100 + n, 'Long Open ' || n, (2000 + n) || '-04-01', 2, 'WAL', 99 + n from k;
    with recursive k(n) as (select 0 union all select n + 1 from k where n < 19)
        insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g)
        select 1, 3, 100 + n, 19, '10-' || (n % 9), (2000 + n) || '-04-09' from k;
    with recursive k(n) as (select 0 union all select n + 1 from k where n < 24)
        insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g)
        select 3, 1, 200, 1 + n % 18, '5-' || (n % 5), null from k;
    insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values
        (1, 3, 30, 17, '6-1', '2026-03-05'), (1, 3, 30, 18, '6-2', '2026-03-06'),
        (1, 3, 30, 19, '10-3', '2026-03-07'), (1, 2, 20, 18, '6-5', '2025-03-06'),
        (3, 1, 20, 19, '10-9', '2025-03-07'), (1, 3, 10, 16, '5-0', '2024-03-04'),
        (1, 3, 10, 17, '5-1', null), (1, 3, 10, 18, '6-0', '2024-03-06'),
        (3, 1, 10, 19, '10-8', '2024-03-07'), (1, 3, 10, 15, '5-4', '2024-03-03'),
        (1, 3, 60, 19, '10-2', '2025-01-15'), (1, 3, 70, 19, '10-1', '2025-05-09'),
        (3, 1, 52, 19, '10-7', '2026-05-09'), (1, 3, 51, 19, '10-6', '2025-05-09'),
        (1, 3, 50, 19, '10-5', '2024-05-09');
)";

class TourHistoryTabTest : public ::testing::Test
{
  protected:
    TourHistoryTabTest()
    {
        fixture.Exec(testsupport::NumberedRounds() + kData);
        connection.SetConnectionString(fixture.ConnectionString());
        // kBob, with its double quotes and apostrophe, is the name exactly as stored; the lists
        // must match it unchanged.
        main.state.PairPlayer1 = kBob;
        main.state.PairPlayer2 = "Chen Wu";
        main.state.TodayRoundName = "Final";
        main.state.WinCol = kWin;
        main.state.LoseCol = kLose;
    }

    core::TourHistory::FoundTour Fill(const QString& tourName)
    {
        main.state.TodayTourName = tourName;
        // A fresh tab for each call, so each Fill starts from unfilled grids and reads the name
        // set just before.
        tab = std::make_unique<headtohead::TourHistoryTab>(main);
        return tab->Fill(connection, 1, 2);
    }

    // Column `col` of the rows that hold a match.
    static QStringList Column(const StringGrid* grid, int col)
    {
        QStringList cells;
        for (int row = 0; row < grid->RowCount(); ++row)
            if (!grid->Cells(core::ListWinner, row).isEmpty())
                cells << grid->Cells(col, row);
        return cells;
    }

    static QColor FillOf(StringGrid* grid, int col, int row)
    {
        // Grabbing the viewport paints the grid as it appears on screen, so the test sees the fill
        // the cell actually drew.
        const QImage image = grid->viewport()->grab().toImage();
        // Samples a pixel just inside the cell's bottom-right corner.
        return image.pixelColor(grid->CellRect(col, row).bottomRight() - QPoint(2, 1));
    }

    const QString kBob = QStringLiteral("Bob \"Rocket\" O'Brien");
    testsupport::SqliteFixture fixture;
    testsupport::FakeServices main;
    db::Connection connection;
    std::unique_ptr<headtohead::TourHistoryTab> tab;
};

TEST_F(TourHistoryTabTest, WithoutExactlyOneTournamentOfTheNameTheListsStayEmpty)
{
    // Each name fails in a different way: it is empty, unknown, shared by tours 40 and 41, or only
    // the start of the edition names.
    for (const QString name : {"", "Nowhere", "Twin Cup", "Northern \"Open\""}) {
        SCOPED_TRACE(name.toStdString());
        const core::TourHistory::FoundTour found = Fill(name);
        EXPECT_EQ(found.Id, 0);
        EXPECT_EQ(found.PrevId, 0);
        // The panel shows the name as given, without the country and round that a found tournament
        // adds.
        EXPECT_EQ(tab->TourPanel->text(), name);
        EXPECT_EQ(tab->Tour1Label->text(), "Matches at this tournament:");
        EXPECT_EQ(tab->Strana2Label->text(), "Matches in the country:");
        for (const StringGrid* grid :
             {tab->Tour1Grid, tab->Tour2Grid, tab->Country1Grid, tab->Country2Grid}) {
            EXPECT_EQ(grid->RowCount(), 20);
            EXPECT_TRUE(Column(grid, core::ListWinner).isEmpty());
            // Empty lists keep the tournament column at 254, the same width as Chen's nine-row
            // list below; the fuller lists show 238.
            EXPECT_EQ(grid->ColWidths(core::ListTour), 254);
        }
    }
}

TEST_F(TourHistoryTabTest, EditionsNewestFirstAndTheCountrysMatches)
{
    const core::TourHistory::FoundTour found = Fill("Northern \"Open\" 2026");
    // Tour 30 is found by its exact name, and its link_t of 20 gives the previous edition.
    EXPECT_EQ(found.Id, 30);
    EXPECT_EQ(found.PrevId, 20);
    // The name, country and today's round, joined by a comma and three spaces.
    EXPECT_EQ(tab->TourPanel->text(), "Northern \"Open\" 2026,   ENG,   Final");
    EXPECT_EQ(tab->Strana1Label->text(), "Matches in the country (ENG):");
    EXPECT_EQ(tab->Strana2Label->text(), "Matches in the country (ENG):");

    // Ten matches at the three editions, the newest on top; a match without its own date
    // goes by the tournament's start.
    const StringGrid* bob = tab->Tour1Grid;
    // Three matches at the 2026 edition, two at 2025 and five at 2024, sorted newest first.
    EXPECT_EQ(bob->RowCount(), 10);
    EXPECT_EQ(bob->ColWidths(core::ListTour), 238);
    EXPECT_EQ(Column(bob, core::ListResult), (QStringList{"10-3", "6-2", "6-1", "10-9", "6-5",
                                                          "10-8", "6-0", "5-0", "5-4", "5-1"}));
    // Row 0 takes its date from the match. Row 9, the 5-1 with a null date, sorts and shows by the
    // 2024 edition's start, 1 March, and its text ends in a different letter.
    EXPECT_EQ(bob->Cells(core::ListDate, 0), "07.03.2026g");
    EXPECT_EQ(bob->Cells(core::ListDate, 9), "01.03.2024t");
    // In these expectations, every tournament cell is the name followed by a 2.
    EXPECT_EQ(bob->Cells(core::ListTour, 0), "Northern \"Open\" 20262");
    EXPECT_EQ(bob->Cells(core::ListRound, 0), "Round 19");

    // Chen played one of them: nine rows, the tournament column at its full width.
    StringGrid* chen = tab->Tour2Grid;
    EXPECT_EQ(chen->RowCount(), 9);
    EXPECT_EQ(chen->ColWidths(core::ListTour), 254);
    EXPECT_EQ(Column(chen, core::ListResult), QStringList{"6-5"});
    // Each side's lists mark the name of that side's player.
    tab->Tour1Grid->resize(369, 200);
    chen->resize(369, 200);
    // Row 4 is the 6-5 against Chen. In Bob's list his winner cell takes the win colour and the
    // loser cell stays white; in Chen's list the same match colours only Chen's loser cell.
    EXPECT_EQ(FillOf(tab->Tour1Grid, core::ListWinner, 4), widgets::ColorFromSetting(kWin));
    EXPECT_EQ(FillOf(tab->Tour1Grid, core::ListLoser, 4), Qt::white);
    EXPECT_EQ(FillOf(chen, core::ListWinner, 0), Qt::white);
    EXPECT_EQ(FillOf(chen, core::ListLoser, 0), widgets::ColorFromSetting(kLose));

    // The English matches of any tournament; none from Scotland.
    EXPECT_EQ(Column(tab->Country1Grid, core::ListResult).size(), 11);
    EXPECT_FALSE(Column(tab->Country1Grid, core::ListTour).contains("Highland Cup2"));
    EXPECT_EQ(Column(tab->Country2Grid, core::ListResult), QStringList{"6-5"});
    EXPECT_EQ(tab->Country2Grid->RowCount(), 9);
}

TEST_F(TourHistoryTabTest, TheChainEndsOnALoopAndAtFifteenEditions)
{
    // 52 -> 51 -> 50 -> 52: each edition once.
    Fill("Loop Cup");
    // Following link_t from 52 stops when 52 comes round again, so each of the three editions is
    // listed once.
    EXPECT_EQ(Column(tab->Tour1Grid, core::ListResult), (QStringList{"10-7", "10-6", "10-5"}));

    // Twenty editions: the fifteen newest, 2019 back to 2005.
    const core::TourHistory::FoundTour found = Fill("Long Open 19");
    EXPECT_EQ(found.PrevId, 118);
    const QStringList tours = Column(tab->Tour1Grid, core::ListTour);
    ASSERT_EQ(tours.size(), 15);
    EXPECT_EQ(tours.front(), "Long Open 192");
    EXPECT_EQ(tours.back(), "Long Open 52");
    // 45 Welsh matches: the 30 newest.
    const StringGrid* country = tab->Country1Grid;
    // Twenty Long Open matches plus 25 Welsh Cup matches, which have no date and go by the 1980
    // start. Keeping the 30 newest leaves all twenty Long Open rows and ten Welsh Cup rows.
    EXPECT_EQ(country->RowCount(), 30);
    EXPECT_EQ(Column(country, core::ListTour).count("Welsh Cup2"), 10);
    EXPECT_EQ(country->Cells(core::ListTour, 0), "Long Open 192");
    EXPECT_EQ(country->ColWidths(core::ListTour), 238);
}

} // namespace
