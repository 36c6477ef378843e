#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace benchmark::internal {
class Benchmark;
}

namespace core {
struct SqlQuery;
}
namespace db {
class Connection;
}

namespace bench {

// The floor a window's query is measured against: the statement as SQLite runs it,
// prepared, bound, stepped to the last row with every column read, and finalised,
// with nothing of our data layer in between.
class BareQuery
{
  public:
    // Runs on the handle of `connection`, so that both sides share its settings.
    explicit BareQuery(db::Connection& connection);
    BareQuery(const BareQuery&) = delete;
    BareQuery& operator=(const BareQuery&) = delete;

    // Runs SQLite text (already translated) and returns the number of rows.
    int Run(const QByteArray& sql, const QVariantList& params) const;

    // A column of the first row as an integer; 0 when there is no row.
    qint64 Integer(const QByteArray& sql, int column = 0) const;
    // The first column of the first row as text; empty when there is no row.
    QString Text(const QByteArray& sql) const;

  private:
    sqlite3* m_db = nullptr;
};

// One statement of a window's bare run, translated as the data layer translates it.
struct BareStep
{
    QByteArray Sql;
    QVariantList Params;
};
BareStep TranslateStep(db::Connection& connection, const core::SqlQuery& query);
// A bare run of the steps one after the other.
std::function<void()> RunSteps(const BareQuery& bare, std::vector<BareStep> steps);

// Milliseconds of wall time, the median of five repetitions.
void ConfigureTiming(benchmark::internal::Benchmark* benchmark);
// Registers the bare run of a translated query as the benchmark `name`.
void RegisterBare(const std::string& name, const BareQuery& bare, const QByteArray& sql,
                  const QVariantList& params);

} // namespace bench
