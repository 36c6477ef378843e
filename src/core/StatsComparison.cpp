/*
 * Builds the queries that select a side's matches under one of several choices, and sums those
 * matches into totals and display figures. MatchSetQuery assembles the select text piece by piece,
 * appending each parameter through Param so that the ':n' numbers follow the order of the text.
 * ComputeSide runs that query, fetches each match's frame lists with FrameListQuery and passes
 * both to AddMatch, which feeds the result parsers. FiguresOf then turns the totals into texts,
 * with two-decimal ratios.
 */
#include "core/StatsComparison.h"

#include "core/NumberFormat.h"
#include "core/ResultParsers.h"
#include "core/TourPicker.h"
#include "platform/db/DataSetSteps.h"

#include <algorithm>

namespace core::StatsComparison {

namespace {

// Ends in "and " so that a side or pair condition must follow directly.
const QString kColumns = QStringLiteral(
    "player1.id_p, player2.id_p, tour.id_t, game.result_g from players as player1, players as "
    "player2, tours as tour, rounds, matches as game where player1.id_p=game.id1_g and "
    "player2.id_p=game.id2_g and tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g and ");
// Newest first by match date, then tournament start, then round, so that a "top n" clause keeps
// the latest matches.
const QString kOrder =
    QStringLiteral(" order by game.date_g desc, tour.bdate_t desc, rounds.id_r desc");

// Appends a numbered parameter in the order of the text.
void Param(SqlQuery& query, const QVariant& value)
{
    query.params << value;
    // Uses the list size after the append, so the first parameter becomes ":1", matching params[i]
    // binding ":<i+1>".
    query.text += QStringLiteral(":%1").arg(query.params.size());
}

void SideCondition(SqlQuery& query, int sideId)
{
    query.text += QStringLiteral("(game.id1_g=");
    // Each placeholder takes its own entry, so the same id is appended twice.
    Param(query, sideId);
    query.text += QStringLiteral(" or game.id2_g=");
    Param(query, sideId);
    query.text += QStringLiteral(")");
}

void PairCondition(SqlQuery& query, int sideId, int otherId)
{
    // Both orders of the two ids match, since either player can stand in either column.
    query.text += QStringLiteral("((game.id1_g=");
    Param(query, sideId);
    query.text += QStringLiteral(" and game.id2_g=");
    Param(query, otherId);
    query.text += QStringLiteral(") or (game.id1_g=");
    Param(query, otherId);
    query.text += QStringLiteral(" and game.id2_g=");
    Param(query, sideId);
    query.text += QStringLiteral("))");
}

int TopOf(Choice choice)
{
    switch (choice) {
    case LastMatch:
    case LastMeeting:
        return 1;
    case Last3:
        return 3;
    case Last5:
        return 5;
    case Last10:
        return 10;
    default:
        // 0 means no "top" clause, so the other choices take every matching match.
        return 0;
    }
}

// The tournaments of the season that starts in June of `season`.
void SeasonRestriction(SqlQuery& query, int season)
{
    query.text += QStringLiteral(" and tour.bdate_t>=");
    // For season 2023 this keeps tournaments starting from 2023-06-01 up to, but not including,
    // 2024-06-01.
    Param(query, QDate(season, 6, 1));
    query.text += QStringLiteral(" and tour.bdate_t<");
    Param(query, QDate(season + 1, 6, 1));
    query.text += QStringLiteral(" and tour.rank_t>0");
}

void TourRestriction(SqlQuery& query, int tourId)
{
    query.text += QStringLiteral(" and id_t_g=");
    Param(query, tourId);
}

QString Ratio(double value, int divisor, QChar separator)
{
    // A zero divisor gives "0" instead of a division, e.g. when no frame has scores.
    return divisor == 0 ? QStringLiteral("0") : FormatTwoDecimals(value / divisor, separator);
}

} // namespace

SqlQuery MatchSetQuery(Choice choice, int sideId, int otherId, const Restrictions& restrictions)
{
    SqlQuery query;
    query.text = QStringLiteral("select ");
    if (const int top = TopOf(choice); top > 0)
        query.text += QStringLiteral("top %1 ").arg(top);
    query.text += kColumns;
    if (choice == LastMeeting || choice == AllMeetings)
        PairCondition(query, sideId, otherId);
    else
        SideCondition(query, sideId);
    switch (choice) {
    case LastMatch:
    case Last3:
    case Last5:
    case Last10:
    case LastMeeting:
    case AllMeetings:
        // Choices without a season or tournament limit keep only tournaments with a positive
        // rank_t.
        query.text += QStringLiteral(" and rank_t>0");
        break;
    case ThisSeason:
        // The season follows Today; PreviousSeason takes the one starting a year earlier.
        SeasonRestriction(query, TourPicker::SeasonOf(restrictions.Today));
        break;
    case PreviousSeason:
        SeasonRestriction(query, TourPicker::SeasonOf(restrictions.Today) - 1);
        break;
    case CurrentTour:
        TourRestriction(query, restrictions.TourId);
        break;
    case PreviousEdition:
        TourRestriction(query, restrictions.PrevTourId);
        break;
    case PickedTour:
        TourRestriction(query, restrictions.PickedTourId);
        // The picker's own text: one of its three round conditions.
        query.text += restrictions.RoundFilterSql;
        break;
    // Adds no restriction, leaving only the side or pair condition.
    case ChoiceCount:
        break;
    }
    query.text += kOrder;
    return query;
}

SqlQuery FrameListQuery(int winnerId, int loserId, int tourId)
{
    // Looked up by player 1, player 2 and tournament in that order, so the ids must come in the
    // match's column order.
    return {QStringLiteral("select stat1_s, stat2_s from stats where id1_s=:1 and id2_s=:2 and "
                           "idt_s=:3"),
            {winnerId, loserId, tourId}};
}

void AddMatch(Totals& totals, int sideId, int player1Id, const QString& result,
              const QString& stat1, const QString& stat2)
{
    ++totals.Matches;
    // If a parser throws, what was already added stays in totals: Matches always, and Frames as
    // well when only SplitFrameScore fails.
    const int frames = CountFramesPlayed(result);
    totals.Frames += frames;
    int left = 0;
    int right = 0;
    SplitFrameScore(result, left, right);
    // A side that is not player 1 is taken as player 2: with left 4 and right 2, it gets 2 frames
    // won and 4 lost.
    const bool first = player1Id == sideId;
    totals.FramesWon += first ? left : right;
    totals.FramesLost += first ? right : left;
    // Without a first frame list there are no point or break figures, so only the match and frame
    // counts above change.
    if (stat1.isEmpty())
        return;
    ++totals.MatchesWithScores;
    // Scored frames are counted apart so that the per-frame averages divide only by frames that
    // have scores.
    totals.FramesWithScores += frames;
    FrameScoreTotals scores;
    ParseFrameScores(stat1, stat2, scores);
    totals.PointsScored += first ? scores.points1 : scores.points2;
    totals.PointsConceded += first ? scores.points2 : scores.points1;
    totals.BreaksOver100 += first ? scores.breaksOver100_1 : scores.breaksOver100_2;
    totals.BreaksOver50 += first ? scores.breaksOver50_1 : scores.breaksOver50_2;
    totals.HighestBreak =
        std::max(totals.HighestBreak, first ? scores.highestBreak1 : scores.highestBreak2);
    totals.OpponentHighestBreak =
        std::max(totals.OpponentHighestBreak, first ? scores.highestBreak2 : scores.highestBreak1);
}

Figures FiguresOf(const Totals& t, QChar separator)
{
    const auto number = [](int value) { return QString::number(value); };
    // The share is in percent: 7 frames won of 10 gives 700.0 / 10, which is 70, formatted with
    // two decimals.
    QString share = Ratio(t.FramesWon * 100.0, t.Frames, separator);
    if (share.isEmpty())
        share = QStringLiteral("0");
    // Point averages divide points by FramesWithScores, while the break ratios divide
    // FramesWithScores by the break count: 20 scored frames with 4 breaks over 50 give 5 frames
    // per break.
    return {number(t.Matches),
            number(t.MatchesWithScores),
            number(t.Frames),
            number(t.FramesWon) + QStringLiteral(" - ") + number(t.FramesLost),
            share,
            number(t.PointsScored),
            Ratio(t.PointsScored, t.FramesWithScores, separator),
            number(t.PointsConceded),
            Ratio(t.PointsConceded, t.FramesWithScores, separator),
            number(t.HighestBreak),
            number(t.OpponentHighestBreak),
            number(t.BreaksOver50),
            Ratio(t.FramesWithScores, t.BreaksOver50, separator),
            number(t.BreaksOver100),
            Ratio(t.FramesWithScores, t.BreaksOver100, separator)};
}

Totals ComputeSide(db::DataSet& matches, db::DataSet& frameLists, const SqlQuery& matchSet,
                   int sideId)
{
    db::OpenQuery(matches, matchSet);
    const db::Field winner = matches.FieldByName(QStringLiteral("player1.id_p"));
    const db::Field loser = matches.FieldByName(QStringLiteral("player2.id_p"));
    const db::Field tour = matches.FieldByName(QStringLiteral("id_t"));
    const db::Field result = matches.FieldByName(QStringLiteral("result_g"));
    Totals totals;
    for (matches.First(); !matches.Eof(); matches.Next()) {
        const int player1Id = winner.AsInteger();
        // The frame lists are keyed by the match's player 1, player 2 and tournament, the order
        // FrameListQuery binds them in.
        db::OpenQuery(frameLists, FrameListQuery(player1Id, loser.AsInteger(), tour.AsInteger()));
        // The first row when there are several; none reads as empty.
        const QString stat1 = frameLists.FieldByName(QStringLiteral("stat1_s")).AsString();
        const QString stat2 = frameLists.FieldByName(QStringLiteral("stat2_s")).AsString();
        // AddMatch compares player1Id with sideId, so the side's own frames are credited whichever
        // column it played in.
        AddMatch(totals, sideId, player1Id, result.AsString(), stat1, stat2);
    }
    return totals;
}

} // namespace core::StatsComparison
