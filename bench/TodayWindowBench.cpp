/*
 * Builds the summary row for the today window opened on the tournament with the most matches still
 * without a result. The row's runners are set first, and in a first-showing process the row is
 * returned right there. Otherwise the window is opened once, untimed, to check it shows matches.
 * Then the window's three queries are translated through the connection and become the bare steps
 * registered beside the window runs.
 */
#include "TodayWindowBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"
#include "WindowRow.h"

#include "core/TodayMatches.h"
#include "core/TourDetails.h"
#include "live/Today.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "services/Services.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bench {

TodayWindowBench::TodayWindowBench(services::Services& main) : m_main(main) {}

SummaryRow TodayWindowBench::Register(const BareQuery& bare, db::Connection& connection) const
{
    services::Services& main = m_main;
    // Groups the rows of table today that have no result by tournament and takes the largest
    // group, with ties going to the lowest id; the check below reads 0 as no tournament found.
    const int tourId = int(bare.Integer(
        "select tour from today where result is null and id1 <> 160 and id2 <> 160 group by tour "
        "order by count(*) desc, tour limit 1"));
    if (tourId == 0)
        throw std::runtime_error("TodayWindow: the today table holds no match to come");
    // The window opens on the tournament it remembers; that is not timed.
    const auto remember = [&main, tourId] {
        core::TodayContext context = main.State();
        context.TodayTourId = tourId;
        context.TodayGridRow = 0;
        main.SetTodayContext(context);
    };
    const auto open = [&main] {
        auto window = std::make_unique<TTodayForm>(main, TTodayForm::Windows{});
        window->show();
        QCoreApplication::processEvents();
        return window;
    };

    SummaryRow row;
    row.Label = "TodayWindow (tournament " + std::to_string(tourId) + ", the most matches to come)";
    row.Ours = "TodayWindow";
    row.Bare = "TodayWindowBare";
    row.LimitMs = 50;
    MakeWindowRow<TTodayForm>(row, remember, open);
    if (InFirstShowingProcess())
        return row;

    remember();
    // The window from this check is dropped at once; it only proves the opening lands on a
    // tournament with matches.
    if (open()->Matches.isEmpty())
        throw std::runtime_error("TodayWindow: the window did not open on its tournament");
    std::vector<BareStep> steps;
    for (const core::SqlQuery& query : {core::Today::TourList(), core::Today::MatchQuery(tourId),
                                        core::TourDetails::TourRow(tourId)})
        steps.push_back(TranslateStep(connection, query));
    // Rows is the count of the tournament's matches, the second of the three steps.
    row.Rows = bare.Run(steps[1].Sql, steps[1].Params);
    RegisterWindowRuns(row, open, RunSteps(bare, std::move(steps)));
    return row;
}

} // namespace bench
