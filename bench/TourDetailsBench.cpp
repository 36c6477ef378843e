/*
 * Builds three rows for the tournament-detail window: two openings on different tournaments and
 * the first switch to its record page. An opening row keeps its last window in a shared pointer,
 * so BeforeOurs can close it and LastWindow can hand it out. Its bare side runs, in order, the
 * tournament's row, one link lookup per edition and the finals query. Outside a first-showing
 * process each opening row first opens the window untimed to read the edition chain the bare steps
 * follow. The record row opens the window untimed and times only the page switch, beside the
 * player list query.
 */
#include "TourDetailsBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"
#include "WindowRow.h"

#include "core/TourDetails.h"
#include "details/TourDet.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace bench {

namespace TourDetails = core::TourDetails;

namespace {

// Runs pending events, such as paints, so each step ends with the window settled.
void Settle()
{
    QCoreApplication::processEvents();
}

// The newest edition of the longest chain of editions; ties go to the lowest id.
int LongestChainHead(const BareQuery& bare)
{
    // Starts from every tournament that no other links to, follows link_t back one edition per
    // step with n counting editions, stops at 99, and keeps the start whose chain is longest.
    return int(bare.Integer(
        "with recursive chain(head, id, n) as (select id_t, id_t, 1 from tours where id_t not in "
        "(select link_t from tours where link_t > 0) union all select chain.head, tours.link_t, "
        "n + 1 from chain join tours on tours.id_t = chain.id where tours.link_t > 0 and n < 99) "
        "select head from chain group by head order by max(n) desc, head limit 1"));
}

} // namespace

TourDetailsBench::TourDetailsBench(services::Services& main, int largestTourId)
    : m_main(main), m_largestTourId(largestTourId)
{
}

std::vector<SummaryRow> TourDetailsBench::Register(const BareQuery& bare,
                                                   db::Connection& connection) const
{
    const int longest = LongestChainHead(bare);
    return {Register(bare, connection, m_largestTourId,
                     "tournament " + std::to_string(m_largestTourId) + ", the most matches"),
            Register(bare, connection, longest,
                     "tournament " + std::to_string(longest) + ", the longest chain"),
            RegisterRecordPage(bare, connection)};
}

SummaryRow TourDetailsBench::RegisterRecordPage(const BareQuery& bare,
                                                db::Connection& connection) const
{
    services::Services& main = m_main;
    const int tourId = m_largestTourId;
    // A window opened on its first page; only the switch to the record is timed.
    const auto opened = [&main, tourId] {
        auto window = std::make_unique<TTourDetForm>(tourId, main);
        window->show();
        Settle();
        return window;
    };
    const auto showRecord = [](TTourDetForm& window) {
        window.PageControl1->setCurrentWidget(window.TabSheet4);
        Settle();
    };
    const core::SqlQuery list = TourDetails::PlayerListQuery(QString());
    // Translated once with the connection's table columns, so the bare runs hand SQLite the text
    // the program would.
    const QByteArray sql = db::TranslateJetSql(list.text, [&connection](const QString& table) {
                               return connection.TableColumns(table);
                           }).toUtf8();

    SummaryRow row;
    row.Label = "TourDetails record page (first shown, every player)";
    row.Ours = "TourDetailsRecord";
    row.Bare = "TourDetailsRecordBare";
    row.LimitMs = 100;
    // Run once here only to count the rows for the table.
    row.Rows = bare.Run(sql, list.params);
    // sql and params are copied because the lambda outlives this call; bare is held by reference
    // and must outlive the benchmarks.
    row.RunBare = [&bare, sql, params = list.params] {
        benchmark::DoNotOptimize(bare.Run(sql, params));
    };
    RegisterPageRow<TTourDetForm>(row, opened, showRecord);
    RegisterBare(row.Bare, bare, sql, list.params);
    return row;
}

SummaryRow TourDetailsBench::Register(const BareQuery& bare, db::Connection& connection, int tourId,
                                      const std::string& subject) const
{
    services::Services& main = m_main;
    const auto open = [&main, tourId] {
        auto window = std::make_unique<TTourDetForm>(tourId, main);
        window->show();
        Settle();
        return window;
    };
    SummaryRow row;
    row.Ours = "TourDetails" + std::to_string(tourId);
    row.Bare = row.Ours + "Bare";
    row.LimitMs = 100;
    // For counting and pictures: the window of the last run stays open until the next.
    const auto last = std::make_shared<std::unique_ptr<TTourDetForm>>();
    row.BeforeOurs = [last] {
        // Closing the previous window, untimed, keeps its teardown out of the next run and keeps
        // only one window alive.
        last->reset();
        Settle();
    };
    row.RunOurs = [last, open] { *last = open(); };
    row.LastWindow = [last]() -> QWidget* { return last->get(); };
    if (InFirstShowingProcess())
        return row;

    // This untimed window supplies the edition ids the window itself built, so the bare steps look
    // up the same links.
    const std::unique_ptr<TTourDetForm> first = open();
    const TourDetails::EditionChain chain = first->EditionIds;

    std::vector<BareStep> steps;
    steps.push_back(TranslateStep(connection, TourDetails::TourRow(tourId)));
    // Each slot holding an id above 0 adds a link lookup, except the last slot of a chain that has
    // reached MaxEditions. Example: a shorter chain with ids 5, 0, 7 adds two lookups.
    for (int slot = 0; slot < chain.Size(); ++slot) {
        if (chain.At(slot) > 0 &&
            (chain.Size() < TourDetails::MaxEditions || slot + 1 < chain.Size()))
            steps.push_back(
                TranslateStep(connection, {QStringLiteral("select link_t from tours where id_t=:1"),
                                           {chain.At(slot)}}));
    }
    int rows = 0;
    // When there is no finals query, rows stays 0 and the bare side runs only the row and the link
    // lookups.
    if (const auto finals = TourDetails::FinalsQuery(chain)) {
        steps.push_back(TranslateStep(connection, *finals));
        rows = bare.Run(steps.back().Sql, steps.back().Params);
    }

    row.Label = "TourDetails (" + subject + ", " + std::to_string(chain.Size()) + " editions)";
    row.Rows = rows;
    row.RunBare = RunSteps(bare, std::move(steps));

    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(), [open](benchmark::State& state) {
        for (auto _ : state) {
            // Only the opening is timed; closing and settling are paused so teardown stays out of
            // the median.
            std::unique_ptr<TTourDetForm> window = open();
            state.PauseTiming();
            window.reset();
            Settle();
            state.ResumeTiming();
        }
    }));
    // A copy of the runner, so the benchmark does not refer to row after it is returned.
    const std::function<void()> runBare = row.RunBare;
    ConfigureTiming(
        benchmark::RegisterBenchmark(row.Bare.c_str(), [runBare](benchmark::State& state) {
            for (auto _ : state)
                runBare();
        }));
    return row;
}

} // namespace bench
