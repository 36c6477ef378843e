/*
 * Wraps the SQLite C API so that failures throw std::runtime_error with SQLite's message and, for
 * SQL text, its first 200 characters. Statement owns one prepared statement. Run binds, steps and
 * resets it; queries bind, call Next until it returns false and read the columns. Database owns
 * the connection, and Transaction brackets work between BEGIN and COMMIT, rolling back when it
 * leaves scope without a commit.
 */
#include "demodata/Sql.h"

#include <stdexcept>
#include <string>

namespace demo::sql {

namespace {

// The connection's last error is appended only when there is a handle.
[[noreturn]] void Fail(sqlite3* db, const QString& what)
{
    std::string message = what.toStdString();
    if (db)
        message += ": " + std::string(sqlite3_errmsg(db));
    throw std::runtime_error(message);
}

} // namespace

void Exec(sqlite3* db, const QString& text)
{
    char* error = nullptr;
    if (sqlite3_exec(db, text.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        // The message is copied into a std::string before sqlite3_free releases it.
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + text.left(200).toStdString());
    }
}

Statement::Statement(sqlite3* db, const QString& text) : m_db(db)
{
    const QByteArray utf8 = text.toUtf8();
    // A throw here skips the destructor; sqlite3_prepare_v2 leaves the handle null on error.
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_statement, nullptr) !=
        SQLITE_OK)
        Fail(db, "prepare failed for \"" + text.left(200) + "\"");
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void Statement::Check(int code) const
{
    // Any code other than SQLITE_OK throws, e.g. SQLITE_RANGE for an index past the last
    // parameter.
    if (code != SQLITE_OK)
        Fail(m_db, "bind failed");
}

void Statement::Bind(int index, int value)
{
    Check(sqlite3_bind_int(m_statement, index, value));
}

void Statement::Bind(int index, qint64 value)
{
    Check(sqlite3_bind_int64(m_statement, index, value));
}

void Statement::Bind(int index, double value)
{
    Check(sqlite3_bind_double(m_statement, index, value));
}

void Statement::Bind(int index, const QString& value)
{
    // Only a null QString binds NULL; an empty, non-null one binds empty text.
    if (value.isNull()) {
        Bind(index, std::nullopt);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed when
    // this method returns.
    Check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()),
                            SQLITE_TRANSIENT));
}

void Statement::Bind(int index, std::nullopt_t)
{
    Check(sqlite3_bind_null(m_statement, index));
}

void Statement::Step()
{
    const int code = sqlite3_step(m_statement);
    // SQLITE_ROW counts as success, so Run can step a statement that returns rows and drop them.
    if (code != SQLITE_DONE && code != SQLITE_ROW)
        Fail(m_db, "statement failed");
}

bool Statement::Next()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        Fail(m_db, "query failed");
    return false;
}

void Statement::Reset()
{
    sqlite3_reset(m_statement);
    // Clearing makes parameters left unbound before the next step read NULL rather than the
    // previous values.
    sqlite3_clear_bindings(m_statement);
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(m_statement);
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 Statement::Int(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double Statement::Double(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString Statement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (!text)
        return QString();
    // The byte count is read after sqlite3_column_text, so it measures the UTF-8 text just
    // fetched.
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}

std::optional<qint64> ScalarInt(sqlite3* db, const QString& text)
{
    Statement query(db, text);
    // max() over an empty table gives one NULL row, which also ends up empty here.
    if (!query.Next() || query.IsNull(0))
        return std::nullopt;
    return query.Int(0);
}

Database::Database(const QString& path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails. It is closed here because the
        // destructor will not run.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open " + path.toStdString() + ": " + message);
    }
}

Database::~Database()
{
    sqlite3_close(m_db);
}

Transaction::Transaction(sqlite3* db) : m_db(db)
{
    Exec(m_db, "BEGIN");
}

Transaction::~Transaction()
{
    // ROLLBACK errors are ignored because a destructor must not throw.
    if (m_open)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    // If COMMIT throws, m_open stays true and the destructor rolls back.
    Exec(m_db, "COMMIT");
    m_open = false;
}

} // namespace demo::sql
