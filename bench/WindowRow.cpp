/*
 * Registers Google Benchmark runs for window rows: each timed iteration opens a window, while
 * destroying it and processing the resulting events stay untimed, and the row's bare run is
 * registered beside it with the same ConfigureTiming settings.
 */
#include "WindowRow.h"

#include "BareQuery.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace bench {

void SettleWindows()
{
    QCoreApplication::processEvents();
}

void RegisterOurs(const std::string& name, std::function<void(benchmark::State&)> run)
{
    ConfigureTiming(benchmark::RegisterBenchmark(name.c_str(), std::move(run)));
}

void RegisterWindowRuns(SummaryRow& row, const std::function<std::unique_ptr<QWidget>()>& open,
                        std::function<void()> runBare)
{
    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(), [open](benchmark::State& state) {
        for (auto _ : state) {
            auto window = open();
            // The timer is paused here so that each iteration measures only the opening; the
            // events left by the closed window are handled outside the measurement.
            state.PauseTiming();
            window.reset();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }));
    RegisterBareRuns(row, std::move(runBare));
}

void RegisterBareRuns(SummaryRow& row, std::function<void()> runBare)
{
    // The row keeps a copy of runBare while the benchmark captures another, so both run the same
    // function.
    row.RunBare = runBare;
    ConfigureTiming(
        benchmark::RegisterBenchmark(row.Bare.c_str(), [runBare](benchmark::State& state) {
            for (auto _ : state)
                runBare();
        }));
}

} // namespace bench
