#include "PlayerDetBench.h"

#include "BareQuery.h"

#include "core/ConnectionStrings.h"
#include "core/Notes.h"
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
    : m_form(form), m_player(player),
      m_notes(std::make_unique<db::Connection>(
          core::PlainConnectionString(QStringLiteral("mynotes.mdb")))),
      m_notesBare(std::make_unique<BareQuery>(*m_notes))
{
}

PlayerDetBench::~PlayerDetBench() = default;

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

    // His row, his categories and his matches on the main database; his note on the notes file.
    struct Statement
    {
        const BareQuery* on;
        QByteArray sql;
        QVariantList params;
    };
    std::vector<Statement> statements;
    const auto add = [&statements](const BareQuery& on, db::Connection& database,
                                   const core::SqlQuery& query) {
        const QByteArray sql = db::TranslateJetSql(query.text, [&database](const QString& table) {
                                   return database.TableColumns(table);
                               }).toUtf8();
        statements.push_back({&on, sql, query.params});
    };
    add(bare, connection, core::PlayerProfileQuery(m_player));
    add(bare, connection, core::UserCategoriesQuery(playerId));
    add(bare, connection, core::PlayerMatchQuery(playerId));
    add(*m_notesBare, *m_notes, core::NoteRow::ForKey(playerId).Select());

    SummaryRow row;
    row.Label = "PlayerDetails (" + m_player.toStdString() + ")";
    row.Ours = "PlayerDetails";
    row.Bare = "PlayerDetailsBare";
    row.LimitMs = 100;
    row.Rows = bare.Run(statements[2].sql, statements[2].params);

    ConfigureTiming(benchmark::RegisterBenchmark(row.Ours.c_str(), [open](benchmark::State& state) {
        for (auto _ : state) {
            auto window = open();
            state.PauseTiming();
            window.reset();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }));
    ConfigureTiming(
        benchmark::RegisterBenchmark(row.Bare.c_str(), [statements](benchmark::State& state) {
            for (auto _ : state) {
                for (const Statement& statement : statements)
                    benchmark::DoNotOptimize(statement.on->Run(statement.sql, statement.params));
            }
        }));
    return row;
}

} // namespace bench
