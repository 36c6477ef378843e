/*
 * Checks that ListedName cuts a long name to kListedNameLength characters exactly as the SQL from
 * ListedNameColumn does in SQLite, and that the cut still leads back to the player through
 * IsListedName, the player card query and the country query. Each case inserts the player as id 1,
 * compares the C++ cut with SQLite's and runs the lookups, then deletes the row so the next case
 * can reuse the id.
 */
#include "core/ListedName.h"
#include "core/FrameSheet.h"
#include "core/MatchListQuery.h"
#include "platform/db/Connection.h"
#include "support/QueryColumn.h"
#include "support/SqliteFixture.h"

#include <gtest/gtest.h>

namespace {

using core::kListedNameLength;

// Builds from one code point, so each copy of an astral character is a surrogate pair.
QString Repeated(char32_t character, qsizetype count)
{
    return QString::fromUcs4(&character, 1).repeated(count);
}

// Outside the BMP, so it takes two UTF-16 units.
const char32_t kAstral = U'\U0001F600';

// Names around the listed length in characters and in UTF-16 units. `units` is how many units
// a list keeps; a name of at least the listed length may be taken from a list.
struct NameCase
{
    const char* what;
    QString name;
    qsizetype units;
    bool mayBeListed;
};

// A list shows a name as SQLite cuts it, and that name still finds him: his own rows, his card
// and his flag.
TEST(ListedName, ListsAndLookupsCutByOneRule)
{
    const qsizetype n = kListedNameLength;
    // The cut counts characters, not units: 2100 astral characters keep all 4200 units, n astral
    // ones keep 2n units, and n - 1 letters plus one astral character keep n + 1 units. A name of
    // n - 1 characters, as in the last case with n + 9 units, may not come from a list.
    const NameCase cases[] = {
        {"ASCII", "Ann Archer", 10, false},
        {"ASCII, the listed length", QString(n, 'a'), n, true},
        {"ASCII, one more", QString(n + 1, 'a'), n, true},
        {"BMP, beyond the length", Repeated(U'Ж', n + 300), n, true},
        {"astral, past the length in units only", Repeated(U'\U00010000', 2100), 4200, false},
        {"astral, the listed length", Repeated(kAstral, n), 2 * n, true},
        {"astral, one more", Repeated(kAstral, n + 1), 2 * n, true},
        {"mixed, a pair straddling the listed units",
         QString(n - 1, 'a') + Repeated(kAstral, 1) + "bc", n + 1, true},
        {"mixed, a pair just past the cut", QString(n, 'a') + Repeated(kAstral, 1), n, true},
        {"mixed, one short of the length", Repeated(kAstral, 10) + QString(n - 11, 'a'), n + 9,
         false},
    };
    testsupport::SqliteFixture fixture;
    db::Connection connection;
    connection.SetConnectionString(fixture.ConnectionString());
    const int id = 1;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        connection.Execute("insert into players (id_p, name_p, country_p) values (:1, :2, 'WAL')",
                           {id, c.name});
        const QString listed = core::ListedName(c.name);
        EXPECT_EQ(listed.size(), c.units);
        EXPECT_EQ(core::ListedPart(c.name), listed);
        // A cut never ends between the halves of a surrogate pair.
        EXPECT_FALSE(listed.back().isHighSurrogate());
        EXPECT_EQ(core::MayBeListedName(listed), c.mayBeListed);

        const QStringList rows =
            testsupport::QueryColumn(connection,
                                     {"select " + core::ListedNameColumn("player1") +
                                          " from players as player1 where id_p=:1",
                                      {id}},
                                     0);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0], listed) << "as SQLite cuts it";
        EXPECT_TRUE(core::IsListedName(rows[0], c.name));
        // One unit less no longer matches, so only the exact cut counts.
        EXPECT_FALSE(core::IsListedName(rows[0].chopped(1), c.name));

        EXPECT_EQ(testsupport::QueryColumn(connection, core::MatchListQuery::PlayerCard(listed),
                                           "name_p"),
                  QStringList{c.name});
        EXPECT_EQ(testsupport::QueryColumn(connection, core::PlayerCountryQuery(listed), 0),
                  QStringList{"WAL"});
        connection.Execute("delete from players where id_p=:1", {id});
    }
}

} // namespace
