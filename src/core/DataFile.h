#pragma once

#include "platform/db/Error.h"

#include <QString>

#include <exception>
#include <initializer_list>

namespace db {
class Connection;
}

namespace core {

struct DataFileTable
{
    const char* name;
    std::initializer_list<const char*> columns; // those the program reads
};

// One of the program's database files, for messages that name it: how it is called, what an
// empty one lacks, what another file is not, and the tables and columns it must hold.
struct DataFileKind
{
    const char* title; // "The notes file"
    const char* empty; // "it holds no table of notes"
    const char* isNot; // "a notes file"
    std::initializer_list<DataFileTable> tables;
};

extern const DataFileKind kMainDatabaseFile; // viveded.mdb
extern const DataFileKind kUserDatabaseFile; // MyData.mdb
extern const DataFileKind kNotesFile;        // mynotes.mdb
extern const DataFileKind kMatchNotesFile;   // mymatches.mdb

// What is wrong with the file that the connection names, as a file of `kind`: one sentence
// that names the file by its path and says what is wrong (missing, a folder, not a regular
// file, unreadable, empty, no database, not to be opened, a table or column missing), where
// SQLite's words alone would leave the user guessing which file is meant. Empty when nothing is.
QString DataFileProblem(db::Connection& connection, const DataFileKind& kind);

// Throws db::Error with that sentence when there is one.
void CheckDataFile(db::Connection& connection, const DataFileKind& kind);

// Runs `work` on the connection. When it fails and the file is the reason, the failure leaves
// as db::Error naming the file; any other failure leaves as it was. The check costs nothing
// while the file serves.
template <typename Work>
decltype(auto) NamingDataFile(db::Connection& connection, const DataFileKind& kind, Work&& work)
{
    try {
        return work();
    } catch (const std::exception&) {
        const QString problem = DataFileProblem(connection, kind);
        if (!problem.isEmpty())
            throw db::Error(problem.toStdString());
        throw;
    }
}

} // namespace core
