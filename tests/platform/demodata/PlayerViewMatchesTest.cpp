/*
 * Checks that a player's match-list view can feed the match details directly. The fixture writes a
 * demo main database into a SQLite test folder, picks the player with the most matches and
 * duplicates one of his stats rows. OwnRead runs the details' own statement, and OpenView opens
 * the player view. The tests compare the two reads and check which views count as the unfiltered
 * view of a given player.
 */
#include "core/MatchFilter.h"
#include "core/MatchListQuery.h"
#include "core/PlayerComputations.h"
#include "demodata/DemoData.h"
#include "demodata/Sql.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "support/SqliteFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr char kPassword[] = "fixture-password";

class PlayerViewMatches : public ::testing::Test
{
  protected:
    // Runs before each test, so every test starts from a freshly written database of 40 players
    // and 800 matches that both the picked player and the duplicated row depend on.
    void SetUp() override
    {
        demo::Options options;
        options.players = 40;
        options.matches = 800;
        options.password = kPassword;
        demo::sql::Database main(fixture.Folder() + QStringLiteral("/viveded.mdb"));
        demo::WriteDemoDatabase(main.Handle(), demo::DbKind::Main, options);
        // Counts each player's appearances on either side of a match and takes the most frequent,
        // with ties going to the lowest id. It falls back to 0 if the query returns no row.
        player = int(demo::sql::ScalarInt(
                         main.Handle(), "select id from (select id1_g as id from matches union all "
                                        "select id2_g from matches) group by id order by count(*) "
                                        "desc, id limit 1")
                         .value_or(0));
        // A second stats row for one of his matches: the view then shows that match twice.
        demo::sql::Exec(
            main.Handle(),
            QStringLiteral("insert into stats select * from stats where id1_s=%1 limit 1")
                .arg(player));
        // The data source is a bare file name, and the password is the same one the database was
        // written with.
        connection.SetConnectionString(
            QStringLiteral("Data Source=viveded.mdb;Jet OLEDB:Database Password=%1")
                .arg(kPassword));
    }

    core::PlayerMatchList OwnRead()
    {
        // Uses the same connection as the view, so both reads see the duplicated stats row.
        db::DataSet rows(&connection);
        db::OpenQuery(rows, core::PlayerMatchQuery(player));
        return core::ReadPlayerMatches(rows);
    }

    void OpenView(db::DataSet& view, const core::MatchFilter& filter, int playerId)
    {
        // Leaves the view's third argument empty for every test here.
        db::OpenQuery(view, core::MatchListQuery::PlayerView(filter, playerId, std::nullopt));
    }

    testsupport::SqliteFixture fixture{QStringLiteral("other.mdb")}; // the program folder
    db::Connection connection;
    int player = 0;
};

// The details take the matches of his unfiltered view: the same rows in the same order as
// their own statement reads, each match once, and the view stays on its record.
TEST_F(PlayerViewMatches, UnfilteredViewGivesTheDetailsTheirOwnRows)
{
    const core::PlayerMatchList own = OwnRead();
    // Over 20 matches makes record 7 below a record in the middle of the list.
    ASSERT_GT(own.size(), 20u);

    db::DataSet view(&connection);
    OpenView(view, core::MatchFilter::ResetState(), player);
    // One more row than the details read: the repeated stats row shows a match twice in the view,
    // while the details list each match once.
    ASSERT_EQ(size_t(view.RecordCount()), own.size() + 1); // the repeated stats row
    // Moves off the first record so the last check can show that reading the matches puts the
    // cursor back where it was.
    view.SetRecNo(7);
    ASSERT_TRUE(core::IsUnfilteredPlayerView(view, player));
    EXPECT_TRUE(core::ReadPlayerViewMatches(view) == own);
    EXPECT_EQ(view.RecNo(), 7);
}

TEST_F(PlayerViewMatches, OtherViewsAreNotTaken)
{
    db::DataSet view(&connection);
    EXPECT_FALSE(core::IsUnfilteredPlayerView(view, player)); // not open
    OpenView(view, core::MatchFilter::ResetState(), player);
    EXPECT_FALSE(core::IsUnfilteredPlayerView(view, player + 1));
    core::MatchFilter filtered = core::MatchFilter::ResetState();
    // Clearing one season flag is enough to make the view a filtered one.
    filtered.SeasonFlags[0] = false;
    OpenView(view, filtered, player);
    EXPECT_FALSE(core::IsUnfilteredPlayerView(view, player));
}

} // namespace
