#pragma once

#include "core/SqlQuery.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace core {

// The draw picture of one tournament as data: which match stands in which box, where the
// boxes and the coloured round columns lie (in pixels of the picture), and the texts beside
// each box. The window only paints what this gives.
namespace DrawLayout {

// Fewer records than this leave nothing worth drawing: the window closes.
constexpr int MinimumRecords = 7;
constexpr int ColumnWidth = 160;
constexpr int RowHeight = 42;

// One row of the picture's query, in the query's order.
struct Record
{
    QString Name1; // the winner of a decided match; today's first player
    QString Name2;
    QString Result;
    int Round = 0;
    int Draw = 0; // today's position in the round, from 1
};

// The statements of the picture: the played matches of the main draw (rounds above 7) or of
// the qualifying rounds (below 7), the highest round first; or today's rows, by round and
// position.
SqlQuery MatchesQuery(int tourId, bool qualifying);
SqlQuery TodayQuery(int tourId, bool qualifying);

// "name - begin-end", and " (qualifying)" with the text of that word for the qualifying rounds.
QString Caption(const QString& name, const QString& begin, const QString& end, bool qualifying,
                const QString& qualifyingText);

// One column of the texts beside a box: the frames of both players, or a text ("ret.",
// "w/o") that ends the list and has no bottom line.
struct ResultColumn
{
    QString Top;
    QString Bottom;

    bool operator==(const ResultColumn&) const = default;
};

// The columns of a result: its blank-separated parts, each cut before its first "(". A part
// that begins with r, d, w, b or n, or holds no "-", is a text and the last column; any other
// gives the numbers on both sides of its first "-", a side that is no number reading 0-0.
std::vector<ResultColumn> ResultColumns(const QString& result);

struct Box
{
    int Column = 0; // from 0, the earliest round on the left
    int X = 0;      // where the names start; the frame reaches 3 pixels further out
    int Y = 0;
    int Round = 0;
    QString Name1; // top line
    QString Name2; // bottom line
    std::vector<ResultColumn> Result;
};

// The background of one round's column, in the colour of Round.
struct Band
{
    QRect Rect;
    int Round = 0;
};

struct Picture
{
    bool Closes = false; // too few records, or no round to draw
    int RoundCount = 0;  // the columns
    int MostMatches = 0; // the largest match count of a round, after the byes
    QSize Size;
    std::vector<Band> Columns;
    std::vector<QRect> Frame; // the green frame round it, four bands
    std::vector<Box> Boxes;
    // Searches for the match that sent a player on that found none where one belongs.
    int MissingFeeders = 0;
};

// The picture of the records of one of the statements above.
Picture Build(const std::vector<Record>& records, bool qualifying, bool todayMode);

} // namespace DrawLayout

} // namespace core
