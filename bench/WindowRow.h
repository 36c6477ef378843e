#pragma once

#include "Summary.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace bench {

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

// Registers the repeated runs of such a row: the window made, painted and closed again (the
// closing not timed), and `runBare`, which becomes the row's bare run.
void RegisterWindowRuns(SummaryRow& row, const std::function<std::unique_ptr<QWidget>()>& open,
                        std::function<void()> runBare);

} // namespace bench
