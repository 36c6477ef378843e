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

constexpr int kDatesFrom = 2000; // before it some events kept no match dates
constexpr int kStatsFrom = 2003; // frame scores
constexpr int kFullStatsFrom = 2010;
constexpr int kOddsFrom = 2008;  // pre-match odds
constexpr int kTopPointsRows = 32;
constexpr int kSmallestField = 16; // every season's World Championship has a draw of 16 at least

// Players that the demo data always holds: names with an apostrophe, a hyphen and a double
// quote, and a pair of rivals. A strength or a first season of 0 is drawn as for anyone.
enum class Birth { Drawn, LeapDay, DayMade };
struct FixedPlayer
{
    const char* name;
    const char* country;
    double base = 0;
    int pro = 0;
    Birth birth = Birth::Drawn;
};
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

struct Person
{
    int row = 0; // in World::players
    int id = 0;
    double base = 0;
    int pro = 0;
    int first = 0; // active seasons
    int last = 0;
};

// One side of a draw: a player and the game that sent him there (-1: placed directly).
struct Entrant
{
    int person = 0;
    int from = -1;
};

struct Game
{
    int stage = 0;
    int slot = 0;
    Entrant a;
    Entrant b;
    Outcome outcome;
    double chanceA = 0.5; // before the match, for the odds
    QDate date;
    bool played = true;
};

struct Edition
{
    int series = 0;
    Plan plan;
    QDate begin;
    int tour = 0;  // index in World::tours
    qint64 fund = 0;
    QDate End() const { return begin.addDays(plan.Duration() - 1); }
};

QString SeasonLabel(int season)
{
    return QString::number(season) + '/' + QString::number((season + 1) % 100).rightJustified(2, '0');
}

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
        return 0.004 * round; // qualifying and wildcard rounds
    }
}

class Generator
{
public:
    explicit Generator(const Options& options)
        : options_(options), random_(options.seed), current_(SeasonOf(options.today))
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
    std::vector<Entrant> PlayStage(std::vector<Game>& games, int stage, const std::vector<Entrant>& entrants,
                                   int firstTo);
    void DateGames(const Edition& edition, std::vector<Game>& games, int season);
    void RecordGames(const Edition& edition, const std::vector<Game>& games, int season);
    void Reward(const Edition& edition, const std::vector<Game>& games, int season);
    void AddLiveRows(const Edition& edition, const std::vector<Game>& games);
    void AddNextRows(const Edition& edition, const std::vector<int>& order, Random& random);
    void RankSeason(int season);

    void FinishPlayers();
    void AddPointsTables();
    void AddRecords();

    int PlayerId(int person) const { return people_[person].id; }
    QString Session(int index) const { return index % 2 == 0 ? "13:00" : "19:00"; }

    const Options options_;
    Random random_;
    const int current_;
    World world_;
    std::vector<Person> people_;
    std::vector<double> strength_; // of the season being played, by person
    std::vector<Series> series_;
    std::vector<int> lastEdition_; // tour id of each series' latest edition
    std::set<QString> tourNames_;
    int liveSeries_ = -1;
    int nextSeries_ = -1;
    int laterSeries_ = -1;
    std::map<int, std::map<int, int>> seasonPoints_;          // season -> person -> points
    std::map<int, std::map<int, int>> editionPoints_;         // tour id -> person -> points
    std::map<int, std::vector<int>> rankingEditions_;         // season -> tour ids of ranking events
    std::map<int, int> ranks_;                                // person -> rank of the last season ranked
    std::map<int, std::map<int, RatingRow>> ratingsBySeason_; // season -> person -> row
    std::vector<qint64> prize_;
    std::vector<int> highBreak_;
};

World Generator::Run()
{
    if (options_.players < kSmallestField)
        throw std::runtime_error("the demo data needs at least 16 players");
    // Enough series that a season's events can reach the number of matches asked for.
    series_ = MakeSeriesCatalog(random_, options_.firstSeason, current_, 40 + options_.matches / 1000);
    lastEdition_.assign(series_.size(), 0);
    MakePlayers();
    for (int season = options_.firstSeason; season <= current_; ++season)
        PlaySeason(season);
    FinishPlayers();
    AddPointsTables();
    AddRecords();

    world_.version = 25 * (current_ - options_.firstSeason) + options_.today.dayOfYear() / 14 + 1;
    world_.dataDate = options_.today;
    world_.newRatingsMark = options_.today.toString(Qt::ISODate);
    world_.lastRatingsMark = options_.today.addDays(-14).toString(Qt::ISODate);
    for (int i = 0; i < 16; ++i)
        world_.passwordSalt += QString::number(random_.Below(256), 16).rightJustified(2, '0');
    return std::move(world_);
}

// --- players -------------------------------------------------------------------------------

void Generator::AddPlayer(int id, const QString& name, const QString& country)
{
    Person person;
    person.row = int(world_.players.size());
    person.id = id;
    person.base = random_.Bell(1500, 110) + (random_.Chance(0.03) ? 170 : 0);
    person.pro = random_.Between(options_.firstSeason - 15, current_ - 1);
    const int length = random_.Between(6, 28);
    person.first = std::max(person.pro, options_.firstSeason);
    person.last = std::min(person.pro + length, current_);
    if (person.last < person.first)
        person.last = std::min(person.first + random_.Between(0, 10), current_);

    PlayerRow row;
    row.id = id;
    row.name = name;
    row.country = country;
    row.pro = person.pro;
    if (!random_.Chance(0.03)) {
        const int year = person.pro - random_.Between(16, 21);
        row.birth = QDate(year, 1, 1).addDays(random_.Below(365));
    }
    if (!random_.Chance(0.15))
        row.town = MakeTownName(random_, country);
    if (random_.Chance(0.5))
        row.page = "https://players.torvale.example/" + QString::number(id);
    world_.players.push_back(row);
    people_.push_back(person);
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
    int id = 0;
    auto nextId = [&id] {
        ++id;
        if (id == kPlaceholderPlayerId)
            ++id;
        return id;
    };
    for (const FixedPlayer& fixed : kFixedPlayers) {
        if (int(people_.size()) == options_.players)
            break;
        names.insert(fixed.name);
        AddPlayer(nextId(), fixed.name, fixed.country);
        Shape(fixed);
    }
    while (int(people_.size()) < options_.players) {
        const QString country = PickCountry(random_);
        QString name;
        do {
            name = MakePlayerName(random_, country);
        } while (clashes(name));
        names.insert(name);
        AddPlayer(nextId(), name, country);
    }
    PlayerRow placeholder;
    placeholder.id = kPlaceholderPlayerId;
    placeholder.name = "Unknown Player";
    world_.players.push_back(placeholder);

    GiveEverySeasonAField();
    prize_.assign(people_.size(), 0);
    highBreak_.assign(people_.size(), 0);
}

// The fixed player just added, as the catalogue describes him. Birthdays that the player
// picker lists on their own: 29 February and the day the demo is made.
void Generator::Shape(const FixedPlayer& fixed)
{
    Person& person = people_.back();
    PlayerRow& row = world_.players[person.row];
    if (fixed.base > 0)
        person.base = fixed.base;
    if (fixed.pro > 0) {
        person.pro = fixed.pro;
        person.first = std::max(fixed.pro, options_.firstSeason);
        person.last = current_;
        row.pro = fixed.pro;
    }
    const int bornIn = person.pro - 19;
    if (fixed.birth == Birth::Drawn && fixed.pro > 0 && row.birth.isValid()) {
        const QDate moved(bornIn, row.birth.month(), row.birth.day());
        row.birth = moved.isValid() ? moved : QDate(bornIn, 2, 28);
    }
    if (fixed.birth == Birth::LeapDay)
        row.birth = QDate(bornIn - bornIn % 4, 2, 29);
    if (fixed.birth == Birth::DayMade) {
        const QDate made = options_.madeOn;
        row.birth = QDate(bornIn, made.month(), made.day());
        if (!row.birth.isValid()) // made on 29 February
            row.birth = QDate(bornIn - bornIn % 4, 2, 29);
    }
}

void Generator::GiveEverySeasonAField()
{
    for (int season = options_.firstSeason; season <= current_; ++season) {
        int active = 0;
        for (const Person& person : people_)
            active += person.first <= season && season <= person.last ? 1 : 0;
        for (std::size_t i = 0; active < kSmallestField && i < people_.size(); ++i) {
            Person& person = people_[(i * 7919 + std::size_t(season)) % people_.size()];
            if (person.first <= season && season <= person.last)
                continue;
            person.first = std::min(person.first, season);
            person.last = std::max(person.last, season);
            person.pro = std::min(person.pro, person.first);
            world_.players[person.row].pro = person.pro;
            ++active;
        }
    }
}

double Generator::Strength(int index, int season) const
{
    const Person& person = people_[index];
    const int years = season - person.pro;
    double form = 0;
    if (years < 6)
        form = -160 + 27 * years;
    else if (years > 14)
        form = -18.0 * (years - 14);
    Random noise(options_.seed ^ (std::uint64_t(person.id) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(season) << 40);
    return person.base + form + noise.Bell(0, 25);
}

// --- seasons -------------------------------------------------------------------------------

void Generator::PlaySeason(int season)
{
    std::vector<int> pool;
    strength_.assign(people_.size(), 0);
    for (int i = 0; i < int(people_.size()); ++i) {
        if (people_[i].first <= season && season <= people_[i].last) {
            pool.push_back(i);
            strength_[i] = Strength(i, season);
        }
    }
    // Seeded by last season's ranking, the unranked by form.
    std::vector<int> order = pool;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const auto ra = ranks_.find(a);
        const auto rb = ranks_.find(b);
        if ((ra != ranks_.end()) != (rb != ranks_.end()))
            return ra != ranks_.end();
        if (ra != ranks_.end())
            return ra->second < rb->second;
        return strength_[a] > strength_[b];
    });

    std::vector<Edition> editions = Schedule(season, int(pool.size()));
    if (season == current_)
        PlaceLiveAndNext(editions);
    std::stable_sort(editions.begin(), editions.end(),
                     [](const Edition& a, const Edition& b) { return a.begin < b.begin; });
    for (Edition& edition : editions) {
        AddTour(edition, season);
        if (edition.begin <= options_.today)
            PlayEdition(edition, season, order);
        else if (edition.series == nextSeries_)
            AddNextRows(edition, order, random_);
        else if (edition.series == laterSeries_) {
            // A stream of its own, so that the rest of the data stays as it was.
            Random later(options_.seed ^ 0x5eedu);
            AddNextRows(edition, order, later);
        }
    }
    RankSeason(season);
}

std::vector<Edition> Generator::Schedule(int season, int available)
{
    const int seasons = current_ - options_.firstSeason + 1;
    const double budget = options_.matches / std::max(1.0, seasons - 0.5);
    const QDate start(season, 7, 1);
    std::vector<Edition> editions;
    int total = 0;
    for (int s = 0; s < int(series_.size()); ++s) {
        const Series& series = series_[s];
        if (season < series.from || season > series.to)
            continue;
        std::optional<Plan> plan = MakePlan(series.format, series.wildcards, available);
        if (!plan)
            continue;
        const int matches = plan->Matches();
        const bool mandatory = series.format == Format::World;
        if (!mandatory && total + matches / 2 > budget)
            continue;
        Edition edition;
        edition.series = s;
        edition.plan = *plan;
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
            edition.begin = start.addDays(series.offset + random_.Between(-3, 3));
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
    const QDate today = options_.today;
    auto movable = [this](const Edition& edition) {
        const Format format = series_[edition.series].format;
        return format != Format::World && format != Format::League;
    };
    Edition* live = nullptr;
    for (Edition& edition : editions)
        if (movable(edition)
            && (!live || std::abs(edition.begin.daysTo(today)) < std::abs(live->begin.daysTo(today))))
            live = &edition;
    if (!live)
        return;
    // Today is the day of the last 16, or of the first main round when there is none.
    int day = -1;
    for (const Stage& stage : live->plan.stages) {
        if (stage.round == 14)
            day = stage.day;
        if (day < 0 && stage.round > kWildcardRound)
            day = stage.day;
    }
    live->begin = today.addDays(-std::max(day, 0));
    liveSeries_ = live->series;

    Edition* next = nullptr;
    for (Edition& edition : editions) {
        const Plan& plan = edition.plan;
        if (&edition == live || !movable(edition) || plan.qualifying || plan.preRound || plan.wildcards)
            continue;
        if (!next || (edition.begin > today && (next->begin <= today || edition.begin < next->begin)))
            next = &edition;
    }
    if (!next)
        return;
    if (next->begin <= today || next->begin > today.addDays(3))
        next->begin = today.addDays(3);
    nextSeries_ = next->series;

    // A third event a week later, so that the today list holds several tournaments.
    Edition* later = nullptr;
    for (Edition& edition : editions) {
        const Plan& plan = edition.plan;
        if (&edition == live || &edition == next || !movable(edition) || plan.qualifying
            || plan.preRound || plan.wildcards || edition.begin <= next->begin)
            continue;
        if (!later || edition.begin < later->begin)
            later = &edition;
    }
    if (!later)
        return;
    if (later->begin > today.addDays(7))
        later->begin = today.addDays(7);
    laterSeries_ = later->series;
}

void Generator::AddTour(Edition& edition, int season)
{
    const Series& series = series_[edition.series];
    TourRow tour;
    tour.id = int(world_.tours.size()) + 1;
    tour.name = series.name + ' ' + QString::number(edition.begin.year());
    if (tourNames_.count(tour.name))
        tour.name = series.name + ' ' + SeasonLabel(season);
    tourNames_.insert(tour.name);
    tour.rank = series.rank;
    tour.begin = edition.begin;
    tour.end = edition.End();
    tour.country = series.country;
    tour.link = lastEdition_[edition.series];
    lastEdition_[edition.series] = tour.id;
    if (season >= kDatesFrom || !random_.Chance(0.1)) {
        const double growth = 1.0 + 0.06 * (season - options_.firstSeason);
        double fund = 150000;
        if (series.format == Format::World)
            fund = 400000;
        else if (series.rank == 2)
            fund = 250000.0 * std::max(1, edition.plan.mainSize / 64);
        else if (series.rank == 0)
            fund = 200000;
        // Each series pays a little differently.
        fund *= 0.7 + 0.1 * (edition.series % 8);
        edition.fund = qint64(fund * growth / 1000.0) * 1000;
        tour.prize = QLocale(QLocale::English).toString(edition.fund);
    }
    if (random_.Chance(0.8))
        tour.url = "https://www.torvale.example/events/" + QString::number(tour.id) + ".html";
    edition.tour = int(world_.tours.size());
    world_.tours.push_back(tour);
    if (series.rank >= 2)
        rankingEditions_[season].push_back(tour.id);
}

// 'count' players from the seeding order; a few of them miss the event and the next ones
// come in. The first 'seeds' places go to the best-ranked who enter.
std::vector<int> Generator::Choose(const std::vector<int>& order, int count, int seeds, Random& random)
{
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
    for (std::size_t i = 0; int(chosen.size()) < count && i < missing.size(); ++i)
        chosen.push_back(missing[i]);
    return chosen;
}

// --- one edition ---------------------------------------------------------------------------

void Generator::PlayEdition(Edition& edition, int season, const std::vector<int>& order)
{
    std::vector<Game> games = edition.plan.format == Format::League ? PlayLeague(edition, order)
                                                                    : PlayKnockout(edition, order);
    DateGames(edition, games, season);
    RecordGames(edition, games, season);
    if (edition.End() < options_.today)
        Reward(edition, games, season);
    if (edition.series == liveSeries_ && season == current_)
        AddLiveRows(edition, games);
}

std::vector<Entrant> Generator::PlayStage(std::vector<Game>& games, int stage, const std::vector<Entrant>& entrants,
                                          int firstTo)
{
    std::vector<Entrant> winners;
    for (std::size_t i = 0; i + 1 < entrants.size(); i += 2) {
        Game game;
        game.stage = stage;
        game.slot = int(i / 2);
        game.a = entrants[i];
        game.b = entrants[i + 1];
        const double sa = strength_[game.a.person];
        const double sb = strength_[game.b.person];
        game.chanceA = WinChance(sa, sb);
        game.outcome = PlayMatch(random_, game.a.person, game.b.person, sa, sb, firstTo);
        winners.push_back({game.outcome.winner, int(games.size())});
        games.push_back(game);
    }
    return winners;
}

std::vector<Game> Generator::PlayKnockout(const Edition& edition, const std::vector<int>& order)
{
    const Plan& plan = edition.plan;
    const int wildcards = plan.wildcards ? 4 : 0;
    const std::vector<int> chosen = Choose(order, plan.Entrants() - wildcards, plan.seeds, random_);
    if (int(chosen.size()) < plan.Entrants() - wildcards)
        throw std::logic_error("an edition was planned for more players than there are");
    std::vector<int> others(chosen.begin() + std::min<int>(plan.seeds, int(chosen.size())), chosen.end());
    random_.Shuffle(others);

    std::vector<Game> games;
    std::vector<Entrant> feeders;
    for (int person : others)
        feeders.push_back({person, -1});
    std::size_t stage = 0;
    // Qualifying rounds, the wildcard round and a last-48 or last-24 round lead to the main draw.
    for (; stage < plan.stages.size() && plan.stages[stage].round <= kWildcardRound; ++stage) {
        const Stage& current = plan.stages[stage];
        if (current.round != kWildcardRound) {
            feeders = PlayStage(games, int(stage), feeders, current.firstTo);
            continue;
        }
        // Local players take on the last four qualifiers.
        const QString country = series_[edition.series].country;
        std::vector<int> locals;
        for (int pass = 0; pass < 2; ++pass)
            for (int person : order)
                if (int(locals.size()) < 4 && std::find(chosen.begin(), chosen.end(), person) == chosen.end()
                    && std::find(locals.begin(), locals.end(), person) == locals.end()
                    && (pass == 1 || world_.players[people_[person].row].country == country))
                    locals.push_back(person);
        std::vector<Entrant> pairs;
        for (std::size_t k = 0; k < locals.size(); ++k) {
            pairs.push_back(feeders[feeders.size() - locals.size() + k]);
            pairs.push_back({locals[k], -1});
        }
        const std::vector<Entrant> through = PlayStage(games, int(stage), pairs, current.firstTo);
        std::copy(through.begin(), through.end(), feeders.end() - long(through.size()));
    }
    if (plan.preRound > 0) {
        feeders = PlayStage(games, int(stage), feeders, plan.stages[stage].firstTo);
        ++stage;
    }

    // The first round of the main draw: seeds spread over the draw, the others in between.
    const int half = plan.mainSize / 2;
    const bool everyMatch = plan.seeds >= half;
    const std::vector<int> positions = SeedPositions(std::max(plan.seeds, 1));
    std::vector<Entrant> draw;
    std::size_t nextFeeder = 0;
    int seeded = 0;
    auto feeder = [&]() { return feeders.at(nextFeeder++); };
    for (int match = 0; match < half; ++match) {
        if (plan.seeds > 0 && (everyMatch || match % 2 == 0) && seeded < plan.seeds) {
            draw.push_back({chosen[positions[seeded++]], -1});
            draw.push_back(feeder());
        } else {
            draw.push_back(feeder());
            draw.push_back(feeder());
        }
    }
    for (; stage < plan.stages.size(); ++stage)
        draw = PlayStage(games, int(stage), draw, plan.stages[stage].firstTo);
    return games;
}

std::vector<Game> Generator::PlayLeague(const Edition& edition, const std::vector<int>& order)
{
    const Plan& plan = edition.plan;
    const std::vector<int> group = Choose(order, plan.groupSize, 2, random_);
    const int size = int(group.size());
    std::vector<Game> games;
    std::map<int, int> points;
    std::map<int, int> frames;
    // Every player meets every other once (the circle method; an odd group has a bye).
    const int seats = size + size % 2;
    std::vector<int> circle(seats);
    for (int i = 0; i < seats; ++i)
        circle[i] = i;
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
            const double sa = strength_[group[x]];
            const double sb = strength_[group[y]];
            game.chanceA = WinChance(sa, sb);
            game.outcome = PlayLeagueMatch(random_, group[x], group[y], sa, sb);
            const QStringList score = game.outcome.result.split('-');
            points[game.outcome.winner] += game.outcome.drawn ? 1 : 2;
            points[game.outcome.loser] += game.outcome.drawn ? 1 : 0;
            frames[game.outcome.winner] += score[0].toInt() - score[1].toInt();
            frames[game.outcome.loser] += score[1].toInt() - score[0].toInt();
            games.push_back(game);
        }
        std::rotate(circle.begin() + 1, circle.end() - 1, circle.end());
    }
    std::vector<int> table = group;
    std::stable_sort(table.begin(), table.end(), [&](int a, int b) {
        if (points[a] != points[b])
            return points[a] > points[b];
        return frames[a] > frames[b];
    });
    std::vector<Entrant> semi;
    for (int place : {0, 3, 1, 2})
        semi.push_back({table[std::min(place, size - 1)], -1});
    const std::vector<Entrant> finalists = PlayStage(games, 1, semi, plan.stages[1].firstTo);
    PlayStage(games, 2, finalists, plan.stages[2].firstTo);
    return games;
}

void Generator::DateGames(const Edition& edition, std::vector<Game>& games, int season)
{
    const bool undated = season < kDatesFrom && random_.Chance(0.35);
    std::map<int, int> counts;
    std::map<int, int> seen;
    for (const Game& game : games)
        ++counts[game.stage];
    std::map<int, int> playedToday;
    for (Game& game : games) {
        const Stage& stage = edition.plan.stages[game.stage];
        const int index = seen[game.stage]++;
        const int total = counts[game.stage];
        const int day = stage.weekly ? (index * 7 / total) * 7 : stage.day + index * stage.days / total;
        const QDate date = edition.begin.addDays(day);
        // On the day itself the morning's two matches are over.
        game.played = date < options_.today || (date == options_.today && playedToday[game.stage]++ < 2);
        game.date = undated ? QDate() : date;
    }
}

void Generator::RecordGames(const Edition& edition, const std::vector<Game>& games, int season)
{
    const TourRow& tour = world_.tours[edition.tour];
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
        if (season >= kOddsFrom && random_.Chance(stage.round > kWildcardRound ? 0.9 : 0.5)) {
            const double chance = game.outcome.winner == game.a.person ? game.chanceA : 1.0 - game.chanceA;
            if (stage.round == kGroupRound) {
                match.odd1 = Odds(chance * 0.7);
                match.oddx = Odds(0.3);
                match.odd2 = Odds((1.0 - chance) * 0.7);
            } else {
                match.odd1 = Odds(chance);
                match.odd2 = Odds(1.0 - chance);
            }
        }
        world_.matches.push_back(match);

        // The frame list is joined to its match by winner, loser and event: one per pair.
        const double statsChance = season >= kFullStatsFrom ? 0.75 : season >= kStatsFrom ? 0.35 : 0.0;
        if (!game.outcome.frames.empty() && pairs[{game.outcome.winner, game.outcome.loser}] == 1
            && random_.Chance(statsChance)) {
            const FrameList list = MakeFrameList(random_, game.outcome.frames);
            world_.stats.push_back({match.winner, match.loser, match.tour, list.stat1, list.stat2});
            highBreak_[game.outcome.winner] = std::max(highBreak_[game.outcome.winner], list.winnerHighBreak);
            highBreak_[game.outcome.loser] = std::max(highBreak_[game.outcome.loser], list.loserHighBreak);
        }
    }
}

void Generator::Reward(const Edition& edition, const std::vector<Game>& games, int season)
{
    const Series& series = series_[edition.series];
    const int tour = world_.tours[edition.tour].id;
    std::map<int, double> shares;
    for (const Game& game : games) {
        const int round = edition.plan.stages[game.stage].round;
        if (round == kGroupRound) {
            shares.try_emplace(game.outcome.winner, Share(kGroupRound));
            shares.try_emplace(game.outcome.loser, Share(kGroupRound));
            continue;
        }
        shares[game.outcome.loser] = Share(round);
        if (round == kFinalRound)
            shares[game.outcome.winner] = 1.0;
    }
    int winnerPoints = 0;
    if (series.rank == 3)
        winnerPoints = 10000;
    else if (series.rank == 2)
        winnerPoints = edition.plan.mainSize >= 128 ? 7000 : edition.plan.mainSize >= 64 ? 6000 : 5000;
    for (const auto& [person, share] : shares) {
        prize_[person] += qint64(std::llround(double(edition.fund) * 0.2 * share / 100.0)) * 100;
        if (winnerPoints > 0) {
            const int points = int(std::lround(winnerPoints * share));
            seasonPoints_[season][person] += points;
            editionPoints_[tour][person] = points;
        }
    }
}

void Generator::AddLiveRows(const Edition& edition, const std::vector<Game>& games)
{
    const int tour = world_.tours[edition.tour].id;
    auto known = [&games](const Entrant& entrant) { return entrant.from < 0 || games[entrant.from].played; };
    bool inPlay = false;
    int session = 0;
    for (const Game& game : games) {
        const int round = edition.plan.stages[game.stage].round;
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
            row.current = !inPlay && game.date == options_.today ? "2-1" : Session(session++);
            inPlay = true;
            row.odd1 = Odds(game.chanceA);
            row.odd2 = Odds(1.0 - game.chanceA);
        }
        world_.today.push_back(row);
    }
}

void Generator::AddNextRows(const Edition& edition, const std::vector<int>& order, Random& random)
{
    const Plan& plan = edition.plan;
    const std::vector<int> chosen = Choose(order, plan.Entrants(), plan.seeds, random);
    std::vector<int> others(chosen.begin() + std::min<int>(plan.seeds, int(chosen.size())), chosen.end());
    random.Shuffle(others);
    const std::vector<int> positions = SeedPositions(std::max(plan.seeds, 1));
    const int half = plan.mainSize / 2;
    for (int match = 0; match < half && match < int(others.size()) && match < plan.seeds; ++match) {
        TodayRow row;
        row.tour = world_.tours[edition.tour].id;
        row.round = plan.stages.front().round;
        row.draw = match + 1;
        const int seed = chosen[positions[match]];
        row.player1 = PlayerId(seed);
        // The last place still waits for a player who has not been named yet.
        if (match == half - 1) {
            row.player2 = kPlaceholderPlayerId;
        } else {
            row.player2 = PlayerId(others[match]);
            const double chance = WinChance(strength_[seed], strength_[others[match]]);
            if (random.Chance(0.8)) {
                row.odd1 = Odds(chance);
                row.odd2 = Odds(1.0 - chance);
            }
            row.current = Session(match);
        }
        world_.today.push_back(row);
    }
}

void Generator::RankSeason(int season)
{
    std::map<int, int> totals;
    for (int s : {season - 1, season})
        for (const auto& [person, points] : seasonPoints_[s])
            if (people_[person].last >= season)
                totals[person] += points;
    std::vector<std::pair<int, int>> table(totals.begin(), totals.end());
    std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::map<int, int> ranks;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto [person, total] = table[i];
        if (total <= 0)
            continue;
        RatingRow row;
        row.player = PlayerId(person);
        row.season = season;
        row.rank = int(i) + 1;
        row.total = total;
        const auto previous = ranks_.find(person);
        if (previous != ranks_.end()) {
            row.change = previous->second - row.rank;
            row.start = previous->second;
        }
        row.previous = seasonPoints_[season - 1][person];
        row.thisSeason = seasonPoints_[season][person];
        ranks[person] = row.rank;
        ratingsBySeason_[season][person] = row;
        world_.ratings.push_back(row);
    }
    ranks_ = ranks;
}

// --- the finishing touches -----------------------------------------------------------------

void Generator::FinishPlayers()
{
    // The players table stands as after the previous ratings; the first start of the program
    // copies the newest ones (the ratings marks differ).
    const auto& previous = ratingsBySeason_[current_ - 1];
    for (int i = 0; i < int(people_.size()); ++i) {
        PlayerRow& row = world_.players[people_[i].row];
        row.prize = prize_[i];
        const int base = int(people_[i].base / 12.0) - 30 + random_.Between(-10, 10);
        row.highBreak = std::clamp(std::max(highBreak_[i], base), 40, 147);
        const auto rating = previous.find(i);
        if (rating != previous.end()) {
            row.rank = rating->second.rank;
            row.points = rating->second.total;
            row.progress = rating->second.change.value_or(-1000);
        }
    }
    // A few players in the user's categories (mirrored in MyData.mdb).
    for (int i = 0; i < int(people_.size()) && i < 40; i += 3)
        world_.players[people_[i].row].categories[std::size_t(i / 3 % 4)] = true;
    world_.players[people_[0].row].categories[9] = true;
}

void Generator::AddPointsTables()
{
    int eventId = 0;
    for (int season : {current_ - 1, current_}) {
        const std::vector<int>& tours = rankingEditions_[season];
        const std::size_t count = std::min<std::size_t>(9, tours.size());
        std::set<QString> acronyms;
        for (std::size_t k = 0; k < count; ++k) {
            const TourRow& tour = world_.tours[std::size_t(tours[k] - 1)];
            QString acronym = Acronym(tour.name.section(' ', 0, -2));
            for (int n = 2; acronyms.count(acronym); ++n)
                acronym = Acronym(tour.name.section(' ', 0, -2)).left(3) + QString::number(n);
            acronyms.insert(acronym);
            world_.events.push_back({++eventId, season + 1, tour.id, acronym});
        }
        std::vector<std::pair<int, int>> top;
        for (const auto& [person, rating] : ratingsBySeason_[season])
            top.push_back({rating.rank, person});
        std::sort(top.begin(), top.end());
        for (std::size_t i = 0; i < top.size() && i < std::size_t(kTopPointsRows); ++i) {
            PointsRow row;
            row.player = PlayerId(top[i].second);
            row.season = season + 1;
            for (std::size_t k = 0; k < count; ++k) {
                const auto& points = editionPoints_[tours[k]];
                const auto found = points.find(top[i].second);
                if (found != points.end())
                    row.points[k] = found->second;
            }
            world_.points.push_back(row);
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
    for (const MatchRow& match : world_.matches) {
        const int rank = world_.tours[std::size_t(match.tour - 1)].rank;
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
    for (const PlayerRow& player : world_.players)
        names[player.id] = player.name;
    const QString span = SeasonLabel(options_.firstSeason) + " - " + SeasonLabel(current_);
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
        const auto best = std::max_element(card.counts->begin(), card.counts->end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        world_.records.push_back({int(world_.records.size()) + 1, card.caption, QString::number(best->second),
                                  card.unit, names[best->first], span});
    }
}

} // namespace

int SeasonOf(const QDate& date)
{
    return date.month() >= 6 ? date.year() : date.year() - 1;
}

World Generate(const Options& options)
{
    World world = Generator(options).Run();
    AddShowcaseDraws(world, options);
    return world;
}

} // namespace demo
