#pragma once

#include "Summary.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace bench {

// Lets the windows paint and go.
void SettleWindows();
// Registers `run` under `name` with the timing of every row.
void RegisterOurs(const std::string& name, std::function<void(benchmark::State&)> run);

// A row that times a modal window from its making until it has painted, after `before`
// (untimed). The window of the last run stays open until the next, for counting and pictures.
template <class Window>
void MakeWindowRow(SummaryRow& row, std::function<void()> before,
                   std::function<std::unique_ptr<Window>()> open)
{
    const auto last = std::make_shared<std::unique_ptr<Window>>();
    row.BeforeOurs = [last, before] {
        last->reset();
        before();
    };
    row.RunOurs = [last, open] { *last = open(); };
    row.LastWindow = [last]() -> QWidget* { return last->get(); };
}

// A row that times `act` on a window opened before it, untimed. The window of the last run
// stays open until the next, for counting and pictures; each repeated run opens a new one.
template <class Window>
void RegisterPageRow(SummaryRow& row, std::function<std::unique_ptr<Window>()> opened,
                     std::function<void(Window&)> act)
{
    const auto last = std::make_shared<std::unique_ptr<Window>>();
    row.BeforeOurs = [last, opened] {
        last->reset();
        SettleWindows();
        *last = opened();
    };
    row.RunOurs = [last, act] { act(**last); };
    row.LastWindow = [last]() -> QWidget* { return last->get(); };
    RegisterOurs(row.Ours, [opened, act](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            std::unique_ptr<Window> window = opened();
            state.ResumeTiming();
            act(*window);
            state.PauseTiming();
            window.reset();
            SettleWindows();
            state.ResumeTiming();
        }
    });
}

// Makes `runBare` the row's bare run and registers its repeated runs.
void RegisterBareRuns(SummaryRow& row, std::function<void()> runBare);

// Registers the repeated runs of such a row: the window made, painted and closed again (the
// closing not timed), and `runBare`, which becomes the row's bare run.
void RegisterWindowRuns(SummaryRow& row, const std::function<std::unique_ptr<QWidget>()>& open,
                        std::function<void()> runBare);

} // namespace bench
