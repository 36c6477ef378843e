/*
 * Registers the draw pictures of one tournament, first the main draw and then the qualifying
 * rounds, each as a summary row and a pair of benchmarks. A grid window is made, shown, drawn at
 * once by calling its timer slot, and painted; the run throws if the layout reports that it closes
 * or that feeders are missing. BeforeOurs, RunOurs and LastWindow share one slot, so the window of
 * the last run stays open until the next run closes it. Outside a first-showing process each
 * picture is opened and closed once, its matches query is translated and run bare to count rows,
 * and both sides are registered.
 */
#include "DrawPictureBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"

#include "core/DrawLayout.h"
#include "details/Grid.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "shell/Main.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace bench {

DrawPictureBench::DrawPictureBench(TMainForm& form, int tourId) : m_form(form), m_tourId(tourId) {}

std::vector<SummaryRow> DrawPictureBench::Register(const BareQuery& bare,
                                                   db::Connection& connection) const
{
    std::vector<SummaryRow> rows;
    // Two rows: the main draw first, then the qualifying rounds.
    for (const bool qualifying : {false, true}) {
        TMainForm& form = m_form;
        const int tourId = m_tourId;
        // Made, shown, drawn at its first tick and painted; closing it is not timed (the
        // main window paints again what it covered).
        const auto open = [&form, tourId, qualifying] {
            auto grid = std::make_unique<TGridForm>(form, tourId, false, qualifying);
            grid->show();
            // Calling the timer slot directly makes the drawing happen inside the run, without
            // waiting for the timer.
            grid->Timer1Timer();
            QCoreApplication::processEvents();
            if (grid->Layout().Closes || grid->Layout().MissingFeeders > 0)
                throw std::runtime_error("DrawPicture: the picture did not draw in full");
            return grid;
        };
        // Closing happens outside the timing; the events let the main window paint again what the
        // grid covered.
        const auto close = [](std::unique_ptr<TGridForm> grid) {
            grid.reset();
            QCoreApplication::processEvents();
        };
        SummaryRow row;
        const std::string what = qualifying ? "DrawPictureQualifying" : "DrawPicture";
        row.Label = what + " (tournament " + std::to_string(tourId) + ")";
        row.Ours = what;
        row.Bare = what + "Bare";
        row.LimitMs = 100;
        // For counting and pictures: the window of the last run stays open until the next.
        const auto last = std::make_shared<std::unique_ptr<TGridForm>>();
        row.BeforeOurs = [last, close] { close(std::move(*last)); };
        row.RunOurs = [last, open] { *last = open(); };
        row.LastWindow = [last]() -> QWidget* { return last->get(); };
        if (InFirstShowingProcess()) {
            rows.push_back(row);
            continue;
        }
        // One untimed open and close checks that the picture draws in full before anything is
        // registered.
        close(open());

        const core::SqlQuery query = core::DrawLayout::MatchesQuery(tourId, qualifying);
        const QByteArray sql = db::TranslateJetSql(query.text, [&connection](const QString& table) {
                                   return connection.TableColumns(table);
                               }).toUtf8();
        row.Rows = bare.Run(sql, query.params);
        ConfigureTiming(
            benchmark::RegisterBenchmark(row.Ours.c_str(), [open, close](benchmark::State& state) {
                for (auto _ : state) {
                    std::unique_ptr<TGridForm> grid = open();
                    // The close is untimed; only the opening is measured.
                    state.PauseTiming();
                    close(std::move(grid));
                    state.ResumeTiming();
                }
            }));
        RegisterBare(row.Bare, bare, sql, query.params);
        // `bare` is captured by reference and must outlive the row's runs.
        row.RunBare = [&bare, sql, params = query.params] {
            benchmark::DoNotOptimize(bare.Run(sql, params));
        };
        rows.push_back(row);
    }
    return rows;
}

} // namespace bench
