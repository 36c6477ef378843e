/*
 * Builds a complete demo World from Options. A random stream, seeded by the options, drives a
 * generator that makes the players and then plays every season from the first to the current one.
 * In each season the generator schedules each series' edition, plays it through its knockout or
 * league stages, and then dates and records the matches. It also records odds, frame statistics,
 * prize money and points, and ranks the season. Each season's ranking sets the seeding order of
 * the next. After the last season it fills in the players' totals, the points tables and the
 * records. Most steps take their draws from one shared stream in a fixed order, so moving a call
 * or adding a draw changes everything generated after it for the same seed.
 */
#include "demodata/Generator.h"

#include "demodata/Draws.h"
#include "demodata/Names.h"
#include "demodata/Play.h"
#include "demodata/Random.h"
#include "demodata/Series.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace demo {

namespace {

// Before this season a tenth of the editions get no prize fund, and DateGames removes the dates
// from 35% of the editions.
constexpr int kDatesFrom = 2000; // before it some events kept no match dates
// Frame lists are recorded for 35% of eligible matches from this season on, and for 75% from
// kFullStatsFrom on.
constexpr int kStatsFrom = 2003; // frame scores
constexpr int kFullStatsFrom = 2010;
// From this season on, odds are drawn for 90% of main-draw matches and 50% of qualifying matches.
constexpr int kOddsFrom = 2008; // pre-match odds
// AddPointsTables writes a points row only for the players ranked this high or better.
constexpr int kTopPointsRows = 32;
// Run rejects fewer players than this, and GiveEverySeasonAField stretches careers until each
// season has this many active players.
constexpr int kSmallestField = 16; // every season's World Championship has a draw of 16 at least

// Players that the demo data always holds: names with an apostrophe, a hyphen and a double
// quote, and a pair of rivals. A strength or a first season of 0 is drawn as for anyone.
enum class Birth { Drawn, LeapDay, DayMade };
// A catalogue entry that Shape applies to the player just added by AddPlayer.
struct FixedPlayer
{
    const char* name;
    const char* country;
    // 0 keeps the strength drawn by AddPlayer.
    double base = 0;
    // 0 keeps the drawn career; a positive value makes the player active from it to the current
    // season.
    int pro = 0;
    Birth birth = Birth::Drawn;
};
// MakePlayers adds these first, in this order, so they get the lowest ids (the placeholder id is
// skipped).
constexpr FixedPlayer kFixedPlayers[] = {
    {"Liam O'Dree", "IRL"},
    {"Shay O'Callin", "NIR"},
    {"Dovan Kerr-Astley", "ENG"},
    // Near the top from the seasons of frame lists and odds on, so they meet in late rounds.
    {kRivalOne, "ENG", 1790, 2006, Birth::LeapDay},
    {kRivalTwo, "WAL", 1785, 2006, Birth::DayMade},
    // Below the middle of the field: he plays, but never among the players with a photo.
    {kQuotedPlayer, "IRL", 1430, 2010},
};

// The generator's own record of a player. Its index in m_people is the 'person' used in every
// game, share and points map; it differs from both the row and the id.
struct Person
{
    int row = 0; // in World::players
    int id = 0;
    // The centre of the player's strength before Strength adds career form and yearly noise.
    double base = 0;
    // The first professional season; it may fall before Options::firstSeason.
    int pro = 0;
    int first = 0; // active seasons
    int last = 0;
};

// One side of a draw: a player and the game that sent him there (-1: placed directly).
struct Entrant
{
    // Index into m_people.
    int person = 0;
    // Index into the edition's vector of games.
    int from = -1;
};

// One match of an edition. It is kept even when it has not been played yet, so that live rows can
// show it.
struct Game
{
    // Index into Plan::stages, not a round number.
    int stage = 0;
    // The match's position within its stage. AddLiveRows shows it as the draw number, counted from
    // 1.
    int slot = 0;
    Entrant a;
    Entrant b;
    Outcome outcome;
    double chanceA = 0.5; // before the match, for the odds
    QDate date;
    // Set by DateGames: false for matches dated after today, and for matches dated today past the
    // first two of their stage.
    bool played = true;
};

// One season's staging of a series, from scheduling until its tour row exists.
struct Edition
{
    int series = 0;
    Plan plan;
    QDate begin;
    // AddTour sets this; the tour's id is this index plus one.
    int tour = 0; // index in World::tours
    // Stays 0 when AddTour records no prize, so Reward then pays nothing.
    qint64 fund = 0;
    // The last day, counted inclusively: a duration of 5 from 10 March ends on 14 March.
    QDate End() const { return begin.addDays(plan.Duration() - 1); }
};

// Gives the season followed by the next year's last two digits: 1999 gives "1999/00", 2024 gives
// "2024/25".
QString SeasonLabel(int season)
{
    return QString::number(season) + '/' +
           QString::number((season + 1) % 100).rightJustified(2, '0');
}

// Takes the uppercased first letter of each word and keeps at most four of them, so "Open Masters
// Cup" gives "OMC".
QString Acronym(const QString& name)
{
    QString acronym;
    for (const QString& word : name.split(' ', Qt::SkipEmptyParts))
        acronym += word[0].toUpper();
    return acronym.left(4);
}

// Seeds in draw order, so that the first two can meet only in the final: 0,3,1,2 for four.
std::vector<int> SeedPositions(int seeds)
{
    // Each pass doubles the order, putting each seed next to its mirror in the doubled draw. From
    // {0,3,1,2}, the next pass gives {0,7,3,4,1,6,2,5}. The size of the result is the smallest
    // power of two that is not below 'seeds'.
    std::vector<int> order = {0};
    while (int(order.size()) < seeds) {
        const int size = int(order.size()) * 2;
        std::vector<int> next;
        for (int seed : order) {
            next.push_back(seed);
            next.push_back(size - 1 - seed);
        }
        order = next;
    }
    return order;
}

// Share of the winner's prize and points for a player who went out in that round.
double Share(int round)
{
    // Reward gives the final's winner 1.0 on top of these shares. A player keeps the share of the
    // round he lost in.
    switch (round) {
    case 19:
        return 0.5;
    case 18:
        return 0.3;
    case 17:
        return 0.18;
    case 16:
        return 0.08;
    case 14:
        return 0.1;
    case 13:
        return 0.08;
    case 12:
        return 0.04;
    case 11:
        return 0.03;
    case 10:
    case 9:
        return 0.02;
    case 8:
        return 0.01;
    default:
        // Round 5, for example, gives 0.02.
        return 0.004 * round; // qualifying and wildcard rounds
    }
}

// Holds all the state of one generation. Run must be called only once, because it moves the world
// out.
class Generator
{
  public:
    // m_current is the season that contains Options::today; see SeasonOf.
    explicit Generator(const Options& options)
        : m_options(options), m_random(options.seed), m_current(SeasonOf(options.today))
    {
    }

    World Run();

  private:
    void MakePlayers();
    void AddPlayer(int id, const QString& name, const QString& country);
    void Shape(const FixedPlayer& fixed);
    void GiveEverySeasonAField();
    double Strength(int person, int season) const;

    void PlaySeason(int season);
    std::vector<Edition> Schedule(int season, int available);
    void PlaceLiveAndNext(std::vector<Edition>& editions);
    std::vector<int> Choose(const std::vector<int>& order, int count, int seeds, Random& random);
    void AddTour(Edition& edition, int season);
    void PlayEdition(Edition& edition, int season, const std::vector<int>& order);
    std::vector<Game> PlayKnockout(const Edition& edition, const std::vector<int>& order);
    std::vector<Game> PlayLeague(const Edition& edition, const std::vector<int>& order);
    std::vector<Entrant> PlayStage(std::vector<Game>& games, int stage,
                                   const std::vector<Entrant>& entrants, int firstTo);
    void DateGames(const Edition& edition, std::vector<Game>& games, int season);
    void RecordGames(const Edition& edition, const std::vector<Game>& games, int season);
    void Reward(const Edition& edition, const std::vector<Game>& games, int season);
    void AddLiveRows(const Edition& edition, const std::vector<Game>& games);
    void AddNextRows(const Edition& edition, const std::vector<int>& order, Random& random);
    void RankSeason(int season);

    void FinishPlayers();
    void AddPointsTables();
    void AddRecords();

    int PlayerId(int person) const { return m_people[person].id; }
    QString Session(int index) const { return index % 2 == 0 ? "13:00" : "19:00"; }

    const Options m_options;
    Random m_random;
    const int m_current;
    World m_world;
    std::vector<Person> m_people;
    // Zero for players who are not active in that season; PlaySeason fills it before any edition
    // is played.
    std::vector<double> m_strength; // of the season being played, by person
    std::vector<Series> m_series;
    // 0 means that the series has no edition yet; AddTour stores this as the tour's link.
    std::vector<int> m_lastEdition; // tour id of each series' latest edition
    // Tour names already used, so that AddTour can fall back to the season label when a name is
    // taken.
    std::set<QString> m_tourNames;
    // -1 until PlaceLiveAndNext picks these series in the current season.
    int m_liveSeries = -1;
    int m_nextSeries = -1;
    int m_laterSeries = -1;
    std::map<int, std::map<int, int>> m_seasonPoints;  // season -> person -> points
    // Filled only for editions with winner points, and holds each player's points from that single
    // edition.
    std::map<int, std::map<int, int>> m_editionPoints; // tour id -> person -> points
    std::map<int, std::vector<int>> m_rankingEditions; // season -> tour ids of ranking events
    // Replaced wholesale by RankSeason, so players without points drop out of the next season's
    // seeding by rank.
    std::map<int, int> m_ranks;                        // person -> rank of the last season ranked
    std::map<int, std::map<int, RatingRow>> m_ratingsBySeason; // season -> person -> row
    std::vector<qint64> m_prize;
    // The highest break from the recorded frame lists, by person. FinishPlayers raises it to a
    // floor.
    std::vector<int> m_highBreak;
};

World Generator::Run()
{
    // Also guarantees that the six fixed players never fill the requested count by themselves.
    if (m_options.players < kSmallestField)
        throw std::runtime_error("the demo data needs at least 16 players");
    // Enough series that a season's events can reach the number of matches asked for.
    m_series = MakeSeriesCatalog(m_random, m_options.firstSeason, m_current,
                                 40 + m_options.matches / 1000);
    // Holds 0 per series, the link that each series' first tour gets.
    m_lastEdition.assign(m_series.size(), 0);
    MakePlayers();
    // Seasons must run in order, because each one seeds the next through m_ranks and RankSeason
    // reads the season before it.
    for (int season = m_options.firstSeason; season <= m_current; ++season)
        PlaySeason(season);
    FinishPlayers();
    AddPointsTables();
    AddRecords();

    // Adds 25 per season played and one per fortnight of the year. With seasons 1990 to 2024 and
    // day 100, the version is 25*34 + 7 + 1 = 858.
    m_world.version =
        25 * (m_current - m_options.firstSeason) + m_options.today.dayOfYear() / 14 + 1;
    m_world.dataDate = m_options.today;
    m_world.newRatingsMark = m_options.today.toString(Qt::ISODate);
    m_world.lastRatingsMark = m_options.today.addDays(-14).toString(Qt::ISODate);
    // Sixteen draws below 256 become two hex digits each, 32 characters in all. These are the last
    // draws of the stream, so the salt depends on every earlier draw.
    for (int i = 0; i < 16; ++i)
        m_world.passwordSalt += QString::number(m_random.Below(256), 16).rightJustified(2, '0');
    // The world is moved out, so the generator is spent afterwards.
    return std::move(m_world);
}

// --- players -------------------------------------------------------------------------------

void Generator::AddPlayer(int id, const QString& name, const QString& country)
{
    Person person;
    person.row = int(m_world.players.size());
    person.id = id;
    // About 3% of players get an extra 170 on top of the drawn strength, which gives the field a
    // few outstanding players.
    person.base = m_random.Bell(1500, 110) + (m_random.Chance(0.03) ? 170 : 0);
    // The career may begin up to 15 seasons before the first generated season and lasts 6 to 28
    // seasons.
    person.pro = m_random.Between(m_options.firstSeason - 15, m_current - 1);
    const int length = m_random.Between(6, 28);
    person.first = std::max(person.pro, m_options.firstSeason);
    person.last = std::min(person.pro + length, m_current);
    // A career that ended before the first season is moved into it. For example, with first season
    // 1990, pro 1978 and length 8, the career would end in 1986, so 'last' becomes 1990 plus 0 to
    // 10, capped at the current season.
    if (person.last < person.first)
        person.last = std::min(person.first + m_random.Between(0, 10), m_current);

    PlayerRow row;
    row.id = id;
    row.name = name;
    row.country = country;
    row.pro = person.pro;
    // 97% get a birth date 16 to 21 years before turning pro, on a random day of that year; the
    // rest keep none.
    if (!m_random.Chance(0.03)) {
        const int year = person.pro - m_random.Between(16, 21);
        row.birth = QDate(year, 1, 1).addDays(m_random.Below(365));
    }
    if (!m_random.Chance(0.15))
        row.town = MakeTownName(m_random, country);
    if (m_random.Chance(0.5))
        row.page = "https://players.torvale.example/" + QString::number(id);
    // The row index was taken from the size before this push, so person.row matches. The
    // placeholder row is appended after all people, so it has no Person.
    m_world.players.push_back(row);
    m_people.push_back(person);
}

void Generator::MakePlayers()
{
    std::set<QString> names;
    // No name may begin with another whole name: lists find players by name prefix.
    auto clashes = [&names](const QString& name) {
        for (int length = 1; length <= name.size(); ++length)
            if (names.count(name.left(length)))
                return true;
        const auto next = names.lower_bound(name);
        return next != names.end() && next->startsWith(name);
    };
    // Ids run from 1 upward and skip kPlaceholderPlayerId, which belongs only to the placeholder
    // row.
    int id = 0;
    auto nextId = [&id] {
        ++id;
        if (id == kPlaceholderPlayerId)
            ++id;
        return id;
    };
    // The fixed names go in without the clash test; the drawn names are then tested against them.
    for (const FixedPlayer& fixed : kFixedPlayers) {
        if (int(m_people.size()) == m_options.players)
            break;
        names.insert(fixed.name);
        AddPlayer(nextId(), fixed.name, fixed.country);
        // Must follow AddPlayer directly, because Shape edits m_people.back().
        Shape(fixed);
    }
    while (int(m_people.size()) < m_options.players) {
        const QString country = PickCountry(m_random);
        QString name;
        do {
            name = MakePlayerName(m_random, country);
        } while (clashes(name));
        names.insert(name);
        AddPlayer(nextId(), name, country);
    }
    // This row stands in for players who are not known yet in today's draws, such as a match whose
    // feeding game is unplayed.
    PlayerRow placeholder;
    placeholder.id = kPlaceholderPlayerId;
    placeholder.name = "Unknown Player";
    m_world.players.push_back(placeholder);

    // Must run after all people exist. m_prize and m_highBreak are sized after it, by person
    // index.
    GiveEverySeasonAField();
    m_prize.assign(m_people.size(), 0);
    m_highBreak.assign(m_people.size(), 0);
}

// The fixed player just added, as the catalogue describes him. Birthdays that the player
// picker lists on their own: 29 February and the day the demo is made.
void Generator::Shape(const FixedPlayer& fixed)
{
    // This is always the person just pushed by AddPlayer.
    Person& person = m_people.back();
    PlayerRow& row = m_world.players[person.row];
    if (fixed.base > 0)
        person.base = fixed.base;
    // A fixed first season overrides the drawn career, so the player stays active from then until
    // now.
    if (fixed.pro > 0) {
        person.pro = fixed.pro;
        person.first = std::max(fixed.pro, m_options.firstSeason);
        person.last = m_current;
        row.pro = fixed.pro;
    }
    // Fixed birthdays fall 19 years before turning pro. For pro 2006 that is 1987.
    const int bornIn = person.pro - 19;
    // A drawn birthday is moved to that year with the same day. A 29 February that has no match in
    // that year becomes 28 February.
    if (fixed.birth == Birth::Drawn && fixed.pro > 0 && row.birth.isValid()) {
        const QDate moved(bornIn, row.birth.month(), row.birth.day());
        row.birth = moved.isValid() ? moved : QDate(bornIn, 2, 28);
    }
    if (fixed.birth == Birth::LeapDay)
        row.birth = QDate(bornIn - bornIn % 4, 2, 29);
    if (fixed.birth == Birth::DayMade) {
        // Uses the demo's making date with the birth year of the player.
        const QDate made = m_options.madeOn;
        row.birth = QDate(bornIn, made.month(), made.day());
        if (!row.birth.isValid()) // made on 29 February
            row.birth = QDate(bornIn - bornIn % 4, 2, 29);
    }
}

void Generator::GiveEverySeasonAField()
{
    for (int season = m_options.firstSeason; season <= m_current; ++season) {
        int active = 0;
        for (const Person& person : m_people)
            active += person.first <= season && season <= person.last ? 1 : 0;
        // Stops once the season has kSmallestField active players or every player has been tried.
        for (std::size_t i = 0; active < kSmallestField && i < m_people.size(); ++i) {
            // Steps through players with stride 7919 from an offset of the season, so different
            // seasons pull in different players. Since 7919 is prime, the walk reaches every
            // player once unless the count is a multiple of it.
            Person& person = m_people[(i * 7919 + std::size_t(season)) % m_people.size()];
            if (person.first <= season && season <= person.last)
                continue;
            // Widening first or last makes every season in between active too. 'pro' is lowered as
            // well, so it never follows 'first', and the row is kept in step.
            person.first = std::min(person.first, season);
            person.last = std::max(person.last, season);
            person.pro = std::min(person.pro, person.first);
            m_world.players[person.row].pro = person.pro;
            ++active;
        }
    }
}

double Generator::Strength(int index, int season) const
{
    const Person& person = m_people[index];
    const int years = season - person.pro;
    // Rookies start below their base and gain 27 a season: year 0 gives -160 and year 5 gives -25.
    // Years 6 to 14 give 0. After that the player loses 18 a season, so year 20 gives -108.
    double form = 0;
    if (years < 6)
        form = -160 + 27 * years;
    else if (years > 14)
        form = -18.0 * (years - 14);
    // A separate stream seeded from the seed, the player's id and the season. A player's strength
    // in a season does not depend on how many draws m_random has made.
    Random noise(m_options.seed ^ (std::uint64_t(person.id) * 0x9E3779B97F4A7C15ull) ^
                 std::uint64_t(season) << 40);
    return person.base + form + noise.Bell(0, 25);
}

// --- seasons -------------------------------------------------------------------------------

void Generator::PlaySeason(int season)
{
    // Collects the players active this season and computes their strength; all others stay at 0.
    std::vector<int> pool;
    m_strength.assign(m_people.size(), 0);
    for (int i = 0; i < int(m_people.size()); ++i) {
        if (m_people[i].first <= season && season <= m_people[i].last) {
            pool.push_back(i);
            m_strength[i] = Strength(i, season);
        }
    }
    // Seeded by last season's ranking, the unranked by form.
    std::vector<int> order = pool;
    // Ranked players come first, in rank order, and the unranked follow by strength, strongest
    // first. The sort is stable, so equal players keep person order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const auto ra = m_ranks.find(a);
        const auto rb = m_ranks.find(b);
        if ((ra != m_ranks.end()) != (rb != m_ranks.end()))
            return ra != m_ranks.end();
        if (ra != m_ranks.end())
            return ra->second < rb->second;
        return m_strength[a] > m_strength[b];
    });

    // The pool size lets MakePlan refuse formats that need more players than the season has.
    std::vector<Edition> editions = Schedule(season, int(pool.size()));
    // Only the current season gets a live event and upcoming events.
    if (season == m_current)
        PlaceLiveAndNext(editions);
    // Sorts after any moves by PlaceLiveAndNext, so tour ids within a season follow start dates.
    std::stable_sort(editions.begin(), editions.end(),
                     [](const Edition& a, const Edition& b) { return a.begin < b.begin; });
    for (Edition& edition : editions) {
        AddTour(edition, season);
        // An edition that has begun by today is played, possibly only in part. Of the editions
        // still to come, only the next and later ones get today rows; the rest get just their tour
        // row.
        if (edition.begin <= m_options.today)
            PlayEdition(edition, season, order);
        else if (edition.series == m_nextSeries)
            AddNextRows(edition, order, m_random);
        else if (edition.series == m_laterSeries) {
            // A stream of its own, so that the rest of the data stays as it was.
            Random later(m_options.seed ^ 0x5eedu);
            AddNextRows(edition, order, later);
        }
    }
    // Also runs for the current season, so its ranking includes the events finished so far.
    RankSeason(season);
}

std::vector<Edition> Generator::Schedule(int season, int available)
{
    const int seasons = m_current - m_options.firstSeason + 1;
    // Spreads the requested matches over the seasons, counting the current season as half: 30000
    // matches over 35 seasons gives about 870 matches a season.
    const double budget = m_options.matches / std::max(1.0, seasons - 0.5);
    const QDate start(season, 7, 1);
    std::vector<Edition> editions;
    int total = 0;
    for (int s = 0; s < int(m_series.size()); ++s) {
        const Series& series = m_series[s];
        if (season < series.from || season > series.to)
            continue;
        std::optional<Plan> plan = MakePlan(series.format, series.wildcards, available);
        if (!plan)
            continue;
        const int matches = plan->Matches();
        const bool mandatory = series.format == Format::World;
        // A World edition is always kept and its matches count towards the total. Any other
        // edition is dropped once the total plus half of its matches would pass the budget. With a
        // budget of 870, a total of 800 and 150 matches, the edition still fits, since 800 + 75
        // does not exceed 870.
        if (!mandatory && total + matches / 2 > budget)
            continue;
        Edition edition;
        edition.series = s;
        edition.plan = *plan;
        // The start is set back from 18 April of the next calendar year by the day of the first
        // main-draw stage. A main draw on day 10 means the edition starts on 8 April.
        if (series.format == Format::World) {
            // The main draw starts in mid-April, the qualifying rounds before it.
            int mainDay = 0;
            for (const Stage& stage : plan->stages)
                if (stage.round > kWildcardRound) {
                    mainDay = stage.day;
                    break;
                }
            edition.begin = QDate(season + 1, 4, 18).addDays(-mainDay);
        } else if (series.format == Format::League) {
            edition.begin = QDate(season + 1, 1, 8);
        } else {
            // Other formats start on the series' offset from 1 July, give or take three days. Only
            // these editions draw from m_random here.
            edition.begin = start.addDays(series.offset + m_random.Between(-3, 3));
        }
        total += matches;
        editions.push_back(edition);
    }
    return editions;
}

// In the current season one event is under way today and the next one starts in three days,
// so that the today list has matches to show.
void Generator::PlaceLiveAndNext(std::vector<Edition>& editions)
{
    const QDate today = m_options.today;
    // World and League editions keep their fixed dates.
    auto movable = [this](const Edition& edition) {
        const Format format = m_series[edition.series].format;
        return format != Format::World && format != Format::League;
    };
    Edition* live = nullptr;
    // The live event is the movable edition whose start is nearest to today; on a tie, the earlier
    // one in the list wins.
    for (Edition& edition : editions)
        if (movable(edition) &&
            (!live || std::abs(edition.begin.daysTo(today)) < std::abs(live->begin.daysTo(today))))
            live = &edition;
    if (!live)
        return;
    // Today is the day of the last 16, or of the first main round when there is none.
    int day = -1;
    // Takes the day of the first stage after the wildcard round, but a stage of round 14 found
    // anywhere overrides it. If there is neither, the day is 0.
    for (const Stage& stage : live->plan.stages) {
        if (stage.round == 14)
            day = stage.day;
        if (day < 0 && stage.round > kWildcardRound)
            day = stage.day;
    }
    // Moves the start so that this stage's day lands on today.
    live->begin = today.addDays(-std::max(day, 0));
    m_liveSeries = live->series;

    Edition* next = nullptr;
    for (Edition& edition : editions) {
        const Plan& plan = edition.plan;
        // Only editions without qualifying, a pre-round or wildcards are taken, because
        // AddNextRows lists just the first stage.
        if (&edition == live || !movable(edition) || plan.qualifying || plan.preRound ||
            plan.wildcards)
            continue;
        // Any candidate that starts after today beats one that does not, and among those the
        // earliest wins.
        if (!next ||
            (edition.begin > today && (next->begin <= today || edition.begin < next->begin)))
            next = &edition;
    }
    if (!next)
        return;
    // Forces the start into the next three days: one already past, or more than three days away,
    // moves to today plus three.
    if (next->begin <= today || next->begin > today.addDays(3))
        next->begin = today.addDays(3);
    m_nextSeries = next->series;

    // A third event a week later, so that the today list holds several tournaments.
    Edition* later = nullptr;
    for (Edition& edition : editions) {
        const Plan& plan = edition.plan;
        // A later edition must start after the adjusted next one, so it never comes before it.
        if (&edition == live || &edition == next || !movable(edition) || plan.qualifying ||
            plan.preRound || plan.wildcards || edition.begin <= next->begin)
            continue;
        if (!later || edition.begin < later->begin)
            later = &edition;
    }
    if (!later)
        return;
    // Only an edition further than a week away is pulled in; a nearer start stays as it was.
    if (later->begin > today.addDays(7))
        later->begin = today.addDays(7);
    m_laterSeries = later->series;
}

void Generator::AddTour(Edition& edition, int season)
{
    const Series& series = m_series[edition.series];
    TourRow tour;
    // Ids are positions plus one, so other code finds a tour as tours[id - 1].
    tour.id = int(m_world.tours.size()) + 1;
    tour.name = series.name + ' ' + QString::number(edition.begin.year());
    // Two editions in the same calendar year, such as "Open 2024", make the second one fall back
    // to "Open 2024/25".
    if (m_tourNames.count(tour.name))
        tour.name = series.name + ' ' + SeasonLabel(season);
    m_tourNames.insert(tour.name);
    tour.rank = series.rank;
    tour.begin = edition.begin;
    tour.end = edition.End();
    tour.country = series.country;
    // Chains each edition to the previous one of its series; the first edition gets 0.
    tour.link = m_lastEdition[edition.series];
    m_lastEdition[edition.series] = tour.id;
    // The chance is drawn only before kDatesFrom, because of short-circuit evaluation. From then
    // on every edition has a fund.
    if (season >= kDatesFrom || !m_random.Chance(0.1)) {
        // Grows by 6% of the first season's value per season, linearly.
        const double growth = 1.0 + 0.06 * (season - m_options.firstSeason);
        double fund = 150000;
        if (series.format == Format::World)
            fund = 400000;
        else if (series.rank == 2)
            fund = 250000.0 * std::max(1, edition.plan.mainSize / 64);
        else if (series.rank == 0)
            fund = 200000;
        // Each series pays a little differently.
        fund *= 0.7 + 0.1 * (edition.series % 8);
        // Rounds down to whole thousands: 150000 * 0.9 * 1.3 = 175500 becomes 175000.
        edition.fund = qint64(fund * growth / 1000.0) * 1000;
        // Uses English grouping, so 175000 is written as "175,000".
        tour.prize = QLocale(QLocale::English).toString(edition.fund);
    }
    if (m_random.Chance(0.8))
        tour.url = "https://www.torvale.example/events/" + QString::number(tour.id) + ".html";
    // The index is taken before the push; that is the tour's position.
    edition.tour = int(m_world.tours.size());
    m_world.tours.push_back(tour);
    // These ids stay in date order, and AddPointsTables keeps the first nine of each season.
    if (series.rank >= 2)
        m_rankingEditions[season].push_back(tour.id);
}

// 'count' players from the seeding order; a few of them miss the event and the next ones
// come in. The first 'seeds' places go to the best-ranked who enter.
std::vector<int> Generator::Choose(const std::vector<int>& order, int count, int seeds,
                                   Random& random)
{
    // Walks the order until enough players are chosen. Each player is skipped with 3% chance while
    // the seed places are still being filled, and with 12% after that.
    std::vector<int> chosen;
    std::vector<int> missing;
    for (int person : order) {
        if (int(chosen.size()) == count)
            break;
        if (random.Chance(int(chosen.size()) < seeds ? 0.03 : 0.12))
            missing.push_back(person);
        else
            chosen.push_back(person);
    }
    // Skipped players fill any shortfall in order, so the result is short only when the order
    // itself runs out. Because the chosen list stays in seeding order, its first 'seeds' entries
    // are the seeds.
    for (std::size_t i = 0; int(chosen.size()) < count && i < missing.size(); ++i)
        chosen.push_back(missing[i]);
    return chosen;
}

// --- one edition ---------------------------------------------------------------------------

void Generator::PlayEdition(Edition& edition, int season, const std::vector<int>& order)
{
    // A league edition uses group play followed by semifinals; every other format is a knockout.
    std::vector<Game> games = edition.plan.format == Format::League ? PlayLeague(edition, order)
                                                                    : PlayKnockout(edition, order);
    DateGames(edition, games, season);
    RecordGames(edition, games, season);
    // Only an edition that ended before today pays out, so the live event gives no prize or points
    // yet.
    if (edition.End() < m_options.today)
        Reward(edition, games, season);
    if (edition.series == m_liveSeries && season == m_current)
        AddLiveRows(edition, games);
}

std::vector<Entrant> Generator::PlayStage(std::vector<Game>& games, int stage,
                                          const std::vector<Entrant>& entrants, int firstTo)
{
    std::vector<Entrant> winners;
    // Pairs entrants 0 with 1, 2 with 3 and so on. An odd last entrant gets no match.
    for (std::size_t i = 0; i + 1 < entrants.size(); i += 2) {
        Game game;
        game.stage = stage;
        game.slot = int(i / 2);
        game.a = entrants[i];
        game.b = entrants[i + 1];
        const double sa = m_strength[game.a.person];
        const double sb = m_strength[game.b.person];
        game.chanceA = WinChance(sa, sb);
        game.outcome = PlayMatch(m_random, game.a.person, game.b.person, sa, sb, firstTo);
        // The winners come out in slot order, each one pointing back to the game he won, so the
        // next stage pairs the winners of adjacent games.
        winners.push_back({game.outcome.winner, int(games.size())});
        games.push_back(game);
    }
    return winners;
}

std::vector<Game> Generator::PlayKnockout(const Edition& edition, const std::vector<int>& order)
{
    const Plan& plan = edition.plan;
    // The wildcard round brings in four players from outside the chosen field, so four fewer are
    // chosen.
    const int wildcards = plan.wildcards ? 4 : 0;
    const std::vector<int> chosen =
        Choose(order, plan.Entrants() - wildcards, plan.seeds, m_random);
    if (int(chosen.size()) < plan.Entrants() - wildcards)
        throw std::logic_error("an edition was planned for more players than there are");
    // The seeds stay in ranking order inside 'chosen'. Only the unseeded players are shuffled and
    // used as feeders.
    std::vector<int> others(chosen.begin() + std::min<int>(plan.seeds, int(chosen.size())),
                            chosen.end());
    m_random.Shuffle(others);

    std::vector<Game> games;
    std::vector<Entrant> feeders;
    for (int person : others)
        feeders.push_back({person, -1});
    // Shared by the loops below, so each part of the draw goes on from the stage where the last
    // one ended.
    std::size_t stage = 0;
    // Qualifying rounds, the wildcard round and a last-48 or last-24 round lead to the main draw.
    for (; stage < plan.stages.size() && plan.stages[stage].round <= kWildcardRound; ++stage) {
        const Stage& current = plan.stages[stage];
        if (current.round != kWildcardRound) {
            // Each ordinary qualifying round halves the feeders.
            feeders = PlayStage(games, int(stage), feeders, current.firstTo);
            continue;
        }
        // Local players take on the last four qualifiers.
        const QString country = m_series[edition.series].country;
        std::vector<int> locals;
        // The first pass takes players of the series' country, the second pass anyone, skipping
        // players already in the field. Both go in seeding order, up to four.
        for (int pass = 0; pass < 2; ++pass)
            for (int person : order)
                if (int(locals.size()) < 4 &&
                    std::find(chosen.begin(), chosen.end(), person) == chosen.end() &&
                    std::find(locals.begin(), locals.end(), person) == locals.end() &&
                    (pass == 1 || m_world.players[m_people[person].row].country == country))
                    locals.push_back(person);
        std::vector<Entrant> pairs;
        // Each local player is paired with one of the last feeders. With 20 feeders and 4 locals,
        // feeders 16 to 19 play.
        for (std::size_t k = 0; k < locals.size(); ++k) {
            pairs.push_back(feeders[feeders.size() - locals.size() + k]);
            pairs.push_back({locals[k], -1});
        }
        const std::vector<Entrant> through = PlayStage(games, int(stage), pairs, current.firstTo);
        // The winners overwrite those same feeders in place, so the number of feeders does not
        // change. If fewer than four locals were found, fewer feeders are replaced.
        std::copy(through.begin(), through.end(), feeders.end() - long(through.size()));
    }
    if (plan.preRound > 0) {
        // Plays the stage that follows the qualifying loop, halving the feeders once more.
        feeders = PlayStage(games, int(stage), feeders, plan.stages[stage].firstTo);
        ++stage;
    }

    // The first round of the main draw: seeds spread over the draw, the others in between.
    const int half = plan.mainSize / 2;
    // When the seeds fill half the draw, every first-round match has a seed. Otherwise seeds go
    // into the even-numbered matches until they run out: a draw of 32 with 8 seeds puts them in
    // matches 0, 2, up to 14.
    const bool everyMatch = plan.seeds >= half;
    const std::vector<int> positions = SeedPositions(std::max(plan.seeds, 1));
    std::vector<Entrant> draw;
    std::size_t nextFeeder = 0;
    int seeded = 0;
    // at() throws if the plan gives fewer feeders than the draw needs.
    auto feeder = [&]() { return feeders.at(nextFeeder++); };
    for (int match = 0; match < half; ++match) {
        if (plan.seeds > 0 && (everyMatch || match % 2 == 0) && seeded < plan.seeds) {
            // The seed's place comes from SeedPositions, so the top seeds end up in opposite
            // halves.
            draw.push_back({chosen[positions[seeded++]], -1});
            draw.push_back(feeder());
        } else {
            draw.push_back(feeder());
            draw.push_back(feeder());
        }
    }
    // Every remaining stage halves the draw until the last stage, normally the final.
    for (; stage < plan.stages.size(); ++stage)
        draw = PlayStage(games, int(stage), draw, plan.stages[stage].firstTo);
    return games;
}

std::vector<Game> Generator::PlayLeague(const Edition& edition, const std::vector<int>& order)
{
    const Plan& plan = edition.plan;
    // Two seeds protect the top two of the order from missing out at the higher rate.
    const std::vector<int> group = Choose(order, plan.groupSize, 2, m_random);
    const int size = int(group.size());
    std::vector<Game> games;
    std::map<int, int> points;
    std::map<int, int> frames;
    // Every player meets every other once (the circle method; an odd group has a bye).
    const int seats = size + size % 2;
    std::vector<int> circle(seats);
    for (int i = 0; i < seats; ++i)
        circle[i] = i;
    // Seat 0 stays fixed while the others turn by one each evening. Seven players use 8 seats over
    // 7 evenings with 3 matches each, 21 in all, which is every pair once.
    for (int evening = 0; evening < seats - 1; ++evening) {
        for (int i = 0; i < seats / 2; ++i) {
            const int x = circle[i];
            const int y = circle[seats - 1 - i];
            if (x >= size || y >= size)
                continue;
            Game game;
            game.stage = 0;
            game.slot = int(games.size());
            game.a = {group[x], -1};
            game.b = {group[y], -1};
            const double sa = m_strength[group[x]];
            const double sb = m_strength[group[y]];
            game.chanceA = WinChance(sa, sb);
            game.outcome = PlayLeagueMatch(m_random, group[x], group[y], sa, sb);
            // The first number of the result counts for the winner when the frame difference is
            // taken.
            const QStringList score = game.outcome.result.split('-');
            // A win is worth 2 and a draw 1 to each side. In a draw, winner and loser are just the
            // two sides.
            points[game.outcome.winner] += game.outcome.drawn ? 1 : 2;
            points[game.outcome.loser] += game.outcome.drawn ? 1 : 0;
            frames[game.outcome.winner] += score[0].toInt() - score[1].toInt();
            frames[game.outcome.loser] += score[1].toInt() - score[0].toInt();
            games.push_back(game);
        }
        std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
    }
    std::vector<int> table = group;
    // The table orders players by points, then by frame difference; the stable sort keeps group
    // order for full ties.
    std::stable_sort(table.begin(), table.end(), [&](int a, int b) {
        if (points[a] != points[b])
            return points[a] > points[b];
        return frames[a] > frames[b];
    });
    std::vector<Entrant> semi;
    // The semifinals are first against fourth and second against third. For groups below four, the
    // min repeats the last player.
    for (int place : {0, 3, 1, 2})
        semi.push_back({table[std::min(place, size - 1)], -1});
    // Stages 1 and 2 are taken as the semifinals and the final, so the plan must have them.
    const std::vector<Entrant> finalists = PlayStage(games, 1, semi, plan.stages[1].firstTo);
    PlayStage(games, 2, finalists, plan.stages[2].firstTo);
    return games;
}

void Generator::DateGames(const Edition& edition, std::vector<Game>& games, int season)
{
    // Before kDatesFrom, 35% of editions lose every date. The chance is drawn only in those
    // seasons.
    const bool undated = season < kDatesFrom && m_random.Chance(0.35);
    std::map<int, int> counts;
    std::map<int, int> seen;
    for (const Game& game : games)
        ++counts[game.stage];
    std::map<int, int> playedToday;
    for (Game& game : games) {
        const Stage& stage = edition.plan.stages[game.stage];
        const int index = seen[game.stage]++;
        const int total = counts[game.stage];
        // Weekly stages spread their games over seven weeks: 21 games give three a week. Other
        // stages spread evenly over stage.days from stage.day: 8 games over 2 days give 4 a day.
        const int day =
            stage.weekly ? (index * 7 / total) * 7 : stage.day + index * stage.days / total;
        const QDate date = edition.begin.addDays(day);
        // On the day itself the morning's two matches are over.
        game.played =
            date < m_options.today || (date == m_options.today && playedToday[game.stage]++ < 2);
        // Whether a game was played still follows its real date even when the edition has no
        // dates.
        game.date = undated ? QDate() : date;
    }
}

void Generator::RecordGames(const Edition& edition, const std::vector<Game>& games, int season)
{
    const TourRow& tour = m_world.tours[edition.tour];
    // Counts every meeting of a winner and loser in this edition, unplayed ones included. The
    // stats test below uses this count.
    std::map<std::pair<int, int>, int> pairs;
    for (const Game& game : games)
        ++pairs[{game.outcome.winner, game.outcome.loser}];
    for (const Game& game : games) {
        if (!game.played)
            continue;
        const Stage& stage = edition.plan.stages[game.stage];
        MatchRow match;
        match.winner = PlayerId(game.outcome.winner);
        match.loser = PlayerId(game.outcome.loser);
        match.tour = tour.id;
        match.round = stage.round;
        match.result = game.outcome.result;
        match.date = game.date;
        if (season >= kOddsFrom && m_random.Chance(stage.round > kWildcardRound ? 0.9 : 0.5)) {
            // chanceA is the a side's chance, so it is turned round when b won. odd1 always
            // belongs to the winner.
            const double chance =
                game.outcome.winner == game.a.person ? game.chanceA : 1.0 - game.chanceA;
            // Group matches get three-way odds: draw a chance of 0.3, and the two sides share the
            // rest in proportion.
            if (stage.round == kGroupRound) {
                match.odd1 = Odds(chance * 0.7);
                match.oddx = Odds(0.3);
                match.odd2 = Odds((1.0 - chance) * 0.7);
            } else {
                match.odd1 = Odds(chance);
                match.odd2 = Odds(1.0 - chance);
            }
        }
        m_world.matches.push_back(match);

        // The frame list is joined to its match by winner, loser and event: one per pair.
        const double statsChance = season >= kFullStatsFrom ? 0.75
                                   : season >= kStatsFrom   ? 0.35
                                                            : 0.0;
        // A pair that met more than once in the edition gets no frame list, since the list is
        // keyed by winner, loser and tour.
        if (!game.outcome.frames.empty() && pairs[{game.outcome.winner, game.outcome.loser}] == 1 &&
            m_random.Chance(statsChance)) {
            const FrameList list = MakeFrameList(m_random, game.outcome.frames);
            m_world.stats.push_back(
                {match.winner, match.loser, match.tour, list.stat1, list.stat2});
            // High breaks are kept by person index and only ever rise.
            m_highBreak[game.outcome.winner] =
                std::max(m_highBreak[game.outcome.winner], list.winnerHighBreak);
            m_highBreak[game.outcome.loser] =
                std::max(m_highBreak[game.outcome.loser], list.loserHighBreak);
        }
    }
}

void Generator::Reward(const Edition& edition, const std::vector<Game>& games, int season)
{
    const Series& series = m_series[edition.series];
    const int tour = m_world.tours[edition.tour].id;
    std::map<int, double> shares;
    for (const Game& game : games) {
        const int round = edition.plan.stages[game.stage].round;
        // Group players get the group share only if they hold no share yet. The semifinals and the
        // final come later in the vector and overwrite it for the players who reach them.
        if (round == kGroupRound) {
            shares.try_emplace(game.outcome.winner, Share(kGroupRound));
            shares.try_emplace(game.outcome.loser, Share(kGroupRound));
            continue;
        }
        // A knockout player loses only once, so this sets his final share.
        shares[game.outcome.loser] = Share(round);
        if (round == kFinalRound)
            shares[game.outcome.winner] = 1.0;
    }
    int winnerPoints = 0;
    // Only ranking and world events give points: 10000 for a world title, and 5000 to 7000 for a
    // ranking title, depending on the main draw.
    if (series.rank == 3)
        winnerPoints = 10000;
    else if (series.rank == 2)
        winnerPoints = edition.plan.mainSize >= 128  ? 7000
                       : edition.plan.mainSize >= 64 ? 6000
                                                     : 5000;
    for (const auto& [person, share] : shares) {
        // Pays 20% of the fund times the share, rounded to hundreds. With a fund of 175000, a
        // share of 0.5 pays 17500 and the winner gets 35000.
        m_prize[person] += qint64(std::llround(double(edition.fund) * 0.2 * share / 100.0)) * 100;
        if (winnerPoints > 0) {
            // For example, 6000 winner points and a share of 0.3 give 1800.
            const int points = int(std::lround(winnerPoints * share));
            m_seasonPoints[season][person] += points;
            m_editionPoints[tour][person] = points;
        }
    }
}

void Generator::AddLiveRows(const Edition& edition, const std::vector<Game>& games)
{
    const int tour = m_world.tours[edition.tour].id;
    // An entrant is shown when placed directly or when his feeding game is over; otherwise the
    // placeholder stands in.
    auto known = [&games](const Entrant& entrant) {
        return entrant.from < 0 || games[entrant.from].played;
    };
    bool inPlay = false;
    int session = 0;
    for (const Game& game : games) {
        const int round = edition.plan.stages[game.stage].round;
        // Qualifying and wildcard matches are left out of the today list.
        if (round <= kWildcardRound)
            continue;
        TodayRow row;
        row.tour = tour;
        row.round = round;
        row.draw = game.slot + 1;
        const bool knownA = known(game.a);
        const bool knownB = known(game.b);
        row.player1 = knownA ? PlayerId(game.a.person) : kPlaceholderPlayerId;
        row.player2 = knownB ? PlayerId(game.b.person) : kPlaceholderPlayerId;
        if (game.played) {
            // The winner first, as in the matches table.
            const bool aWon = game.outcome.winner == game.a.person;
            if (!aWon)
                std::swap(row.player1, row.player2);
            row.result = game.outcome.result;
        } else if (knownA && knownB) {
            // Only the first unplayed match with both players known can be shown in progress
            // ("2-1"), and only when it is dated today. Every later one gets the next session
            // time, alternating 13:00 and 19:00.
            row.current = !inPlay && game.date == m_options.today ? "2-1" : Session(session++);
            inPlay = true;
            // These odds are from the a side, while the players keep their draw order.
            row.odd1 = Odds(game.chanceA);
            row.odd2 = Odds(1.0 - game.chanceA);
        }
        m_world.today.push_back(row);
    }
}

void Generator::AddNextRows(const Edition& edition, const std::vector<int>& order, Random& random)
{
    const Plan& plan = edition.plan;
    // Uses the caller's stream: m_random for the next event, a separate stream for the later one.
    const std::vector<int> chosen = Choose(order, plan.Entrants(), plan.seeds, random);
    std::vector<int> others(chosen.begin() + std::min<int>(plan.seeds, int(chosen.size())),
                            chosen.end());
    random.Shuffle(others);
    const std::vector<int> positions = SeedPositions(std::max(plan.seeds, 1));
    const int half = plan.mainSize / 2;
    // One row per seed, capped by half the draw and by the number of unseeded players.
    for (int match = 0; match < half && match < int(others.size()) && match < plan.seeds; ++match) {
        TodayRow row;
        row.tour = m_world.tours[edition.tour].id;
        row.round = plan.stages.front().round;
        row.draw = match + 1;
        const int seed = chosen[positions[match]];
        row.player1 = PlayerId(seed);
        // The last place still waits for a player who has not been named yet.
        if (match == half - 1) {
            row.player2 = kPlaceholderPlayerId;
        } else {
            row.player2 = PlayerId(others[match]);
            const double chance = WinChance(m_strength[seed], m_strength[others[match]]);
            // 80% of upcoming matches get odds.
            if (random.Chance(0.8)) {
                row.odd1 = Odds(chance);
                row.odd2 = Odds(1.0 - chance);
            }
            row.current = Session(match);
        }
        m_world.today.push_back(row);
    }
}

void Generator::RankSeason(int season)
{
    std::map<int, int> totals;
    // The ranking adds up two seasons, kept only for players whose careers reach this season. 5000
    // last season and 6000 this season make 11000.
    for (int s : {season - 1, season})
        for (const auto& [person, points] : m_seasonPoints[s])
            if (m_people[person].last >= season)
                totals[person] += points;
    std::vector<std::pair<int, int>> table(totals.begin(), totals.end());
    // Ties keep person order, because the map iterates by person and the sort is stable.
    std::stable_sort(table.begin(), table.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::map<int, int> ranks;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto [person, total] = table[i];
        // Totals are sorted descending, so the skipped zero totals come last and leave no gaps in
        // the ranks.
        if (total <= 0)
            continue;
        RatingRow row;
        row.player = PlayerId(person);
        row.season = season;
        row.rank = int(i) + 1;
        row.total = total;
        const auto previous = m_ranks.find(person);
        if (previous != m_ranks.end()) {
            // A positive change means the player moved up: from 10 to 7 gives +3. A newly ranked
            // player gets no change or start.
            row.change = previous->second - row.rank;
            row.start = previous->second;
        }
        row.previous = m_seasonPoints[season - 1][person];
        row.thisSeason = m_seasonPoints[season][person];
        ranks[person] = row.rank;
        m_ratingsBySeason[season][person] = row;
        m_world.ratings.push_back(row);
    }
    // Players not ranked now lose their rank, so next season they are seeded by strength.
    m_ranks = ranks;
}

// --- the finishing touches -----------------------------------------------------------------

void Generator::FinishPlayers()
{
    // The players table stands as after the previous ratings; the first start of the program
    // copies the newest ones (the ratings marks differ).
    const auto& previous = m_ratingsBySeason[m_current - 1];
    for (int i = 0; i < int(m_people.size()); ++i) {
        PlayerRow& row = m_world.players[m_people[i].row];
        row.prize = m_prize[i];
        // The floor comes from strength: a base of 1500 gives 125 - 30 = 95, give or take 10. The
        // result is clamped to 40 to 147.
        const int base = int(m_people[i].base / 12.0) - 30 + m_random.Between(-10, 10);
        row.highBreak = std::clamp(std::max(m_highBreak[i], base), 40, 147);
        const auto rating = previous.find(i);
        if (rating != previous.end()) {
            row.rank = rating->second.rank;
            row.points = rating->second.total;
            // A player ranked without an earlier rank gets -1000 as progress.
            row.progress = rating->second.change.value_or(-1000);
        }
    }
    // A few players in the user's categories (mirrored in MyData.mdb).
    for (int i = 0; i < int(m_people.size()) && i < 40; i += 3)
        m_world.players[m_people[i].row].categories[std::size_t(i / 3 % 4)] = true;
    // Person 0 is the first fixed player.
    m_world.players[m_people[0].row].categories[9] = true;
}

void Generator::AddPointsTables()
{
    int eventId = 0;
    for (int season : {m_current - 1, m_current}) {
        const std::vector<int>& tours = m_rankingEditions[season];
        // At most nine ranking events per season, the earliest first.
        const std::size_t count = std::min<std::size_t>(9, tours.size());
        std::set<QString> acronyms;
        for (std::size_t k = 0; k < count; ++k) {
            const TourRow& tour = m_world.tours[std::size_t(tours[k] - 1)];
            // The last word of the tour name, a year or a season label, is dropped. A repeat keeps
            // the first three letters plus a counter, so a second "OM" becomes "OM2".
            QString acronym = Acronym(tour.name.section(' ', 0, -2));
            for (int n = 2; acronyms.count(acronym); ++n)
                acronym = Acronym(tour.name.section(' ', 0, -2)).left(3) + QString::number(n);
            acronyms.insert(acronym);
            // Rows are labelled with the year the season ends in; event ids run on across both
            // seasons.
            m_world.events.push_back({++eventId, season + 1, tour.id, acronym});
        }
        std::vector<std::pair<int, int>> top;
        for (const auto& [person, rating] : m_ratingsBySeason[season])
            top.push_back({rating.rank, person});
        std::sort(top.begin(), top.end());
        for (std::size_t i = 0; i < top.size() && i < std::size_t(kTopPointsRows); ++i) {
            PointsRow row;
            row.player = PlayerId(top[i].second);
            row.season = season + 1;
            for (std::size_t k = 0; k < count; ++k) {
                const auto& points = m_editionPoints[tours[k]];
                const auto found = points.find(top[i].second);
                if (found != points.end())
                    row.points[k] = found->second;
            }
            m_world.points.push_back(row);
        }
    }
}

void Generator::AddRecords()
{
    std::map<int, int> rankingTitles;
    std::map<int, int> worldTitles;
    std::map<int, int> wins;
    std::map<int, int> finals;
    std::map<int, int> played;
    for (const MatchRow& match : m_world.matches) {
        // Relies on tour ids being positions plus one.
        const int rank = m_world.tours[std::size_t(match.tour - 1)].rank;
        ++wins[match.winner];
        ++played[match.winner];
        ++played[match.loser];
        if (match.round == kFinalRound) {
            ++finals[match.winner];
            ++finals[match.loser];
            if (rank == 2)
                ++rankingTitles[match.winner];
            if (rank == 3)
                ++worldTitles[match.winner];
        }
    }
    std::map<int, QString> names;
    for (const PlayerRow& player : m_world.players)
        names[player.id] = player.name;
    const QString span = SeasonLabel(m_options.firstSeason) + " - " + SeasonLabel(m_current);
    struct Card
    {
        const char* caption;
        const char* unit;
        const std::map<int, int>* counts;
    };
    const Card cards[] = {{"Most ranking titles", "titles", &rankingTitles},
                          {"Most World Championship titles", "titles", &worldTitles},
                          {"Most matches won", "matches", &wins},
                          {"Most finals", "finals", &finals},
                          {"Most matches played", "matches", &played}};
    for (const Card& card : cards) {
        if (card.counts->empty())
            continue;
        // On a tie, the lowest player id wins, because the maps iterate in id order.
        const auto best =
            std::max_element(card.counts->begin(), card.counts->end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        m_world.records.push_back({int(m_world.records.size()) + 1, card.caption,
                                   QString::number(best->second), card.unit, names[best->first],
                                   span});
    }
}

} // namespace

int SeasonOf(const QDate& date)
{
    // June or later belongs to the season starting that year: 15 June 2024 gives 2024, and 10 May
    // 2024 gives 2023.
    return date.month() >= 6 ? date.year() : date.year() - 1;
}

World Generate(const Options& options)
{
    World world = Generator(options).Run();
    // The showcase draws are added after the main generation has finished.
    AddShowcaseDraws(world, options);
    return world;
}

} // namespace demo
