/*
 * Checks the player profile, category and match-list queries and their readers against two demo
 * databases that SetUp rebuilds for each test, then the category save that writes both. Each test
 * builds a core::SqlQuery, opens it through Open, which binds its parameters, and hands the data
 * set to the matching reader. Rows flattens any SQL result to comma-joined text so it can be
 * compared directly. The save tests close a connection before rewriting its file through the
 * folder, then call core::SaveUserCategories with the user connection first and the main one
 * second.
 */
#include "core/ConnectionStrings.h"
#include "core/PlayerComputations.h"
#include "demodata/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// A main and a user database with the demo schema: two players and a few matches of the first.
class PlayerData : public ::testing::Test
{
  protected:
    // Player 1's name holds quotes and an apostrophe, player 2 has null pro and lives columns, and
    // tour 2 has no rank and an empty start. One of tour 2's matches has no date and the
    // unreadable result '4-x', so the readers' empty-value paths are reached.
    void SetUp() override
    {
        folder.CreateDatabases({demo::DbKind::Main, demo::DbKind::MyData});
        folder.Exec("viveded.mdb", R"(
            insert into players (id_p, name_p, country_p, pro_p, lives_p, cat2)
                values (1, 'Bob "Rocket" O''Brien', 'NIR', 1998, 'Belfast', 1), (2, 'Chen Wu', 'CHN', null, null, 0);
            insert into rounds values (10, 'Last 32'), (19, 'Final');
            insert into tours (id_t, name_t, rank_t, bdate_t, country_t) values
                (1, 'Open', 2, '2024-10-01', 'ENG'), (2, 'Old Cup', null, '', 'SCO'), (3, 'Masters', 1, '2025-01-12', 'ENG');
            insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values
                (1, 2, 1, 10, '5-3', '2024-10-02'), (2, 1, 1, 19, '10-8', '2024-10-06'),
                (1, 2, 2, 19, '4-x', null), (1, 2, 3, 19, '10-4', '2025-01-19');
        )");
        // The connections are only pointed at the files here, after the folder has written them.
        main.SetConnectionString(core::PlainConnectionString("viveded.mdb"));
        user.SetConnectionString(core::PlainConnectionString("MyData.mdb"));
    }

    // Returns one string per row, with each field's AsString text joined by commas in column
    // order, so booleans appear as True or False; a query with no rows gives an empty list.
    QStringList Rows(db::Connection& connection, const QString& sql)
    {
        db::DataSet data(&connection);
        data.SetCommandText(sql);
        data.Open();
        QStringList rows;
        for (data.First(); !data.Eof(); data.Next()) {
            QStringList cells;
            for (int i = 0; i < data.FieldCount(); ++i)
                cells << data.Fields(i).AsString();
            rows << cells.join(',');
        }
        return rows;
    }

    void Open(db::DataSet& data, const core::SqlQuery& query)
    {
        data.SetCommandText(query.text);
        // Data set parameters are numbered from 1, so params[0] binds parameter 1.
        for (int i = 0; i < query.params.size(); ++i)
            data.SetParameter(i + 1, query.params[i]);
        data.Open();
    }

    testsupport::ProgramFolder folder{false};
    db::Connection main;
    db::Connection user;
};

TEST_F(PlayerData, ProfileAndMatchListNewestFirst)
{
    db::DataSet data(&main);
    // The lookup name differs in case from the stored one and carries the quotes and apostrophe
    // unescaped, yet it finds player 1.
    Open(data, core::PlayerProfileQuery("bob \"rocket\" o'brien"));
    const core::PlayerProfile bob = core::ReadPlayerProfile(data);
    EXPECT_EQ(bob.Id, 1);
    EXPECT_EQ(bob.Name, "Bob \"Rocket\" O'Brien");
    EXPECT_EQ(bob.Pro, "1998");
    EXPECT_EQ(bob.Lives, "Belfast");
    // Only cat2 is set in the row, so only the third flag is true.
    EXPECT_EQ(bob.Categories, (core::CategoryFlags{false, false, true}));
    Open(data, core::PlayerProfileQuery("Nobody"));
    const core::PlayerProfile nobody = core::ReadPlayerProfile(data);
    // An unknown name reads as id 0 with default flags rather than failing.
    EXPECT_EQ(nobody.Id, 0);
    EXPECT_EQ(nobody.Categories, core::CategoryFlags{});

    // Read through the main connection, player 1 gives the same flags as its cat2 column; the
    // unknown id 7 gives no value at all, not empty flags.
    Open(data, core::UserCategoriesQuery(1));
    const auto flags = core::ReadUserCategories(data);
    ASSERT_TRUE(flags.has_value());
    EXPECT_EQ(*flags, (core::CategoryFlags{false, false, true}));
    Open(data, core::UserCategoriesQuery(7));
    EXPECT_FALSE(core::ReadUserCategories(data).has_value());

    // Player 1 is the first player in three matches and the second in the Open final, and all four
    // come back.
    Open(data, core::PlayerMatchQuery(1));
    const core::PlayerMatchList list = core::ReadPlayerMatches(data);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].TourName, "Masters");
    EXPECT_EQ(list[0].Player2Name, "Chen Wu");
    EXPECT_EQ(list[0].OpponentCountry, "CHN");
    EXPECT_EQ(list[0].TourStart, QDate(2025, 1, 12));
    EXPECT_EQ(list[0].MatchDate, QDate(2025, 1, 19));
    EXPECT_EQ(list[0].TourRank, 1);
    EXPECT_EQ(list[0].RoundName, "Final");
    EXPECT_EQ(list[0].RoundId, 19);
    EXPECT_EQ(list[1].Result, "10-8");
    EXPECT_EQ(list[2].Result, "5-3");
    // The match without a date is the oldest; its tournament has neither start nor category.
    EXPECT_EQ(list[3].TourName, "Old Cup");
    EXPECT_FALSE(list[3].TourStart.isValid());
    EXPECT_FALSE(list[3].MatchDate.isValid());
    // A null rank reads as -1.
    EXPECT_EQ(list[3].TourRank, -1);

    // The newest match, the Masters final, is a win that follows the lost Open final, and the
    // streak text reads one win. The titles are the Masters and Old Cup finals, which have Bob as
    // first player; Old Cup counts even though its result does not read. The Open final lists Chen
    // Wu first and is not a title.
    const core::PlayerRecord record = core::ComputePlayerRecord(list, bob.Name, 33);
    EXPECT_EQ(record.Streaks, (core::MatchStreaks{1, 1, "1 win"}));
    ASSERT_EQ(record.Titles.size(), 2u);
    EXPECT_EQ(record.Titles[1].TourName, "Old Cup");
}

TEST_F(PlayerData, CategorySaveUpdatesTheRowsOrInsertsOne)
{
    struct Case
    {
        const char* name;
        const char* oldRows;
        QStringList expected;
    };
    // Each case starts player 1 with no row, one row or two rows. The expected rows are id_p
    // followed by the ten flags, and with two rows both are rewritten in place rather than merged.
    const Case cases[] = {
        {"no row", "", {"1,False,True,False,False,False,False,False,False,False,True"}},
        {"one row",
         "insert into player_categories values (1, 1,1,1,1,1,1,1,1,1,1);",
         {"1,False,True,False,False,False,False,False,False,False,True"}},
        {"two old rows",
         "insert into player_categories values (1, 1,0,0,0,0,0,0,0,0,0);"
         "insert into player_categories values (1, 0,0,0,0,0,0,0,0,0,1);",
         {"1,False,True,False,False,False,False,False,False,False,True",
          "1,False,True,False,False,False,False,False,False,False,True"}},
    };
    // Only cat1 and cat9 are set, and player 1's stored cat2 must turn False, so the save
    // overwrites the flags rather than adding to them.
    const core::CategoryFlags flags{false, true,  false, false, false,
                                    false, false, false, false, true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An old file: the player id was not unique.
        user.Close();
        folder.Exec("MyData.mdb",
                    QStringLiteral("drop table player_categories;"
                                   "create table player_categories (id_p integer, "
                                   "cat0 boolean, cat1 boolean, cat2 boolean, cat3 "
                                   "boolean, cat4 boolean, cat5 boolean, cat6 boolean, "
                                   "cat7 boolean, cat8 boolean, cat9 boolean);"
                                   "insert into player_categories values (2, "
                                   "1,1,1,1,1,1,1,1,1,1);") +
                        c.oldRows);
        core::SaveUserCategories(user, main, 1, flags);
        EXPECT_EQ(Rows(user, "select * from player_categories where id_p=1"), c.expected);
        EXPECT_EQ(Rows(user, "select count(*) from player_categories where id_p=2"),
                  QStringList{"1"});
        // The players table in the main database gets the same flags for player 1 only.
        EXPECT_EQ(Rows(main, "select cat0, cat1, cat2, cat9 from players order by id_p"),
                  (QStringList{"False,True,False,True", "False,False,False,False"}));
    }
}

// The second half shows that the two databases are not one transaction: the row already saved in
// the user database stays when the main update is refused.
TEST_F(PlayerData, CategorySaveFailuresLeaveNothingHalfDone)
{
    // Only cat0 is set; the other nine flags keep their default false.
    const core::CategoryFlags flags{true};
    // The user database fails: its change is rolled back and the main database untouched.
    folder.Exec("MyData.mdb", "create trigger refuse after insert on player_categories "
                              "begin select raise(abort, 'refused'); end;");
    EXPECT_THROW(core::SaveUserCategories(user, main, 2, flags), db::Error);
    EXPECT_TRUE(Rows(user, "select * from player_categories").isEmpty());
    EXPECT_FALSE(user.InTransaction());
    EXPECT_EQ(Rows(main, "select cat0 from players where id_p=2"), QStringList{"False"});

    // The main database fails after the user database was saved.
    user.Close();
    folder.Exec("MyData.mdb", "drop trigger refuse;");
    main.Close();
    folder.Exec("viveded.mdb", "create trigger refuse before update on players "
                               "begin select raise(abort, 'refused'); end;");
    EXPECT_THROW(core::SaveUserCategories(user, main, 2, flags), db::Error);
    EXPECT_EQ(Rows(user, "select id_p, cat0 from player_categories"), QStringList{"2,True"});
}

} // namespace
