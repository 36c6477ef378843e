#pragma once

#include <QHash>
#include <QString>

#include <cstddef>

struct sqlite3_stmt;

namespace db {

class StatementCache;

// Owns one prepared statement from the moment it exists: when it goes out of scope the
// statement goes back to the cache that keeps it (reset, its bindings cleared), or is
// finalised when no cache keeps it.
class PreparedStatement
{
  public:
    PreparedStatement() = default;
    explicit PreparedStatement(sqlite3_stmt* statement) : m_statement(statement) {}
    ~PreparedStatement();
    PreparedStatement(PreparedStatement&& other) noexcept;
    PreparedStatement& operator=(PreparedStatement&& other) noexcept;
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    sqlite3_stmt* Handle() const { return m_statement; }
    explicit operator bool() const { return m_statement != nullptr; }

    // From now on the statement goes back to `cache` under `key` instead of being finalised.
    void KeepIn(StatementCache& cache, const QString& key);

  private:
    friend class StatementCache;
    void Release();

    sqlite3_stmt* m_statement = nullptr;
    StatementCache* m_cache = nullptr;
    QString m_key;
    quint64 m_generation = 0;
};

// The prepared statements of one connection, kept for reuse under their text: the windows
// run the same few statements again and again, and on a short list preparing one costs
// more than running it. A statement in use is out of the cache, so that the same text can
// run inside another run of it. The least recently used one goes when the cache is full.
class StatementCache
{
  public:
    explicit StatementCache(std::size_t capacity = 48);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The kept statement of `key`, ready to bind; an empty one when none is kept.
    PreparedStatement Take(const QString& key);
    // Finalises every kept statement; the connection does so before it closes. A statement
    // in use then is finalised when its run ends, never kept for the next connection.
    void Clear();
    std::size_t Size() const { return std::size_t(m_entries.size()); }

  private:
    friend class PreparedStatement;
    void Give(const QString& key, sqlite3_stmt* statement, quint64 generation);

    struct Entry
    {
        sqlite3_stmt* statement = nullptr;
        quint64 lastUse = 0;
    };
    QHash<QString, Entry> m_entries;
    std::size_t m_capacity;
    quint64 m_uses = 0;
    quint64 m_generation = 0; // counts the Clear()s
};

} // namespace db
