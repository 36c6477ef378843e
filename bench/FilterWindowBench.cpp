/*
 * Times the filter window's Apply on one player's view, beside a bare run of the match list that
 * the view then shows. `prepare` shows the player's view again and unticks the first season box;
 * `apply` presses the window's Apply and lets events settle, and only `apply` is timed. Outside a
 * first-showing process both steps run once; the player's rank and the form's filter then rebuild
 * the view's query, which must equal the command text the window ran before the bare side is
 * registered.
 */
#include "FilterWindowBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"

#include "browser/Games.h"
#include "core/MatchListQuery.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "shell/Main.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <optional>
#include <stdexcept>

namespace bench {

namespace {

void Settle()
{
    QCoreApplication::processEvents();
}

} // namespace

FilterWindowBench::FilterWindowBench(TMainForm& form, const QString& player)
    : m_form(form), m_player(player)
{
}

SummaryRow FilterWindowBench::Register(const BareQuery& bare, db::Connection& connection) const
{
    TMainForm& form = m_form;
    const QString player = m_player;
    // The unfiltered view, then the window's change; only the Apply is timed.
    const auto prepare = [&form, player] {
        // Each prepare shows the view again before unticking, so every Apply starts from the same
        // steps.
        form.FocusedPlayer = player;
        form.ShowPlayerView(true);
        Settle();
        form.Windows.Games()->SeasonCheckBoxes[0]->setChecked(false);
    };
    const auto apply = [&form] {
        form.Windows.Games()->Button1Click();
        Settle();
    };
    // Opens the filter window once, before any run, and leaves it open for all of them.
    form.Context().FiltersButtonClick(); // the window is open, as the user has it
    SummaryRow row;
    row.Label = "FilterWindow (" + player.toStdString() + ", Apply without <2019/20)";
    row.Ours = "FilterWindow";
    row.Bare = "FilterWindowBare";
    row.Window = &form;
    row.BeforeOurs = prepare;
    row.RunOurs = apply;
    if (InFirstShowingProcess())
        return row;

    // One untimed pass sets ActiveFilter and NoteKey to the applied state that the query below is
    // rebuilt from.
    prepare();
    apply();

    // An empty rank, as for a player without a row, becomes nullopt rather than 0.
    const QString rank = bare.Text(QByteArray("select rank_p from players where id_p=") +
                                   QByteArray::number(form.NoteKey));
    const core::SqlQuery query = core::MatchListQuery::PlayerView(
        form.ActiveFilter, form.NoteKey,
        rank.isEmpty() ? std::nullopt : std::optional<int>(rank.toInt()));
    // Throws if the window ran a different query, so the bare run measures the same statement.
    if (form.ADODataSet1.CommandText() != query.text)
        throw std::runtime_error(
            "FilterWindow: the window ran another query than the one measured");
    const QByteArray sql = db::TranslateJetSql(query.text, [&connection](const QString& table) {
                               return connection.TableColumns(table);
                           }).toUtf8();

    row.Rows = bare.Run(sql, query.params);
    row.RunBare = [&bare, sql, params = query.params] {
        benchmark::DoNotOptimize(bare.Run(sql, params));
    };
    ConfigureTiming(
        benchmark::RegisterBenchmark(row.Ours.c_str(), [prepare, apply](benchmark::State& state) {
            for (auto _ : state) {
                // prepare runs with the timer paused; only the Apply is counted.
                state.PauseTiming();
                prepare();
                state.ResumeTiming();
                apply();
            }
        }));
    RegisterBare(row.Bare, bare, sql, query.params);
    return row;
}

} // namespace bench
