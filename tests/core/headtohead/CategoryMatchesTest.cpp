/*
 * Checks two things: which matches the category query lists for a player, and how tall and wide
 * the category grid is for a given number of matches. The fixture loads a small SQLite database
 * and points a connection at it. Listed runs the query through a DataSet and joins each row's two
 * names in the order the rows are read.
 */
#include "core/CategoryMatches.h"
#include "core/PlayerComputations.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "support/SqliteFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Me (1) is in category 3 himself; Rival (2) and Also (4) are in it, Other (3) is not.
class CategoryMatches : public ::testing::Test
{
  protected:
    CategoryMatches()
    {
        // Match (4, 2) does not involve Me, so it must never appear for player 1. Match (4, 1) has
        // a null date, which tests how undated rows are ordered.
        fixture.Exec(R"(
            insert into rounds values (5, 'Last 16');
            insert into players (id_p, name_p, cat3) values
                (1, 'Me', 1), (2, 'Rival', 1), (3, 'Other', 0), (4, 'Also', 1);
            insert into tours (id_t, name_t, rank_t, bdate_t) values (1, 'Open', 2, '2025-01-01');
            insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values
                (1, 2, 1, 5, '4-1', '2025-01-05'), (2, 1, 1, 5, '4-2', '2025-01-06'),
                (1, 3, 1, 5, '4-0', '2025-01-07'), (3, 1, 1, 5, '4-3', '2025-01-08'),
                (4, 2, 1, 5, '4-1', '2025-01-09'), (4, 1, 1, 5, '4-0', null);
        )");
        // The connection must target the fixture's database before Listed opens any query.
        connection.SetConnectionString(fixture.ConnectionString());
    }

    // Winner and loser of each match listed, newest first.
    std::string Listed(int player, int category)
    {
        db::DataSet rows(&connection);
        db::OpenQuery(rows, core::CategoryMatchQuery(player, category));
        QStringList listed;
        // ReadPlayerMatches consumes the opened DataSet. Each row adds "name1-name2", so the
        // expected strings also fix the row order.
        for (const core::PlayerMatchRow& match : core::ReadPlayerMatches(rows))
            listed << match.Player1Name + '-' + match.Player2Name;
        return listed.join(", ").toStdString();
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
};

// The opponent's flag counts, as winner or loser; the player's own flag does not. An undated
// match sorts first, so it comes last.
TEST_F(CategoryMatches, MatchesAgainstTheCategorysPlayers)
{
    EXPECT_EQ(Listed(1, 3), "Rival-Me, Me-Rival, Also-Me");
    EXPECT_EQ(Listed(3, 3), "Other-Me, Me-Other");
    EXPECT_EQ(Listed(1, 4), "");
    // Player 0 has no matches, so the list is empty rather than an error.
    EXPECT_EQ(Listed(0, 3), "");
    // An invalid category throws while the query is being built, before any database access.
    for (int category : {-1, 10})
        EXPECT_THROW(core::CategoryMatchQuery(1, category), std::out_of_range) << category;
}

TEST(CategoryGridShape, AtLeastEightRowsAndRoomForTheScrollBar)
{
    struct Case
    {
        int matches, rows, tourWidth;
    };
    // Eight rows is the minimum. The tour width stays at 254 up to 9 rows and drops to 238 from 10
    // rows on.
    const Case cases[] = {{0, 8, 254}, {8, 8, 254}, {9, 9, 254}, {10, 10, 238}, {25, 25, 238}};
    for (const Case& c : cases)
        EXPECT_EQ(core::CategoryGridShapeFor(c.matches),
                  (core::CategoryGridShape{c.rows, c.tourWidth}))
            << c.matches;
}

} // namespace
