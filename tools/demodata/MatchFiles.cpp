/*
 * Writes odds and live-score text files for upcoming and recently played matches, plus a small
 * live page. ReadMatches returns the rows of table today first, then the newest played matches.
 * WriteMatchFiles then decides for each match, from one fixed-seed random stream, whether to write
 * its files under the normal name, the swapped name or not at all. It passes the same stream to
 * OddsLines and LiveLines. Because the stream is shared, the order of the matches and of the draws
 * fixes every file's content. Files are UTF-8 with CRLF line ends.
 */
#include "demodata/MatchFiles.h"

#include "demodata/Random.h"
#include "demodata/Sql.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace demo {

namespace {

// One row from either query. In OddsLines, an odd1 or odd2 at or below 1 counts as unknown.
struct Match
{
    int player1 = 0;
    int player2 = 0;
    int tour = 0;
    int round = 0;
    QString name1;
    QString name2;
    QString result; // empty while not played
    QDate day;
    double odd1 = 0;
    double odd2 = 0;
};

// Players 12 and 7, tour 3, round 2 give 12-7-3-2.txt, or 7-12-3-2.txt when swapped.
QString Name(const Match& m, bool swapped)
{
    const int first = swapped ? m.player2 : m.player1;
    const int second = swapped ? m.player1 : m.player2;
    return QStringLiteral("%1-%2-%3-%4.txt").arg(first).arg(second).arg(m.tour).arg(m.round);
}

// Always prints two decimals, so 1.5 becomes 1.50.
QString Odds(double value)
{
    return QString::number(value, 'f', 2);
}

// Prices from a week before the match until its start, drifting towards the favourite.
QStringList OddsLines(const Match& m, bool swapped, Random& random)
{
    // Without a stored price, the first side is drawn between 1.20 and 3.00.
    double a = m.odd1 > 1 ? m.odd1 : random.Between(120, 300) / 100.0;
    // Without a stored price, the second side is derived from the first. With a = 2.0, 1 - 1/a is
    // 0.5, its inverse is 2.0, and adding 0.1 gives 2.1. The 0.05 floor keeps the inverse finite
    // when a is near 1.
    double b = m.odd2 > 1 ? m.odd2 : std::max(1.05, 1.0 / std::max(0.05, 1.0 - 1.0 / a) + 0.1);
    const QDate start = m.day.isValid() ? m.day : QDate(2026, 1, 1);
    QStringList lines;
    // Writes 3 to 9 lines, one per day, dated from count days before the match to the day before
    // it.
    const int count = random.Between(3, 9);
    for (int i = 0; i < count; ++i) {
        const QDate day = start.addDays(i - count);
        const QString stamp = day.toString(Qt::ISODate) + QChar('\t') +
                              QStringLiteral("%1:%2:%3")
                                  .arg(random.Between(8, 23), 2, 10, QChar('0'))
                                  .arg(random.Between(0, 59), 2, 10, QChar('0'))
                                  .arg(random.Between(0, 59), 2, 10, QChar('0'));
        // In the swapped file the columns change places, so each price stays with its player.
        const QString first = Odds(swapped ? b : a);
        const QString second = Odds(swapped ? a : b);
        lines << stamp + QChar('\t') + first + QChar('\t') + second;
        // Both prices move by the same amount in opposite directions, and each is kept at or above
        // 1.01.
        const double step = random.Between(-8, 8) / 100.0;
        a = std::max(1.01, a + step);
        b = std::max(1.01, b - step);
    }
    return lines;
}

// The score as "left-right", a frame's points with a break over 50 in brackets after the
// points of the player who made it.
QString FrameLine(int left, int right, int leftBreak, int rightBreak)
{
    // FrameLine(85, 20, 72, 0) gives 85(72)-20.
    QString text = QString::number(left);
    if (leftBreak > 0)
        text += QStringLiteral("(%1)").arg(leftBreak);
    text += QChar('-') + QString::number(right);
    if (rightBreak > 0)
        text += QStringLiteral("(%1)").arg(rightBreak);
    return text;
}

QStringList LiveLines(const Match& m, bool swapped, Random& random)
{
    int won1 = 0;
    int won2 = 0;
    // The first word of result is read as a frame score such as 4-2. Anything unparsable, or 0-0,
    // counts as not played.
    const QStringList score = m.result.section(QChar(' '), 0, 0).split(QChar('-'));
    bool ok1 = false;
    bool ok2 = false;
    const int final1 = score.value(0).toInt(&ok1);
    const int final2 = score.value(1).toInt(&ok2);
    const bool played = ok1 && ok2 && final1 + final2 > 0;
    // An unplayed match shows 1 to 6 random frames.
    const int frames = played ? final1 + final2 : random.Between(1, 6);
    QStringList frameLines;
    for (int f = 1; f <= frames; ++f) {
        bool firstWins = random.Chance(0.5);
        // For a played match, the frame winners must add up to the final score. Once the second
        // player has all its frames, the first wins the rest; once the first has all its frames,
        // the second wins the rest. With 4-2, after the second player reaches 2 every remaining
        // frame goes to the first.
        if (played)
            firstWins = won2 == final2 || (won1 < final1 && random.Chance(0.5));
        const int winner = random.Between(60, 120);
        const int loser = random.Between(0, 55);
        // A frame winner above 70 points has an even chance of a break between 50 and its points,
        // shown on the winner's side.
        const int brk = winner > 70 && random.Chance(0.5) ? random.Between(50, winner) : 0;
        (firstWins ? won1 : won2) += 1;
        const int left = firstWins ? winner : loser;
        const int right = firstWins ? loser : winner;
        const QString line = FrameLine(left, right, firstWins ? brk : 0, firstWins ? 0 : brk);
        // Prepending puts the newest frame on top, with each frame name above its score line.
        frameLines.prepend(line);
        frameLines.prepend(QStringLiteral("Frame %1").arg(f));
    }
    QStringList lines;
    // Output order: frames won by each side, the status, then Frame n and its line, down to Frame
    // 1.
    lines << QStringLiteral("%1-%2").arg(won1).arg(won2);
    lines << (played ? QStringLiteral("Match over") : QStringLiteral("In play"));
    lines << frameLines;
    if (!swapped)
        return lines;
    // The file of the other side: every line mirrored at its first dash.
    QStringList mirrored;
    // 4-2 becomes 2-4, and 85(72)-20 becomes 20-85(72). Lines without a dash, such as Frame 3 or
    // In play, stay as they are.
    for (const QString& line : lines) {
        const qsizetype dash = line.indexOf(QChar('-'));
        mirrored << (dash < 0 ? line : line.mid(dash + 1) + QChar('-') + line.left(dash));
    }
    return mirrored;
}

void WriteText(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + path).toStdString());
    // Every line, including the last, ends in CRLF.
    const QByteArray text = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // A short write or a failed flush throws the same error as a failed open.
    if (file.write(text) != text.size() || !file.flush())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

// Returns the matches of table today first, then at most playedMatches played matches, newest
// first. A played match without a date takes its tour's start date, both for sorting and as its
// day.
std::vector<Match> ReadMatches(sqlite3* db, int playedMatches)
{
    std::vector<Match> matches;
    sql::Statement today(
        db, QStringLiteral(
                "SELECT t.id1, t.id2, t.tour, t.round, p1.name_p, p2.name_p, t.result, tr.bdate_t, "
                "t.odd1, t.odd2 FROM today t JOIN players p1 ON p1.id_p = t.id1 "
                "JOIN players p2 ON p2.id_p = t.id2 JOIN tours tr ON tr.id_t = t.tour "
                "ORDER BY t.tour, t.round, t.draw"));
    sql::Statement played(
        db, QStringLiteral(
                "SELECT m.id1_g, m.id2_g, m.id_t_g, m.id_r_g, p1.name_p, p2.name_p, m.result_g, "
                "coalesce(m.date_g, tr.bdate_t), m.odd1, m.odd2 FROM matches m "
                "JOIN players p1 ON p1.id_p = m.id1_g JOIN players p2 ON p2.id_p = m.id2_g "
                "JOIN tours tr ON tr.id_t = m.id_t_g "
                "ORDER BY coalesce(m.date_g, tr.bdate_t) DESC, m.id_t_g, m.id_r_g LIMIT ?1"));
    played.Bind(1, playedMatches);
    for (sql::Statement* query : {&today, &played}) {
        while (query->Next()) {
            Match m;
            m.player1 = int(query->Int(0));
            m.player2 = int(query->Int(1));
            m.tour = int(query->Int(2));
            m.round = int(query->Int(3));
            m.name1 = query->Text(4);
            m.name2 = query->Text(5);
            m.result = query->Text(6);
            // Only the first ten characters are parsed, so a date followed by a time still reads.
            // An unreadable date leaves day invalid, and OddsLines then uses a fixed fallback day.
            m.day = QDate::fromString(query->Text(7).left(10), Qt::ISODate);
            m.odd1 = query->Double(8);
            m.odd2 = query->Double(9);
            matches.push_back(m);
        }
    }
    return matches;
}

// Lists up to 12 unplayed matches in read order, which puts those of table today first. Player
// names are HTML-escaped.
QString LivePage(const std::vector<Match>& matches)
{
    QString rows;
    int shown = 0;
    for (const Match& m : matches) {
        if (!m.result.isEmpty() || shown >= 12)
            continue;
        ++shown;
        rows += QStringLiteral("<tr><td>%1</td><td>-</td><td>%2</td></tr>\n")
                    .arg(m.name1.toHtmlEscaped(), m.name2.toHtmlEscaped());
    }
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Torvale live</title>"
               "<style>body{font-family:sans-serif;margin:12px}"
               "td{padding:2px 8px}tr:nth-child(odd){background:#f0fff0}</style></head>\n"
               "<body><h2>Live scores</h2>\n<p>Served at <b><!--served--></b></p>\n"
               "<table>\n%1</table>\n</body></html>\n")
        .arg(rows);
}

} // namespace

MatchFileCounts WriteMatchFiles(sqlite3* mainDb, const QString& folder, int playedMatches)
{
    const QDir root(folder);
    // Both folders are removed and recreated, so files from earlier runs never remain.
    for (const char* sub : {"odds", "livescore"}) {
        QDir dir(root.filePath(QLatin1String(sub)));
        if (dir.exists())
            dir.removeRecursively();
        if (!root.mkpath(QLatin1String(sub)))
            throw std::runtime_error(("cannot make " + dir.path()).toStdString());
    }
    const std::vector<Match> matches = ReadMatches(mainDb, playedMatches);
    // A fixed seed makes the files depend only on the database contents.
    Random random(20261215);
    MatchFileCounts counts;
    for (const Match& m : matches) {
        // Six in ten under their own name, two under the swapped name, two without files.
        const int share = random.Below(10);
        if (share >= 8) {
            ++counts.missing;
            continue;
        }
        const bool swapped = share >= 6;
        ++(swapped ? counts.swapped : counts.named);
        const QString name = Name(m, swapped);
        WriteText(root.filePath(QStringLiteral("odds/") + name), OddsLines(m, swapped, random));
        WriteText(root.filePath(QStringLiteral("livescore/") + name),
                  LiveLines(m, swapped, random));
    }
    // The page is passed as a single line, so it also ends in CRLF.
    WriteText(root.filePath(QStringLiteral("live.html")), {LivePage(matches)});
    return counts;
}

} // namespace demo
