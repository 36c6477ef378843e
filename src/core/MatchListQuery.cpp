#include "core/MatchListQuery.h"

#include "core/ListedName.h"
#include "core/RoundIds.h"
#include "platform/db/TextCase.h"

#include <functional>

namespace core {

namespace {

// A player's own name is in every row of his view: the names of every match list are listed
// names, so that rows compare alike whichever view read them.
const QString kPlayerViewColumns =
    QStringLiteral("select ") + ListedNameColumn("player1") + QStringLiteral(", ") +
    ListedNameColumn("player2") +
    QStringLiteral(
        ", player1.id_p, player2.id_p, matches.result_g, matches.date_g, matches.id_r_g, odd1, "
        "oddx, odd2, rounds.name_r, tours.rank_t, tours.id_t, tours.name_t, tours.bdate_t, "
        "stats.stat1_s, stats.stat2_s, player1.country_p, player2.country_p, tours.country_t ");

const QString kTourViewColumns =
    QStringLiteral("select ") + ListedNameColumn("player1") + QStringLiteral(", ") +
    ListedNameColumn("player2") +
    QStringLiteral(", player1.id_p, player2.id_p, matches.result_g, matches.id_r_g, "
                   "matches.date_g, rounds.name_r, tours.id_t, tours.name_t, tours.rank_t, "
                   "tours.bdate_t, stat1_s, stat2_s, odd1, oddx, odd2, player1.country_p, "
                   "player2.country_p ");

// Every match with both players, its round and tournament, and its stats row when
// one exists for the same winner, loser and tournament.
const QString kSource = QStringLiteral(
    "from Stats RIGHT JOIN (Players AS Player2 INNER JOIN (Tours INNER JOIN (Rounds INNER JOIN "
    "(Players AS Player1 INNER JOIN Matches ON Player1.ID_P = Matches.ID1_G) ON Rounds.ID_R = "
    "Matches.ID_R_G) ON (Tours.ID_T = Matches.ID_T_G) AND (Tours.ID_T = Matches.ID_T_G)) ON "
    "Player2.ID_P = Matches.ID2_G) ON (Stats.IDT_S = Matches.ID_T_G) AND (Stats.ID2_S = "
    "Matches.ID2_G) AND (Stats.ID1_S = Matches.ID1_G)");

const QString kOrder =
    QStringLiteral(" order by matches.date_g desc, tours.bdate_t desc, rounds.id_r desc");

// The seasons with a flag of their own start in these years; the first flag stands
// for everything before.
constexpr int kFirstFlaggedSeason = 2019;
constexpr int kUnrankedAs = 500;

// Appends numbered parameters in the order they appear in the text.
class Builder
{
  public:
    SqlQuery query;

    Builder& operator<<(const QString& text)
    {
        query.text += text;
        return *this;
    }
    Builder& operator<<(int number)
    {
        query.text += QString::number(number);
        return *this;
    }
    Builder& Param(const QVariant& value)
    {
        query.params << value;
        query.text += QStringLiteral(":%1").arg(query.params.size());
        return *this;
    }
};

QString JetDate(int year)
{
    return QStringLiteral("#06/01/%1#").arg(year);
}

void AppendSeasonClauses(Builder& sql, const MatchFilter& filter)
{
    if (!filter.SeasonFlags[0])
        sql << " and bdate_t>" << JetDate(kFirstFlaggedSeason);
    for (int i = 1; i < MatchFilter::SeasonCount; ++i) {
        if (filter.SeasonFlags[i])
            continue;
        const int start = kFirstFlaggedSeason + i - 1;
        sql << " and (bdate_t<" << JetDate(start) << " or bdate_t>" << JetDate(start + 1) << ")";
    }
}

// The opponent is the player of the match who is not the focused one: each side's
// condition holds only when that side is not him.
void AppendOpponentSides(Builder& sql, int playerId, const std::function<void(const char*)>& cond)
{
    sql << " and (((";
    cond("player1");
    sql << ") and (matches.id1_g <>" << playerId << ")) or ((";
    cond("player2");
    sql << ") and (matches.id2_g <>" << playerId << ")))";
}

bool IsDigitCode(const QString& code, const char* prefix)
{
    return code.size() == 3 && code.startsWith(QLatin1String(prefix)) && code[2].isDigit() &&
           code[2].unicode() < 128;
}

void AppendOpponentClause(Builder& sql, const QString& code, int playerId,
                          std::optional<int> ownRank)
{
    if (code == QLatin1String("ALL"))
        return;
    const QString rank = QString::number(ownRank.value_or(kUnrankedAs));
    auto below = [&](const QString& limit) {
        AppendOpponentSides(sql, playerId, [&](const char* side) {
            sql << QString::fromLatin1(side) << ".rank_p<" << limit;
        });
    };
    auto aboveOrUnranked = [&](const QString& limit) {
        AppendOpponentSides(sql, playerId, [&](const char* side) {
            const QString s = QString::fromLatin1(side);
            sql << s << ".rank_p>" << limit << " or " << s << ".rank_p is null";
        });
    };

    if (code.contains(QLatin1String("TP"))) {
        if (!IsDigitCode(code, "TP"))
            return;
        switch (code[2].digitValue()) {
        case 0:
            below("11");
            break;
        case 1:
            below("26");
            break;
        case 2:
            below("51");
            break;
        case 3:
            aboveOrUnranked("10");
            break;
        case 4:
            aboveOrUnranked("25");
            break;
        case 5:
            aboveOrUnranked("50");
            break;
        case 6:
            aboveOrUnranked(rank);
            break;
        case 7:
            below(rank);
            break;
        case 8:
            // A home player against a visitor.
            sql << " and (((player1.country_p=country_t) and (matches.id1_g <>" << playerId
                << ") and (player1.country_p<>player2.country_p)) or "
                   "((player2.country_p=country_t) and (matches.id2_g <>"
                << playerId << ") and (player1.country_p<>player2.country_p)))";
            break;
        case 9:
            sql << " and (player1.country_p=player2.country_p)";
            break;
        }
        return;
    }
    if (code.contains(QLatin1String("CT"))) {
        // The digit names a column, so only a digit may go into the text.
        if (!IsDigitCode(code, "CT"))
            return;
        AppendOpponentSides(sql, playerId, [&](const char* side) {
            sql << QString::fromLatin1(side) << ".cat" << QString(code[2]) << "=true";
        });
        return;
    }
    AppendOpponentSides(sql, playerId, [&](const char* side) {
        sql << QString::fromLatin1(side) << ".country_p = ";
        sql.Param(code);
    });
}

} // namespace

// Case counts in no alphabet. The name index (SQLite's NOCASE, which folds only A-Z) finds a
// name spelled as stored at once, as the lists hand them over; only when it finds none are
// the names compared one by one with the Unicode-aware collation. A name as long as a listed
// name may be one, taken from a list: then it also finds the player whose name starts so.
SqlQuery MatchListQuery::PlayerCard(const QString& name)
{
    const QString missed = QStringLiteral(
        " union all select players.* from (select 1 where not exists (select 1 from players "
        "where name_p=:1)) as no_index_hit cross join players where ");
    QString text =
        QStringLiteral("select * from players where name_p=:1") + missed +
        QStringLiteral("players.name_p=:1 collate %1").arg(QLatin1String(db::kUnicodeNoCase));
    if (MayBeListedName(name))
        text += missed + ListedNameOf(QStringLiteral("players.name_p")) + QStringLiteral("=:1");
    return {text, {name}};
}

SqlQuery MatchListQuery::TourHeader(int tourId)
{
    Builder sql;
    sql << "select * from tours where id_t=" << tourId;
    return sql.query;
}

SqlQuery MatchListQuery::PlayerView(const MatchFilter& filter, int playerId,
                                    std::optional<int> ownRank)
{
    Builder sql;
    sql << kPlayerViewColumns << kSource;
    if (!filter.HasDateRange()) {
        sql << " where (matches.id1_g=" << playerId << " or matches.id2_g=" << playerId << ")";
        AppendSeasonClauses(sql, filter);
    } else {
        sql << " where (tours.bdate_t>=";
        sql.Param(filter.DateFrom);
        sql << " and tours.bdate_t<";
        sql.Param(filter.DateTo);
        sql << ") and (matches.id1_g=" << playerId << " or matches.id2_g=" << playerId << ")";
    }

    static const char* const kCategoryClauses[MatchFilter::CategoryCount] = {
        " and tours.rank_t <> 3", " and tours.rank_t <> 2", " and tours.rank_t <> 1",
        " and tours.rank_t <> 0"};
    for (int i = 0; i < MatchFilter::CategoryCount; ++i) {
        if (!filter.CategoryFlags[i])
            sql << kCategoryClauses[i];
    }
    if (!filter.QualifyingFlag)
        sql << " and matches.id_r_g > " << LastQualifyingRound;

    if (filter.ResultWin)
        sql << " and matches.id1_g = " << playerId;
    if (filter.ResultLoss)
        sql << " and matches.id2_g = " << playerId;
    if (filter.ResultRetired)
        sql << " and (matches.result_g like '%ret.%' or matches.result_g like '%w/o%')";

    AppendOpponentClause(sql, filter.OpponentCode, playerId, ownRank);
    if (filter.TourCountryCode != QLatin1String("ALL")) {
        sql << " and tours.country_t =";
        sql.Param(filter.TourCountryCode);
    }
    sql << kOrder;
    return sql.query;
}

SqlQuery MatchListQuery::TourView(int tourId)
{
    Builder sql;
    sql << kTourViewColumns << kSource << "  where matches.id_t_g=" << tourId << kOrder;
    return sql.query;
}

SqlQuery MatchListQuery::HeadToHeadView(int player1Id, int player2Id)
{
    Builder sql;
    sql << kTourViewColumns << kSource << " where ((matches.id1_g=" << player1Id
        << " and matches.id2_g=" << player2Id << ") or (matches.id2_g=" << player1Id
        << " and matches.id1_g=" << player2Id << "))" << kOrder;
    return sql.query;
}

} // namespace core
