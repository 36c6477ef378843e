#pragma once

#include "core/SqlQuery.h"

#include <QDate>
#include <QString>

// The statements of the new-bet and bookmakers pages on the bets file. Every name, text and
// number is a bound parameter; numbers go in as REAL, days as dates.
namespace core::betwrites {

// What one bet row or accumulator leg holds, besides its key.
struct Match
{
    QDate day;
    QString player1, player2, tour, round;
    int pick = 1; // 1 the first player, 2 the second
    int type = 1;
    double value = 0;
    double odds = 1;
};

// The largest key plus 1: an empty table gives 1.
SqlQuery NextBetNumber();
SqlQuery NextLegNumber();
SqlQuery NextBookmakerId();

// A new single bet, unsettled.
SqlQuery InsertBet(int number, const Match& match, int bookmaker, double stake);
SqlQuery InsertLeg(int number, const Match& match);

// The legs, each with its type's name or NULL when the type row is missing. Columns:
// id_c, date_c, p1_c, p2_c, tour_c, round_c, pick_c, type_c, value_c, odds_c, name_t.
SqlQuery Legs();
SqlQuery DeleteLeg(int number);
SqlQuery DeleteAllLegs();

// Bookmakers by id.
SqlQuery Bookmakers(); // id_b, name_b, url_b by id_b
SqlQuery BookmakerExists(int id);
// Whether another bookmaker (not `exceptId`) already has the name, compared without case.
SqlQuery NameTaken(const QString& name, int exceptId);
SqlQuery InsertBookmaker(int id, const QString& name, const QString& url);
SqlQuery RenameBookmaker(int id, const QString& name);
SqlQuery ChangeAddress(int id, const QString& url);

} // namespace core::betwrites
