/*
 * Fills the betting journal tables: fixed bookmaker and type rows, then a run of bets whose legs
 * point at matches from the year before the newest result, then two legs of an unfinished
 * accumulator. One JournalWriter holds the prepared inserts and the id-to-name lookups, and its
 * random stream is also used by the loop in WriteBetsJournal. Every draw, whether in the loop or
 * in a leg, therefore advances the same sequence, and reordering any draw changes every row after
 * it. Player and tour ids are written as the names found in the world.
 */
#include "demodata/Journal.h"

#include "demodata/Random.h"
#include "demodata/Series.h"
#include "demodata/Sql.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Bookmaker ids run from 1 to kBookmakers and type ids from 1 to kTypes. Both must match the rows
// inserted in WriteBetsJournal.
constexpr int kBookmakers = 4;
constexpr int kTypes = 9;

// Rounds to cents: 1.234 becomes 123.4, which rounds to 123, giving 1.23.
double TwoDecimals(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// Holds the inserts for tables bets and combo, and maps ids to names so rows carry names. An id
// missing from the world yields an empty QString from value().
class JournalWriter
{
  public:
    JournalWriter(sqlite3* db, const World& world, quint64 seed)
        : m_random(seed),
          m_bets(db,
                 "INSERT INTO bets VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15)"),
          m_combo(db, "INSERT INTO combo VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)")
    {
        for (const PlayerRow& p : world.players)
            m_players.insert(p.id, p.name);
        for (const TourRow& t : world.tours)
            m_tours.insert(t.id, t.name);
    }

    // One leg: the match's two players in either order, a type, its pick, value and odds,
    // and a status that follows the match where the type allows.
    void WriteLeg(int id, const MatchRow& m, int bookie, double stake, bool accumulator)
    {
        // Which player is listed first is random. winnerFirst records the choice so the outcome of
        // a match-winner leg can be derived from it.
        const bool winnerFirst = m_random.Chance(0.5);
        const int first = winnerFirst ? m.winner : m.loser;
        const int second = winnerFirst ? m.loser : m.winner;
        // About half the legs are type 1 (match winner); the rest take any type from 2 to kTypes.
        const int type = m_random.Chance(0.5) ? 1 : m_random.Between(2, kTypes);
        const int pick = m_random.Between(1, 2);
        // Only types 3 to 6 carry a value, which is a multiple of 0.5; the other types store 0.
        const double value = type >= 3 && type <= 6 ? 0.5 * m_random.Between(1, 9) : 0.0;
        const std::optional<double> matchOdds = pick == 1 ? m.odd1 : m.odd2;
        // A match-winner leg uses the stored price of the picked side when there is one. Otherwise
        // the price is drawn around 2.0, kept at or above 1.05, and rounded to cents.
        const double odds = TwoDecimals(
            type == 1 && matchOdds ? *matchOdds : std::max(1.05, m_random.Bell(2.0, 0.6)));
        bool result = true, outcome = false, returned = false;
        // A match-winner leg is won when the pick names the listed winner: pick 1 with
        // winnerFirst, or pick 2 with the loser listed first.
        if (type == 1) {
            // Left open now and then although the match is played: settling decides it.
            if (m_random.Chance(accumulator ? 0.15 : 0.1))
                result = false;
            else
                outcome = (pick == 1) == winnerFirst;
        } else {
            // Other types are settled by one roll: below 0.08 the leg stays open (8%), from 0.08
            // to 0.14 it is returned (6%), from 0.14 to 0.55 it is won (41%), and the rest are
            // lost.
            const double roll = m_random.Unit();
            if (roll < 0.08)
                result = false;
            else if (roll < 0.14)
                returned = true;
            else
                outcome = roll < 0.55;
        }
        // The bet is dated on the match day or the day before it. A match without a valid date
        // gets a fixed fallback day.
        const QDate day = m.date.isValid() ? m.date.addDays(-m_random.Below(2)) : QDate(2026, 1, 1);
        // RoundNames() is indexed by round minus one, so round must lie in 1..size.
        // WriteBetsJournal only passes matches that meet this.
        m_bets.Run(id, day.toString(Qt::ISODate), m_players.value(first), m_players.value(second),
                   m_tours.value(m.tour), RoundNames()[m.round - 1], pick, type, bookie, value,
                   odds, stake, result, outcome, returned);
    }

    // Combo legs list the loser first, with pick 1, type 1, no value, and odds drawn around 1.8
    // and kept at or above 1.1.
    void WriteComboLeg(int id, const MatchRow& m)
    {
        m_combo.Run(id, m.date.toString(Qt::ISODate), m_players.value(m.loser),
                    m_players.value(m.winner), m_tours.value(m.tour), RoundNames()[m.round - 1], 1,
                    1, 0.0, TwoDecimals(std::max(1.1, m_random.Bell(1.8, 0.4))));
    }

    // Public so that WriteBetsJournal draws from the same stream as the legs.
    Random m_random;

  private:
    sql::Statement m_bets;
    sql::Statement m_combo;
    QHash<int, QString> m_players;
    QHash<int, QString> m_tours;
};

} // namespace

void WriteBetsJournal(sqlite3* db, const World& world, int bets, quint64 seed)
{
    sql::Statement bookies(db, "INSERT INTO bookies VALUES (?1,?2,?3)");
    bookies.Run(1, "BlueBaize Bet", "http://www.bluebaize.example/");
    bookies.Run(2, "CueOdds", "http://www.cueodds.example/");
    bookies.Run(3, "Pocket Line", "http://www.pocketline.example/");
    bookies.Run(4, "Frame Wager", "http://www.framewager.example/");
    // The ids decide how the journal asks for each type: 1 a pick, 2 the draw, 3 and 4 a
    // handicap, 5 and 6 a total, 7 the whole event, 8 and 9 a pick without value.
    sql::Statement types(db, "INSERT INTO types VALUES (?1,?2)");
    const char* names[] = {"Match winner", "Draw",        "Handicap (-)", "Handicap (+)",
                           "Total over",   "Total under", "Event winner", "First frame winner",
                           "Highest break"};
    // names has exactly kTypes entries, and type ids start at 1.
    for (int id = 1; id <= kTypes; ++id)
        types.Run(id, names[id - 1]);

    // The matches of the newest year of results.
    QDate newest;
    // Finds the latest valid match date. It stays invalid when no match has a date, and then
    // season stays empty.
    for (const MatchRow& m : world.matches)
        if (m.date.isValid() && (!newest.isValid() || m.date > newest))
            newest = m.date;
    std::vector<const MatchRow*> season;
    // Keeps matches dated after one year before the newest date whose round RoundNames() can name.
    for (const MatchRow& m : world.matches)
        if (newest.isValid() && m.date.isValid() && m.date > newest.addYears(-1) && m.round >= 1 &&
            m.round <= RoundNames().size())
            season.push_back(&m);
    // With no usable match, only the bookmakers and types are written.
    if (season.empty())
        return;
    // stable_sort keeps the world's order among matches on the same day, so the run stays
    // deterministic.
    std::stable_sort(season.begin(), season.end(),
                     [](const MatchRow* a, const MatchRow* b) { return a->date < b->date; });

    JournalWriter writer(db, world, seed);
    Random& random = writer.m_random;
    // Bets in the order of their first match, numbered as they were placed.
    std::vector<size_t> picks;
    picks.reserve(static_cast<size_t>(bets));
    // Each bet draws a start index into season. Sorting the indices makes ids rise with match
    // date.
    for (int i = 0; i < bets; ++i)
        picks.push_back(static_cast<size_t>(random.Below(static_cast<int>(season.size()))));
    std::sort(picks.begin(), picks.end());
    int id = 0;
    for (size_t pick : picks) {
        ++id;
        // About one bet in five is an accumulator of 2 to 4 legs, and all its legs share the
        // bookmaker and stake.
        const int legs = random.Chance(0.2) ? random.Between(2, 4) : 1;
        const int bookie = random.Between(1, kBookmakers);
        static const double stakes[] = {5, 10, 10, 20, 25, 50, 12.5};
        const double stake = random.Pick(stakes);
        for (int leg = 0; leg < legs; ++leg) {
            // Each leg steps seven matches further along season, clamped to the last match. With
            // 110 matches, a start of 100 and three legs use matches 100, 107 and 109.
            const size_t at = std::min(season.size() - 1, pick + static_cast<size_t>(leg) * 7);
            writer.WriteLeg(id, *season[at], bookie, stake, legs > 1);
        }
    }
    // An accumulator being built: two legs on the newest matches.
    writer.WriteComboLeg(1, *season[season.size() - 1]);
    // The second combo leg needs a second match; with a single match, the accumulator has one leg.
    if (season.size() > 1)
        writer.WriteComboLeg(2, *season[season.size() - 2]);
}

} // namespace demo
