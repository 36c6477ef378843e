#pragma once

#include "platform/db/StatementCache.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Connection;

struct FinalizeStatement
{
    void operator()(sqlite3_stmt* statement) const;
};

// Owns a prepared SQLite statement from the moment it exists, so that no failure path leaks
// it: a statement left alive keeps its connection (and the file) open after closing.
using StatementHandle = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Prepares `sql` (UTF-8) on `handle`; throws db::Error with SQLite's message. `tail`, when
// given, receives where the first statement ends.
StatementHandle Prepare(sqlite3* handle, const char* sql, const char** tail = nullptr);

// One prepared statement of the data layer (internal): translated from Jet, bound, and
// given back to the connection's statement cache (or finalised) when it goes out of scope.
class Statement
{
  public:
    // Translates and prepares `jetSql` on `connection` (opening it when needed) and binds
    // params[i] to parameter i + 1. Throws db::Error.
    Statement(Connection& connection, const QString& jetSql, const QVariantList& params);

    sqlite3_stmt* Handle() const { return m_statement.Handle(); }
    bool Step(); // true while a row is there
    [[noreturn]] void Fail() const;

  private:
    sqlite3* m_db = nullptr;
    PreparedStatement m_statement;
};

} // namespace db
