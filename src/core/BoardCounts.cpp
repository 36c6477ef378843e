/*
 * Fills the score-board counts one match at a time, each call adding one win or loss for the
 * reference player. The constructor fixes the five season start years from today's date once;
 * after that CountMatch feeds the general and round boards and CountSeasons the season boards.
 */
#include "core/BoardCounts.h"

#include "core/RoundIds.h"
#include "core/TourCategory.h"

#include <cstdlib>

namespace core {

BoardCounts::BoardCounts(const QDate& today)
{
    const int newest = NewestSeasonStart(today);
    for (int i = 0; i < SeasonBoardCount; ++i)
        SeasonStartYears[i] = newest - i;
}

int BoardCounts::NewestSeasonStart(const QDate& today)
{
    // 15 June 2024 gives 2024, while 31 May 2024 gives 2023.
    return today.month() >= 6 ? today.year() : today.year() - 1;
}

QString BoardCounts::SeasonName(int startYear)
{
    // The modulo and the zero padding make 2099 read "2099/00" and 2008 read "2008/09".
    return QStringLiteral("%1/%2").arg(startYear).arg((startYear + 1) % 100, 2, 10, QChar('0'));
}

bool BoardCounts::SeasonHolds(int startYear, const QDate& tourStart)
{
    return tourStart > QDate(startYear, 5, 31) && tourStart < QDate(startYear + 1, 5, 31);
}

void BoardCounts::CountMatch(bool referenceWon, int left, int right, int tourRank, int roundId)
{
    // Only All and Decider skip a match with equal frames; the World Championship and round boards
    // below count it whatever the frames.
    if (left != right)
        All.Add(referenceWon);
    // A match won by one frame, such as 10-9.
    if (std::abs(left - right) == 1)
        Decider.Add(referenceWon);
    if (tourRank == WorldChampionshipCategory)
        WorldChampionship.Add(referenceWon);
    // The rounds exclude each other, so a match lands on one round board at most.
    if (roundId == FinalRound)
        Final.Add(referenceWon);
    else if (roundId == SemiFinalRound)
        SemiFinal.Add(referenceWon);
    else if (roundId == QuarterFinalRound)
        QuarterFinal.Add(referenceWon);
}

void BoardCounts::CountSeasons(bool referenceWon, int left, int right, const QDate& tourStart)
{
    if (left == right)
        return;
    for (int i = 0; i < SeasonBoardCount; ++i) {
        // The seasons do not overlap, so a tournament adds to one season board at most, and one
        // outside the five seasons adds to none.
        if (SeasonHolds(SeasonStartYears[i], tourStart))
            Seasons[i].Add(referenceWon);
    }
}

} // namespace core
