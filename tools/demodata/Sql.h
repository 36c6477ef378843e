#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include <optional>

// A thin layer over the SQLite C API for the generator and its checker: errors become
// exceptions, statements are prepared once and bound by position.
namespace demo::sql {

// Runs one or more statements without parameters; throws std::runtime_error on failure.
void Exec(sqlite3* db, const QString& text);

class Statement
{
  public:
    Statement(sqlite3* db, const QString& text);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values to ?1, ?2 ... in order, runs the statement and resets it.
    template <class... Values> void Run(const Values&... values)
    {
        int index = 0;
        (Bind(++index, values), ...);
        Step();
        Reset();
    }

    // Query use: bind with Bind(), then Next() until it returns false.
    void Bind(int index, int value);
    void Bind(int index, qint64 value);
    void Bind(int index, double value);
    void Bind(int index, bool value) { Bind(index, value ? 1 : 0); }
    void Bind(int index, const QString& value); // a null QString binds NULL
    void Bind(int index, const char* value) { Bind(index, QString::fromUtf8(value)); }
    void Bind(int index, std::nullopt_t);
    template <class T> void Bind(int index, const std::optional<T>& value)
    {
        if (value)
            Bind(index, *value);
        else
            Bind(index, std::nullopt);
    }

    bool Next();
    void Reset();

    int ColumnCount() const;
    bool IsNull(int column) const;
    qint64 Int(int column) const;
    double Double(int column) const;
    QString Text(int column) const;

  private:
    void Step();
    void Check(int code) const;

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// The first column of the first row, or an empty optional when there is no row or it is NULL.
std::optional<qint64> ScalarInt(sqlite3* db, const QString& text);

// Owns one open database file (or ":memory:").
class Database
{
  public:
    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    sqlite3* Handle() const { return m_db; }

  private:
    sqlite3* m_db = nullptr;
};

// Commits on Commit(); rolls back when it goes out of scope without one.
class Transaction
{
  public:
    explicit Transaction(sqlite3* db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

  private:
    sqlite3* m_db;
    bool m_open = true;
};

} // namespace demo::sql
