#include "demodata/Draws.h"

#include "demodata/Generator.h"
#include "demodata/Random.h"

#include <stdexcept>

namespace demo {

namespace {

constexpr std::uint64_t kStreamSalt = 0x6472617773686f77ull; // a stream apart from the world's

// One event being played: its players come fresh from a shuffled pool.
class Event
{
  public:
    Event(World& world, Random& random, const TourRow& tour, std::vector<int> pool)
        : m_world(world), m_random(random), m_tour(tour), m_pool(std::move(pool))
    {
    }

    std::vector<int> Fresh(int count)
    {
        std::vector<int> players;
        for (int i = 0; i < count; ++i)
            players.push_back(m_pool.at(m_next++));
        return players;
    }

    // Plays the pairs of `entrants` on the event's day `day`; returns the winners in order.
    std::vector<int> Round(int round, int day, const std::vector<int>& entrants, int firstTo)
    {
        std::vector<int> winners;
        for (std::size_t i = 0; i + 1 < entrants.size(); i += 2) {
            const bool firstWins = m_random.Chance(0.55);
            MatchRow match;
            match.winner = firstWins ? entrants[i] : entrants[i + 1];
            match.loser = firstWins ? entrants[i + 1] : entrants[i];
            match.tour = m_tour.id;
            match.round = round;
            match.date = m_tour.begin.addDays(day);
            const int loserFrames = m_random.Below(firstTo);
            if (m_random.Chance(0.03))
                match.result = "w/o";
            else if (m_random.Chance(0.04))
                match.result = QString("%1-%2 ret.").arg(m_random.Below(firstTo)).arg(loserFrames);
            else
                match.result = QString("%1-%2").arg(firstTo).arg(loserFrames);
            m_world.matches.push_back(match);
            winners.push_back(match.winner);
        }
        return winners;
    }

    // Each of `players` against a newcomer, the newcomer second.
    std::vector<int> AgainstNewcomers(const std::vector<int>& players)
    {
        std::vector<int> entrants;
        for (int player : players) {
            entrants.push_back(player);
            entrants.push_back(Fresh(1).front());
        }
        return entrants;
    }

  private:
    World& m_world;
    Random& m_random;
    const TourRow& m_tour;
    std::vector<int> m_pool;
    std::size_t m_next = 0;
};

// The main draw after the early rounds: `fed` join newcomers in a round of 16 matches, one
// to a match; its winners meet 16 seeds in the last 32; then down to the final.
void PlayMainDraw(Event& event, int day, const std::vector<int>& fed, int feedRound)
{
    std::vector<int> entrants;
    if (feedRound > 0) {
        entrants = event.Fresh(32 - int(fed.size()));
        // Each fed player on the second line of a match of his own, spread over the round.
        for (std::size_t k = 0; k < fed.size(); ++k)
            entrants.insert(entrants.begin() + long(8 * k + 1), fed[k]);
        entrants = event.Round(feedRound, day++, entrants, 4);
    } else {
        entrants = fed;
    }
    std::vector<int> last32;
    const std::vector<int> seeds = event.Fresh(int(entrants.size()));
    for (std::size_t k = 0; k < entrants.size(); ++k) {
        last32.push_back(seeds[k]);
        last32.push_back(entrants[k]);
    }
    std::vector<int> players = event.Round(12, day++, last32, 5);
    for (const auto& [round, firstTo] : {std::pair{14, 5}, {17, 5}, {18, 6}, {19, 9}})
        players = event.Round(round, day++, players, firstTo);
}

struct Plan
{
    const char* name;
    const char* country;
    int month;
    int day;
    int players;  // different players it needs
    int duration; // days
};

const Plan kPlans[] = {
    {"Marrowby Shoot-out", "ENG", 10, 20, 82, 12},
    {"Kelvedon Tiered Cup", "WAL", 2, 2, 80, 8},
};

} // namespace

void AddShowcaseDraws(World& world, const Options& options)
{
    const int season = SeasonOf(options.today) - 1;
    if (season < options.firstSeason)
        return;
    Random random(options.seed ^ kStreamSalt);
    std::vector<int> pool;
    for (const PlayerRow& player : world.players)
        if (player.id != kPlaceholderPlayerId)
            pool.push_back(player.id);

    for (std::size_t e = 0; e < std::size(kPlans); ++e) {
        const Plan& plan = kPlans[e];
        if (int(pool.size()) < plan.players)
            continue;
        TourRow tour;
        tour.id = int(world.tours.size()) + 1;
        tour.begin = QDate(plan.month >= 6 ? season : season + 1, plan.month, plan.day);
        tour.name = QString(plan.name) + ' ' + QString::number(tour.begin.year());
        tour.rank = 1;
        tour.end = tour.begin.addDays(plan.duration - 1);
        tour.country = plan.country;
        tour.prize = "120,000";
        world.tours.push_back(tour);

        std::vector<int> shuffled = pool;
        random.Shuffle(shuffled);
        Event event(world, random, world.tours.back(), shuffled);
        if (e == 0) {
            // A qualifying knockout of five rounds sends one player on.
            std::vector<int> players = event.Fresh(32);
            for (int round = 1; round <= 5; ++round)
                players = event.Round(round, round - 1, players, 4);
            // Three early matches; their winners and the qualifier go into the last 48.
            std::vector<int> fed = event.Round(8, 5, event.Fresh(6), 4);
            fed.push_back(players.front());
            PlayMainDraw(event, 6, fed, 11);
        } else {
            // Three tiers of 16 matches; each tier's winners meet newcomers in the next.
            std::vector<int> players = event.Round(1, 0, event.Fresh(32), 4);
            for (int round = 2; round <= 3; ++round)
                players = event.Round(round, round - 1, event.AgainstNewcomers(players), 4);
            PlayMainDraw(event, 3, players, 0);
        }
    }
}

} // namespace demo
