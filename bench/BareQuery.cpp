/*
 * Runs SQL straight through the SQLite C API on a connection's handle, as the floor that the
 * program's windows are measured against. Prepared owns one statement for the length of a single
 * call and throws with SQLite's message when preparing or stepping fails. Bind maps each parameter
 * by its type, and ReadCell touches every cell of a row so the cost of fetching is counted. Run,
 * Integer and Text each prepare, step and finalise within one call, so nothing is kept between
 * runs. TranslateStep and RunSteps feed translated statements into Run, and ConfigureTiming and
 * RegisterBare set how Google Benchmark times them.
 */
#include "BareQuery.h"

#include "core/SqlQuery.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"

#include <QDate>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace bench {

namespace {

// Reads the last error recorded on `db`, so it must be called right after the failing call, before
// another call on the same handle replaces the message.
[[noreturn]] void Fail(sqlite3* db)
{
    throw std::runtime_error(sqlite3_errmsg(db));
}

// A prepared statement that is finalised however the run ends.
class Prepared
{
  public:
    // On error sqlite3_prepare_v2 leaves the handle null, and because the constructor then throws,
    // the destructor is not run for this object.
    Prepared(sqlite3* db, const QByteArray& sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_statement, nullptr) !=
            SQLITE_OK)
            Fail(db);
    }
    // Also runs when Bind or Step throws in the middle of Run, so no statement is left open on the
    // shared handle; finalising a null handle does nothing.
    ~Prepared() { sqlite3_finalize(m_statement); }
    // Copying is deleted so that each statement is finalised exactly once.
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    sqlite3_stmt* Handle() const { return m_statement; }

    // True while a row is ready and false at SQLITE_DONE; any other code, such as SQLITE_BUSY,
    // throws.
    bool Step() const
    {
        const int rc = sqlite3_step(m_statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            Fail(m_db);
        return rc == SQLITE_ROW;
    }

  private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// The parameter types that the windows' queries use.
void Bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    // Int and LongLong bind as 64-bit integers and dates as ISO text (yyyy-MM-dd); every other
    // type binds as the text of its string form.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::QDate: {
        const QByteArray text = value.toDate().toString(Qt::ISODate).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `text` is
        // destroyed at the end of this case block.
        rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                               SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                               SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot bind a parameter of the bare query");
}

// Reads a cell the way a consumer of the row would, so that none of the work is skipped.
void ReadCell(sqlite3_stmt* statement, int column)
{
    // NULL cells fall to the default and read nothing. For text and blobs the bytes are read after
    // the pointer, so the length is that of the form just fetched.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, column));
        break;
    case SQLITE_FLOAT:
        benchmark::DoNotOptimize(sqlite3_column_double(statement, column));
        break;
    case SQLITE_TEXT:
        benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        benchmark::DoNotOptimize(sqlite3_column_bytes(statement, column));
        break;
    case SQLITE_BLOB:
        benchmark::DoNotOptimize(sqlite3_column_blob(statement, column));
        benchmark::DoNotOptimize(sqlite3_column_bytes(statement, column));
        break;
    default:
        break;
    }
}

} // namespace

// Only the raw handle is kept, so the connection must outlive this object.
BareQuery::BareQuery(db::Connection& connection) : m_db(connection.Handle()) {}

int BareQuery::Run(const QByteArray& sql, const QVariantList& params) const
{
    const Prepared statement(m_db, sql);
    sqlite3_stmt* handle = statement.Handle();
    // SQLite numbers its parameters from 1, so params[0] binds to the first placeholder.
    for (int i = 0; i < params.size(); ++i)
        Bind(handle, i + 1, params[i]);
    // The column count is fixed for a prepared statement, so it is read once rather than on every
    // row.
    const int columns = sqlite3_column_count(handle);
    int rows = 0;
    while (statement.Step()) {
        for (int c = 0; c < columns; ++c)
            ReadCell(handle, c);
        ++rows;
    }
    return rows;
}

qint64 BareQuery::Integer(const QByteArray& sql, int column) const
{
    const Prepared statement(m_db, sql);
    // Returns 0 both when there is no row and when the cell holds 0 or NULL.
    return statement.Step() ? sqlite3_column_int64(statement.Handle(), column) : 0;
}

QString BareQuery::Text(const QByteArray& sql) const
{
    const Prepared statement(m_db, sql);
    if (!statement.Step())
        return {};
    // sqlite3_column_text gives a null pointer for a NULL cell, and QString::fromUtf8 turns that
    // into an empty string.
    return QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(statement.Handle(), 0)));
}

void ConfigureTiming(benchmark::internal::Benchmark* benchmark)
{
    // Wall time in milliseconds over five repetitions, with only the aggregates (mean, median,
    // deviation) shown.
    benchmark->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->DisplayAggregatesOnly();
}

void RegisterBare(const std::string& name, const BareQuery& bare, const QByteArray& sql,
                  const QVariantList& params)
{
    ConfigureTiming(
        benchmark::RegisterBenchmark(name.c_str(), [&bare, sql, params](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(bare.Run(sql, params));
        }));
}

BareStep TranslateStep(db::Connection& connection, const core::SqlQuery& query)
{
    // The translator asks the connection for a table's columns through the callback; the
    // translated text is stored as UTF-8 for sqlite3_prepare_v2.
    return {db::TranslateJetSql(
                query.text,
                [&connection](const QString& table) { return connection.TableColumns(table); })
                .toUtf8(),
            query.params};
}

std::function<void()> RunSteps(const BareQuery& bare, std::vector<BareStep> steps)
{
    // Holding a pointer keeps the returned function copyable; the BareQuery must outlive every
    // call of it.
    const BareQuery* on = &bare;
    return [on, steps = std::move(steps)] {
        for (const BareStep& step : steps)
            benchmark::DoNotOptimize(on->Run(step.Sql, step.Params));
    };
}

} // namespace bench
