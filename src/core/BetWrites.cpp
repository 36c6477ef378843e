/*
 * Builds the SQL text and bound parameters of each statement on the bets file as SqlQuery values.
 * Nothing here opens a connection or runs a statement; the caller executes each one and reads its
 * result.
 */
#include "core/BetWrites.h"

namespace core::betwrites {

SqlQuery NextBetNumber()
{
    return {"select max(id_s) from bets", {}};
}

SqlQuery NextLegNumber()
{
    return {"select max(id_c) from combo", {}};
}

SqlQuery NextBookmakerId()
{
    return {"select max(id_b) from bookies", {}};
}

SqlQuery InsertBet(int number, const Match& match, int bookmaker, double stake)
{
    // The fifteen values follow the column order of bets. The three closing false values are the
    // result, outcome and return flags, so a new bet starts unsettled.
    return {"insert into bets values (:1,:2,:3,:4,:5,:6,:7,:8,:9,:10,:11,:12,:13,:14,:15)",
            {number, match.day, match.player1, match.player2, match.tour, match.round, match.pick,
             match.type, bookmaker, match.value, match.odds, stake, false, false, false}};
}

SqlQuery InsertLeg(int number, const Match& match)
{
    // A leg carries a bet row's columns without the bookmaker, the stake or the three flags.
    return {"insert into combo values (:1,:2,:3,:4,:5,:6,:7,:8,:9,:10)",
            {number, match.day, match.player1, match.player2, match.tour, match.round, match.pick,
             match.type, match.value, match.odds}};
}

SqlQuery Legs()
{
    return {"select id_c, date_c, p1_c, p2_c, tour_c, round_c, pick_c, type_c, value_c, odds_c, "
            "name_t from combo left join types on type_c=id_t order by id_c",
            {}};
}

SqlQuery DeleteLeg(int number)
{
    return {"delete from combo where id_c=:1", {number}};
}

SqlQuery DeleteAllLegs()
{
    return {"delete from combo", {}};
}

SqlQuery Bookmakers()
{
    return {"select id_b, name_b, url_b from bookies order by id_b", {}};
}

SqlQuery BookmakerExists(int id)
{
    return {"select count(*) from bookies where id_b=:1", {id}};
}

SqlQuery NameTaken(const QString& name, int exceptId)
{
    return {"select count(*) from bookies where name_b=:1 and id_b<>:2", {name, exceptId}};
}

SqlQuery InsertBookmaker(int id, const QString& name, const QString& url)
{
    return {"insert into bookies values (:1,:2,:3)", {id, name, url}};
}

SqlQuery RenameBookmaker(int id, const QString& name)
{
    // Parameters bind in list order, so the name goes to :1 and the id to :2, as the text expects.
    return {"update bookies set name_b=:1 where id_b=:2", {name, id}};
}

SqlQuery ChangeAddress(int id, const QString& url)
{
    return {"update bookies set url_b=:1 where id_b=:2", {url, id}};
}

} // namespace core::betwrites
