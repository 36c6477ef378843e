/*
 * Simulates matches frame by frame from two strengths and turns the frame outcomes into score text
 * with breaks. PlayMatch and PlayLeagueMatch each return an Outcome whose frames are seen from the
 * winner's side. MakeFrameList then invents points and breaks for those frames and splits the text
 * over two columns. All chance comes from the caller's Random, so the same seed and the same call
 * order give the same results.
 */
#include "demodata/Play.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

constexpr double kRetirementChance = 0.003;
constexpr double kWalkOverChance = 0.002;
// A text column of the original file format held 255 characters; longer lists go on in stat2.
constexpr int kStatColumnLength = 255;

// Same curve as WinChance but with a scale of 900 instead of 400, so a single frame is closer than
// a whole match: at a gap of 400, WinChance gives about 0.91 and this gives about 0.74.
double FrameChance(double a, double b)
{
    return 1.0 / (1.0 + std::pow(10.0, (b - a) / 900.0));
}

QString Score(int left, int right)
{
    return QString::number(left) + '-' + QString::number(right);
}

// The breaks of one player in one frame, each over 50 ... or exactly 50, as listed.
std::vector<int> Breaks(Random& random, int points, bool winner)
{
    // A frame's points cap its breaks. Below 50 points there are none. Otherwise there is one
    // break from 50 up to all the points, or, for a winner with 110 or more, sometimes two breaks
    // that sum to at most the points. For 120 points the first break is 51..69, and after a first
    // of 60 the second is 51..60.
    std::vector<int> breaks;
    if (points < 50)
        return breaks;
    if (winner && points >= 110 && random.Chance(0.12)) {
        const int first = random.Between(51, points - 51);
        breaks = {first, random.Between(51, points - first)};
    } else if (random.Chance(winner ? 0.5 : 0.4)) {
        breaks = {random.Between(50, points)};
    }
    return breaks;
}

QString BreakText(const std::vector<int>& breaks)
{
    QStringList parts;
    for (int value : breaks)
        parts << QString::number(value);
    return '(' + parts.join(',') + ')';
}

QString FrameItem(Random& random, bool player1Won, int& high1, int& high2)
{
    int winnerPoints = 0;
    int loserPoints = 0;
    std::vector<int> winnerBreaks;
    if (random.Chance(0.0002)) {
        winnerPoints = 147;
        winnerBreaks = {147};
    } else if (random.Chance(0.07)) {
        const int century = random.Between(100, 140);
        winnerPoints = std::min(147, century + random.Between(0, 24));
        winnerBreaks = {century};
    } else {
        winnerPoints = random.Between(55, 115);
        winnerBreaks = Breaks(random, winnerPoints, true);
    }
    // The loser scores in every frame except a 147 maximum, and always less than the winner,
    // because the roll stops one below the winner's points and at 85; half the time the roll is
    // halved.
    if (winnerPoints != 147 || winnerBreaks.size() != 1 || winnerBreaks[0] != 147) {
        const int roll = random.Between(0, std::min(winnerPoints - 1, 85));
        loserPoints = random.Chance(0.5) ? roll / 2 : roll;
    }
    const std::vector<int> loserBreaks = Breaks(random, loserPoints, false);

    const int points1 = player1Won ? winnerPoints : loserPoints;
    const int points2 = player1Won ? loserPoints : winnerPoints;
    const std::vector<int>& breaks1 = player1Won ? winnerBreaks : loserBreaks;
    const std::vector<int>& breaks2 = player1Won ? loserBreaks : winnerBreaks;
    // high1 and high2 are running maxima over the whole list, because the caller passes the same
    // two fields for every frame.
    for (int value : breaks1)
        high1 = std::max(high1, value);
    for (int value : breaks2)
        high2 = std::max(high2, value);

    // Each player's breaks stand beside his own score, such as "(56) 72-15" when player 1 made the
    // break.
    QString item;
    if (!breaks1.empty())
        item += BreakText(breaks1) + ' ';
    item += Score(points1, points2);
    if (!breaks2.empty())
        item += ' ' + BreakText(breaks2);
    return item;
}

} // namespace

double WinChance(double a, double b)
{
    return 1.0 / (1.0 + std::pow(10.0, (b - a) / 400.0));
}

Outcome PlayMatch(Random& random, int playerA, int playerB, double strengthA, double strengthB,
                  int firstTo)
{
    Outcome outcome;
    if (random.Chance(kWalkOverChance)) {
        const bool aWins = random.Chance(WinChance(strengthA, strengthB));
        outcome.winner = aWins ? playerA : playerB;
        outcome.loser = aWins ? playerB : playerA;
        outcome.result = "w/o";
        return outcome;
    }
    const double chance = FrameChance(strengthA, strengthB);
    std::vector<bool> aFrames;
    int a = 0;
    int b = 0;
    while (a < firstTo && b < firstTo) {
        const bool aTakes = random.Chance(chance);
        aFrames.push_back(aTakes);
        (aTakes ? a : b)++;
    }
    // A retirement needs at least two frames and stops after 1 to size-1 of them, so it always
    // comes before the deciding frame. The retiring player loses even when ahead, which gives
    // results such as "1-2 ret.", and frames stays empty.
    if (aFrames.size() >= 2 && random.Chance(kRetirementChance)) {
        // The one who retires loses, whatever the score when he gave up.
        const int played = random.Between(1, int(aFrames.size()) - 1);
        const int aAtThatPoint = int(std::count(aFrames.begin(), aFrames.begin() + played, true));
        const bool aRetires = random.Chance(0.5);
        outcome.winner = aRetires ? playerB : playerA;
        outcome.loser = aRetires ? playerA : playerB;
        const int winnerFrames = aRetires ? played - aAtThatPoint : aAtThatPoint;
        outcome.result = Score(winnerFrames, played - winnerFrames) + " ret.";
        return outcome;
    }
    const bool aWins = a == firstTo;
    outcome.winner = aWins ? playerA : playerB;
    outcome.loser = aWins ? playerB : playerA;
    // The winner's frames come first, and frames is flipped so that true always means the winner
    // took that frame.
    outcome.result = aWins ? Score(a, b) : Score(b, a);
    for (bool aTakes : aFrames)
        outcome.frames.push_back(aTakes == aWins);
    return outcome;
}

Outcome PlayLeagueMatch(Random& random, int playerA, int playerB, double strengthA,
                        double strengthB)
{
    const double chance = FrameChance(strengthA, strengthB);
    std::vector<bool> aFrames;
    int a = 0;
    for (int frame = 0; frame < 6; ++frame) {
        aFrames.push_back(random.Chance(chance));
        a += aFrames.back() ? 1 : 0;
    }
    Outcome outcome;
    // At 3-3, player A is named the winner and drawn marks the tie, so the result reads "3-3".
    const bool aFirst = a >= 3;
    outcome.winner = aFirst ? playerA : playerB;
    outcome.loser = aFirst ? playerB : playerA;
    outcome.drawn = a == 3;
    outcome.result = aFirst ? Score(a, 6 - a) : Score(6 - a, a);
    for (bool aTakes : aFrames)
        outcome.frames.push_back(aTakes == aFirst);
    return outcome;
}

FrameList MakeFrameList(Random& random, const std::vector<bool>& frames)
{
    FrameList list;
    QString* target = &list.stat1;
    for (bool winnerTook : frames) {
        const QString item =
            FrameItem(random, winnerTook, list.winnerHighBreak, list.loserHighBreak);
        // An item goes to stat2 once the ", " separator plus the item would push stat1 past 255
        // characters. target never returns to stat1, so the frame order is kept, and the first
        // item always stays in stat1 whatever its length.
        if (target == &list.stat1 && !list.stat1.isEmpty() &&
            list.stat1.size() + 2 + item.size() > kStatColumnLength)
            target = &list.stat2;
        if (!target->isEmpty())
            *target += ", ";
        *target += item;
    }
    return list;
}

double Odds(double chance)
{
    // The chance is clamped to 0.02..0.99 and raised by a 6 percent margin before it is inverted.
    // For example, 0.5 gives 1/0.53 = 1.8868, rounded to 1.89; 0.99 gives 0.95, which is lifted to
    // the floor of 1.01.
    const double odds = 1.0 / (std::clamp(chance, 0.02, 0.99) * 1.06);
    return std::max(1.01, std::round(odds * 100.0) / 100.0);
}

} // namespace demo
