/*
 * Registers the betting journal on the large bets file: the window opened, shown and painted,
 * timed beside a bare run of the bets list's query. MakeWindowRow and RegisterWindowRuns take
 * `open`. In a first-showing process only the row is returned; otherwise the bare query runs once
 * to count rows and is then registered.
 */
#include "BetsJournalBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"
#include "WindowRow.h"

#include "core/BetsDatabase.h"
#include "journal/Bets.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "shell/Main.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

BetsJournalBench::BetsJournalBench(TMainForm& form) : m_form(form) {}

SummaryRow BetsJournalBench::Register() const
{
    TMainForm& form = m_form;
    const auto open = [&form] {
        auto window = std::make_unique<TBetsForm>(form, "0", "0", "0", "0");
        window->show();
        // Processing the pending events lets the shown window paint inside the timed run.
        QCoreApplication::processEvents();
        return window;
    };

    SummaryRow row;
    row.Label = "BetsJournal (10,000 bets)";
    row.Ours = "BetsJournal";
    row.Bare = "BetsJournalBare";
    row.LimitMs = 100;
    MakeWindowRow<TBetsForm>(
        row, [] {}, open);
    // A first-showing process needs only the open, so the bets connection and query are not set
    // up.
    if (InFirstShowingProcess())
        return row;

    // The bets file on a connection of its own, opened as the window opens it.
    auto connection =
        std::make_shared<db::Connection>(core::BetsDatabase::DefaultConnectionString());
    auto bare = std::make_shared<BareQuery>(*connection);
    const QByteArray sql = db::TranslateJetSql(core::BetsDatabase::BetsQuery(false)).toUtf8();
    // One untimed bare run gives the row count shown in the summary.
    row.Rows = bare->Run(sql, {});
    // Capturing `connection` keeps the connection whose handle `bare` uses alive as long as the
    // run exists.
    const auto runBare = [connection, bare, sql] { benchmark::DoNotOptimize(bare->Run(sql, {})); };
    RegisterWindowRuns(row, open, runBare);
    return row;
}

} // namespace bench
