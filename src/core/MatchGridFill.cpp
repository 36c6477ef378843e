#include "core/MatchGridFill.h"

#include "core/ListedName.h"
#include "core/NumberFormat.h"
#include "core/ViewState.h"
#include "platform/FormatSettings.h"

#include <utility>

namespace core {

namespace {

int Digits(QStringView text)
{
    int value = 0;
    for (QChar c : text) {
        if (c < QChar('0') || c > QChar('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// bdate_t as the data set gives it under the program's date format. The plain
// "dd.mm.yyyy" is read by hand: the general parser costs more than the rest of a row.
QDate TourStart(const QString& text)
{
    const QStringView date = QStringView(text).left(text.indexOf(QChar(' ')));
    if (date.size() == 10 && date[2] == QChar('.') && date[5] == QChar('.')) {
        const int day = Digits(date.mid(0, 2));
        const int month = Digits(date.mid(3, 2));
        const int year = Digits(date.mid(6, 4));
        if (day >= 0 && month >= 0 && year >= 0)
            return QDate(year, month, day);
    }
    return QDate::fromString(date.toString(), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

MatchGridFill::MatchGridFill(ResultParsers resultParsers, int mode, QString reference,
                             const QDate& today)
    : parsers(std::move(resultParsers)), viewMode(mode), referencePlayer(ListedName(reference)),
      boards(today)
{
}

MatchGridRow MatchGridFill::FillRow(const MatchRecord& record)
{
    MatchGridRow row = RowCells(record);
    if (!CountRow(record))
        row.Failed = true;
    return row;
}

MatchGridRow MatchGridFill::RowCells(const MatchRecord& record)
{
    MatchGridRow row;
    auto& cells = row.Cells;
    const bool referenceWon = record.Player1Name == referencePlayer;
    const ParsedResult& parsed = Parse(record.ResultG);
    cells[ColTourId] = QString::number(record.TourId);
    cells[ColResult] = record.ResultG;
    cells[ColPlayer1] = record.Player1Name;
    cells[ColPlayer2] = record.Player2Name;
    cells[ColTour] = TourCell(record.TourName, record.TourRank);
    cells[ColDate] = DateCell(record.DateG, record.TourStartDate);
    if (!parsed.FramesPlayed)
        return row;
    cells[ColFrames] = QString::number(*parsed.FramesPlayed);
    cells[ColRound] = record.RoundName;
    if (!parsed.Score)
        return row;
    const auto [left, right] = *parsed.Score;
    cells[ColFrameDiff] = FrameDifference(viewMode, referenceWon, left, right);
    cells[ColStatsStar] = record.Stat1.isEmpty() ? QString() : QStringLiteral("*");
    if (!record.Stat1.isEmpty())
        cells[ColFrameList] = FrameScoreList(record.Stat1, record.Stat2);
    cells[ColOdd1] = OddsText(record.Odd1);
    cells[ColOddX] = OddsText(record.OddX);
    cells[ColOdd2] = OddsText(record.Odd2);
    return row;
}

bool MatchGridFill::CountRow(const MatchRecord& record)
{
    const ParsedResult& parsed = Parse(record.ResultG);
    if (!parsed.FramesPlayed || !parsed.Score)
        return false;
    const bool referenceWon = record.Player1Name == referencePlayer;
    const auto [left, right] = *parsed.Score;
    boards.CountMatch(referenceWon, left, right, record.TourRank.toInt(), record.RoundId);

    const QDate tourStart = TourStart(record.TourStartDate);
    if (!tourStart.isValid()) {
        // Only the season boards miss this match.
        return false;
    }
    boards.CountSeasons(referenceWon, left, right, tourStart);
    return true;
}

// Results repeat down a list ("4-2", "10-8"): each text is parsed once a fill.
const MatchGridFill::ParsedResult& MatchGridFill::Parse(const QString& result)
{
    auto found = parsedResults.constFind(result);
    if (found != parsedResults.constEnd())
        return *found;
    ParsedResult parsed;
    try {
        parsed.FramesPlayed = parsers.CountFramesPlayed(result);
        int left = 0;
        int right = 0;
        parsers.SplitFrameScore(result, left, right);
        parsed.Score = std::pair(left, right);
    } catch (...) {
        // The record fails at the step that threw.
    }
    return *parsedResults.insert(result, parsed);
}

QString MatchGridFill::TourCell(const QString& tourName, const QString& tourRank)
{
    // The cell always ends in one marker, so that a name ending in a digit of its own keeps
    // it: the category digit, or a blank when the tournament has none.
    return tourName + (tourRank.size() == 1 ? tourRank : QStringLiteral(" "));
}

QString MatchGridFill::DateCell(const QString& matchDate, const QString& tourStartDate)
{
    if (matchDate.isEmpty())
        return tourStartDate + QChar('t');
    return matchDate + QChar('g');
}

QString MatchGridFill::FrameDifference(int viewMode, bool player1IsReference, int left, int right)
{
    const bool countsFromSide = viewMode == PlayerViewMode || viewMode == HeadToHeadViewMode;
    if (countsFromSide && player1IsReference)
        return QString::number(right - left);
    if (left == right)
        return QStringLiteral("0");
    return QChar('+') + QString::number(left - right);
}

QString MatchGridFill::OddsText(double odds)
{
    return FormatTwoDecimals(odds, platform::FormatSettings::DecimalSeparator());
}

QString MatchGridFill::FrameScoreList(const QString& stat1, const QString& stat2)
{
    // Without stat1_s there is no list, whatever stat2_s holds.
    if (stat1.isEmpty() || stat2.isEmpty())
        return stat1;
    return stat1 + QStringLiteral(", ") + stat2;
}

} // namespace core
