#include "platform/db/StatementCache.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/SqliteFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

namespace {

class StatementCacheTest : public ::testing::Test
{
  protected:
    StatementCacheTest()
    {
        fixture.Exec("insert into rounds values (1, 'Last 128'), (2, 'Last 64'), (19, 'Final')");
        connection.SetConnectionString(fixture.ConnectionString());
    }

    QString Read(const QString& sql, const QVariantList& params = {})
    {
        db::DataSet data(&connection);
        data.SetCommandText(sql);
        for (int i = 0; i < params.size(); ++i)
            data.SetParameter(i + 1, params[i]);
        data.Open();
        QStringList rows;
        for (; !data.Eof(); data.Next()) {
            QStringList cells;
            for (int c = 0; c < data.FieldCount(); ++c)
                cells << data.Fields(c).AsString();
            rows << cells.join(',');
        }
        return rows.join(';');
    }

    // Statements of the connection that are not finalised, in use or kept.
    int LiveStatements()
    {
        int count = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(connection.Handle(), nullptr); s;
             s = sqlite3_next_stmt(connection.Handle(), s))
            ++count;
        return count;
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
};

TEST_F(StatementCacheTest, ReadsRunAgainFromTheCacheWithFreshParameters)
{
    const QString byId = "select name_r from rounds where id_r=:1";
    EXPECT_EQ(Read(byId, {1}), "Last 128");
    EXPECT_EQ(Read(byId, {19}), "Final");
    EXPECT_EQ(Read(byId, {}), ""); // an unbound parameter is NULL, not the last value
    EXPECT_EQ(connection.Statements().Size(), 1u);
    EXPECT_EQ(LiveStatements(), 1);

    // A failed run gives its statement back ready for the next one.
    const qint64 smallest = std::numeric_limits<qint64>::min(); // abs() of it overflows
    EXPECT_THROW(Read("select name_r from rounds where id_r=abs(:1)", {smallest}), db::Error);
    EXPECT_EQ(Read("select name_r from rounds where id_r=abs(:1)", {2}), "Last 64");
}

TEST_F(StatementCacheTest, KeepsOnlyReadsThatFollowTheTables)
{
    connection.Execute("insert into rounds values (:1, 'Semi')", {18});
    connection.Execute("insert into rounds values (:1, 'Semi')", {17});
    EXPECT_EQ(connection.Statements().Size(), 0u);

    // A * over two tables is spelled out from their columns, so it must see a new column.
    const QString star = "select * from rounds r, rounds q where r.id_r=19 and q.id_r=19";
    EXPECT_EQ(Read(star), "19,Final,19,Final");
    connection.Execute("alter table rounds add column extra_r TEXT");
    EXPECT_EQ(Read(star), "19,Final,,19,Final,");
    EXPECT_EQ(connection.Statements().Size(), 0u);
}

TEST_F(StatementCacheTest, ClosingFinalisesAndANewFileGetsItsOwnStatements)
{
    const QString all = "select count(*) from rounds";
    EXPECT_EQ(Read(all), "3");
    connection.Close();
    EXPECT_EQ(connection.Statements().Size(), 0u);

    testsupport::SqliteFixture other(QStringLiteral("other.mdb"));
    connection.SetConnectionString(other.ConnectionString());
    EXPECT_EQ(Read(all), "0");
}

TEST(StatementCache, KeepsOneStatementPerTextAndDropsTheLeastRecentlyUsed)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    auto prepare = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK);
        return db::PreparedStatement(statement);
    };
    auto live = [db] {
        int count = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
            ++count;
        return count;
    };
    {
        db::StatementCache cache(2);
        auto give = [&](const char* sql) {
            db::PreparedStatement statement = cache.Take(sql);
            if (!statement)
                statement = prepare(sql);
            statement.KeepIn(cache, sql);
        };
        give("select 1");
        give("select 2");
        give("select 1"); // "select 2" is now the least recently used
        give("select 3");
        EXPECT_EQ(cache.Size(), 2u);
        EXPECT_FALSE(cache.Take("select 2"));
        EXPECT_TRUE(cache.Take("select 1")); // and back again
        cache.Clear();
        EXPECT_EQ(live(), 0);

        // The same text twice at once: both run, one is kept.
        give("select 3");
        db::PreparedStatement outer = cache.Take("select 3");
        db::PreparedStatement inner = prepare("select 3");
        inner.KeepIn(cache, "select 3");
        outer = db::PreparedStatement();
        inner = db::PreparedStatement();
        EXPECT_EQ(cache.Size(), 1u);
        EXPECT_EQ(live(), 1);

        // A statement out while the cache is cleared is not kept for what comes after.
        db::PreparedStatement out = cache.Take("select 3");
        cache.Clear();
        out = db::PreparedStatement();
        EXPECT_EQ(cache.Size(), 0u);
        EXPECT_EQ(live(), 0);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK); // SQLITE_BUSY if a statement were left
}

} // namespace
