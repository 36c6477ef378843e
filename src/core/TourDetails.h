#pragma once

#include "core/BoardCounts.h"
#include "core/SqlQuery.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class DataSet;
}

namespace core {

// What the tournament-detail window decides: the chain of a tournament's editions, the finals
// of all of them with their seasons, and one player's record at the event.
namespace TourDetails {

// The chain is followed back at most this far; an older edition is left out.
constexpr int MaxEditions = 99;

// The editions of one tournament, newest first, as tours.link_t links them: slot 0 is the
// given edition and every next slot the link_t of the one before. A negative link ends the
// chain and stays in it as its last slot, although no tournament answers to it; a link of 0
// ends it without a slot.
struct EditionChain
{
    std::vector<int> Slots;

    int At(int slot) const; // 0 outside the chain
    int Size() const { return int(Slots.size()); }
    // The slots that are not 0: the tournament ids the queries of the window take.
    QList<int> Ids() const;
    // "(412,377,35)": the ids for "in"; empty when there are none.
    QString IdList() const;
};

// linkOf gives the link_t of a tournament: 0 for no row or an empty link_t. The walk goes on
// while the link is above 0 and names an edition not in the chain yet (a loop in the links
// ends there), and stops after `maxEditions` editions (the head-to-head window keeps 15).
EditionChain TournamentEditionChain(int tourId, const std::function<int(int tourId)>& linkOf,
                                    int maxEditions = MaxEditions);
// The same on the tours of a database, through `dataSet` (left open on the last row read).
EditionChain TournamentEditionChain(int tourId, db::DataSet& dataSet,
                                    int maxEditions = MaxEditions);

// One tournament's row.
SqlQuery TourRow(int tourId);

// Seasons run from 1 August to 31 July: "2023/24" for a start between 1 August 2023 and
// 31 July 2024. Empty for no date.
QString SeasonLabel(const QDate& tourStart);

// The finals of the editions, oldest first; none without an edition.
std::optional<SqlQuery> FinalsQuery(const EditionChain& chain);

// One final as the finals grid shows it: season, winner and runner-up with their countries,
// result, tournament.
enum FinalsColumn {
    FinalSeason,
    FinalWinner,
    FinalRunnerUp,
    FinalResult,
    FinalTour,
    FinalsColumns
};
struct FinalRecord
{
    QDate TourStart;
    QString Winner;
    QString WinnerCountry;
    QString RunnerUp;
    QString RunnerUpCountry;
    QString Result;
    QString TourName;
};
std::array<QString, FinalsColumns> FinalCells(const FinalRecord& final);
// The fields of the finals query's current record.
FinalRecord ReadFinal(const db::DataSet& finals);

// The player list of the record: names holding the search text anywhere, without the
// reserved placeholder player and without doubles pairs (their names hold "/").
SqlQuery PlayerListQuery(const QString& searchText);
// The player's matches at the editions, oldest first; none without an edition.
std::optional<SqlQuery> PlayerRecordQuery(int playerId, const EditionChain& chain);

// One match of the record: player 1 is the winner of a decided match.
struct RecordMatch
{
    QString Player1;
    QString Player2;
    QString TourName;
    QString TourRank;
    QString TourStart; // "dd.mm.yyyy"
    QString MatchDate; // "dd.mm.yyyy" or empty
    QString RoundName;
    int RoundId = 0;
    QString Result;
};
RecordMatch ReadRecordMatch(const db::DataSet& matches);

enum RecordColumn {
    RecordPlayer1,
    RecordPlayer2,
    RecordTour, // name_t + category digit (a marker the painter drops)
    RecordDate,
    RecordRound,
    RecordResult,
    RecordColumns
};
struct RecordRow
{
    std::array<QString, RecordColumns> Cells;
    // The frames of the two sides differ; only then do the names show who won.
    bool Decided = false;
};

// The frames of a result for the record: a result that does not read as frame scores
// counts as 0-0.
std::pair<int, int> RecordFrames(const QString& result);

// Counts one player's matches: all of them, the finals, and those decided by one frame
// (a retirement at 3-2 too, a walk-over never). A match is won when the player is player 1,
// so a walk-over counts as a win.
class PlayerRecord
{
  public:
    explicit PlayerRecord(QString player) : m_player(std::move(player)) {}

    RecordRow Add(const RecordMatch& match);

    WinLoss All;
    WinLoss Finals;
    WinLoss Deciders;

  private:
    QString m_player;
};

} // namespace TourDetails

} // namespace core
