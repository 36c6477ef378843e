#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace core {

// Upper and lower number of a score board: the reference player's wins and losses.
struct WinLoss
{
    int Wins = 0;
    int Losses = 0;

    void Add(bool won) { ++(won ? Wins : Losses); }
    bool operator==(const WinLoss&) const = default;
};

// The counts behind the score boards under the match grid, from the reference
// player's side. left and right are the frames of player 1 (the winner of a decided
// match) and player 2.
struct BoardCounts
{
    static constexpr int SeasonBoardCount = 5;

    // The five seasons of the boards end with the one running on `today`.
    explicit BoardCounts(const QDate& today);

    // The season running on a day starts in its year from June on, else a year earlier.
    static int NewestSeasonStart(const QDate& today);
    // "2024/25" for the season that starts in 2024.
    static QString SeasonName(int startYear);
    // A tournament belongs to season S when it starts strictly after 31 May of S and
    // strictly before 31 May of S + 1 (so one starting on 31 May belongs to none).
    static bool SeasonHolds(int startYear, const QDate& tourStart);

    // All, decider, World Championship and round boards for one match.
    void CountMatch(bool referenceWon, int left, int right, int tourRank, int roundId);
    // The season boards for one match; a match without a decision counts nowhere.
    void CountSeasons(bool referenceWon, int left, int right, const QDate& tourStart);

    QString SeasonCaption(int board) const { return SeasonName(SeasonStartYears[board]); }

    WinLoss All;
    std::array<int, SeasonBoardCount> SeasonStartYears{}; // newest first (leftmost board)
    std::array<WinLoss, SeasonBoardCount> Seasons{};
    WinLoss QuarterFinal;
    WinLoss SemiFinal;
    WinLoss Final;
    WinLoss WorldChampionship;
    WinLoss Decider;
};

} // namespace core
