/*
 * Checks the tournament details. TournamentEditionChain follows link_t from a tournament back
 * through its earlier editions, using either a lookup function or a data set, and yields the ids
 * and the SQL id list that FinalsQuery and PlayerRecordQuery build on. SeasonLabel names the
 * season of a final, and PlayerRecord tallies one player's results row by row. TourDetailsQueries
 * runs the queries on a small SQLite database through one data set.
 */
#include "core/TourDetails.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "support/SqliteFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace TourDetails = core::TourDetails;

namespace {

TEST(TourDetails, EditionChainFollowsTheLinksAndEndsOnLoopsAndLength)
{
    // Ids 120 down to 2 each link to the next lower id; id 1 has no entry, so reading it would
    // throw from at().
    std::map<int, int> longChain;
    for (int id = 120; id > 1; --id)
        longChain[id] = id - 1;
    struct Case
    {
        const char* name;
        int tourId;
        std::map<int, int> links; // link_t by id; a missing id has no row
        std::vector<int> editions;
        QString idList;
    };
    // The chain stops on a zero link, on a missing row (which the lookup reports as 0) and on an
    // id already in the chain; a negative link is kept as the last slot. Id 0 gives one slot but
    // an empty id list, and then neither query is built.
    const Case cases[] = {
        {"no link", 7, {{7, 0}}, {7}, "(7)"},
        {"three editions", 412, {{412, 377}, {377, 35}, {35, 0}}, {412, 377, 35}, "(412,377,35)"},
        {"a link to a missing row", 412, {{412, 377}}, {412, 377}, "(412,377)"},
        {"a negative link stays as the last slot", 412, {{412, -3}}, {412, -3}, "(412,-3)"},
        {"a cycle", 5, {{5, 4}, {4, 9}, {9, 5}}, {5, 4, 9}, "(5,4,9)"},
        {"a link to itself", 5, {{5, 5}}, {5}, "(5)"},
        {"an unknown id", 999, {}, {999}, "(999)"},
        {"no tournament row read: id 0", 0, {{0, 8}}, {0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto linkOf = [&c](int id) {
            const auto found = c.links.find(id);
            return found == c.links.end() ? 0 : found->second;
        };
        const TourDetails::EditionChain chain =
            TourDetails::TournamentEditionChain(c.tourId, linkOf);
        EXPECT_EQ(chain.Slots, c.editions);
        EXPECT_EQ(chain.IdList(), c.idList);
        // At answers 0 for any index outside the chain.
        EXPECT_EQ(chain.At(chain.Size()), 0) << "beyond the chain";
        EXPECT_EQ(chain.At(-1), 0);
        EXPECT_EQ(TourDetails::FinalsQuery(chain).has_value(), !c.idList.isEmpty());
        EXPECT_EQ(TourDetails::PlayerRecordQuery(1, chain).has_value(), !c.idList.isEmpty());
    }

    int reads = 0;
    const TourDetails::EditionChain cut =
        TourDetails::TournamentEditionChain(120, [&](int id) { return ++reads, longChain.at(id); });
    ASSERT_EQ(cut.Size(), TourDetails::MaxEditions);
    EXPECT_EQ(cut.At(0), 120);
    EXPECT_EQ(cut.At(98), 22);
    // The chain stops at MaxEditions slots, with 120 - 98 = 22 at slot 98. The last slot's link is
    // never read, so there is one read fewer than there are slots.
    EXPECT_EQ(reads, TourDetails::MaxEditions - 1);

    // The head-to-head window keeps the 15 newest editions.
    reads = 0;
    const TourDetails::EditionChain fifteen = TourDetails::TournamentEditionChain(
        120, [&](int id) { return ++reads, longChain.at(id); }, 15);
    ASSERT_EQ(fifteen.Size(), 15);
    EXPECT_EQ(fifteen.At(14), 106);
    // Fifteen slots take fourteen reads and give an id list of fifteen ids with fourteen commas.
    EXPECT_EQ(reads, 14);
    EXPECT_EQ(fifteen.IdList().count(','), 14);
}

TEST(TourDetails, SeasonsOfTheFinalsStartOnTheFirstOfAugust)
{
    // Seasons start on 1 August. The second year keeps two digits, so 2099 gives 2099/00, and an
    // invalid date gives an empty label.
    const std::pair<QDate, QString> cases[] = {
        {QDate(2024, 7, 31), "2023/24"},
        {QDate(2024, 8, 1), "2024/25"},
        {QDate(2023, 8, 1), "2023/24"},
        {QDate(2024, 1, 1), "2023/24"},
        {QDate(2000, 3, 5), "1999/00"},
        {QDate(2099, 12, 31), "2099/00"},
        {QDate(), ""},
    };
    for (const auto& [start, label] : cases)
        EXPECT_EQ(TourDetails::SeasonLabel(start), label) << start.toString().toStdString();
}

TEST(TourDetails, RecordCountsWinsOfPlayerOneAndDecidersByOneFrame)
{
    struct Case
    {
        const char* name;
        TourDetails::RecordMatch match;
        bool decided;
        core::WinLoss all, finals, deciders; // after this match
    };
    // The fields in order are the two players, two tournament texts that the tour cell joins as
    // Open2, start date, match date, round name, round id and result.
    const auto match = [](const char* p1, const char* p2, int round, const char* result) {
        return TourDetails::RecordMatch{p1,           p2,      "Open", "2",   "05.08.2024",
                                        "07.08.2024", "Final", round,  result};
    };
    // A match counts as won when Ann is first player. Finals count only round 19, and deciders
    // only matches settled by one frame, the 3-2 retirement included. Decided is false for the
    // walkover and for 4-x, which still counts as a win in All because Ann is first.
    const Case cases[] = {
        {"a won final", match("Ann", "Bob", 19, "10-8"), true, {1, 0}, {1, 0}, {0, 0}},
        {"a lost final", match("Bob", "Ann", 19, "10-2"), true, {1, 1}, {1, 1}, {0, 0}},
        {"a lost retirement at 3-2",
         match("Cy", "Ann", 8, "3-2 ret."),
         true,
         {1, 2},
         {1, 1},
         {0, 1}},
        {"a walk-over is a win and no decider",
         match("Ann", "Cy", 9, "w/o"),
         false,
         {2, 2},
         {1, 1},
         {0, 1}},
        {"a won 1-0", match("Ann", "Dee", 10, "1-0"), true, {3, 2}, {1, 1}, {1, 1}},
        {"a result that does not read counts 0-0",
         match("Ann", "Dee", 11, "4-x"),
         false,
         {4, 2},
         {1, 1},
         {1, 1}},
    };
    TourDetails::PlayerRecord record("Ann");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TourDetails::RecordRow row = record.Add(c.match);
        EXPECT_EQ(row.Decided, c.decided);
        EXPECT_EQ(record.All, c.all);
        EXPECT_EQ(record.Finals, c.finals);
        EXPECT_EQ(record.Deciders, c.deciders);
        EXPECT_EQ(row.Cells[TourDetails::RecordTour], "Open2");
        EXPECT_EQ(row.Cells[TourDetails::RecordDate], "07.08.2024");
        EXPECT_EQ(row.Cells[TourDetails::RecordResult], c.match.Result);
    }
    TourDetails::RecordMatch undated = match("Ann", "Bob", 8, "4-1");
    undated.MatchDate.clear();
    EXPECT_EQ(record.Add(undated).Cells[TourDetails::RecordDate], "05.08.2024")
        << "the tournament's start stands in for a missing match date";
}

// The queries on a small database: three linked editions, a tournament of another chain, and
// players whose names hold quotes.
class TourDetailsQueries : public ::testing::Test
{
  protected:
    TourDetailsQueries()
    {
        // Tour 377 starts on 31 July 2024 and 412 a day later, so their finals fall in different
        // seasons. Tour 35 ends the chain with a null link, and 50 stands alone with link 0.
        // Players 4 and 160 have no matches and appear in no search below.
        fixture.Exec(R"(
            insert into players (id_p, name_p, country_p) values
                (1, 'Ann Archer', 'ENG'), (2, 'Bob "Rocket" O''Brien', 'IRL'), (3, 'Cy Doe', 'WAL'),
                (4, 'Ann Archer/Cy Doe', 'ENG'), (160, 'Bye O''Neil', '');
            insert into tours (id_t, name_t, rank_t, bdate_t, edate_t, country_t, link_t) values
                (412, 'Open 2024', 2, '2024-08-01', '2024-08-05', 'ENG', 377),
                (377, 'Open 2023', 2, '2024-07-31', '2024-08-04', 'ENG', 35),
                (35, 'Open 2022', 2, '2022-09-01', '2022-09-05', 'ENG', null),
                (50, 'Other', 1, '2024-08-01', '2024-08-05', 'ENG', 0);
            insert into rounds (id_r, name_r) values (8, 'Last 32'), (19, 'Final');
            insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values
                (1, 2, 412, 19, '10-8', '2024-08-05'), (2, 1, 377, 19, '10-9', '2024-08-04'),
                (3, 1, 35, 8, '5-1', '2022-09-02'), (1, 3, 35, 19, '9-2', '2022-09-05'),
                (2, 3, 50, 19, '9-1', '2024-08-05');
        )");
        connection.SetConnectionString(fixture.ConnectionString());
    }

    QStringList Column(const core::SqlQuery& query, const QString& field)
    {
        // Runs on the fixture's single data set and returns the named field's text from each row
        // in query order.
        db::OpenQuery(data, query);
        QStringList texts;
        for (data.First(); !data.Eof(); data.Next())
            texts << data.FieldByName(field).AsString();
        return texts;
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
    // Declared after connection, so it is built after the connection it points to and destroyed
    // before it.
    db::DataSet data{&connection};
};

TEST_F(TourDetailsQueries, ChainAndFinalsReadTheLinkedEditions)
{
    const TourDetails::EditionChain chain = TourDetails::TournamentEditionChain(412, data);
    EXPECT_EQ(chain.Slots, (std::vector<int>{412, 377, 35}));
    EXPECT_EQ(TourDetails::TournamentEditionChain(50, data).Slots, (std::vector<int>{50}));
    EXPECT_EQ(TourDetails::TournamentEditionChain(412, data, 2).Slots,
              (std::vector<int>{412, 377}));

    db::OpenQuery(data, *TourDetails::FinalsQuery(chain));
    QStringList rows;
    // Reading from the last row back gives the finals newest first, so the query returns them
    // oldest first.
    for (data.Last(); !data.Bof(); data.Prior()) {
        // Each final reads as season, first and second player with country, result and tournament
        // name.
        const auto cells = TourDetails::FinalCells(TourDetails::ReadFinal(data));
        rows << QStringList(cells.begin(), cells.end()).join(" | ");
    }
    EXPECT_EQ(rows,
              (QStringList{
                  "2024/25 | Ann Archer (ENG) | Bob \"Rocket\" O'Brien (IRL) | 10-8 | Open 2024",
                  "2023/24 | Bob \"Rocket\" O'Brien (IRL) | Ann Archer (ENG) | 10-9 | Open 2023",
                  "2022/23 | Ann Archer (ENG) | Cy Doe (WAL) | 9-2 | Open 2022",
              }));

    // Player 3's matches in the chain are the Last 32 match and the final of tour 35; the tour 50
    // final belongs to another chain.
    db::OpenQuery(data, *TourDetails::PlayerRecordQuery(3, chain));
    QStringList record;
    for (data.First(); !data.Eof(); data.Next())
        record << TourDetails::ReadRecordMatch(data).RoundName;
    EXPECT_EQ(record, (QStringList{"Last 32", "Final"})) << "oldest first, other chains left out";
}

TEST_F(TourDetailsQueries, PlayerListTakesAnySearchTextAsText)
{
    // Empty text lists every player with a match. Quotes and apostrophes match as plain text, and
    // text shaped like an SQL condition finds nothing because it is matched as text, not run as
    // SQL.
    const std::pair<QString, QStringList> cases[] = {
        {"", {"Ann Archer", "Bob \"Rocket\" O'Brien", "Cy Doe"}},
        {"o'", {"Bob \"Rocket\" O'Brien"}},
        {"\"", {"Bob \"Rocket\" O'Brien"}},
        {"\" or 1=1 or \"", {}},
        {"/", {}},
        {"zz", {}},
    };
    for (const auto& [search, names] : cases)
        EXPECT_EQ(Column(TourDetails::PlayerListQuery(search), "name_p"), names)
            << search.toStdString();
}

} // namespace
