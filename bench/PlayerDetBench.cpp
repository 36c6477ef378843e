#include "PlayerDetBench.h"

#include "BareQuery.h"

#include "core/PlayerComputations.h"
#include "details/PlayerDet.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "shell/Main.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {

PlayerDetBench::PlayerDetBench(TMainForm& form, const QString& player)
    : m_form(form), m_player(player)
{
}

SummaryRow PlayerDetBench::Register(const BareQuery& bare, db::Connection& connection) const
{
    // His view is shown, as when the user presses Details.
    m_form.FocusedPlayer = m_player;
    m_form.ShowPlayerView(true);
    QCoreApplication::processEvents();

    TMainForm& form = m_form;
    const auto open = [&form] {
        auto window = std::make_unique<TPlayerDetForm>(form);
        window->show();
        QCoreApplication::processEvents();
        return window;
    };
    const int playerId = open()->PlayerId;

    struct Statement
    {
        QByteArray sql;
        QVariantList params;
    };
    std::vector<Statement> statements;
    for (const core::SqlQuery& query :
         {core::PlayerProfileQuery(m_player), core::UserCategoriesQuery(playerId),
          core::PlayerMatchQuery(playerId)}) {
        const QByteArray sql = db::TranslateJetSql(query.text, [&connection](const QString& table) {
                                   return connection.TableColumns(table);
                               }).toUtf8();
        statements.push_back({sql, query.params});
    }

    SummaryRow row;
    row.Label = "PlayerDetails (" + m_player.toStdString() + ")";
    row.Ours = "PlayerDetails";
    row.Bare = "PlayerDetailsBare";
    row.LimitMs = 100;
    row.Rows = bare.Run(statements.back().sql, statements.back().params);

    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(), [open](benchmark::State& state) {
        for (auto _ : state) {
            auto window = open();
            state.PauseTiming();
            window.reset();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }));
    ConfigureTiming(benchmark::RegisterBenchmark(
        row.Bare.c_str(), [&bare, statements](benchmark::State& state) {
            for (auto _ : state) {
                for (const Statement& statement : statements)
                    benchmark::DoNotOptimize(bare.Run(statement.sql, statement.params));
            }
        }));
    return row;
}

} // namespace bench
