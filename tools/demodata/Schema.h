#pragma once

#include <sqlite3.h>

#include <QString>
#include <QStringList>

// The tables of the program's six database files.
//
// Conventions every reader relies on:
// - columns stand in the order that the update files and the "insert ... values" statements
//   of the program use (they insert by position);
// - text columns compare without regard to case (COLLATE NOCASE);
// - dates are TEXT 'YYYY-MM-DD' in columns declared DATETIME, so that they sort;
// - yes/no columns are INTEGER 0/1 declared BOOLEAN;
// - decimal numbers are declared DOUBLE.
namespace demo {

enum class DbKind { Main, MyData, Notes, Matches, Links, Bets };

inline constexpr DbKind kAllKinds[] = {DbKind::Main,    DbKind::MyData, DbKind::Notes,
                                       DbKind::Matches, DbKind::Links,  DbKind::Bets};

// The file name in the program folder: "viveded.mdb", "MyData.mdb", "mynotes.mdb",
// "mymatches.mdb", "mylinks.mdb", "mybets.mdb".
QString FileName(DbKind kind);

// Creates every table and index of that kind of file in an empty database.
// Throws std::runtime_error on failure.
void CreateSchema(sqlite3* db, DbKind kind);

// The same in two steps, so that bulk inserts can run before the indexes exist.
void CreateTables(sqlite3* db, DbKind kind);
void CreateIndexes(sqlite3* db, DbKind kind);

// The table names of that kind of file, in creation order.
QStringList TableNames(DbKind kind);

} // namespace demo
