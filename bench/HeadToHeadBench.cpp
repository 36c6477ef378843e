/*
 * Times opening the head-to-head window of one pair against bare runs of the queries it makes.
 * Register hands an untimed view step and the window opener to the shared window-row helpers, and
 * stops there in the first-showing process. Otherwise it shows the view, builds the bare steps
 * from the view's state and registers both runs.
 */
#include "HeadToHeadBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"
#include "WindowRow.h"

#include "core/PlayerComputations.h"
#include "headtohead/HistoryDet.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "shell/Main.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {

HeadToHeadBench::HeadToHeadBench(TMainForm& form, const QString& player1, const QString& player2)
    : m_form(form), m_player1(player1), m_player2(player2)
{
}

SummaryRow HeadToHeadBench::Register(const BareQuery& bare, db::Connection& connection) const
{
    // The lambdas capture the form by reference and the names by copy, so they stay usable after
    // Register returns, for as long as the form lives.
    TMainForm& form = m_form;
    const QString player1 = m_player1;
    const QString player2 = m_player2;
    // Their view is shown, as when the user presses Detail2; it is not timed.
    const auto showView = [&form, player1, player2] {
        form.PairPlayer1 = player1;
        form.PairPlayer2 = player2;
        form.ShowHeadToHeadView();
        QCoreApplication::processEvents();
    };
    const auto open = [&form] {
        auto window = std::make_unique<THistoryDetForm>(form);
        window->show();
        QCoreApplication::processEvents();
        return window;
    };

    SummaryRow row;
    row.Label = "HeadToHeadWindow (" + (m_player1 + " - " + m_player2).toStdString() + ")";
    row.Ours = "HeadToHeadWindow";
    row.Bare = "HeadToHeadWindowBare";
    row.LimitMs = 100;
    MakeWindowRow<THistoryDetForm>(row, showView, open);
    if (InFirstShowingProcess())
        return row;

    // The view must be shown before its pair ids and record count are read below.
    showView();
    std::vector<BareStep> steps;
    // Four steps in order: player1's profile, player1's matches, player2's profile, player2's
    // matches; side 0 pairs m_player1 with PairPlayerIds[0].
    for (int side = 0; side < 2; ++side) {
        steps.push_back(
            TranslateStep(connection, core::PlayerProfileQuery(side == 0 ? m_player1 : m_player2)));
        steps.push_back(
            TranslateStep(connection, core::PlayerMatchQuery(form.PairPlayerIds[side])));
    }
    row.Rows = form.ADODataSet1.RecordCount();
    RegisterWindowRuns(row, open, RunSteps(bare, std::move(steps)));
    return row;
}

} // namespace bench
