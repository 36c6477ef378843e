/*
 * Reads and writes the accumulator legs (table combo) and the bookmakers of the bets database,
 * always through its connection with positional parameters :1, :2 and so on. Legs are listed in id
 * order and placed by PlaceLegs, which copies them all as rows of one new bet and empties combo
 * inside a single transaction. Count is the shared helper for the existence and name checks. The
 * three SQL-text functions only return query text for the new-bet page's lists.
 */
#include "core/BetEdits.h"

#include "core/BetsDatabase.h"
#include "platform/FormatSettings.h"
#include "platform/db/DataSet.h"

namespace core::betedits {

namespace {

// Text not in dd.MM.yyyy gives an invalid QDate.
QDate Day(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

// Parameters are bound from 1 in list order, and the result is the integer in the first column of
// the first row.
int Count(BetsDatabase& bets, const QString& sql, const QVariantList& params)
{
    db::DataSet set(&bets.Connection());
    set.SetCommandText(sql);
    for (int i = 0; i < params.size(); ++i)
        set.SetParameter(i + 1, params[i]);
    set.Open();
    return set.Fields(0).AsInteger();
}

} // namespace

std::vector<BetRow> Legs(BetsDatabase& bets)
{
    db::DataSet set(&bets.Connection());
    // The left join keeps legs whose type is missing from types, and id order is the order they
    // were added.
    set.SetCommandText(QStringLiteral(
        "select id_c, date_c, p1_c, p2_c, tour_c, round_c, pick_c, type_c, value_c, odds_c, "
        "name_t from combo left join types on type_c=id_t order by id_c"));
    set.Open();
    std::vector<BetRow> legs;
    for (; !set.Eof(); set.Next()) {
        BetRow leg;
        leg.id = set.Fields(0).AsInteger();
        leg.date = set.Fields(1).AsString();
        leg.p1 = set.Fields(2).AsString();
        leg.p2 = set.Fields(3).AsString();
        leg.tour = set.Fields(4).AsString();
        leg.round = set.Fields(5).AsString();
        leg.pick = set.Fields(6).AsInteger();
        leg.type = set.Fields(7).AsInteger();
        leg.value = BetsDatabase::Number(set.Fields(8));
        leg.odds = BetsDatabase::Number(set.Fields(9));
        // typeName stays as BetRow's default when the join found no type.
        if (!set.Fields(10).IsNull())
            leg.typeName = set.Fields(10).AsString();
        legs.push_back(leg);
    }
    return legs;
}

void AddLeg(BetsDatabase& bets, const BetRow& leg)
{
    // A new key comes from BetsDatabase::NextKey, so leg.id is ignored.
    const int id = bets.NextKey(BetsTable::Combo);
    // The values are bound by position, so their order has to match combo's column order.
    bets.Connection().Execute(
        QStringLiteral("insert into combo values (:1,:2,:3,:4,:5,:6,:7,:8,:9,:10)"),
        {id, Day(leg.date), leg.p1, leg.p2, leg.tour, leg.round, leg.pick, leg.type, leg.value,
         leg.odds});
}

void RemoveLeg(BetsDatabase& bets, int legId)
{
    bets.Connection().Execute(QStringLiteral("delete from combo where id_c=:1"), {legId});
}

int PlaceLegs(BetsDatabase& bets, int bookmakerId, double stake)
{
    // Legs are read before the transaction starts; an empty list returns 0 without opening it.
    std::vector<BetRow> legs = Legs(bets);
    if (legs.empty())
        return 0;
    db::Transaction transaction(bets.Connection());
    // One number for every row makes the legs a single bet.
    const int number = bets.NextKey(BetsTable::Bets);
    for (BetRow& row : legs) {
        row.id = number;
        row.bookie = bookmakerId;
        row.stake = stake;
        // Flags start empty on each placed row.
        row.flags = {};
        bets.InsertBet(row);
    }
    // Emptying combo happens in the same transaction as the inserts, before Commit.
    bets.Connection().Execute(QStringLiteral("delete from combo"));
    transaction.Commit();
    return number;
}

QString PlayerNamesSql()
{
    return QStringLiteral("select name_p from players where id_p<>160 order by name_p");
}

QString TourNamesSql()
{
    return QStringLiteral("select name_t from tours order by bdate_t desc");
}

QString RoundNamesSql()
{
    return QStringLiteral("select name_r from rounds order by id_r");
}

bool BookmakerExists(BetsDatabase& bets, int id)
{
    // True when at least one bookmaker has the id.
    return Count(bets, QStringLiteral("select count(*) from bookies where id_b=:1"), {id}) > 0;
}

bool NameTaken(BetsDatabase& bets, const QString& name, int exceptId)
{
    // exceptId leaves the bookmaker being renamed out of the count.
    return Count(bets, QStringLiteral("select count(*) from bookies where name_b=:1 and id_b<>:2"),
                 {name, exceptId}) > 0;
}

int AddBookmaker(BetsDatabase& bets, const QString& name, const QString& url)
{
    const int id = bets.NextKey(BetsTable::Bookies);
    bets.Connection().Execute(QStringLiteral("insert into bookies values (:1,:2,:3)"),
                              {id, name, url});
    return id;
}

void RenameBookmaker(BetsDatabase& bets, int id, const QString& name)
{
    bets.Connection().Execute(QStringLiteral("update bookies set name_b=:1 where id_b=:2"),
                              {name, id});
}

void ChangeAddress(BetsDatabase& bets, int id, const QString& url)
{
    bets.Connection().Execute(QStringLiteral("update bookies set url_b=:1 where id_b=:2"),
                              {url, id});
}

} // namespace core::betedits
