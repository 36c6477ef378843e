#include "core/MatchListQuery.h"
#include "core/PlayerSearch.h"
#include "demodata/Schema.h"
#include "demodata/Sql.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/JetSql.h"
#include "platform/db/TextCase.h"
#include "support/QueryColumn.h"
#include "support/SqliteFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using core::MatchListQuery;
using core::PlayerSearch;

class NameLookup : public ::testing::Test
{
  protected:
    NameLookup()
    {
        fixture.Exec(R"(
            create index players_name on players(name_p);
            insert into players (id_p, name_p, rank_p) values
              (1, 'Ömer Ćelik', 1), (2, 'Ann Archer', 2), (3, 'Jan Weiß', 3),
              (4, 'Οδυσσέας Παππάς', 4), (5, 'Иван Петров', 5), (6, 'O''Brien', 6),
              (7, 'Al "Rocket" Ray', 7), (8, '100% Pure', 8), (9, 'Under_Score', 9),
              (10, 'Back\Slash', 10), (11, 'Emre Çelik', 11), (12, 'Élise Ecker', 12);
        )");
        connection.SetConnectionString(fixture.ConnectionString());
    }

    QStringList Names(const core::SqlQuery& query)
    {
        QStringList names = testsupport::QueryColumn(connection, query, "name_p");
        names.sort();
        return names;
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
};

// Case counts in no alphabet; accents and every other character still do.
TEST_F(NameLookup, PlayerCardIgnoresCaseInEveryAlphabet)
{
    struct Case
    {
        const char* asked;
        const char* found; // "" for none
    };
    const Case cases[] = {
        {"Ömer Ćelik", "Ömer Ćelik"},
        {"ömer ćelik", "Ömer Ćelik"},
        {"ÖMER ĆELIK", "Ömer Ćelik"},
        {"Omer Celik", ""},
        {"jan weiß", "Jan Weiß"},
        {"JAN WEIẞ", "Jan Weiß"},
        {"ΟΔΥΣΣΈΑΣ ΠΑΠΠΆΣ", "Οδυσσέας Παππάς"},
        {"οδυσσέασ παππάσ", "Οδυσσέας Παππάς"},
        {"иван петров", "Иван Петров"},
        {"ann archer", "Ann Archer"},
        {"o'brien", "O'Brien"},
        {"AL \"ROCKET\" RAY", "Al \"Rocket\" Ray"},
        {"100% pure", "100% Pure"},
        {"100% Pur_", ""},
        {"under_score", "Under_Score"},
        {"back\\slash", "Back\\Slash"},
        {"Ann Archer ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const QStringList found = Names(MatchListQuery::PlayerCard(QString::fromUtf8(c.asked)));
        EXPECT_EQ(found, *c.found ? QStringList{QString::fromUtf8(c.found)} : QStringList());
    }
}

TEST_F(NameLookup, PickerSearchIgnoresCaseInEveryAlphabet)
{
    struct Case
    {
        const char* typed;
        QStringList listed;
    };
    const Case cases[] = {
        {"ömer", {"Ömer Ćelik"}},
        {"ÖMER", {"Ömer Ćelik"}},
        {"ćel", {"Ömer Ćelik"}},
        {"çel", {"Emre Çelik"}},
        {"CELIK", {}},
        {"élise", {"Élise Ecker"}},
        {"ẞ", {"Jan Weiß"}},
        {"ΠΑΠΠΆΣ", {"Οδυσσέας Παππάς"}},
        {"пЕТР", {"Иван Петров"}},
        {"ARCH", {"Ann Archer"}},
        {"o'b", {"O'Brien"}},
        {"\"rocket\"", {"Al \"Rocket\" Ray"}},
        {"0% p", {"100% Pure"}},
        {"r_s", {"Under_Score"}},
        {"k\\s", {"Back\\Slash"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Names(PlayerSearch::NameQuery(QString::fromUtf8(c.typed), 0, QDate(2024, 5, 15))),
                  c.listed);
    }
}

// The file keeps only SQLite's own collations: a connection without ours (the sqlite3 tool)
// reads it and finds its indexes sound after the program has written and searched names.
TEST_F(NameLookup, FileStaysReadableWithoutOurFunctions)
{
    EXPECT_EQ(
        connection.Execute("insert into players (id_p, name_p) values (20, :1)", {"Şule Öztürk"}),
        1);
    EXPECT_EQ(Names(MatchListQuery::PlayerCard("şule öztürk")), QStringList{"Şule Öztürk"});
    connection.Close();

    demo::sql::Database plain(fixture.FilePath());
    demo::sql::Statement check(plain.Handle(), "PRAGMA integrity_check");
    ASSERT_TRUE(check.Next());
    EXPECT_EQ(check.Text(0), "ok");
    demo::sql::Statement read(
        plain.Handle(), "select name_p from players where name_p = 'öMER ćELIK' or id_p = 20");
    QStringList names;
    while (read.Next())
        names << read.Text(0);
    EXPECT_EQ(names, QStringList{"Şule Öztürk"}) << "the stock NOCASE folds only A-Z";
}

// The steps SQLite takes for a statement on the main schema.
QStringList PlanOf(const QString& jetSql)
{
    demo::sql::Database database(":memory:");
    demo::CreateSchema(database.Handle(), demo::DbKind::Main);
    EXPECT_EQ(db::RegisterTextCase(database.Handle()), SQLITE_OK);
    QStringList steps;
    demo::sql::Statement plan(database.Handle(),
                              "EXPLAIN QUERY PLAN " + db::TranslateJetSql(jetSql));
    while (plan.Next())
        steps << plan.Text(3);
    return steps;
}

// A player card on the large file: the name index finds a name spelled as stored, and no
// look-up reads the matches.
TEST(NameLookupPlan, PlayerCardSearchesTheNameIndex)
{
    const QStringList steps = PlanOf(MatchListQuery::PlayerCard("x").text);
    SCOPED_TRACE(steps.join('\n').toStdString());
    EXPECT_TRUE(steps.contains("SEARCH players USING INDEX ix_players_name_p (name_p=?)"));
    EXPECT_TRUE(steps.filter("matches", Qt::CaseInsensitive).isEmpty());
}

// The name search of the pickers reads the names in list order from the name index alone:
// neither a sort step nor a look-up in the table per name.
TEST(NameLookupPlan, PickerSearchReadsTheNameIndexInOrder)
{
    EXPECT_EQ(PlanOf(PlayerSearch::NameQuery("x").text),
              QStringList{"SCAN players USING COVERING INDEX ix_players_name_p"});
}

} // namespace
