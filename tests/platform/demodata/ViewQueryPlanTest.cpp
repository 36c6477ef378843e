#include "core/MatchFilter.h"
#include "core/MatchListQuery.h"
#include "demodata/Schema.h"
#include "demodata/Sql.h"
#include "platform/db/JetSql.h"

#include <gtest/gtest.h>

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

bool HasStep(const QStringList& steps, const char* start, const char* keys)
{
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String(start)) && step.contains(QLatin1String(keys)))
            return true;
    }
    return false;
}

// The match lists must stay quick on a large file: each view finds its matches and the
// joined rows through indexes, and reads no table from end to end.
TEST(ViewQueryPlan, MatchListsSearchThroughIndexes)
{
    demo::sql::Database database(":memory:");
    demo::CreateSchema(database.Handle(), demo::DbKind::Main);

    struct Case
    {
        const char* view;
        QString jetSql;
        const char* matchesSearch; // how the matches of the view are found
    };
    const Case cases[] = {
        {"player", core::MatchListQuery::PlayerView(core::MatchFilter::ResetState(), 7, 12).text,
         "(id1_g=?)"},
        {"tournament", core::MatchListQuery::TourView(40).text, "(id_t_g=?)"},
        {"head-to-head", core::MatchListQuery::HeadToHeadView(7, 9).text, "(id1_g=? AND id2_g=?)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const QStringList steps = PlanSteps(database.Handle(), c.jetSql);
        SCOPED_TRACE(steps.join('\n').toStdString());
        EXPECT_TRUE(steps.filter("SCAN").isEmpty());
        EXPECT_TRUE(HasStep(steps, "SEARCH Matches USING INDEX", c.matchesSearch));
        EXPECT_TRUE(HasStep(steps, "SEARCH Stats USING INDEX", "(id1_s=? AND id2_s=? AND idt_s=?)"));
    }
}

} // namespace
