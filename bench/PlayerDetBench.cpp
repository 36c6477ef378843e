/*
 * Times opening the player-detail window of one player against bare runs of its three statements.
 * The constructor opens its own connection to the notes file and builds a bare runner on it.
 * Register shows the player's view untimed and reads the note key from it. It then translates each
 * statement with the column lists of the database it runs on and registers both runs through the
 * window-row helpers.
 */
#include "PlayerDetBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"
#include "WindowRow.h"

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

// m_notes is declared before m_notesBare, so it exists when the runner is built on it.
PlayerDetBench::PlayerDetBench(TMainForm& form, const QString& player)
    : m_form(form), m_player(player),
      m_notes(std::make_unique<db::Connection>(
          core::PlainConnectionString(QStringLiteral("mynotes.mdb")))),
      m_notesBare(std::make_unique<BareQuery>(*m_notes))
{
}

// Defined here, where BareQuery is complete, as the unique_ptr member requires.
PlayerDetBench::~PlayerDetBench() = default;

SummaryRow PlayerDetBench::Register(const BareQuery& bare, db::Connection& connection) const
{
    TMainForm& form = m_form;
    const QString player = m_player;
    // His view is shown, as when the user presses Details; it is not timed.
    const auto showView = [&form, player] {
        form.FocusedPlayer = player;
        form.ShowPlayerView(true);
        QCoreApplication::processEvents();
    };
    const auto open = [&form] {
        auto window = std::make_unique<TPlayerDetForm>(form);
        window->show();
        QCoreApplication::processEvents();
        return window;
    };

    SummaryRow row;
    row.Label = "PlayerDetails (" + m_player.toStdString() + ")";
    row.Ours = "PlayerDetails";
    row.Bare = "PlayerDetailsBare";
    row.LimitMs = 100;
    MakeWindowRow<TPlayerDetForm>(row, showView, open);
    if (InFirstShowingProcess())
        return row;

    showView();
    // Read after showView, from the view's state.
    const int playerId = form.NoteKey;

    // His row and his categories on the main database, his note on the notes file; his matches
    // are those his unfiltered view has read.
    struct Statement
    {
        // The runner, main or notes, that this statement goes to.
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
    add(*m_notesBare, *m_notes, core::NoteRow::ForKey(playerId).Select());
    row.Rows = form.ADODataSet1.RecordCount();

    // Copies the statements, so the run outlives this function; each run executes all three in
    // order.
    const auto runBare = [statements] {
        for (const Statement& statement : statements)
            benchmark::DoNotOptimize(statement.on->Run(statement.sql, statement.params));
    };
    RegisterWindowRuns(row, open, runBare);
    return row;
}

} // namespace bench
