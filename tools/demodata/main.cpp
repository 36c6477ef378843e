// Writes the demo databases into a folder:
//   torvale_demodata_tool --out DIR --password PASSWORD [--large [--scale 1-10]] [--seed N]
//                         [--players N --matches M] [--check] [--updates DIR] [--photos]
//                         [--web DIR]
// With --updates, three update files that continue the main database are written into DIR;
// with --photos, portraits of the best-ranked players into DIR/photo/players and pictures of
// the main events' venues into DIR/photo/tours; with --web, the web server's odds and
// live-score files of today's and the newest played matches and its live page into DIR.
// The password is the installation's database password; it is never printed.

#include "demodata/Check.h"
#include "demodata/DemoData.h"
#include "demodata/MatchFiles.h"
#include "demodata/Photos.h"
#include "demodata/Sql.h"
#include "demodata/Updates.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <exception>

namespace {

// Prints the accepted command line to stderr and returns 2. main passes this code on for every
// malformed or incomplete argument list.
int Usage()
{
    std::fputs(
        "usage: torvale_demodata_tool --out DIR --password PASSWORD [--large [--scale 1-10]]\n"
        "                             [--seed N]\n"
        "                             [--players N] [--matches M] [--check] [--updates DIR]\n"
        "                             [--photos] [--web DIR]\n",
        stderr);
    return 2;
}

// Parses `text` as a whole 64-bit integer and accepts it only when it parses and is at least
// `minimum`; upper bounds, such as the scale's 10, are the caller's to check. A parse failure
// overwrites `value` with 0 and returns false, so "--seed abc" leads to Usage.
bool ReadNumber(const QString& text, qint64 minimum, qint64& value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value >= minimum;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    demo::Options options;
    QString folder;
    QString updates;
    QString web;
    bool havePassword = false;
    bool check = false;
    bool photos = false;
    // A negative value marks an option that was not given, and the defaults of demo::Options then
    // stand.
    qint64 players = -1;
    qint64 matches = -1;
    qint64 seed = -1;
    bool large = false;
    qint64 scale = 1;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Options that take a value only match when a next argument exists, so "--out" as the last
        // argument falls through to the final else and to Usage. Any unknown argument also ends
        // the run with exit code 2.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--large") {
            large = true;
        } else if (argument == "--scale" && hasValue) {
            // Pre-incrementing i consumes the value, so the loop resumes after it.
            if (!ReadNumber(arguments[++i], 1, scale) || scale > 10)
                return Usage();
        } else if (argument == "--check") {
            check = true;
        } else if (argument == "--photos") {
            photos = true;
        } else if (argument == "--out" && hasValue) {
            folder = arguments[++i];
        } else if (argument == "--updates" && hasValue) {
            updates = arguments[++i];
        } else if (argument == "--web" && hasValue) {
            web = arguments[++i];
        } else if (argument == "--password" && hasValue) {
            options.password = arguments[++i];
            havePassword = true;
        } else if (argument == "--seed" && hasValue) {
            if (!ReadNumber(arguments[++i], 0, seed))
                return Usage();
        } else if (argument == "--players" && hasValue) {
            if (!ReadNumber(arguments[++i], 1, players))
                return Usage();
        } else if (argument == "--matches" && hasValue) {
            if (!ReadNumber(arguments[++i], 0, matches))
                return Usage();
        } else {
            return Usage();
        }
    }
    // The output folder and the password are the only required options. An empty "--out" value
    // counts as missing.
    if (folder.isEmpty() || !havePassword)
        return Usage();
    // "--scale" only takes effect together with "--large". The sized counts are applied first so
    // that an explicit "--players" or "--matches" below overrides them. With "--large --scale 3
    // --players 50", the player count is 50 and the match and bet counts come from
    // LargeOptions(3).
    if (large) {
        const demo::Options sized = demo::LargeOptions(int(scale));
        options.players = sized.players;
        options.matches = sized.matches;
        options.bets = sized.bets;
    }
    if (players > 0)
        options.players = int(players);
    // Zero is a valid match count, unlike the player count, which ReadNumber already held to at
    // least 1.
    if (matches >= 0)
        options.matches = int(matches);
    if (seed >= 0)
        options.seed = quint64(seed);

    // Any std::exception raised while writing is reported with the tool's name and exit code 1.
    // This includes the std::runtime_error that MakeUpdateFiles throws on an unreadable database.
    try {
        QElapsedTimer timer;
        timer.start();
        demo::WriteDemoFolder(folder, options);
        std::printf("demo data written to %s in %lld ms\n",
                    qPrintable(QDir::toNativeSeparators(folder)), timer.elapsed());
        // Each follow-up step opens the freshly written main database in its own block, so the
        // handle lives only for that step. The steps run in this order: updates, web files,
        // photos, check. The empty braces pass the default UpdateOptions: three files of seven
        // matches each, with a new ratings season in the last.
        if (!updates.isEmpty()) {
            demo::sql::Database database(QDir(folder).filePath(demo::FileName(demo::DbKind::Main)));
            demo::WriteUpdateFiles(updates, demo::MakeUpdateFiles(database.Handle(), {}));
            std::printf("update files written to %s\n",
                        qPrintable(QDir::toNativeSeparators(updates)));
        }
        if (!web.isEmpty()) {
            demo::sql::Database database(QDir(folder).filePath(demo::FileName(demo::DbKind::Main)));
            const demo::MatchFileCounts counts = demo::WriteMatchFiles(database.Handle(), web);
            std::printf("match files written to %s: %d named, %d swapped, %d matches without\n",
                        qPrintable(QDir::toNativeSeparators(web)), counts.named, counts.swapped,
                        counts.missing);
        }
        if (photos) {
            demo::sql::Database database(QDir(folder).filePath(demo::FileName(demo::DbKind::Main)));
            const int portraits = demo::WritePlayerPhotos(database.Handle(), folder);
            const int tours = demo::WriteTourPhotos(database.Handle(), folder);
            std::printf("%d player and %d tournament photos written\n", portraits, tours);
        }
        // Every problem is printed before returning 1, so a failed check lists all its findings.
        // With no problems the exit code stays 0.
        if (check) {
            demo::sql::Database database(QDir(folder).filePath(demo::FileName(demo::DbKind::Main)));
            const QStringList problems = demo::CheckMainDatabase(database.Handle());
            for (const QString& problem : problems)
                std::fprintf(stderr, "%s\n", qPrintable(problem));
            if (!problems.isEmpty())
                return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "torvale_demodata_tool: %s\n", error.what());
        return 1;
    }
    return 0;
}
