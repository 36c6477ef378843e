/*
 * Keeps a connection's prepared statements for reuse, keyed by their text. Take removes a
 * statement from the hash and returns it in a PreparedStatement bound to this cache. Releasing
 * that object hands the statement back through Give, which resets it and then either stores it or
 * finalises it. A generation number, raised by every Clear, keeps a statement taken before a Clear
 * from being stored after it.
 */
#include "platform/db/StatementCache.h"

#include <sqlite3.h>

#include <utility>

namespace db {

PreparedStatement::~PreparedStatement()
{
    Release();
}

PreparedStatement::PreparedStatement(PreparedStatement&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)),
      m_cache(std::exchange(other.m_cache, nullptr)), m_key(std::move(other.m_key)),
      m_generation(other.m_generation)
{
}

PreparedStatement& PreparedStatement::operator=(PreparedStatement&& other) noexcept
{
    if (this != &other) {
        // The statement this object held goes back or is finalised first, so nothing it owned is
        // lost by the assignment.
        Release();
        m_statement = std::exchange(other.m_statement, nullptr);
        m_cache = std::exchange(other.m_cache, nullptr);
        m_key = std::move(other.m_key);
        m_generation = other.m_generation;
    }
    return *this;
}

void PreparedStatement::KeepIn(StatementCache& cache, const QString& key)
{
    m_cache = &cache;
    m_key = key;
    // The generation is stamped now, so a Clear between Take and release makes Give finalise the
    // statement.
    m_generation = cache.m_generation;
}

void PreparedStatement::Release()
{
    sqlite3_stmt* statement = std::exchange(m_statement, nullptr);
    if (!statement)
        return;
    if (m_cache)
        m_cache->Give(m_key, statement, m_generation);
    else
        sqlite3_finalize(statement);
    // Clearing the cache pointer means a statement later given to this object is finalised unless
    // KeepIn is called again.
    m_cache = nullptr;
}

StatementCache::StatementCache(std::size_t capacity) : m_capacity(capacity) {}

StatementCache::~StatementCache()
{
    Clear();
}

PreparedStatement StatementCache::Take(const QString& key)
{
    const auto found = m_entries.constFind(key);
    if (found == m_entries.cend())
        return {};
    PreparedStatement taken(found->statement);
    m_entries.erase(found);
    taken.KeepIn(*this, key);
    return taken;
}

void StatementCache::Give(const QString& key, sqlite3_stmt* statement, quint64 generation)
{
    // The error of a failed run was reported when it happened; reset only repeats it.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // Finalised instead of kept after a Clear, at capacity 0, or when another statement of the
    // same text came back first, as after two nested runs.
    if (generation != m_generation || m_capacity == 0 || m_entries.contains(key)) {
        sqlite3_finalize(statement);
        return;
    }
    // A linear scan finds the smallest lastUse; with the default capacity that is 48 entries at
    // most.
    if (std::size_t(m_entries.size()) >= m_capacity) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        sqlite3_finalize(oldest->statement);
        m_entries.erase(oldest);
    }
    // m_uses grows with every kept return, so the latest return has the largest lastUse.
    m_entries.insert(key, Entry{statement, ++m_uses});
}

void StatementCache::Clear()
{
    for (const Entry& entry : std::as_const(m_entries))
        sqlite3_finalize(entry.statement);
    m_entries.clear();
    ++m_generation;
}

} // namespace db
