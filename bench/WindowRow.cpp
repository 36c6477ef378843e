#include "WindowRow.h"

#include "BareQuery.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace bench {

void RegisterWindowRuns(SummaryRow& row, const std::function<std::unique_ptr<QWidget>()>& open,
                        std::function<void()> runBare)
{
    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(), [open](benchmark::State& state) {
        for (auto _ : state) {
            auto window = open();
            state.PauseTiming();
            window.reset();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }));
    row.RunBare = runBare;
    ConfigureTiming(benchmark::RegisterBenchmark(row.Bare.c_str(), [runBare](benchmark::State& state) {
        for (auto _ : state)
            runBare();
    }));
}

} // namespace bench
