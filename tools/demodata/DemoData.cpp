/*
 * Writes the demo databases from a generated World. Each kind gets its tables, its rows and its
 * indexes inside one transaction, which is committed only once all three steps are done.
 * WriteDemoFolder generates the world once and writes every kind into a file beside its final name
 * before renaming it. WriteDemoDatabase fills one given handle and generates a world only for the
 * kinds that use one. The Write helpers turn a slice of the world, or fixed rows, into INSERT
 * statements built by InsertInto. Their value counts must match the tables that CreateTables
 * makes.
 */
#include "demodata/DemoData.h"
#include "demodata/Journal.h"

#include "demodata/Generator.h"
#include "demodata/Series.h"
#include "demodata/Sql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace demo {

namespace {

// The zero point of the original date type: a preset saved in season mode stores it.
const QDate kDateZero(1899, 12, 30);

// A null or invalid date is written as empty text.
QString Iso(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// Example: InsertInto("stats", 3) gives INSERT INTO "stats" VALUES (?1,?2,?3). With no column
// list, the count must equal the table's number of columns.
QString InsertInto(const QString& table, int columns)
{
    QStringList marks;
    for (int i = 1; i <= columns; ++i)
        marks << '?' + QString::number(i);
    return "INSERT INTO \"" + table + "\" VALUES (" + marks.join(',') + ')';
}

void WritePlayers(sqlite3* db, const World& world)
{
    // Twelve player fields plus the ten category flags make the 22 columns.
    sql::Statement insert(db, InsertInto("players", 22));
    for (const PlayerRow& p : world.players) {
        const auto& c = p.categories;
        insert.Run(p.id, p.name, p.country, Iso(p.birth), p.rank, p.points, p.progress, p.prize,
                   p.pro, p.page, p.highBreak, p.town, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                   c[7], c[8], c[9]);
    }
}

void WriteTours(sqlite3* db, const World& world)
{
    sql::Statement insert(db, InsertInto("tours", 9));
    for (const TourRow& t : world.tours)
        insert.Run(t.id, t.name, t.rank, Iso(t.begin), Iso(t.end), t.country, t.link, t.prize,
                   t.url);
}

void WriteMatches(sqlite3* db, const World& world)
{
    sql::Statement insert(db, InsertInto("matches", 9));
    for (const MatchRow& m : world.matches)
        insert.Run(m.winner, m.loser, m.tour, m.round, m.result, Iso(m.date), m.odd1, m.oddx,
                   m.odd2);
    // Frame lists go in right after the matches, keyed by winner, loser and tournament as the
    // checker looks them up.
    sql::Statement stats(db, InsertInto("stats", 5));
    for (const StatRow& s : world.stats)
        stats.Run(s.winner, s.loser, s.tour, s.stat1, s.stat2);
}

void WriteRankings(sqlite3* db, const World& world)
{
    sql::Statement ratings(db, InsertInto("ratings", 8));
    for (const RatingRow& r : world.ratings)
        ratings.Run(r.player, r.season, r.rank, r.total, r.change, r.start, r.previous,
                    r.thisSeason);
    sql::Statement events(db, InsertInto("events", 4));
    for (const EventRow& e : world.events)
        events.Run(e.id, e.season, e.tour, e.acronym);
    sql::Statement points(db, InsertInto("points", 11));
    for (const PointsRow& p : world.points) {
        const auto& v = p.points;
        points.Run(p.player, p.season, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    }
    sql::Statement records(db, InsertInto("records", 6));
    for (const RecordRow& r : world.records)
        records.Run(r.id, r.caption, r.result, r.subCaption, r.line1, r.line2);
}

void WriteToday(sqlite3* db, const World& world)
{
    sql::Statement insert(db, InsertInto("today", 10));
    for (const TodayRow& t : world.today)
        insert.Run(t.tour, t.player1, t.player2, t.round, t.draw, t.result, t.current, t.odd1,
                   t.oddx, t.odd2);
}

void WriteMainDetails(sqlite3* db, const World& world)
{
    sql::Statement rounds(db, InsertInto("rounds", 2));
    // Round ids start at 1 and follow RoundNames' order, giving the gap-free ids the checker
    // expects.
    for (int i = 0; i < RoundNames().size(); ++i)
        rounds.Run(i + 1, RoundNames()[i]);
    // Exactly one version row, as the checker requires.
    sql::Statement(db, InsertInto("version", 4))
        .Run(world.version, Iso(world.dataDate), world.newRatingsMark, world.lastRatingsMark);
    sql::Statement url(db, InsertInto("url", 2));
    url.Run(1, "https://www.torvale.example/");
    url.Run(2, "https://www.torvale.example/download.html");
    url.Run(3, "https://live.torvale.example/");
    // lang_id: 8 every language, 1 the Russian interface, 0 the others.
    sql::Statement links(db, InsertInto("links", 4));
    links.Run("Torvale", "Home page", "https://www.torvale.example/", 8);
    links.Run("Torvale", "Download", "https://www.torvale.example/download.html", 0);
    links.Run("Torvale", "Домашняя страница", "https://www.torvale.example/index_ru.html", 1);
    links.Run("Results", "Live scores", "https://live.torvale.example/", 8);
    links.Run("Results", "Ranking history", "http://stats.torvale.example/rankings", 8);
    links.Run("Results", "Tournament calendar", "https://calendar.torvale.example/", 8);
    links.Run("Governing bodies", "World Viveded Association", "https://www.wva.example/", 0);
    links.Run("Governing bodies", "Всемирная ассоциация", "https://www.wva.example/ru/", 1);
    links.Run("Governing bodies", "Amateur Viveded Federation", "https://www.avf.example/", 8);
    links.Run("Equipment", "Cue makers' guild", "https://www.cuemakers.example/", 8);
    links.Run("Equipment", "Table fitters", "https://tables.example/fitters", 8);
}

void WriteMain(sqlite3* db, const World& world, const QString& password)
{
    // The password mark is written last; WritePasswordMark clears the table first, so it holds one
    // row.
    WritePlayers(db, world);
    WriteTours(db, world);
    WriteMatches(db, world);
    WriteRankings(db, world);
    WriteToday(db, world);
    WriteMainDetails(db, world);
    WritePasswordMark(db, password, world.passwordSalt);
}

void WriteMyData(sqlite3* db, const World& world)
{
    sql::Statement categories(db, InsertInto("categories", 2));
    const char* names[] = {"Favourites", "Prospects", "Veterans", "Break builders", "Tacticians"};
    // Ten categories: the first five take names from the list, and the rest are "Category 6" to
    // "Category 10".
    for (int id = 1; id <= 10; ++id)
        categories.Run(id, id <= 5 ? QString(names[id - 1]) : "Category " + QString::number(id));

    sql::Statement marks(db, InsertInto("player_categories", 11));
    for (const PlayerRow& p : world.players) {
        const auto& c = p.categories;
        // Only players with at least one category flag get a row.
        if (std::find(c.begin(), c.end(), true) != c.end())
            marks.Run(p.id, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]);
    }

    // name, seasons <2019/20 .. 2024/25, WC RT IT PL, qualifying, dates, country and opponent
    // positions, then the result kinds All, Win, Loss, ret.&w/o.
    sql::Statement presets(db, InsertInto("player_presets", 21));
    // The zero date fills the date bounds of presets that are not limited by dates.
    const QString zero = Iso(kDateZero);
    presets.Run("Default", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, zero, zero, 0, 0, 1, 0, 0, 0);
    presets.Run("Recent seasons", 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, zero, zero, 0, 0, 1, 0, 0, 0);
    presets.Run("World Championships", 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, zero, zero, 0, 0, 1, 0,
                0, 0);
    // The one preset with real date bounds; its result-kind columns select wins only.
    presets.Run("Wins since 2025", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, "2025-01-01", "2027-01-01",
                0, 0, 0, 1, 0, 0);
    presets.Run("Against England", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, zero, zero, 0, 1, 1, 0, 0,
                0);
}

void WriteLinks(sqlite3* db)
{
    // This database's links table has five columns, unlike the four of the main database's table.
    sql::Statement links(db, InsertInto("links", 5));
    links.Run(0, 8, "My links", "Club page", "http://www.cueclub.example/");
    links.Run(0, 8, "My links", "Table booking", "https://booking.cueclub.example/");
    links.Run(0, 8, "My links", "League fixtures", "https://league.cueclub.example/fixtures");
    links.Run(0, 8, "Shops", "Chalk & tips", "https://shop.example/?section=chalk&tips=1");
    links.Run(0, 8, "Shops", "Cue cases", "https://cases.example/");
}

// Notes as the notes editor stores them (rich text in Qt's HTML form), each with a bold word
// and a link: on the best-ranked player, on the newest World Championship played and on its
// final. One link is typed text, one a link of the rich text.
QString NoteHtml(const QStringList& paragraphs)
{
    // The notes are built from this fixed header, each paragraph with zero top and bottom margin,
    // and the closing tags after them.
    QString html = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                   "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                   "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body>\n";
    for (const QString& paragraph : paragraphs)
        html += "<p style=\" margin-top:0px; margin-bottom:0px;\">" + paragraph + "</p>\n";
    return html + "</body></html>";
}

QString Bold(const char* text)
{
    return "<span style=\" font-weight:700;\">" + QString::fromUtf8(text) + "</span>";
}

// The final of the newest World Championship that has been played.
const MatchRow* NewestChampionshipFinal(const World& world)
{
    // Ties between championships beginning on the same day keep the first final found, since the
    // comparison is strict. The pointer points into world.matches.
    const MatchRow* newest = nullptr;
    QDate newestBegin;
    for (const MatchRow& m : world.matches) {
        // Only round 19 matches are candidates; each one searches the tours linearly for its
        // tournament.
        if (m.round != 19)
            continue;
        const auto tour = std::find_if(world.tours.begin(), world.tours.end(),
                                       [&m](const TourRow& t) { return t.id == m.tour; });
        if (tour != world.tours.end() && tour->rank == 3 && tour->begin.isValid() &&
            (!newest || tour->begin > newestBegin)) {
            newest = &m;
            newestBegin = tour->begin;
        }
    }
    return newest;
}

void WriteNotes(sqlite3* db, const World& world)
{
    sql::Statement insert(db, InsertInto("notes", 2));
    // The first player ranked 1 gets the note; with no such player, no player note is written.
    const auto best = std::find_if(world.players.begin(), world.players.end(),
                                   [](const PlayerRow& p) { return p.rank == 1; });
    if (best != world.players.end()) {
        const QString first = "Safe long potter, " + Bold("dangerous") +
                              " once among the reds; slower when behind in the decider.";
        insert.Run(best->id,
                   NoteHtml({first, "Season interview: https://www.wva.example/interviews/"}));
    }
    // Uses the same lookup as WriteMatchNotes, so the tournament note and the match note concern
    // the same final.
    if (const MatchRow* final = NewestChampionshipFinal(world)) {
        const QString first = "Tickets sell out early: book by " + Bold("February") + ".";
        insert.Run(
            final->tour + 200000,
            NoteHtml({first, "Venue: <a href=\"https://tickets.torvale.example/\"><span style=\" "
                             "text-decoration: underline; color:#0000ff;\">tickets.torvale.example"
                             "</span></a>"}));
    }
}

void WriteMatchNotes(sqlite3* db, const World& world)
{
    const MatchRow* final = NewestChampionshipFinal(world);
    if (!final)
        return;
    const QString first = "Turned on a " + Bold("fluked") + " red in the last session.";
    // This notes table has five columns: both players, tournament, round and the note.
    sql::Statement(db, InsertInto("notes", 5))
        .Run(final->winner, final->loser, final->tour, final->round,
             NoteHtml({first, "Frame by frame: www.torvale.example/finals"}));
}

// Of the kinds handled in Write, only Links needs no world.
bool NeedsWorld(DbKind kind)
{
    return kind == DbKind::Main || kind == DbKind::MyData || kind == DbKind::Notes ||
           kind == DbKind::Matches || kind == DbKind::Bets;
}

void Write(sqlite3* db, DbKind kind, const World& world, const Options& options)
{
    // The transaction is opened before the tables are created, so schema and rows are committed
    // together; indexes are built after the rows.
    sql::Transaction transaction(db);
    CreateTables(db, kind);
    switch (kind) {
    case DbKind::Main:
        WriteMain(db, world, options.password);
        break;
    case DbKind::MyData:
        WriteMyData(db, world);
        break;
    case DbKind::Links:
        WriteLinks(db);
        break;
    case DbKind::Bets:
        WriteBetsJournal(db, world, options.bets, options.seed);
        break;
    case DbKind::Notes:
        WriteNotes(db, world);
        break;
    case DbKind::Matches:
        WriteMatchNotes(db, world);
        break;
    }
    CreateIndexes(db, kind);
    transaction.Commit();
}

} // namespace

// Only the matches grow with scale: scale 3 aims at 600,000 matches. Seed, today and seasons keep
// their defaults.
Options LargeOptions(int scale)
{
    Options options;
    options.players = 3000;
    options.matches = 200000 * scale;
    options.bets = 10000;
    return options;
}

QString PasswordHash(const QString& password, const QString& salt)
{
    // The hash is taken over the UTF-8 bytes of salt followed by password, and QByteArray::toHex
    // gives lowercase hex. An empty password hashes the salt alone.
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

void WritePasswordMark(sqlite3* db, const QString& password, const QString& salt)
{
    sql::Exec(db, "DELETE FROM db_password");
    sql::Statement(db, "INSERT INTO db_password (salt, hash) VALUES (?1, ?2)")
        .Run(salt, PasswordHash(password, salt));
}

void WriteDemoDatabase(sqlite3* db, DbKind kind, const Options& options)
{
    // Links receives an empty World.
    Write(db, kind, NeedsWorld(kind) ? Generate(options) : World(), options);
}

void WriteDemoFolder(const QString& folder, const Options& options)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
    // Generated once, so all the files share the same content.
    const World world = Generate(options);
    for (DbKind kind : kAllKinds) {
        const QString path = QDir(folder).filePath(FileName(kind));
        const QString part = path + ".part";
        // A part file left by an earlier failed run is removed first.
        QFile::remove(part);
        try {
            // Scoped to the try block, so the database object is destroyed before the rename.
            sql::Database database(part);
            // Written aside and renamed at the end: no journal needed.
            sql::Exec(database.Handle(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
            Write(database.Handle(), kind, world, options);
        } catch (...) {
            QFile::remove(part);
            throw;
        }
        std::error_code error;
        // std::filesystem::rename replaces an existing target; its error code is turned into a
        // runtime_error naming the path.
        std::filesystem::rename(part.toStdString(), path.toStdString(), error);
        if (error)
            throw std::runtime_error("cannot replace " + path.toStdString() + ": " +
                                     error.message());
    }
}

} // namespace demo
