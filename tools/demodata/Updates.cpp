/*
 * Writes update files that continue the main database. Each file adds a tournament, its knock-out
 * matches and a version bump, and the last one may add a new season of ratings. ReadStart takes a
 * single snapshot of the version, last tour id, newest ratings season and player order.
 * MakeUpdateFiles builds every file from that snapshot and a Random seeded from the options,
 * numbering file k one past file k - 1. WriteUpdateFiles replaces a folder's .tvl files with the
 * result.
 */
#include "demodata/Updates.h"

#include "demodata/Random.h"
#include "demodata/Sql.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace demo {

namespace {

struct Player
{
    int id = 0;
    QString country;
    bool ranked = false;
};

// Files never see one another's inserts, so all their ids are counted from this snapshot by k.
struct Start
{
    int version = 0;
    QDate date;
    int lastTour = 0;
    int newestSeason = 0;
    std::vector<Player> players; // the ranked ones first, by rank
    int ranked = 0;
};

Start ReadStart(sqlite3* db)
{
    Start start;
    sql::Statement version(db, "select ver, dat from version");
    if (!version.Next())
        throw std::runtime_error("the main database has no version row");
    start.version = int(version.Int(0));
    start.date = QDate::fromString(version.Text(1).left(10), Qt::ISODate);
    // An unparsable date falls back to a fixed one.
    if (!start.date.isValid())
        start.date = QDate(2026, 12, 14);

    sql::Statement tours(db, "select coalesce(max(id_t), 0) from tours");
    tours.Next();
    start.lastTour = int(tours.Int(0));

    sql::Statement season(db, "select max(date_r) from ratings");
    season.Next();
    // With no ratings, a date in June or later gives its own year and an earlier one the year
    // before; March 2027 gives 2026.
    start.newestSeason = season.IsNull(0)
                             ? (start.date.month() >= 6 ? start.date.year() : start.date.year() - 1)
                             : int(season.Int(0));

    // Names containing '/' are left out. Ranked players come first by rank, then unranked ones by
    // id, which is the seed order KnockOut uses.
    sql::Statement players(db,
                           "select id_p, country_p, rank_p is not null from players"
                           " where name_p not like '%/%' order by rank_p is null, rank_p, id_p");
    while (players.Next()) {
        start.players.push_back({int(players.Int(0)), players.Text(1), players.Int(2) != 0});
        start.ranked += players.Int(2) != 0 ? 1 : 0;
    }
    if (start.players.size() < 2)
        throw std::runtime_error("the main database has too few players for update files");
    return start;
}

// Dates go into the statement text as #MM/dd/yyyy# literals.
QByteArray JetDate(const QDate& date)
{
    return date.toString(QStringLiteral("#MM/dd/yyyy#")).toLatin1();
}

QByteArray Number(qint64 value)
{
    return QByteArray::number(value);
}

const char* const kTourNames[] = {"Winter Classic",  "Northern Open",     "Harbour Masters",
                                  "Lakeside Trophy", "City Championship", "Coastal Cup"};

// Round ids by the number of rounds still to play after them: the final, the semi-finals,
// the quarter-finals, then the earlier rounds of the draw.
constexpr int kRounds[] = {19, 18, 17, 8, 7, 6, 5, 4, 3, 2, 1};

struct Match
{
    int winner = 0;
    int loser = 0;
    int round = 0;
    int frames = 0;
    int loserFrames = 0;
    // Counts back from the tournament's end date, so the final has 0.
    int day = 0; // days before the final
};

// A knock-out of the highest-ranked players that the database has room for, at most as many
// as the matches need; the better seed wins two times in three. Matches from the final back.
std::vector<Match> KnockOut(const Start& start, int matches, Random& random)
{
    // With 10 matches asked and 40 players, doubling stops at 16, which gives 15 matches, of which
    // the 10 nearest the final are kept.
    int size = 2;
    while (size - 1 < matches && size * 2 <= int(start.players.size()))
        size *= 2;
    std::vector<int> field; // indexes into start.players, by seed
    for (int i = 0; i < size; ++i)
        field.push_back(i);
    std::vector<std::vector<Match>> rounds;
    while (field.size() > 1) {
        // Field size 2 gives 0 (final), 4 gives 1, 8 gives 2; indexes past the table take its last
        // id.
        const int after = int(std::bit_width(field.size())) - 2; // rounds after this one
        const int round = kRounds[std::min<size_t>(size_t(after), std::size(kRounds) - 1)];
        // Frames to win are 10 in the final, 6 in the semi- and quarter-finals and 5 before that.
        const int frames = round == 19 ? 10 : round >= 17 ? 6 : 5;
        std::vector<int> next;
        std::vector<Match> played;
        for (size_t i = 0; i < field.size() / 2; ++i) {
            // The top remaining seed meets the bottom one; the 1-in-3 swap hands the win to the
            // lower seed.
            int better = field[i];
            int worse = field[field.size() - 1 - i];
            if (random.Chance(1.0 / 3))
                std::swap(better, worse);
            next.push_back(better);
            // std::min(after, 4) puts the final on the end date and every round from the
            // fifth-last back on 4 days before it.
            played.push_back({start.players[size_t(better)].id, start.players[size_t(worse)].id,
                              round, frames, random.Below(frames), std::min(after, 4)});
        }
        // Sorting the winners by seed index keeps the next round paired best against worst.
        std::sort(next.begin(), next.end());
        field = next;
        rounds.push_back(played);
    }
    std::vector<Match> fromFinal;
    // Walks from the final backward and stops adding once 'matches' are taken.
    for (auto round = rounds.rbegin(); round != rounds.rend(); ++round)
        for (const Match& match : *round)
            if (int(fromFinal.size()) < matches)
                fromFinal.push_back(match);
    return fromFinal;
}

} // namespace

std::vector<UpdateFile> MakeUpdateFiles(sqlite3* mainDb, const UpdateOptions& options)
{
    const Start start = ReadStart(mainDb);
    Random random(options.seed);
    std::vector<UpdateFile> files;
    for (int k = 1; k <= options.files; ++k) {
        const int number = start.version + k;
        const int tour = start.lastTour + k;
        // File 1's tournament runs from 2 to 6 days after the database date, and each later file's
        // is a week on.
        const QDate begin = start.date.addDays(7 * k - 5);
        const QDate end = begin.addDays(4);
        const Player& host = start.players[size_t(random.Below(int(start.players.size())))];
        QByteArray text;
        // Names cycle through the six, with a number added from file 7 (e.g. 'Winter Classic 7');
        // the amount is a multiple of 5000, and lines end in CR LF.
        text += "it (" + Number(tour) + ",'" + kTourNames[(k - 1) % std::size(kTourNames)] +
                QByteArray(k > int(std::size(kTourNames)) ? " " + Number(k) : QByteArray()) + "'," +
                Number(random.Between(0, 2)) + ',' + JetDate(begin) + ',' + JetDate(end) + ",'" +
                host.country.toUtf8() + "',0,'" + Number(random.Between(5, 40) * 5000) +
                "',NULL)\r\n";

        for (const Match& m : KnockOut(start, options.matchesPerFile, random)) {
            text += "im (" + Number(m.winner) + ',' + Number(m.loser) + ',' + Number(tour) + ',' +
                    Number(m.round) + ",'" + Number(m.frames) + '-' + Number(m.loserFrames) + "'," +
                    JetDate(end.addDays(-m.day)) + ",3NU)\r\n";
        }

        if (options.newRatings && k == options.files) {
            const int season = start.newestSeason + 1;
            // With no ranked players, the first 32 players are rated, or all of them if there are
            // fewer.
            const int ranked =
                start.ranked > 0 ? start.ranked : int(std::min<size_t>(start.players.size(), 32));
            std::vector<int> order;
            for (int i = 0; i < ranked; ++i)
                order.push_back(i);
            // Neighbours swap places now and then.
            for (int i = 1; i < ranked; ++i)
                if (random.Chance(0.3))
                    std::swap(order[size_t(i)], order[size_t(i - 1)]);
            // Swaps run left to right, so one player can slide several places: [0,1,2] swapped at
            // 1 then at 2 becomes [1,2,0]. Points are 900000/(rank + 4) with a floor of 1000, so
            // rank 1 gets 180000. The change column is the previous rank minus the new one, NULL
            // when unchanged.
            for (int rank = 1; rank <= ranked; ++rank) {
                const int previous = order[size_t(rank - 1)] + 1;
                text +=
                    "ir (" + Number(start.players[size_t(previous - 1)].id) + ',' + Number(season) +
                    ',' + Number(rank) + ',' + Number(std::max(1000, 900000 / (rank + 4))) + ',' +
                    (previous == rank ? QByteArray("NULL") : Number(previous - rank)) + ",3NU)\r\n";
            }
            text += "update version set new_r='" + end.toString(Qt::ISODate).toLatin1() + "'\r\n";
        }
        // Each file ends by setting the version to its own number, so version 41 with k = 1 writes
        // up0042.tvl.
        text += "update version set ver=" + Number(number) + ", dat=" + JetDate(end) + "\r\n";
        files.push_back({QString::asprintf("up%04d.tvl", number), text});
    }
    return files;
}

void WriteUpdateFiles(const QString& folder, const std::vector<UpdateFile>& files)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("cannot create " + folder.toStdString());
    // Old .tvl files go first so none from an earlier run sit beside the new set; failed removes
    // are not reported.
    for (const QString& old : dir.entryList({QStringLiteral("*.tvl")}, QDir::Files))
        dir.remove(old);
    for (const UpdateFile& file : files) {
        QFile out(dir.filePath(file.name));
        // A short write also counts as a failure.
        if (!out.open(QIODevice::WriteOnly) || out.write(file.text) != file.text.size())
            throw std::runtime_error("cannot write " + out.fileName().toStdString());
    }
}

} // namespace demo
