/*
 * Settles open bets from recorded match results. SettleOpenBets walks the open rows of
 * BetsDatabase and asks OutcomeFromResults about each one. That function looks up the round,
 * tournament and both players by name in the main connection, then the one match between those
 * players. A row whose outcome is known gets it written back through SetOutcome; the rest stay
 * open.
 */
#include "core/BetSettling.h"

#include "core/BetsDatabase.h"
#include "platform/db/DataSet.h"

namespace core {

namespace {

constexpr int kMatchWinnerType = 1;

// The id of the one row that has the name, or 0.
int IdByName(db::DataSet& set, const char* sql, const QString& name)
{
    // The same data set serves every lookup, so it is closed before its command text is replaced.
    set.Close();
    set.SetCommandText(QString::fromLatin1(sql));
    set.SetParameter(1, name);
    set.Open();
    // Zero rows and a name held by several rows both give 0.
    return set.RecordCount() == 1 ? set.Fields(0).AsInteger() : 0;
}

} // namespace

std::optional<bool> OutcomeFromResults(db::Connection& main, const BetRow& bet)
{
    if (bet.type != kMatchWinnerType)
        return std::nullopt;
    db::DataSet set(&main);
    const int round = IdByName(set, "select id_r from rounds where name_r=:1", bet.round);
    const int tour = IdByName(set, "select id_t from tours where name_t=:1", bet.tour);
    const int first = IdByName(set, "select id_p from players where name_p=:1", bet.p1);
    const int second = IdByName(set, "select id_p from players where name_p=:1", bet.p2);
    if (round == 0 || tour == 0 || first == 0 || second == 0)
        return std::nullopt;
    set.Close();
    // Either seating of the two players matches, so a match stored with the second player in id1_g
    // is still found.
    set.SetCommandText(QStringLiteral(
        "select result_g, id1_g, id2_g from matches where id_r_g=:1 and id_t_g=:2 and "
        "((id1_g=:3 and id2_g=:4) or (id1_g=:4 and id2_g=:3))"));
    set.SetParameter(1, round);
    set.SetParameter(2, tour);
    set.SetParameter(3, first);
    set.SetParameter(4, second);
    set.Open();
    if (set.RecordCount() != 1 || set.Fields(0).AsString().trimmed().isEmpty())
        return std::nullopt;
    // The winner stands first.
    const int winner = set.Fields(1).AsInteger();
    return (bet.pick == 1 && winner == first) || (bet.pick == 2 && winner == second);
}

int SettleOpenBets(BetsDatabase& bets, db::Connection& main)
{
    int settled = 0;
    for (const BetRow& bet : bets.OpenBets()) {
        const std::optional<bool> won = OutcomeFromResults(main, bet);
        if (!won)
            continue;
        // The key holds both id and rowid, so each leg of an accumulator is settled on its own and
        // counted once.
        bets.SetOutcome({bet.id, bet.leg}, *won);
        ++settled;
    }
    return settled;
}

} // namespace core
