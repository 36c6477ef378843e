#include "core/MatchListQuery.h"

#include <gtest/gtest.h>

#include <functional>

using core::MatchFilter;
using core::MatchListQuery;
using core::SqlQuery;

namespace {

const QString kPlayerColumns =
    "select player1.name_p, player2.name_p, player1.id_p, player2.id_p, matches.result_g, "
    "matches.date_g, matches.id_r_g, odd1, oddx, odd2, rounds.name_r, tours.rank_t, tours.id_t, "
    "tours.name_t, tours.bdate_t, stats.stat1_s, stats.stat2_s, player1.country_p, "
    "player2.country_p, tours.country_t ";
const QString kListColumns =
    "select player1.name_p, player2.name_p, player1.id_p, player2.id_p, matches.result_g, "
    "matches.id_r_g, matches.date_g, rounds.name_r, tours.id_t, tours.name_t, tours.rank_t, "
    "tours.bdate_t, stat1_s, stat2_s, odd1, oddx, odd2, player1.country_p, player2.country_p ";
const QString kSource =
    "from Stats RIGHT JOIN (Players AS Player2 INNER JOIN (Tours INNER JOIN (Rounds INNER JOIN "
    "(Players AS Player1 INNER JOIN Matches ON Player1.ID_P = Matches.ID1_G) ON Rounds.ID_R = "
    "Matches.ID_R_G) ON (Tours.ID_T = Matches.ID_T_G) AND (Tours.ID_T = Matches.ID_T_G)) ON "
    "Player2.ID_P = Matches.ID2_G) ON (Stats.IDT_S = Matches.ID_T_G) AND (Stats.ID2_S = "
    "Matches.ID2_G) AND (Stats.ID1_S = Matches.ID1_G)";
const QString kOrder = " order by matches.date_g desc, tours.bdate_t desc, rounds.id_r desc";
const QString kPlayer42 = " where (matches.id1_g=42 or matches.id2_g=42)";

// The part of a player-view text between the source and the order.
QString Condition(const SqlQuery& query)
{
    EXPECT_TRUE(query.text.startsWith(kPlayerColumns + kSource)) << query.text.toStdString();
    EXPECT_TRUE(query.text.endsWith(kOrder)) << query.text.toStdString();
    const qsizetype start = kPlayerColumns.size() + kSource.size();
    return query.text.mid(start, query.text.size() - start - kOrder.size());
}

} // namespace

TEST(MatchListQuery, UnfilteredViewsAndHeaders)
{
    EXPECT_EQ(MatchListQuery::PlayerView(MatchFilter::ResetState(), 42, 7).text,
              kPlayerColumns + kSource + kPlayer42 + kOrder);
    EXPECT_EQ(MatchListQuery::TourView(1234).text,
              kListColumns + kSource + "  where matches.id_t_g=1234" + kOrder);
    EXPECT_EQ(MatchListQuery::HeadToHeadView(5, 9).text,
              kListColumns + kSource +
                  " where ((matches.id1_g=5 and matches.id2_g=9) or (matches.id2_g=5 and "
                  "matches.id1_g=9))" +
                  kOrder);
    EXPECT_EQ(MatchListQuery::TourHeader(77), (SqlQuery{"select * from tours where id_t=77", {}}));
    for (const SqlQuery& q : {MatchListQuery::TourView(1), MatchListQuery::HeadToHeadView(1, 2),
                              MatchListQuery::PlayerView(MatchFilter::ResetState(), 1, {})})
        EXPECT_TRUE(q.params.isEmpty());
}

TEST(MatchListQuery, TextFromUsersAndDataOnlyGoesAsParameters)
{
    const QString name = "O'Brien \"The Rocket\" ; drop table players";
    const SqlQuery card = MatchListQuery::PlayerCard(name);
    EXPECT_FALSE(card.text.contains('\'') || card.text.contains('"') || card.text.contains("drop"));
    EXPECT_EQ(card.params, QVariantList{name});

    MatchFilter filter = MatchFilter::ResetState();
    filter.OpponentCode = "Z\"Q'";
    filter.TourCountryCode = "x\" or 1=1";
    const SqlQuery list = MatchListQuery::PlayerView(filter, 42, {});
    EXPECT_FALSE(list.text.contains('"'));
    EXPECT_FALSE(list.text.contains('\''));
    EXPECT_FALSE(list.text.contains("Z"));
    EXPECT_EQ(list.params,
              (QVariantList{filter.OpponentCode, filter.OpponentCode, filter.TourCountryCode}));
}

TEST(MatchListQuery, PlayerViewFilterClauses)
{
    const QDate from(2020, 6, 1);
    const QDate to(2021, 6, 1);
    struct Case
    {
        const char* name;
        std::function<void(MatchFilter&)> change;
        std::optional<int> ownRank;
        QString condition;
        QVariantList params = {};
    };
    const QString range = " where (tours.bdate_t>=:1 and tours.bdate_t<:2) and "
                          "(matches.id1_g=42 or matches.id2_g=42)";
    const Case cases[] = {
        {"start state",
         [](MatchFilter& f) { f = MatchFilter::StartState(); },
         {},
         kPlayer42 + " and bdate_t>#06/01/2019#"},
        {"one season off",
         [](MatchFilter& f) { f.SeasonFlags[2] = false; },
         {},
         kPlayer42 + " and (bdate_t<#06/01/2020# or bdate_t>#06/01/2021#)"},
        {"every season off",
         [](MatchFilter& f) { f.SeasonFlags.fill(false); },
         {},
         kPlayer42 + " and bdate_t>#06/01/2019#"
                     " and (bdate_t<#06/01/2019# or bdate_t>#06/01/2020#)"
                     " and (bdate_t<#06/01/2020# or bdate_t>#06/01/2021#)"
                     " and (bdate_t<#06/01/2021# or bdate_t>#06/01/2022#)"
                     " and (bdate_t<#06/01/2022# or bdate_t>#06/01/2023#)"
                     " and (bdate_t<#06/01/2023# or bdate_t>#06/01/2024#)"
                     " and (bdate_t<#06/01/2024# or bdate_t>#06/01/2025#)"},
        {"date range replaces the seasons",
         [&](MatchFilter& f) {
             f.SeasonFlags.fill(false);
             f.DateFrom = from;
             f.DateTo = to;
         },
         {},
         range,
         {from, to}},
        {"date range numbers the later parameters after it",
         [&](MatchFilter& f) {
             f.DateFrom = from;
             f.DateTo = to;
             f.TourCountryCode = "IRL";
         },
         {},
         range + " and tours.country_t =:3",
         {from, to, "IRL"}},
        {"categories",
         [](MatchFilter& f) {
             f.CategoryFlags = {false, true, false, false};
         },
         {},
         kPlayer42 + " and tours.rank_t <> 3 and tours.rank_t <> 1 and tours.rank_t <> 0"},
        {"no qualifying",
         [](MatchFilter& f) { f.QualifyingFlag = false; },
         {},
         kPlayer42 + " and matches.id_r_g > 7"},
        {"wins",
         [](MatchFilter& f) { f.ResultAll = false, f.ResultWin = true; },
         {},
         kPlayer42 + " and matches.id1_g = 42"},
        {"losses",
         [](MatchFilter& f) { f.ResultAll = false, f.ResultLoss = true; },
         {},
         kPlayer42 + " and matches.id2_g = 42"},
        {"retired",
         [](MatchFilter& f) { f.ResultAll = false, f.ResultRetired = true; },
         {},
         kPlayer42 + " and (matches.result_g like '%ret.%' or matches.result_g like '%w/o%')"},
        {"opponent country",
         [](MatchFilter& f) { f.OpponentCode = "WAL"; },
         {},
         kPlayer42 + " and (((player1.country_p = :1) and (matches.id1_g <>42)) or "
                     "((player2.country_p = :2) and (matches.id2_g <>42)))",
         {"WAL", "WAL"}},
        {"TP0 top ten",
         [](MatchFilter& f) { f.OpponentCode = "TP0"; },
         {},
         kPlayer42 + " and (((player1.rank_p<11) and (matches.id1_g <>42)) or "
                     "((player2.rank_p<11) and (matches.id2_g <>42)))"},
        {"TP2 top fifty",
         [](MatchFilter& f) { f.OpponentCode = "TP2"; },
         {},
         kPlayer42 + " and (((player1.rank_p<51) and (matches.id1_g <>42)) or "
                     "((player2.rank_p<51) and (matches.id2_g <>42)))"},
        {"TP5 below fifty",
         [](MatchFilter& f) { f.OpponentCode = "TP5"; },
         {},
         kPlayer42 + " and (((player1.rank_p>50 or player1.rank_p is null) and "
                     "(matches.id1_g <>42)) or ((player2.rank_p>50 or player2.rank_p is null) "
                     "and (matches.id2_g <>42)))"},
        {"TP6 lower than a ranked player", [](MatchFilter& f) { f.OpponentCode = "TP6"; }, 12,
         kPlayer42 + " and (((player1.rank_p>12 or player1.rank_p is null) and "
                     "(matches.id1_g <>42)) or ((player2.rank_p>12 or player2.rank_p is null) "
                     "and (matches.id2_g <>42)))"},
        {"TP6 for an unranked player",
         [](MatchFilter& f) { f.OpponentCode = "TP6"; },
         {},
         kPlayer42 + " and (((player1.rank_p>500 or player1.rank_p is null) and "
                     "(matches.id1_g <>42)) or ((player2.rank_p>500 or player2.rank_p is null) "
                     "and (matches.id2_g <>42)))"},
        {"TP7 higher",
         [](MatchFilter& f) { f.OpponentCode = "TP7"; },
         {},
         kPlayer42 + " and (((player1.rank_p<500) and (matches.id1_g <>42)) or "
                     "((player2.rank_p<500) and (matches.id2_g <>42)))"},
        {"TP8 home player",
         [](MatchFilter& f) { f.OpponentCode = "TP8"; },
         {},
         kPlayer42 + " and (((player1.country_p=country_t) and (matches.id1_g <>42) and "
                     "(player1.country_p<>player2.country_p)) or ((player2.country_p=country_t) "
                     "and (matches.id2_g <>42) and (player1.country_p<>player2.country_p)))"},
        {"TP9 compatriot",
         [](MatchFilter& f) { f.OpponentCode = "TP9"; },
         {},
         kPlayer42 + " and (player1.country_p=player2.country_p)"},
        {"CT3 user category",
         [](MatchFilter& f) { f.OpponentCode = "CT3"; },
         {},
         kPlayer42 + " and (((player1.cat3=true) and (matches.id1_g <>42)) or "
                     "((player2.cat3=true) and (matches.id2_g <>42)))"},
        {"category code without a digit adds nothing",
         [](MatchFilter& f) { f.OpponentCode = "CTx; drop"; },
         {},
         kPlayer42},
        {"tournament country",
         [](MatchFilter& f) { f.TourCountryCode = "CHN"; },
         {},
         kPlayer42 + " and tours.country_t =:1",
         {"CHN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFilter filter = MatchFilter::ResetState();
        c.change(filter);
        const SqlQuery query = MatchListQuery::PlayerView(filter, 42, c.ownRank);
        EXPECT_EQ(Condition(query), c.condition);
        EXPECT_EQ(query.params, c.params);
    }
}
