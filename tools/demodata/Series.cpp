/*
 * Builds the catalog of recurring tournament series and, for one edition, a Plan of stages with
 * frames to win, match counts and day offsets. MakeSeriesCatalog copies the fixed table and adds
 * random series with names unique in the catalog. MakePlan picks a draw for a format that fits the
 * players available, through Flat or Knockout. Both append stages with AddStage, so each stage
 * starts on the day after the previous one ends. Round ids index RoundNames at id minus one, and
 * FirstTo and StageDays key on those ids.
 */
#include "demodata/Series.h"

#include "demodata/Names.h"

#include <set>

namespace demo {

namespace {

// Mirrors the fields of Series in the same order, so MakeSeriesCatalog copies each entry field by
// field; a 'from' of 0 is raised to the first season there.
struct FixedSeries
{
    const char* name;
    int rank;
    const char* country;
    Format format;
    int from;
    int to;
    int offset;
    bool wildcards;
};

// Last season of a series that has no end; it equals the default of Series::to.
constexpr int kOpen = 9999;

// The long-running events. Offsets count days from 1 July; the World Championship and the
// League are placed by the generator itself.
constexpr FixedSeries kFixedSeries[] = {
    {"World Championship", 3, "ENG", Format::World, 0, kOpen, 0, false},
    {"Premier League", 0, "ENG", Format::League, 0, kOpen, 0, false},
    {"Crown Masters", 1, "ENG", Format::InvitationalL24, 0, kOpen, 198, false},
    {"Veldmoor Open", 2, "ENG", Format::Ranking64Q, 0, kOpen, 75, false},
    {"Loch Tarrin Classic", 2, "SCO", Format::RankingL48, 0, 2012, 110, false},
    {"Cardevin Open", 2, "WAL", Format::Ranking64, 0, kOpen, 226, false},
    {"Champions' Shield", 1, "ENG", Format::Invitational16, 2003, kOpen, 40, false},
    {"Chaowan Grand Prix", 2, "THA", Format::Ranking64, 1997, 2015, 95, true},
    {"Shenlou Open", 2, "CHN", Format::Ranking64Q, 2002, kOpen, 128, true},
    {"Dunmarra Masters", 2, "NIR", Format::Ranking64, 2005, kOpen, 160, false},
    {"Golden Cue Trophy", 1, "HKG", Format::Invitational32, 1998, 2016, 60, false},
    {"Tasman Open", 2, "AUS", Format::Ranking64, 2007, 2019, 20, false},
    {"Jinhe Championship", 2, "CHN", Format::RankingL48, 2010, kOpen, 180, false},
    {"Rheinfeld Open", 2, "GER", Format::Ranking128, 2011, kOpen, 145, false},
    {"Ardenne Classic", 2, "BEL", Format::Ranking64Q, 2013, kOpen, 245, false},
    {"Malvara Cup", 1, "MLT", Format::Invitational16, 0, 2008, 172, false},
    {"Kestrel Grand Prix", 2, "ENG", Format::Ranking128Q, 2000, kOpen, 12, false},
    {"Northern Star Open", 2, "CAN", Format::Ranking64, 0, 1999, 30, false},
};

// Countries for invented series. ENG is listed three times and CHN twice, so each counts as that
// many candidates for one pick.
constexpr const char* kEventCountries[] = {"ENG", "ENG", "ENG", "CHN", "CHN", "SCO", "WAL",
                                           "THA", "GER", "BEL", "NIR", "IRL", "AUS", "MLT",
                                           "POL", "IND", "HKG", "CYP", "LAT", "TUR"};

// Formats of invented series; Ranking64 is listed three times and Ranking64Q twice, and World and
// League never occur here.
constexpr Format kInventedFormats[] = {
    Format::Ranking64,      Format::Ranking64,      Format::Ranking64,      Format::Ranking64Q,
    Format::Ranking64Q,     Format::RankingL48,     Format::Ranking128,     Format::Ranking128Q,
    Format::Invitational16, Format::Invitational32, Format::InvitationalL24};

// Invitational formats get rank 1 and a cup-style name in the catalog, and play to 6 frames (10 in
// the final) in FirstTo.
bool Invitational(Format format)
{
    return format == Format::Invitational16 || format == Format::Invitational32 ||
           format == Format::InvitationalL24;
}

// Frames to win by format and round.
int FirstTo(Format format, int round)
{
    // The World Championship plays the last 16 and quarter-finals to 13, the semi-finals to 17 and
    // the final to 18. Every other round, qualifying included, is played to 10.
    if (format == Format::World) {
        switch (round) {
        case 14:
        case 17:
            return 13;
        case 18:
            return 17;
        case 19:
            return 18;
        default:
            return 10;
        }
    }
    // In a league only the semi-final (5) and the final (7) have a target; the group nights get 0.
    if (format == Format::League)
        return round == kFinalRound ? 7 : round == 18 ? 5 : 0;
    if (Invitational(format))
        return round == kFinalRound ? 10 : 6;
    // Ranking events play the quarter-final to 5, the semi-final to 6, the final to 9 and every
    // earlier round to 4.
    switch (round) {
    case 17:
        return 5;
    case 18:
        return 6;
    case 19:
        return 9;
    default:
        return 4;
    }
}

// At the World Championship the last 32 and the last 16 take 4 days and the semi-finals 3.
// Elsewhere a round of 32 or more matches, such as the 64 of a last 128, takes 2 days and a
// smaller one 1.
int StageDays(Format format, int round, int matches)
{
    if (format == Format::World) {
        switch (round) {
        case 12:
        case 14:
            return 4;
        case 18:
            return 3;
        default:
            return 2;
        }
    }
    return matches >= 32 ? 2 : 1;
}

void AddStage(Plan& plan, int round, int matches)
{
    // A stage on day 0 lasting 2 days puts the next one on day 2, so there are no gaps between
    // stages.
    const int day = plan.stages.empty() ? 0 : plan.stages.back().day + plan.stages.back().days;
    plan.stages.push_back(
        {round, FirstTo(plan.format, round), matches, day, StageDays(plan.format, round, matches)});
}

Plan Knockout(Format format, int mainSize, int seeds, int qualifying, int preRound, bool wildcards)
{
    Plan plan;
    plan.format = format;
    plan.mainSize = mainSize;
    plan.seeds = seeds;
    plan.qualifying = qualifying;
    plan.preRound = preRound;
    plan.wildcards = wildcards;
    // Entrants of qualifying round 1 are the feeder places doubled once per round, and each round
    // halves the count into its matches. For example, Ranking64Q with 32 feeders and 3 rounds
    // gives 256 entrants, then 128, 64 and 32 matches, whose 32 winners fill the places.
    int matches = plan.FeederPlaces() << qualifying;
    for (int round = 1; round <= qualifying; ++round)
        AddStage(plan, round, matches >>= 1);
    // The wildcard round comes after qualifying and before the pre-round and the main draw.
    if (wildcards)
        AddStage(plan, kWildcardRound, 4);
    // A pre-round of 24 matches is the last 48 (id 11); its winners take the feeder places.
    if (preRound > 0)
        AddStage(plan, MainRoundId(preRound * 2), preRound);
    // A main draw of 32 gives ids 12, 14, 17, 18, 19 with 16, 8, 4, 2 and 1 matches.
    for (int players = mainSize; players >= 2; players /= 2)
        AddStage(plan, MainRoundId(players), players / 2);
    return plan;
}

// A round robin of n players has n(n-1)/2 matches (28 for 8) over days 0 to 42; Duration comes to
// 50.
Plan League(int groupSize)
{
    Plan plan;
    plan.format = Format::League;
    plan.groupSize = groupSize;
    // Seven league evenings a week apart, semi-finals and final on the eighth.
    plan.stages.push_back({kGroupRound, 0, groupSize * (groupSize - 1) / 2, 0, 43, true});
    // These stages are pushed directly, not through AddStage, because the semi-finals and the
    // final share day 49 instead of following one another.
    plan.stages.push_back({18, FirstTo(Format::League, 18), 2, 49, 1, false});
    plan.stages.push_back({kFinalRound, FirstTo(Format::League, kFinalRound), 1, 49, 1, false});
    return plan;
}

// The largest draw of 8 to 'largest' players that fits.
int FlatSize(int largest, int available)
{
    // Halves from 'largest' until the draw fits or reaches 8. For example, 64 with 40 available
    // gives 32; with 5 available it stops at 8, which does not fit, so the result is 0.
    int size = largest;
    while (size > 8 && size > available)
        size /= 2;
    return size <= available ? size : 0;
}

// Half the draw is seeded and half fills the feeder places, so every entrant plays the first main
// round.
std::optional<Plan> Flat(Format format, int largest, int available)
{
    const int size = FlatSize(largest, available);
    if (size == 0)
        return std::nullopt;
    return Knockout(format, size, size / 2, 0, 0, false);
}

// The most qualifying rounds (up to 'most') whose entrants fit.
int QualifyingRounds(int mainSize, int seeds, int most, int available)
{
    // For the World Championship, 4 rounds need 16 + (16 << 4) = 272 entrants. With 150 available,
    // 3 rounds give 144 and fit.
    int rounds = most;
    while (rounds > 0 && seeds + ((mainSize - seeds) << rounds) > available)
        --rounds;
    return rounds;
}

// A catalog of many series runs out of plain place names: after a few tries a name gets a
// qualifier, and at last the series' number, which no other name carries.
QString UnusedName(Random& random, const QString& country, const QString& suffix, int number,
                   const std::set<QString>& names)
{
    // The first 20 tries are plain, the next 40 add a random qualifier, and from try 60 the name
    // also ends with number + 1.
    constexpr int kPlainTries = 20;
    constexpr const char* kQualifiers[] = {"North", "South", "East",  "West",  "New",
                                           "Old",   "Upper", "Lower", "Great", "Little"};
    for (int tries = 0;; ++tries) {
        QString place = MakePlaceName(random, country);
        if (tries >= kPlainTries)
            place = QString(random.Pick(kQualifiers)) + ' ' + place;
        QString name = place + ' ' + suffix;
        if (tries >= 3 * kPlainTries)
            name += ' ' + QString::number(number + 1);
        if (!names.count(name))
            return name;
    }
}

} // namespace

const QStringList& RoundNames()
{
    // Built once, on first use.
    static const QStringList names = {
        "Qualifying 1", "Qualifying 2",   "Qualifying 3", "Qualifying 4", "Qualifying 5",
        "Qualifying 6", "Wildcard round", "Last 128",     "Last 96",      "Last 64",
        "Last 48",      "Last 32",        "Last 24",      "Last 16",      "Play-off",
        "Group stage",  "Quarter-final",  "Semi-final",   "Final"};
    return names;
}

int MainRoundId(int players)
{
    // 16 maps to 14, so ids 15 and 16 never come from here; any count not listed, 2 included, maps
    // to the final.
    switch (players) {
    case 128:
        return 8;
    case 96:
        return 9;
    case 64:
        return 10;
    case 48:
        return 11;
    case 32:
        return 12;
    case 24:
        return 13;
    case 16:
        return 14;
    case 8:
        return 17;
    case 4:
        return 18;
    default:
        return kFinalRound;
    }
}

int Plan::Entrants() const
{
    // A knock-out counts its seeds, the players entering qualifying or the pre-round, and 4
    // wildcards; RankingL48 gives 8 + 48 = 56.
    if (format == Format::League)
        return groupSize;
    int feeders = FeederPlaces();
    if (preRound > 0)
        feeders = preRound * 2;
    else
        feeders <<= qualifying;
    return seeds + feeders + (wildcards ? 4 : 0);
}

int Plan::Matches() const
{
    int total = 0;
    for (const Stage& stage : stages)
        total += stage.matches;
    return total;
}

int Plan::Duration() const
{
    // Counts the days up to the end of the last stage; a League plan gives 49 + 1 = 50.
    return stages.empty() ? 0 : stages.back().day + stages.back().days;
}

std::optional<Plan> MakePlan(Format format, bool wildcards, int available)
{
    // Some players miss an event: leave room for them.
    const int room = available * 9 / 10;
    std::optional<Plan> plan;
    switch (format) {
    // Below 32 in the room the draw shrinks to a flat one of at most 16, sized on all players
    // available; above that, up to 4 qualifying rounds are added as far as the room allows.
    case Format::World: {
        if (room < 32)
            return Flat(format, 16, available);
        return Knockout(format, 32, 16, QualifyingRounds(32, 16, 4, room), 0, false);
    }
    case Format::League:
        if (available < 4)
            return std::nullopt;
        return League(std::min(8, available));
    case Format::Invitational16:
        return Flat(format, 16, available);
    case Format::Invitational32:
        // This falls back to a 16 draw; FirstTo gives the same frames for both invitational
        // formats.
        return room >= 32 ? Flat(format, 32, room) : Flat(Format::Invitational16, 16, available);
    case Format::InvitationalL24:
        // 28 is the 4 seeds plus the 24 players of the 12-match pre-round.
        if (room < 28)
            return Flat(Format::Invitational16, 16, available);
        return Knockout(format, 16, 4, 0, 12, false);
    case Format::Ranking64:
    case Format::Ranking128:
        // The draw may shrink, or be empty when the room is below 8.
        plan = Flat(format, format == Format::Ranking128 ? 128 : 64, room);
        break;
    case Format::Ranking64Q:
    case Format::Ranking128Q: {
        const int size = format == Format::Ranking128Q ? 128 : 64;
        // If no qualifying round fits, a flat draw of this size or smaller is used.
        const int rounds =
            QualifyingRounds(size, size / 2, format == Format::Ranking128Q ? 2 : 3, room);
        plan = rounds > 0 ? Knockout(format, size, size / 2, rounds, 0, false)
                          : Flat(format, size, room);
        break;
    }
    case Format::RankingL48:
        // 56 is the 8 seeds plus the 48 players of the 24-match pre-round.
        plan =
            room >= 56 ? Knockout(format, 32, 8, 0, 24, false) : Flat(Format::Ranking64, 64, room);
        break;
    }
    // Only the ranking cases reach this point, since the others return above, so only ranking
    // formats get wildcards. The plan is rebuilt with the same parameters when its 4 extra
    // entrants still fit in the room.
    if (plan && wildcards && plan->Entrants() + 4 <= room)
        plan = Knockout(plan->format, plan->mainSize, plan->seeds, plan->qualifying, plan->preRound,
                        true);
    return plan;
}

std::vector<Series> MakeSeriesCatalog(Random& random, int firstSeason, int lastSeason, int invented)
{
    std::vector<Series> catalog;
    std::set<QString> names;
    // Table order puts the World Championship at index 0 and the League at index 1; 'to' is kept
    // unchanged.
    for (const FixedSeries& fixed : kFixedSeries) {
        catalog.push_back({fixed.name, fixed.rank, fixed.country, fixed.format,
                           std::max(fixed.from, firstSeason), fixed.to, fixed.offset,
                           fixed.wildcards});
        names.insert(fixed.name);
    }
    for (int i = 0; i < invented; ++i) {
        Series series;
        series.country = random.Pick(kEventCountries);
        series.format = random.Pick(kInventedFormats);
        series.rank = Invitational(series.format) ? 1 : 2;
        const QString suffix =
            Invitational(series.format)
                ? QString(random.Pick({"Cup", "Trophy", "Invitational", "Challenge"}))
                : QString(
                      random.Pick({"Open", "Classic", "Grand Prix", "Championship", "Masters"}));
        // Passing i lets a name found only after many tries end with i + 1.
        series.name = UnusedName(random, series.country, suffix, i, names);
        names.insert(series.name);
        // The last start is drawn with lastSeason - 2 as its bound, but the length of 3 to 25
        // seasons added next can run past lastSeason.
        series.from = random.Between(firstSeason, lastSeason - 2);
        series.to = series.from + random.Between(3, 25);
        series.offset = random.Between(5, 265);
        series.wildcards = series.country == "CHN" || series.country == "THA";
        catalog.push_back(series);
    }
    return catalog;
}

} // namespace demo
