/*
 * Checks a main database against the rules the header lists, collecting one problem text per
 * broken rule rather than stopping at the first. The Checker's passes run in a fixed order because
 * later passes read what earlier ones gathered. Rounds and players fill id sets, and ReadTours
 * fills the tours and the data date. CheckMatches uses all of them and records each match's parsed
 * result and each tournament's count of finals. CheckStats and CheckSeasons then look those up.
 * ReadResult and ReadFrames turn the result and frame-list texts into numbers for these
 * comparisons.
 */
#include "demodata/Check.h"

#include "demodata/Generator.h"
#include "demodata/Sql.h"
#include "demodata/World.h"

#include <QDate>
#include <QRegularExpression>

#include <map>
#include <set>
#include <tuple>

namespace demo {

namespace {

// Round ids must run 1..kRounds without gaps. kGroupStage is the one round where a level score
// passes, and matches in kFinal count as finals.
constexpr int kRounds = 19;
constexpr int kGroupStage = 16;
constexpr int kFinal = 19;

// A link of 0 means the tournament names no earlier edition.
struct Tour
{
    QDate begin;
    QDate end;
    int rank = 0;
    int link = 0;
};

// Frame totals summed over every score part; valid is set only when all parts up to a stop word
// have read.
struct Result
{
    bool valid = false;
    int left = 0;
    int right = 0;
    bool retired = false;
    bool walkOver = false;
};

// Reads a result the way the frame counters do: blank-separated parts, each "a-b" with
// anything from "(" ignored, until a part that begins with r, d, w or n.
Result ReadResult(const QString& text)
{
    // Example: "4-1(72) 2-3 ret." adds 4-1 and 2-3 to give left 6, right 4, sets retired and is
    // valid. "w/o" alone is valid with totals 0 and walkOver set.
    static const QRegularExpression score("^(\\d+)-(\\d+)$");
    Result result;
    // Empty text, or text longer than 39 characters, is invalid outright.
    if (text.isEmpty() || text.size() > 39)
        return result;
    for (const QString& part : text.split(' ')) {
        // A doubled, leading or trailing blank makes an empty part, which invalidates the whole
        // result.
        if (part.isEmpty())
            return result;
        // Any part starting with one of these letters ends the reading, but only exactly "ret." or
        // "w/o" sets a flag. Other such words just stop with the totals so far.
        if (QString("rdwn").contains(part[0])) {
            result.retired = result.retired || part == "ret.";
            result.walkOver = result.walkOver || part == "w/o";
            break;
        }
        // Everything from the first "(" is cut before matching; a part with no "(" is matched
        // whole.
        const auto match = score.match(part.section('(', 0, 0));
        if (!match.hasMatch())
            return result;
        result.left += match.captured(1).toInt();
        result.right += match.captured(2).toInt();
    }
    result.valid = true;
    return result;
}

struct Frame
{
    int points1 = 0;
    int points2 = 0;
};

// One frame: "(56) 72-15", "15-72 (56)", "(51,60) 120-3 (2)"; breaks up to the frame's points.
bool ReadFrames(const QString& list, std::vector<Frame>& frames)
{
    // Example: "(51,60) 120-3 (2)" reads as points 120-3, with breaks 111 against 120 and 2
    // against 3, so it is accepted.
    static const QRegularExpression item(
        "^(?:\\((\\d+)(?:,(\\d+))?\\) )?(\\d+)-(\\d+)(?: \\((\\d+)(?:,(\\d+))?\\))?$");
    // Items are separated by comma and blank. The first item that fails makes the whole list fail,
    // though frames read before it stay in `frames`.
    for (const QString& text : list.split(", ")) {
        const auto match = item.match(text);
        if (!match.hasMatch())
            return false;
        Frame frame{match.captured(3).toInt(), match.captured(4).toInt()};
        // A missing break group captures empty text, which toInt turns into 0, so a side without
        // breaks adds nothing.
        const int breaks1 = match.captured(1).toInt() + match.captured(2).toInt();
        const int breaks2 = match.captured(5).toInt() + match.captured(6).toInt();
        if (breaks1 > frame.points1 || breaks2 > frame.points2)
            return false;
        frames.push_back(frame);
    }
    return true;
}

// Holds the handle and the collections the passes share. Run is the entry point, since each pass
// assumes the earlier ones have filled them.
class Checker
{
  public:
    explicit Checker(sqlite3* db) : m_db(db) {}

    QStringList Run()
    {
        CheckRounds();
        CheckPlayers();
        ReadTours();
        CheckMatches();
        CheckStats();
        CheckSeasons();
        CheckToday();
        return m_problems;
    }

  private:
    void Problem(const QString& text) { m_problems << text; }

    void CheckRounds()
    {
        // Ids come sorted, and after a mismatch the expectation restarts from the id found, so one
        // gap is reported once. For ids 1,2,4,5, only 4 is reported.
        sql::Statement query(m_db, "SELECT id_r, name_r FROM rounds ORDER BY id_r");
        std::set<QString> names;
        int expected = 1;
        while (query.Next()) {
            const int id = int(query.Int(0));
            if (id != expected)
                Problem(QString("round %1 where round %2 was expected").arg(id).arg(expected));
            expected = id + 1;
            const QString name = query.Text(1).toLower();
            // Names are compared lowercased, so two names differing only in case count as
            // repeated.
            if (name.isEmpty() || !names.insert(name).second)
                Problem(QString("round %1 has an empty or repeated name").arg(id));
            m_rounds.insert(id);
        }
        // The set holds distinct ids, so a repeated id also lowers this count.
        if (m_rounds.size() != kRounds)
            Problem(QString("%1 rounds instead of %2").arg(m_rounds.size()).arg(kRounds));
    }

    void CheckPlayers()
    {
        sql::Statement query(m_db, "SELECT id_p, name_p FROM players");
        std::set<QString> names;
        while (query.Next()) {
            // The id is kept even when the name is bad, so matches naming this player are not
            // reported again.
            m_players.insert(int(query.Int(0)));
            const QString name = query.Text(1).toLower();
            if (name.isEmpty() || !names.insert(name).second)
                Problem(QString("player %1 has an empty or repeated name").arg(query.Int(0)));
        }
        if (!m_players.count(kPlaceholderPlayerId))
            Problem("the placeholder player 160 is missing");
    }

    void ReadTours()
    {
        // With several version rows, the text of the last one read is used.
        m_dataDate = QDate::fromString(DataDateText(), Qt::ISODate);
        if (!m_dataDate.isValid())
            Problem("the version row has no valid data date");
        sql::Statement query(m_db, "SELECT id_t, bdate_t, edate_t, rank_t, link_t FROM tours");
        while (query.Next()) {
            const int id = int(query.Int(0));
            Tour tour{QDate::fromString(query.Text(1), Qt::ISODate),
                      QDate::fromString(query.Text(2), Qt::ISODate), int(query.Int(3)),
                      int(query.Int(4))};
            // A tour with bad dates or category is still stored, so its matches are not also
            // reported as naming a missing tournament.
            if (!tour.begin.isValid() || !tour.end.isValid() || tour.end < tour.begin)
                Problem(QString("tournament %1 has invalid dates").arg(id));
            if (tour.rank < 0 || tour.rank > 3)
                Problem(QString("tournament %1 has category %2").arg(id).arg(tour.rank));
            // A repeated tournament id overwrites the earlier row.
            m_tours[id] = tour;
        }
        // Links are checked only once all tours are read, so a link may name any id. The linked
        // edition must begin strictly earlier.
        for (const auto& [id, tour] : m_tours) {
            if (tour.link == 0)
                continue;
            const auto previous = m_tours.find(tour.link);
            if (previous == m_tours.end() || !(previous->second.begin < tour.begin))
                Problem(QString("tournament %1 links to %2, which is no earlier edition")
                            .arg(id)
                            .arg(tour.link));
        }
    }

    QString DataDateText()
    {
        sql::Statement query(m_db, "SELECT dat FROM version");
        QString text;
        int rows = 0;
        while (query.Next()) {
            text = query.Text(0);
            ++rows;
        }
        // Zero rows return empty text, which then also fails the date parse in ReadTours.
        if (rows != 1)
            Problem(QString("the version table has %1 rows").arg(rows));
        return text;
    }

    void CheckMatches()
    {
        sql::Statement query(
            m_db, "SELECT rowid, id1_g, id2_g, id_t_g, id_r_g, result_g, date_g FROM matches");
        while (query.Next()) {
            const QString match = "match " + QString::number(query.Int(0));
            const int winner = int(query.Int(1));
            const int loser = int(query.Int(2));
            const int tourId = int(query.Int(3));
            const int round = int(query.Int(4));
            const QString text = query.Text(5);
            // The winner is read from the first player column, the loser from the second.
            if (!m_players.count(winner) || !m_players.count(loser) || winner == loser)
                Problem(match + ": its players are missing or the same");
            if (!m_rounds.count(round))
                Problem(match + QString(": round %1 does not exist").arg(round));
            const auto tour = m_tours.find(tourId);
            if (tour == m_tours.end())
                Problem(match + QString(": tournament %1 does not exist").arg(tourId));
            // Only finals of existing tournaments are counted, and CheckSeasons compares these
            // counts.
            if (round == kFinal && tour != m_tours.end())
                ++m_finals[tourId];

            const Result result = ReadResult(text);
            // Retired and walked-over matches skip the frame comparison. A level score passes only
            // in kGroupStage, so 3-3 passes in round 16 but not in another round; 2-4 fails
            // anywhere.
            if (!result.valid)
                Problem(match + ": result '" + text + "' does not read as frame scores");
            else if (!result.retired && !result.walkOver &&
                     (result.left < result.right ||
                      (result.left == result.right && round != kGroupStage)))
                Problem(match + ": the winner's frames are not the larger in '" + text + "'");
            // Every match is recorded, invalid results included, so that CheckStats can tell
            // whether exactly one match has this key. Two meetings of the same winner and loser in
            // one tournament share a key.
            m_results[{winner, loser, tourId}].push_back(result);

            // A null date is allowed and skips the date checks.
            if (query.IsNull(6))
                continue;
            // The date checks are chained, so only the first that fails is reported.
            const QDate date = QDate::fromString(query.Text(6), Qt::ISODate);
            if (!date.isValid())
                Problem(match + ": invalid date");
            else if (tour != m_tours.end() &&
                     (date < tour->second.begin || date > tour->second.end))
                Problem(match + ": played outside its tournament's dates");
            else if (m_dataDate.isValid() && date > m_dataDate)
                Problem(match + ": played after the data date");
        }
    }

    void CheckStats()
    {
        sql::Statement query(m_db,
                             "SELECT rowid, id1_s, id2_s, idt_s, stat1_s, stat2_s FROM stats");
        while (query.Next()) {
            const QString stat = "stats row " + QString::number(query.Int(0));
            const auto found =
                m_results.find({int(query.Int(1)), int(query.Int(2)), int(query.Int(3))});
            // The stats row fails when no match has its key, or when several matches do.
            if (found == m_results.end() || found->second.size() != 1) {
                Problem(stat + ": belongs to no single match");
                continue;
            }
            // Example: a first column "72-15, 0-80" and a second "(56) 64-20" give three frames,
            // won 2 to 1. They agree only with a plain result of 2-1.
            QString list = query.Text(4);
            if (!query.Text(5).isEmpty())
                list += ", " + query.Text(5);
            std::vector<Frame> frames;
            if (list.isEmpty() || !ReadFrames(list, frames)) {
                Problem(stat + ": the frame list does not read");
                continue;
            }
            int won1 = 0;
            int won2 = 0;
            for (const Frame& frame : frames) {
                // A level frame counts for neither side, so the frame-count comparison below then
                // fails.
                won1 += frame.points1 > frame.points2 ? 1 : 0;
                won2 += frame.points2 > frame.points1 ? 1 : 0;
            }
            const Result& result = found->second.front();
            if (!result.valid || result.retired || result.walkOver || won1 != result.left ||
                won2 != result.right || int(frames.size()) != result.left + result.right)
                Problem(stat + ": the frames do not agree with the result");
        }
    }

    void CheckSeasons()
    {
        // Without tours or a valid data date there is no season range to check.
        if (m_tours.empty() || !m_dataDate.isValid()) {
            Problem("no tournaments to cover the seasons");
            return;
        }
        std::map<int, int> tours;
        std::map<int, int> championships;
        // Starting from the data date's season makes the range cover at least that season, even
        // when every tour begins later.
        int first = SeasonOf(m_dataDate);
        for (const auto& [id, tour] : m_tours) {
            if (!tour.begin.isValid())
                continue;
            const int season = SeasonOf(tour.begin);
            first = std::min(first, season);
            ++tours[season];
            if (tour.rank == 3) {
                ++championships[season];
                // operator[] gives 0 for a championship that has no recorded final. Only
                // championships ending strictly before the data date must have exactly one.
                if (tour.end < m_dataDate && m_finals[id] != 1)
                    Problem(
                        QString("World Championship %1 has %2 finals").arg(id).arg(m_finals[id]));
            }
        }
        // Seasons absent from the maps read as 0 here, so a season without tours or championships
        // is reported. Seasons after the data date's are not checked.
        for (int season = first; season <= SeasonOf(m_dataDate); ++season) {
            if (tours[season] == 0)
                Problem(QString("season %1 has no tournaments").arg(season));
            if (championships[season] != 1)
                Problem(QString("season %1 has %2 World Championships")
                            .arg(season)
                            .arg(championships[season]));
        }
    }

    void CheckToday()
    {
        sql::Statement query(m_db, "SELECT rowid, tour, id1, id2 FROM today");
        // Rows of today are checked only for the tournament and players they name.
        while (query.Next())
            if (!m_tours.count(int(query.Int(1))) || !m_players.count(int(query.Int(2))) ||
                !m_players.count(int(query.Int(3))))
                Problem(
                    QString("today row %1 names a missing tournament or player").arg(query.Int(0)));
    }

    sqlite3* m_db;
    QStringList m_problems;
    std::set<int> m_rounds;
    std::set<int> m_players;
    std::map<int, Tour> m_tours;
    std::map<int, int> m_finals;
    // Results keyed by winner, loser and tournament id; a key's vector grows with each match
    // sharing it.
    std::map<std::tuple<int, int, int>, std::vector<Result>> m_results;
    QDate m_dataDate;
};

} // namespace

// A new Checker per call, so problems from earlier calls never carry over.
QStringList CheckMainDatabase(sqlite3* db)
{
    return Checker(db).Run();
}

} // namespace demo
