#include "demodata/Sql.h"

#include <stdexcept>
#include <string>

namespace demo::sql {

namespace {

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
        sqlite3_free(error);
        throw std::runtime_error(message + " in: " + text.left(200).toStdString());
    }
}

Statement::Statement(sqlite3* db, const QString& text) : db_(db)
{
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement_, nullptr) != SQLITE_OK)
        Fail(db, "prepare failed for \"" + text.left(200) + "\"");
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

void Statement::Check(int code) const
{
    if (code != SQLITE_OK)
        Fail(db_, "bind failed");
}

void Statement::Bind(int index, int value)
{
    Check(sqlite3_bind_int(statement_, index, value));
}

void Statement::Bind(int index, qint64 value)
{
    Check(sqlite3_bind_int64(statement_, index, value));
}

void Statement::Bind(int index, double value)
{
    Check(sqlite3_bind_double(statement_, index, value));
}

void Statement::Bind(int index, const QString& value)
{
    if (value.isNull()) {
        Bind(index, std::nullopt);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    Check(sqlite3_bind_text(statement_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

void Statement::Bind(int index, std::nullopt_t)
{
    Check(sqlite3_bind_null(statement_, index));
}

void Statement::Step()
{
    const int code = sqlite3_step(statement_);
    if (code != SQLITE_DONE && code != SQLITE_ROW)
        Fail(db_, "statement failed");
}

bool Statement::Next()
{
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        Fail(db_, "query failed");
    return false;
}

void Statement::Reset()
{
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(statement_);
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 Statement::Int(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double Statement::Double(int column) const
{
    return sqlite3_column_double(statement_, column);
}

QString Statement::Text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
}

std::optional<qint64> ScalarInt(sqlite3* db, const QString& text)
{
    Statement query(db, text);
    if (!query.Next() || query.IsNull(0))
        return std::nullopt;
    return query.Int(0);
}

Database::Database(const QString& path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path.toStdString() + ": " + message);
    }
}

Database::~Database()
{
    sqlite3_close(db_);
}

Transaction::Transaction(sqlite3* db) : db_(db)
{
    Exec(db_, "BEGIN");
}

Transaction::~Transaction()
{
    if (open_)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    Exec(db_, "COMMIT");
    open_ = false;
}

} // namespace demo::sql
