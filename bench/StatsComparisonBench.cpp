/*
 * Times one choice on the head-to-head window's statistics page against bare runs of the
 * statements that choice makes. The opener shows the pair's view, makes the window and switches to
 * the statistics page, all untimed. The run selects the choice in the page's combo box and
 * settles. Outside the first-showing process, Register rebuilds the page's statements itself,
 * counts the matches as the row's rows and registers the bare runs.
 */
#include "StatsComparisonBench.h"

#include "BareQuery.h"
#include "FirstShowing.h"
#include "WindowRow.h"

#include "headtohead/HistoryDet.h"
#include "headtohead/StatsComparisonTab.h"
#include "platform/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSteps.h"
#include "platform/db/JetSql.h"
#include "shell/Main.h"

#include <QComboBox>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace bench {

namespace stats = core::StatsComparison;

StatsComparisonBench::StatsComparisonBench(TMainForm& form, const QString& player1,
                                           const QString& player2, stats::Choice choice)
    : m_form(form), m_player1(player1), m_player2(player2), m_choice(choice)
{
}

SummaryRow StatsComparisonBench::Register(const BareQuery& bare, db::Connection& connection) const
{
    TMainForm& form = m_form;
    const QString player1 = m_player1;
    const QString player2 = m_player2;
    const int choice = m_choice;
    // The pair's view, then their window on its statistics page.
    const std::function<std::unique_ptr<THistoryDetForm>()> opened = [&form, player1, player2] {
        form.PairPlayer1 = player1;
        form.PairPlayer2 = player2;
        form.ShowHeadToHeadView();
        auto window = std::make_unique<THistoryDetForm>(form);
        window->show();
        window->PageControl1->setCurrentWidget(window->TabSheet7);
        SettleWindows();
        return window;
    };
    const std::function<void(THistoryDetForm&)> run = [choice](THistoryDetForm& window) {
        QComboBox* const list = window.TabSheet7->ComboBox1;
        list->setCurrentIndex(choice);
        // setCurrentIndex does not emit activated, which Qt sends only for user picks, so the
        // signal is emitted by hand to reach the page's handler.
        emit list->activated(choice);
        SettleWindows();
    };

    SummaryRow row;
    row.Ours = "HeadToHeadStats";
    row.Bare = row.Ours + "Bare";
    row.LimitMs = 100;
    if (InFirstShowingProcess()) {
        RegisterPageRow(row, opened, run);
        return row;
    }

    // The statements of one run, as the page makes them.
    stats::Restrictions restrictions;
    // The statements use today's date from the program's clock, taken once at registration.
    restrictions.Today = platform::Clock::Today();
    std::vector<BareStep> steps;
    db::DataSet matches(&connection);
    const int id1 = form.PairPlayerIds[0];
    const int id2 = form.PairPlayerIds[1];
    // Each player takes a turn as the side, with the other as the opponent.
    for (const auto& [side, other] : {std::pair{id1, id2}, std::pair{id2, id1}}) {
        const core::SqlQuery set = stats::MatchSetQuery(m_choice, side, other, restrictions);
        steps.push_back(TranslateStep(connection, set));
        db::OpenQuery(matches, set);
        row.Rows += matches.RecordCount();
        // One frame-list statement per match: sets of 3 and 4 matches give 2 + 7 = 9 statements
        // and 7 rows.
        for (matches.First(); !matches.Eof(); matches.Next())
            steps.push_back(TranslateStep(
                connection, stats::FrameListQuery(matches.FieldByName("player1.id_p").AsInteger(),
                                                  matches.FieldByName("player2.id_p").AsInteger(),
                                                  matches.FieldByName("id_t").AsInteger())));
    }
    // Choice 2 for players A and B reads HeadToHeadStats (choice 2, A - B, both sides).
    row.Label = "HeadToHeadStats (choice " + std::to_string(choice) + ", " +
                (m_player1 + " - " + m_player2).toStdString() + ", both sides)";
    RegisterPageRow(row, opened, run);
    RegisterBareRuns(row, RunSteps(bare, std::move(steps)));
    return row;
}

} // namespace bench
