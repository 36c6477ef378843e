#include "TodayWindowBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"

#include "core/TodayMatches.h"
#include "core/TourDetails.h"
#include "live/Today.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "shell/Services.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

constexpr double kGoalMs = 50;

void Settle()
{
    QCoreApplication::processEvents();
}

} // namespace

TodayWindowBench::TodayWindowBench(shell::Services& main) : m_main(main) {}

SummaryRow TodayWindowBench::Register(const BareQuery& bare, db::Connection& connection) const
{
    shell::Services& main = m_main;
    const int tourId = int(bare.Integer(
        "select tour from today where result is null and id1 <> 160 and id2 <> 160 group by tour "
        "order by count(*) desc, tour limit 1"));
    if (tourId == 0)
        throw std::runtime_error("TodayWindow: the today table holds no match to come");
    // The window opens on the tournament it remembers.
    const auto open = [&main, tourId] {
        core::TodayContext context = main.State();
        context.TodayTourId = tourId;
        context.TodayGridRow = 0;
        main.SetTodayContext(context);
        auto window = std::make_unique<TTodayForm>(main, TTodayForm::Windows{});
        window->show();
        Settle();
        return window;
    };

    SummaryRow row;
    row.Ours = "TodayWindow";
    row.Bare = "TodayWindowBare";
    row.LimitMs = kGoalMs;
    const auto last = std::make_shared<std::unique_ptr<TTodayForm>>();
    row.BeforeOurs = [last] {
        last->reset();
        Settle();
    };
    row.RunOurs = [open, last] { *last = open(); };
    row.LastWindow = [last] { return static_cast<QWidget*>(last->get()); };
    row.Label = "TodayWindow (tournament " + std::to_string(tourId) + ", the most matches to come)";
    if (InFirstShowingProcess())
        return row;

    const std::vector<core::SqlQuery> queries = {core::Today::TourList(),
                                                 core::Today::MatchQuery(tourId),
                                                 core::TourDetails::TourRow(tourId)};
    if (open()->Matches.isEmpty())
        throw std::runtime_error("TodayWindow: the window did not open on its tournament");
    std::vector<QByteArray> sql;
    for (const core::SqlQuery& query : queries)
        sql.push_back(db::TranslateJetSql(query.text, [&connection](const QString& table) {
                          return connection.TableColumns(table);
                      }).toUtf8());
    row.Rows = bare.Run(sql[1], queries[1].params);

    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(), [open](benchmark::State& state) {
        for (auto _ : state) {
            auto window = open();
            state.PauseTiming();
            window.reset();
            Settle();
            state.ResumeTiming();
        }
    }));
    const auto runBare = [&bare, sql, queries] {
        for (std::size_t i = 0; i < queries.size(); ++i)
            benchmark::DoNotOptimize(bare.Run(sql[i], queries[i].params));
    };
    ConfigureTiming(
        benchmark::RegisterBenchmark(row.Bare.c_str(), [runBare](benchmark::State& state) {
            for (auto _ : state)
                runBare();
        }));
    row.RunBare = runBare;
    return row;
}

} // namespace bench
