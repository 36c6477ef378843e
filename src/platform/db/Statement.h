#pragma once

#include "platform/db/StatementCache.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Connection;

// One prepared statement of the data layer (internal): translated from Jet, bound, and
// given back to the connection's statement cache (or finalised) when it goes out of scope.
class Statement
{
public:
    // Translates and prepares `jetSql` on `connection` (opening it when needed) and binds
    // params[i] to parameter i + 1. Throws db::Error.
    Statement(Connection& connection, const QString& jetSql, const QVariantList& params);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* Handle() const { return m_statement.Handle(); }
    bool Step(); // true while a row is there
    [[noreturn]] void Fail() const;

private:
    sqlite3* m_db = nullptr;
    PreparedStatement m_statement;
};

} // namespace db
