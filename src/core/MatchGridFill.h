#pragma once

#include "core/BoardCounts.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace core {

// Columns of the match grid.
enum MatchGridColumn : int {
    ColPlayer1 = 0,
    ColPlayer2 = 1,
    ColTour = 2, // name_t + category digit (marker)
    ColDate = 3, // date_g + "g", or bdate_t + "t" (marker)
    ColRound = 4,
    ColResult = 5,
    ColFrames = 6,
    ColFrameDiff = 7,
    ColOdd1 = 8,
    ColOddX = 9,
    ColOdd2 = 10,
    ColStatsStar = 11, // hidden
    ColTourId = 12,    // hidden
    ColFrameList = 13, // hidden
    MatchGridColumnCount = 14,
};

// The fields of one match-list record that the grid and the boards read, as the
// data set gives them (texts as read with AsString, odds with AsFloat).
struct MatchRecord
{
    QString Player1Name;
    QString Player2Name;
    QString ResultG;
    QString DateG; // "dd.mm.yyyy" or empty
    int RoundId = 0;
    QString RoundName;
    int TourId = 0;
    QString TourName;
    QString TourRank;      // rank_t as text; empty when missing
    QString TourStartDate; // bdate_t as "dd.mm.yyyy"
    double Odd1 = 0;
    double OddX = 0;
    double Odd2 = 0;
    QString Stat1;
    QString Stat2;
};

// The result parsers the fill relies on; each may throw on a result whose parts are
// no numbers.
struct ResultParsers
{
    std::function<int(const QString&)> CountFramesPlayed;
    std::function<void(const QString&, int& left, int& right)> SplitFrameScore;
};

// The cells of one grid row. A cell without a value was not reached: a record whose
// conversion failed keeps the earlier text of those cells.
struct MatchGridRow
{
    std::array<std::optional<QString>, MatchGridColumnCount> Cells;
    bool Failed = false; // the window reports the failure once for this record
};

// Turns the records of the shown match list into grid rows and counts the boards.
class MatchGridFill
{
  public:
    MatchGridFill(ResultParsers parsers, int viewMode, QString referencePlayer, const QDate& today);

    MatchGridRow FillRow(const MatchRecord& record);
    // The two halves of FillRow. CountRow counts the record on the boards and tells whether
    // its conversion fails; it reads only the player 1 name, result, round id, tournament rank
    // and start date. RowCells converts the cells alone.
    bool CountRow(const MatchRecord& record);
    MatchGridRow RowCells(const MatchRecord& record);
    const BoardCounts& Boards() const { return boards; }

    static QString TourCell(const QString& tourName, const QString& tourRank);
    static QString DateCell(const QString& matchDate, const QString& tourStartDate);
    // The opponent's frames minus the reference player's when he is player 1 in the
    // player and head-to-head views; otherwise "+" and player 1's margin; "+0" is "0".
    static QString FrameDifference(int viewMode, bool player1IsReference, int left, int right);
    // The odds with at most two decimals, no trailing zeros, no zero integer part and
    // the program's decimal separator; nothing for 0.
    static QString OddsText(double odds);
    // stat1_s, then ", " and stat2_s when that is not empty; empty without stat1_s.
    static QString FrameScoreList(const QString& stat1, const QString& stat2);

  private:
    // What the parsers make of one result text; a step that threw has no value, and the
    // split is not tried after the count failed.
    struct ParsedResult
    {
        std::optional<int> FramesPlayed;
        std::optional<std::pair<int, int>> Score; // left, right
    };
    const ParsedResult& Parse(const QString& result);

    ResultParsers parsers;
    int viewMode;
    QString referencePlayer;
    BoardCounts boards;
    QHash<QString, ParsedResult> parsedResults;
};

} // namespace core
