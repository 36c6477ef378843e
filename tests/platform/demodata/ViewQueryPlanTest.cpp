#include "core/MatchFilter.h"
#include "core/MatchListQuery.h"
#include "demodata/Schema.h"
#include "demodata/Sql.h"
#include "platform/db/JetSql.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

namespace {

// The steps of SQLite's plan for a statement, as EXPLAIN QUERY PLAN words them.
QStringList PlanSteps(sqlite3* db, const QString& jetSql)
{
    QStringList steps;
    demo::sql::Statement plan(db, "EXPLAIN QUERY PLAN " + db::TranslateJetSql(jetSql));
    while (plan.Next())
        steps << plan.Text(3);
    return steps;
}

bool HasStep(const QStringList& steps, const char* pattern)
{
    // The whole step must match.
    return steps.indexOf(QRegularExpression(QString::fromLatin1(pattern))) >= 0;
}

// The match lists must stay quick on a large file: each view finds its matches and the
// joined rows through indexes, and reads no table from end to end. A player's matches lie
// scattered over the table, so his list is read from the indexes alone.
TEST(ViewQueryPlan, MatchListsSearchThroughIndexes)
{
    demo::sql::Database database(":memory:");
    demo::CreateSchema(database.Handle(), demo::DbKind::Main);

    struct Case
    {
        const char* view;
        QString jetSql;
        const char* matchesSearch; // the plan's step that finds the matches of the view
    };
    const Case cases[] = {
        {"player", core::MatchListQuery::PlayerView(core::MatchFilter::ResetState(), 7, 12).text,
         R"(SEARCH Matches USING COVERING INDEX \S+ \(id1_g=\?\))"},
        {"tournament", core::MatchListQuery::TourView(40).text,
         R"(SEARCH Matches USING INDEX \S+ \(id_t_g=\?\))"},
        {"head-to-head", core::MatchListQuery::HeadToHeadView(7, 9).text,
         R"(SEARCH Matches USING (COVERING )?INDEX \S+ \(id(1_g=\? AND id2|2_g=\? AND id1)_g=\?\))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const QStringList steps = PlanSteps(database.Handle(), c.jetSql);
        SCOPED_TRACE(steps.join('\n').toStdString());
        EXPECT_TRUE(steps.filter("SCAN").isEmpty());
        EXPECT_TRUE(HasStep(steps, c.matchesSearch));
        EXPECT_TRUE(HasStep(
            steps,
            R"(SEARCH Stats USING INDEX \S+ \(id1_s=\? AND id2_s=\? AND idt_s=\?\) LEFT-JOIN)"));
    }
}

} // namespace
