/*
 * Holds the tournament-detail window's logic: walking a tournament's editions through link_t,
 * building the finals and player-record queries over them, and turning their records into grid
 * cells. An EditionChain comes first. Its IdList is written straight into both queries, which are
 * not built when the chain yields no id. Each record of the record query is read with
 * ReadRecordMatch and passed to one PlayerRecord, whose Add counts it and returns the row to show.
 */
#include "core/TourDetails.h"

#include "core/MatchGridFill.h"
#include "core/PlayerSearch.h"
#include "core/ResultParsers.h"
#include "core/RoundIds.h"
#include "platform/Convert.h"
#include "platform/db/DataSet.h"

#include <QStringList>

#include <algorithm>

namespace core::TourDetails {

namespace {

// Month 8: a start in August or later opens that year's season.
constexpr int kFirstSeasonMonth = 8;

// The players, tournaments, rounds and matches of a match list, named as the window reads them.
const QString kMatchSource = QStringLiteral(
    "from players as player1, players as player2, tours as tour, rounds, matches as game "
    "where player1.id_p=game.id1_g and player2.id_p=game.id2_g and tour.id_t=game.id_t_g and "
    "rounds.id_r=game.id_r_g");
// Oldest first: by match date, then by tournament start, then by round id.
const QString kMatchOrder = QStringLiteral(" order by game.date_g, tour.bdate_t, rounds.id_r");

QString WithCountry(const QString& name, const QString& country)
{
    return name + QStringLiteral(" (") + country + QLatin1Char(')');
}

} // namespace

int EditionChain::At(int slot) const
{
    // Slots out of range, negative indexes included, read as 0, the same value a missing link
    // gives.
    return slot >= 0 && slot < Size() ? Slots[std::size_t(slot)] : 0;
}

QList<int> EditionChain::Ids() const
{
    QList<int> ids;
    for (int id : Slots)
        if (id != 0)
            ids << id;
    return ids;
}

QString EditionChain::IdList() const
{
    const QList<int> ids = Ids();
    if (ids.isEmpty())
        return QString();
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    // Example: slots 412, 377 and 35 give "(412,377,35)"; a negative last slot appears in the list
    // too.
    return QLatin1Char('(') + texts.join(QLatin1Char(',')) + QLatin1Char(')');
}

EditionChain TournamentEditionChain(int tourId, const std::function<int(int tourId)>& linkOf,
                                    int maxEditions)
{
    EditionChain chain;
    chain.Slots.push_back(tourId);
    int last = tourId;
    // The loop runs only while the last slot is above 0, so a negative link is added and then ends
    // the walk, and a tourId of 0 or below gives a one-slot chain.
    while (last > 0 && chain.Size() < maxEditions) {
        const int link = linkOf(last);
        if (link == 0)
            break;
        // Example: 412 links to 377 and 377 back to 412. Since 412 is already a slot, the chain
        // stays 412, 377.
        if (link > 0 &&
            std::find(chain.Slots.begin(), chain.Slots.end(), link) != chain.Slots.end())
            break;
        chain.Slots.push_back(link);
        last = link;
    }
    return chain;
}

EditionChain TournamentEditionChain(int tourId, db::DataSet& dataSet, int maxEditions)
{
    // One statement for every edition, so it is prepared once.
    dataSet.Close();
    dataSet.SetCommandText(QStringLiteral("select link_t from tours where id_t=:1"));
    return TournamentEditionChain(
        tourId,
        [&dataSet](int id) {
            dataSet.Close();
            dataSet.SetParameter(1, id);
            dataSet.Open();
            return dataSet.FieldByName("link_t").AsInteger();
        },
        maxEditions);
}

SqlQuery TourRow(int tourId)
{
    return {QStringLiteral("select * from tours where id_t=:1"), {tourId}};
}

QString SeasonLabel(const QDate& tourStart)
{
    if (!tourStart.isValid())
        return QString();
    // Example: a start on 15 March 2024 gives first = 2023 and "2023/24". The second year is taken
    // modulo 100 and padded, so 2099 gives "2099/00".
    const int first =
        tourStart.month() >= kFirstSeasonMonth ? tourStart.year() : tourStart.year() - 1;
    return QStringLiteral("%1/%2").arg(first).arg((first + 1) % 100, 2, 10, QLatin1Char('0'));
}

std::optional<SqlQuery> FinalsQuery(const EditionChain& chain)
{
    const QString ids = chain.IdList();
    if (ids.isEmpty())
        return std::nullopt;
    // The id list and FinalRound go into the statement text, so this query binds no parameters.
    return SqlQuery{
        QStringLiteral(
            "select player1.name_p, player2.name_p, player1.country_p, player2.country_p, "
            "tour.bdate_t, tour.rank_t, tour.name_t, game.id_r_g, game.result_g, "
            "game.date_g ") +
            kMatchSource + QStringLiteral(" and id_t_g in ") + ids +
            QStringLiteral(" and game.id_r_g=%1").arg(FinalRound) + kMatchOrder,
        {}};
}

std::array<QString, FinalsColumns> FinalCells(const FinalRecord& final)
{
    return {SeasonLabel(final.TourStart), WithCountry(final.Winner, final.WinnerCountry),
            WithCountry(final.RunnerUp, final.RunnerUpCountry), final.Result, final.TourName};
}

FinalRecord ReadFinal(const db::DataSet& finals)
{
    // The start is read as a date-time and only its date is kept.
    return {finals.FieldByName("bdate_t").AsDateTime().date(),
            finals.FieldByName("player1.name_p").AsString(),
            finals.FieldByName("player1.country_p").AsString(),
            finals.FieldByName("player2.name_p").AsString(),
            finals.FieldByName("player2.country_p").AsString(),
            finals.FieldByName("result_g").AsString(),
            finals.FieldByName("name_t").AsString()};
}

// The search text is wrapped in % on both sides and bound as a parameter, so a % or _ the user
// types also acts as a LIKE wildcard.
SqlQuery PlayerListQuery(const QString& searchText)
{
    // In the order of the list, which the name index gives for free.
    return {QStringLiteral("select name_p from players where id_p<>%1 and name_p like :1 and "
                           "name_p not like '%/%' order by name_p")
                .arg(PlayerSearch::ReservedPlayerId),
            {QLatin1Char('%') + searchText + QLatin1Char('%')}};
}

std::optional<SqlQuery> PlayerRecordQuery(int playerId, const EditionChain& chain)
{
    const QString ids = chain.IdList();
    if (ids.isEmpty())
        return std::nullopt;
    // The id is inlined as a number and matched on either side of the match.
    const QString id = QString::number(playerId);
    return SqlQuery{
        QStringLiteral("select player1.name_p, player2.name_p, tour.name_t, tour.id_t, "
                       "tour.bdate_t, tour.rank_t, rounds.name_r, game.id_r_g, game.result_g, "
                       "game.date_g ") +
            kMatchSource + QStringLiteral(" and (game.id1_g=") + id +
            QStringLiteral(" or game.id2_g=") + id + QStringLiteral(") and id_t_g in ") + ids +
            kMatchOrder,
        {}};
}

RecordMatch ReadRecordMatch(const db::DataSet& matches)
{
    return {matches.FieldByName("player1.name_p").AsString(),
            matches.FieldByName("player2.name_p").AsString(),
            matches.FieldByName("name_t").AsString(),
            matches.FieldByName("rank_t").AsString(),
            matches.FieldByName("bdate_t").AsString(),
            matches.FieldByName("date_g").AsString(),
            matches.FieldByName("name_r").AsString(),
            matches.FieldByName("id_r_g").AsInteger(),
            matches.FieldByName("result_g").AsString()};
}

std::pair<int, int> RecordFrames(const QString& result)
{
    int left = 0;
    int right = 0;
    try {
        // When SplitFrameScore cannot read a result, it throws ConvertError, and the match counts
        // here as 0-0. Such a match is then neither decided nor a decider.
        SplitFrameScore(result, left, right);
    } catch (const platform::ConvertError&) {
        return {0, 0};
    }
    return {left, right};
}

RecordRow PlayerRecord::Add(const RecordMatch& match)
{
    const auto [left, right] = RecordFrames(match.Result);
    // Names are compared, not ids: player 1 of the record is the winner, so a name equal to it
    // counts as a win.
    const bool won = match.Player1 == m_player;
    All.Add(won);
    if (match.RoundId == FinalRound)
        Finals.Add(won);
    // Example: "4-3" differs by 1 and counts as a decider, while "4-1" does not.
    if (std::abs(left - right) == 1)
        Deciders.Add(won);

    RecordRow row;
    // The date cell falls back to the tournament's start when the match has no date of its own.
    row.Cells = {match.Player1,
                 match.Player2,
                 MatchGridFill::TourCell(match.TourName, match.TourRank),
                 match.MatchDate.isEmpty() ? match.TourStart : match.MatchDate,
                 match.RoundName,
                 match.Result};
    row.Decided = left != right;
    return row;
}

} // namespace core::TourDetails
