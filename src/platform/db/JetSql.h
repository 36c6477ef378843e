#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {

// Columns of a table in their stored order, or an empty list when the table is unknown.
using ColumnLookup = std::function<QStringList(const QString& table)>;

// Turns a statement of the Jet dialect into one that SQLite runs with the same meaning:
// - "text" literals become 'text' (SQLite would read them as column names);
// - #mm/dd/yyyy# (and #yyyy-mm-dd#, each with an optional time) become 'yyyy-mm-dd';
// - True/False become 1/0, & becomes ||, numbered parameters :1 become ?1;
// - SELECT [DISTINCT] TOP n ... becomes SELECT [DISTINCT] ... LIMIT n;
// - a RIGHT JOIN b ON c becomes b LEFT JOIN a ON c (SQLite plans RIGHT JOIN poorly);
// - in the outermost select list, alias.column gets AS "alias.column" so that the
//   result can be named the way Jet names it (see JetFieldNames).
// With `columnsOf`, a * over several tables (and alias.*) is spelled out in the same
// way, in FROM-clause order. Text inside literals is never touched.
// Throws db::Error on an unterminated literal or a malformed date literal.
QString TranslateJetSql(const QString& jetSql, const ColumnLookup& columnsOf = {});

// The type that each result column of a translated statement is cast to in its outermost
// select list: "text" for an item `cast(... as text)`, named or not; empty for any other item
// and where a * between items leaves their columns unknown. `columnCount` is the statement's
// number of result columns; the list has as many.
QStringList CastTypes(const QString& sqliteSql, int columnCount);

// Field names as Jet gives them: "alias.column" where the bare column name occurs more
// than once in the result, else the bare name. `sqliteNames` are the result's column
// names as SQLite reports them for a translated statement.
QStringList JetFieldNames(const QStringList& sqliteNames);

} // namespace db
