#pragma once

#include "platform/db/Error.h"
#include "platform/db/StatementCache.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;

namespace db {

// A connection to one database file, configured by a Jet-style connection string
// ("key=value;" pairs, a value optionally quoted). "Data Source" names the file, relative to
// the program folder and found without regard to case; "Jet OLEDB:Database Password" is
// checked against the password mark stored in the file; the other Jet options are accepted
// and ignored.
class Connection
{
  public:
    Connection();
    explicit Connection(const QString& connectionString);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void SetConnectionString(const QString& connectionString); // closes an open connection
    QString ConnectionString() const;
    // The file that "Data Source" names (see DataSourcePath); empty when it names none.
    QString FilePath() const;

    // Opens the existing file (never creates one) and checks the password; throws db::Error.
    // Queries open the connection themselves when needed.
    void Open();
    void Close();
    bool Connected() const;
    sqlite3* Handle(); // opens when needed

    // Runs one Jet statement; `params` bind ":1", ":2"... in order. Returns the rows changed.
    int Execute(const QString& jetSql, const QVariantList& params = {});

    // Transactions nest: inner levels are savepoints.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;

    // The columns of a table in stored order; empty when there is no such table.
    QStringList TableColumns(const QString& table);

    // The statements prepared on this connection, kept for the next run of the same text.
    StatementCache& Statements() { return m_statements; }

    // For text that is SQL by design but comes from outside (update files). While a list is
    // set, statements prepared here may only read, insert, update and delete rows of these
    // tables of the main database (compared without regard to case) and call functions
    // other than load_extension. Everything else fails to prepare with db::Error: ATTACH,
    // PRAGMA, schema changes, transaction control, other tables (sqlite_* and the password
    // mark included), recursive queries, and a statement that neither reads nor changes
    // rows (VACUUM, REINDEX). An empty list lifts the restriction.
    void RestrictToTables(const QStringList& tables);
    bool Restricted() const { return m_restriction != nullptr; }

    // Prepares the first statement of `sql` (UTF-8) with sqlite3_prepare_v3's `flags`, under
    // the restriction if one is set; `tail` receives where it ends. Throws db::Error. For the
    // statements of the data layer.
    PreparedStatement PrepareStatement(const char* sql, unsigned flags, const char** tail);

  private:
    struct Restriction;
    // Lifts the restriction for the data layer's own statements (look-ups, transactions).
    class Unrestricted;
    void Run(const char* sql);
    void InstallRestriction();

    QString m_connectionString;
    sqlite3* m_handle = nullptr;
    int m_transactionDepth = 0;
    StatementCache m_statements;
    std::unique_ptr<Restriction> m_restriction;
};

// Restricts a connection to the rows of the given tables for the life of the scope.
class TableRestriction
{
  public:
    TableRestriction(Connection& connection, const QStringList& tables);
    ~TableRestriction();
    TableRestriction(const TableRestriction&) = delete;
    TableRestriction& operator=(const TableRestriction&) = delete;

  private:
    Connection& m_connection;
};

// Commits on Commit(), rolls back when it goes out of scope uncommitted (an exception).
class Transaction
{
  public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

  private:
    Connection& m_connection;
    bool m_done = false;
};

// `value` as it stands in a connection string so that it reads back unchanged: as it is when
// that is plain, else in double quotes (a '"' doubled), so that no ';' can end it early and
// no text in it can set another option.
QString QuoteConnectionValue(const QString& value);

// The file that a connection string's "Data Source" names: an absolute path as given, a
// relative one in the program folder, found without regard to case.
QString DataSourcePath(const QString& source);

// Stores the password mark: table db_password(salt, hash) with one row, hash being the
// lower-case hex SHA-256 of the UTF-8 bytes of salt + password. An empty password removes
// the mark, so that the file opens with any password.
void SetDatabasePassword(sqlite3* handle, const QString& password);

} // namespace db
