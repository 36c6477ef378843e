/*
 * Runs the SQL built by MatchListQuery against a small SQLite fixture and names each returned row
 * by its players, tournament and round, so tests compare the listed matches, in order, as short
 * labels. The fixture class loads players, tournaments, rounds, the matches of kMatches with their
 * stats rows and stats rows that fit no match, then points a connection at the file. Labels also
 * checks that each row carries its own match's stats. Further tests check that outside text
 * reaches a query only as bound parameters, and how each filter field narrows the player view.
 */
#include "core/MatchListQuery.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "support/SqliteFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

using core::MatchFilter;
using core::MatchListQuery;
using core::SqlQuery;

namespace {

// Id of the player whose matches PlayerView lists; most fixture matches involve him.
constexpr int kFocus = 42;

// The focused player is ranked in the top ten, English and in category 3 himself, so that a
// condition read on his side of a match instead of his opponent's lets his every match through.
const char* const kPlayersAndTours = R"(
    insert into players (id_p, name_p, country_p, rank_p, cat3) values
        (42, 'Focus', 'ENG', 9, 1), (1, 'Top', 'SCO', 5, 1), (2, 'Mid', 'WAL', 30, 0),
        (3, 'Low', 'ENG', 60, 0), (4, 'Unranked', 'CHN', null, 1), (5, 'Other', 'WAL', 8, 0);
    insert into tours (id_t, name_t, rank_t, bdate_t, country_t) values
        (10, 'Old Cup', 1, '2018-11-01', 'CHN'), (11, 'Welsh Open', 2, '2019-10-01', 'WAL'),
        (12, 'English Open', 0, '2020-09-10', 'ENG'), (13, 'Championship', 3, '2021-04-20', 'ENG'),
        (14, 'Spring Masters', 1, '2024-03-01', 'SCO'), (15, 'Tour Final', 2, '2021-04-05', 'WAL');
    insert into rounds values (5, 'Qualifying'), (7, 'Last qualifying'), (8, 'Last 32'),
        (17, 'Quarter-final'), (18, 'Semi-final'), (19, 'Final');
)";

// One fixture match, inserted as written. A non-empty stats string adds a stats row keyed by
// winner, loser and tour.
struct Match
{
    const char* label;
    int winner, loser, tour, round;
    const char* result;
    const char* date;
    const char* stats = ""; // what the stats row of the match holds
};

// The winner comes first. Two matches of the Welsh Open share a day (the round decides), two
// of April 2021 share a day in different tournaments (the later start decides, though its
// round is lower); d is of the last qualifying round.
const Match kMatches[] = {
    {"a", kFocus, 4, 10, 8, "5-1", "2018-11-02"},
    {"b", 2, kFocus, 11, 19, "9-7", "2019-10-06", "(56) 72-15"},
    {"c", kFocus, 1, 11, 18, "6-4", "2019-10-06"},
    {"d", kFocus, 3, 12, 7, "4-0 ret.", "2020-09-10"},
    {"e", 1, kFocus, 13, 17, "w/o", "2021-04-25"},
    {"f", kFocus, 2, 14, 8, "4-2", "2024-03-02"},
    {"g", 5, 2, 11, 17, "5-3", "2019-10-04"},
    {"h", kFocus, 1, 15, 8, "10-3", "2021-04-10"},
    {"i", 3, kFocus, 13, 5, "6-0", "2021-04-10"},
};

// Stats rows that belong to no match: b's players the other way round, and a winner and
// loser who met in another tournament (e).
const char* const kStrayStats = R"(
    insert into stats values (42, 2, 11, 'players swapped', ''), (1, 42, 11, 'other tournament', '');
)";

// Where a view has the columns that name its match.
struct Columns
{
    int player1, player2, round, tour, stats;
};
// Field indexes that Labels passes to rows.Fields; the player view and the tour and head-to-head
// lists place the same columns differently.
constexpr Columns kPlayerViewColumns{2, 3, 6, 12, 15};
constexpr Columns kListColumns{2, 3, 5, 8, 12};

class MatchListRows : public ::testing::Test
{
  protected:
    MatchListRows()
    {
        fixture.Exec(kPlayersAndTours);
        fixture.Exec(kStrayStats);
        for (const Match& m : kMatches) {
            fixture.Exec(QStringLiteral("insert into matches (id1_g, id2_g, id_t_g, id_r_g, "
                                        "result_g, date_g) values (%1, %2, %3, %4, '%5', '%6')")
                             .arg(m.winner)
                             .arg(m.loser)
                             .arg(m.tour)
                             .arg(m.round)
                             .arg(m.result, m.date));
            // Only matches with stats get a stats row, so every other match must come back with an
            // empty stats column.
            if (*m.stats)
                fixture.Exec(QStringLiteral("insert into stats values (%1, %2, %3, '%4', '')")
                                 .arg(m.winner)
                                 .arg(m.loser)
                                 .arg(m.tour)
                                 .arg(m.stats));
        }
        connection.SetConnectionString(fixture.ConnectionString());
    }

    // The labels of the matches the query lists, in its order ("?" for a row that is no
    // match of the fixture); each row must carry its own match's stats.
    QStringList Labels(const SqlQuery& query, const Columns& columns)
    {
        db::DataSet rows(&connection);
        db::OpenQuery(rows, query);
        QStringList labels;
        for (; !rows.Eof(); rows.Next()) {
            const auto is = [&](const Match& m) {
                return rows.Fields(columns.player1).AsInteger() == m.winner &&
                       rows.Fields(columns.player2).AsInteger() == m.loser &&
                       rows.Fields(columns.tour).AsInteger() == m.tour &&
                       rows.Fields(columns.round).AsInteger() == m.round;
            };
            // A row counts as a match only with the winner as player1, the loser as player2 and
            // the same tour and round; swapped players would show as "?".
            const auto match = std::find_if(std::begin(kMatches), std::end(kMatches), is);
            if (match == std::end(kMatches)) {
                labels << "?";
                continue;
            }
            labels << match->label;
            // A stray stats row joined onto the wrong match would show up here.
            EXPECT_EQ(rows.Fields(columns.stats).AsString(), match->stats) << match->label;
        }
        return labels;
    }

    QStringList PlayerView(const MatchFilter& filter, std::optional<int> ownRank = {})
    {
        // An empty ownRank stands for a focused player without a rank of his own.
        return Labels(MatchListQuery::PlayerView(filter, kFocus, ownRank), kPlayerViewColumns);
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
};

} // namespace

TEST_F(MatchListRows, UnfilteredViewsListTheirMatchesNewestFirstWithTheirOwnStats)
{
    // The reset filter lists all eight of the focused player's matches and leaves out only g,
    // which he did not play.
    EXPECT_EQ(PlayerView(MatchFilter::ResetState(), 7),
              (QStringList{"f", "e", "i", "h", "d", "b", "c", "a"}));
    // Tournament 11 lists its three matches, with b and c ahead of g by date and b ahead of c by
    // round.
    EXPECT_EQ(Labels(MatchListQuery::TourView(11), kListColumns), (QStringList{"b", "c", "g"}));
    // The head-to-head view gives the same rows whichever player comes first, and includes both f,
    // won by 42, and b, won by 2.
    for (const auto& [one, other] : {std::pair{kFocus, 2}, std::pair{2, kFocus}})
        EXPECT_EQ(Labels(MatchListQuery::HeadToHeadView(one, other), kListColumns),
                  (QStringList{"f", "b"}));

    db::DataSet header(&connection);
    // The header of tournament 11 must be exactly one row.
    db::OpenQuery(header, MatchListQuery::TourHeader(11));
    EXPECT_EQ(header.RecordCount(), 1);
    EXPECT_EQ(header.FieldByName("name_t").AsString(), "Welsh Open");

    // Plain ids and a reset filter, whose codes are "ALL", need no bound parameters.
    for (const SqlQuery& q : {MatchListQuery::TourView(1), MatchListQuery::HeadToHeadView(1, 2),
                              MatchListQuery::PlayerView(MatchFilter::ResetState(), 1, {})})
        EXPECT_TRUE(q.params.isEmpty());
}

TEST_F(MatchListRows, TextFromUsersAndDataOnlyGoesAsParameters)
{
    const QString name = "O'Brien \"The Rocket\" ; drop table players";
    const SqlQuery card = MatchListQuery::PlayerCard(name);
    // None of the name's quotes or words reach the text; the whole name is the only parameter.
    EXPECT_FALSE(card.text.contains('\'') || card.text.contains('"') || card.text.contains("drop"));
    EXPECT_EQ(card.params, QVariantList{name});

    MatchFilter filter = MatchFilter::ResetState();
    filter.OpponentCode = "Z\"Q'";
    filter.TourCountryCode = "x\" or 1=1";
    const SqlQuery list = MatchListQuery::PlayerView(filter, 42, {});
    EXPECT_FALSE(list.text.contains('"'));
    EXPECT_FALSE(list.text.contains('\''));
    EXPECT_FALSE(list.text.contains("Z"));
    // A non-"ALL" opponent code is bound twice and a tournament country once. These codes match no
    // fixture row, so the list is empty.
    EXPECT_EQ(list.params,
              (QVariantList{filter.OpponentCode, filter.OpponentCode, filter.TourCountryCode}));
    EXPECT_EQ(Labels(list, kPlayerViewColumns), QStringList());

    // A date range goes first, in the order the text numbers its parameters.
    filter.DateFrom = QDate(2020, 6, 1);
    filter.DateTo = QDate(2021, 6, 1);
    EXPECT_EQ(MatchListQuery::PlayerView(filter, 42, {}).params,
              (QVariantList{filter.DateFrom, filter.DateTo, filter.OpponentCode,
                            filter.OpponentCode, filter.TourCountryCode}));
}

TEST_F(MatchListRows, PlayerViewFilters)
{
    // The range is read on tournament start dates, with DateTo excluded. i, played on 10 April
    // 2021 in tour 13 starting 20 April, drops out, while h of tour 15, starting 5 April, stays.
    const auto range = [](MatchFilter& f) {
        f.SeasonFlags.fill(false);
        f.DateFrom = QDate(2020, 6, 1);
        f.DateTo = QDate(2021, 4, 20); // the first day after the range
    };
    struct Case
    {
        const char* name;
        std::function<void(MatchFilter&)> change;
        std::optional<int> ownRank;
        QStringList matches;
    };
    // Each list is the reset view minus what the change removes. The start state drops only a,
    // from 2018. Season flag 2 drops d, e, h and i, whose tournaments start between June 2020 and
    // May 2021. No qualifying drops i and d of rounds 5 and 7. Results are read from the focused
    // player's side: d, won by retirement, is a win, the walk-over e is a loss, and both count as
    // retired.
    const Case cases[] = {
        {"start state",
         [](MatchFilter& f) { f = MatchFilter::StartState(); },
         {},
         {"f", "e", "i", "h", "d", "b", "c"}},
        {"one season off",
         [](MatchFilter& f) { f.SeasonFlags[2] = false; },
         {},
         {"f", "b", "c", "a"}},
        {"every season off", [](MatchFilter& f) { f.SeasonFlags.fill(false); }, {}, {}},
        {"date range replaces the seasons", range, {}, {"h", "d"}},
        {"date range numbers the later parameters after it",
         [&](MatchFilter& f) {
             range(f);
             // Only d, of the English Open, is both in range and in England, and this parameter
             // must be numbered after the two dates.
             f.TourCountryCode = "ENG";
         },
         {},
         {"d"}},
        {"categories",
         [](MatchFilter& f) {
             // With only the second flag on, the matches of the two rank-2 tournaments, 11 and 15,
             // remain.
             f.CategoryFlags = {false, true, false, false};
         },
         {},
         {"h", "b", "c"}},
        {"no qualifying",
         [](MatchFilter& f) { f.QualifyingFlag = false; },
         {},
         {"f", "e", "h", "b", "c", "a"}},
        {"wins",
         [](MatchFilter& f) { f.ResultAll = false, f.ResultWin = true; },
         {},
         {"f", "h", "d", "c", "a"}},
        {"losses",
         [](MatchFilter& f) { f.ResultAll = false, f.ResultLoss = true; },
         {},
         {"e", "i", "b"}},
        {"retired",
         [](MatchFilter& f) { f.ResultAll = false, f.ResultRetired = true; },
         {},
         {"e", "d"}},
        {"opponent country", [](MatchFilter& f) { f.OpponentCode = "ENG"; }, {}, {"i", "d"}},
        {"TP0 top ten", [](MatchFilter& f) { f.OpponentCode = "TP0"; }, {}, {"e", "h", "c"}},
        {"TP2 top fifty",
         [](MatchFilter& f) { f.OpponentCode = "TP2"; },
         {},
         {"f", "e", "h", "b", "c"}},
        {"TP5 below fifty", [](MatchFilter& f) { f.OpponentCode = "TP5"; }, {}, {"i", "d", "a"}},
        {"TP6 lower than a ranked player",
         [](MatchFilter& f) { f.OpponentCode = "TP6"; },
         12,
         {"f", "i", "d", "b", "a"}},
        {"TP6 for an unranked player", [](MatchFilter& f) { f.OpponentCode = "TP6"; }, {}, {"a"}},
        {"TP7 higher",
         [](MatchFilter& f) { f.OpponentCode = "TP7"; },
         {},
         {"f", "e", "i", "h", "d", "b", "c"}},
        {"TP8 home player", [](MatchFilter& f) { f.OpponentCode = "TP8"; }, {}, {"b", "a"}},
        {"TP9 compatriot", [](MatchFilter& f) { f.OpponentCode = "TP9"; }, {}, {"i", "d"}},
        {"CT3 user category",
         [](MatchFilter& f) { f.OpponentCode = "CT3"; },
         {},
         {"e", "h", "c", "a"}},
        {"category code without a digit adds nothing",
         [](MatchFilter& f) { f.OpponentCode = "CTx; drop"; },
         {},
         {"f", "e", "i", "h", "d", "b", "c", "a"}},
        {"tournament country", [](MatchFilter& f) { f.TourCountryCode = "CHN"; }, {}, {"a"}},
    };
    // Opponent codes are read on the opponent's side. TP0 keeps the opponent ranked 5, TP2 adds
    // the one ranked 30, and TP5 takes those ranked 60 or unranked. TP6 with own rank 12 takes
    // every lower or unranked opponent, but with no own rank only the unranked one. TP7 with no
    // own rank keeps every ranked opponent. TP9 keeps the English opponent, and CT3 keeps the
    // opponents flagged in cat3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the reset filter, so each change is measured against the full
        // eight-match list.
        MatchFilter filter = MatchFilter::ResetState();
        c.change(filter);
        EXPECT_EQ(PlayerView(filter, c.ownRank), c.matches);
    }
}
