/*
 * Times the rating window's first fill in a freshly made window against a bare run of the ranking
 * list query. Register first sets the row's first-showing parts, with one window per run. Outside
 * that process it checks once that a window's data set runs the measured query text and counts the
 * rows with a bare run. It then registers a benchmark that opens and destroys a window on each
 * iteration, outside the timed part.
 */
#include "RatingListBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"

#include "core/Ranking.h"
#include "details/Rating.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace bench {

namespace {

constexpr double kWindowGoalMs = 100;

void Settle()
{
    QCoreApplication::processEvents();
}

} // namespace

RatingListBench::RatingListBench(services::Services& main) : m_main(main) {}

SummaryRow RatingListBench::Register(const BareQuery& bare, db::Connection& connection) const
{
    services::Services& main = m_main;
    // The window as the Ratings command shows it, before its timer fills it.
    const auto open = [&main] {
        auto list = std::make_unique<TRatingForm>(main);
        list->show();
        Settle();
        return list;
    };
    SummaryRow row;
    row.Label = "RatingList (first fill, every ranked player)";
    row.Ours = "RatingList";
    row.Bare = "RatingListBare";
    row.LimitMs = kWindowGoalMs;
    // One window per run, as timed: made before the run, filled by it.
    const auto last = std::make_shared<std::unique_ptr<TRatingForm>>();
    row.BeforeOurs = [open, last] {
        // The previous window is destroyed before the next one is made, so only one is open at a
        // time.
        last->reset();
        *last = open();
    };
    row.RunOurs = [last] {
        (*last)->Timer1Timer();
        Settle();
    };
    row.LastWindow = [last] { return static_cast<QWidget*>(last->get()); };
    if (InFirstShowingProcess())
        return row;

    const core::SqlQuery query = core::Ranking::ListQuery();
    {
        // This check window is destroyed at the end of the block.
        const auto list = open();
        list->Timer1Timer();
        if (list->ADODataSet1.CommandText() != query.text)
            throw std::runtime_error(
                "RatingList: the window ran another query than the one measured");
    }
    const QByteArray sql = db::TranslateJetSql(query.text, [&connection](const QString& table) {
                               return connection.TableColumns(table);
                           }).toUtf8();

    row.Rows = bare.Run(sql, query.params);

    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(), [open](benchmark::State& state) {
        for (auto _ : state) {
            // Only Timer1Timer and the event processing after it are timed.
            state.PauseTiming();
            auto list = open();
            state.ResumeTiming();
            list->Timer1Timer();
            Settle();
            state.PauseTiming();
            list.reset();
            state.ResumeTiming();
        }
    }));
    row.RunBare = [&bare, sql, params = query.params] {
        benchmark::DoNotOptimize(bare.Run(sql, params));
    };
    RegisterBare(row.Bare, bare, sql, query.params);
    return row;
}

} // namespace bench
