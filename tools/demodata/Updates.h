#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include <vector>

// Update files that continue a demo main database, in the update shorthand, as the update
// server hands them out: file k brings the database from version v + k - 1 to v + k.
namespace demo {

struct UpdateOptions
{
    int files = 3;
    // Matches of each file's new tournament; a knock-out of eight players needs seven.
    int matchesPerFile = 7;
    // The last file also brings a new ratings season and its mark.
    bool newRatings = true;
    quint64 seed = 20261215;
};

struct UpdateFile
{
    QString name; // "up0123.tvl"
    QByteArray text;
};

// Reads the version, the players, the tournaments and the newest ratings season of the main
// database and writes the files that follow it. Deterministic for the same database and
// options. Throws std::runtime_error when the database cannot be read.
std::vector<UpdateFile> MakeUpdateFiles(sqlite3* mainDb, const UpdateOptions& options);

// Writes them into the folder (created when missing), replacing update files of earlier runs.
void WriteUpdateFiles(const QString& folder, const std::vector<UpdateFile>& files);

} // namespace demo
