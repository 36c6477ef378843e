/*
 * Checks the SQL that core::links builds for a links table by running it on SQLite fixtures, and
 * checks two helpers that need no database: one picks a category index and one builds a mailto
 * address. The LinkTables fixture holds one DataSet, and each Open call closes it, binds it to a
 * connection and runs a new query, so a test reads one result at a time. The first test uses a
 * hand-made table whose columns are collate nocase. The second test uses the demo schema, whose
 * columns are id, lang_id, category, name and link, and runs the edit, delete and add queries
 * through their text and params.
 */
#include "core/Links.h"
#include "demodata/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/QueryColumn.h"
#include "support/SqliteFixture.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace links = core::links;
using testsupport::QueryColumn;

class LinkTables : public ::testing::Test
{
  protected:
    // Closing first lets the same DataSet serve a later query on any connection. The reference
    // returned is the member itself, so a later Open replaces a result an earlier caller is still
    // reading.
    db::DataSet& Open(db::Connection& connection, const core::SqlQuery& query)
    {
        data.Close();
        data.SetConnection(&connection);
        db::OpenQuery(data, query);
        return data;
    }

    db::DataSet data;
};

TEST_F(LinkTables, BuiltInLinksFollowTheInterfaceLanguage)
{
    testsupport::SqliteFixture main;
    main.Exec(R"(
        create table links (category text collate nocase, name text collate nocase,
            link text collate nocase, lang_id integer);
        insert into links values ('Sites', 'Everyone', 'https://a.example/', 8);
        insert into links values ('Sites', 'Others only', 'https://b.example/', 0);
        insert into links values ('Sites', 'Russian only', 'https://c.example/', 1);
        insert into links values ('Russian', 'Russian only', 'https://d.example/', 1);
        insert into links values ('Others', 'Others only', 'https://e.example/', 0);
        insert into links values ('Neither', 'Unknown language', 'https://f.example/', 2);
    )");
    db::Connection connection(main.ConnectionString());
    struct Case
    {
        const char* letter;
        QStringList categories;
        QStringList sites;
    };
    // Rows with lang_id 8 show for every letter, and the lang_id 2 row shows for none. Only "r"
    // swaps the lang_id 0 rows for the lang_id 1 ones. Upper-case "R" and the empty letter fall
    // with the others, so the letter is compared as written. Each expected category appears once
    // and in alphabetical order: for "r", the Sites rows give Sites once and Russian joins it.
    const Case cases[] = {
        {"e", {"Others", "Sites"}, {"Everyone", "Others only"}},
        {"r", {"Russian", "Sites"}, {"Everyone", "Russian only"}},
        {"g", {"Others", "Sites"}, {"Everyone", "Others only"}},
        {"R", {"Others", "Sites"}, {"Everyone", "Others only"}},
        {"", {"Others", "Sites"}, {"Everyone", "Others only"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        const int filter = links::LanguageFilter(c.letter);
        // Column 0 of BuiltInCategories holds the category, and column 1 of LinksOf holds the link
        // name.
        EXPECT_EQ(QueryColumn(connection, links::BuiltInCategories(filter), 0), c.categories);
        EXPECT_EQ(QueryColumn(connection, links::LinksOf("Sites", filter), 1), c.sites);
    }
}

TEST_F(LinkTables, EditAndDeleteTouchTheChosenRowOnlyAndTypedTextIsData)
{
    // The three rows share category and name, and the demo id column is 0 in each. So only the
    // value that LinksOf puts in its first column tells the middle row apart.
    testsupport::SqliteFixture file(demo::FileName(demo::DbKind::Links));
    demo::CreateSchema(file.Handle(), demo::DbKind::Links);
    file.Exec(R"(
        insert into links values (0, 8, 'Clubs', 'Twin', 'http://first.example/');
        insert into links values (0, 1, 'Clubs', 'Twin', 'http://second.example/');
        insert into links values (0, 8, 'Clubs', 'Twin', 'http://third.example/');
    )");
    db::Connection connection(file.ConnectionString());
    // Every row as "category|name|link|lang_id|id", in stored order.
    const auto rows = [&] {
        QStringList texts;
        // Ordering by rowid gives insertion order, so the expected lists below show where each row
        // stayed.
        for (Open(connection,
                  {"select category, name, link, lang_id, id from links order by rowid", {}});
             !data.Eof(); data.Next()) {
            QStringList fields;
            for (int i = 0; i < 5; ++i)
                fields << data.Fields(i).AsString();
            texts << fields.join('|');
        }
        return texts;
    };
    // The filter for "r" keeps the two lang_id 8 rows and the lang_id 1 row, so all three show.
    // Next moves to the second row, and its first column becomes the key passed to Edit and
    // Delete.
    Open(connection, links::LinksOf("Clubs", links::LanguageFilter("r")));
    ASSERT_EQ(data.RecordCount(), 3);
    data.Next();
    const qint64 second = data.Fields(0).Value().toLongLong();

    // Holds a quote, double quotes, a closing bracket, a statement separator and a comment marker.
    // The test expects this text back verbatim in the name column, and the table still present
    // after the edit runs.
    const QString typed = R"(Bob's "best" club'); drop table links; --)";
    const core::SqlQuery edit =
        links::Edit(second, "Clubs \"2\"", typed, "https://new.example/?a=1&b=2");
    connection.Execute(edit.text, edit.params);
    // Besides the new category, name and link, the edited row is still in the middle and its id is
    // still 0.
    EXPECT_EQ(rows(), QStringList({"Clubs|Twin|http://first.example/|8|0",
                                   "Clubs \"2\"|" + typed + "|https://new.example/?a=1&b=2|1|0",
                                   "Clubs|Twin|http://third.example/|8|0"}))
        << "the other twins stay, and the edited row keeps its lang_id";
    // The edited row is found again under its new category with filter 1, which matches the
    // lang_id it kept.
    EXPECT_EQ(QueryColumn(connection, links::LinksOf("Clubs \"2\"", 1), 1), QStringList{typed});

    // After the delete, Add writes lang_id 8 and id 0 and lands last in rowid order. The edited
    // category then drops out of UserCategories, since no row has it any more.
    const core::SqlQuery remove = links::Delete(second);
    connection.Execute(remove.text, remove.params);
    const core::SqlQuery add = links::Add("Clubs", "Twin", "http://fourth.example/");
    connection.Execute(add.text, add.params);
    EXPECT_EQ(rows(), QStringList({"Clubs|Twin|http://first.example/|8|0",
                                   "Clubs|Twin|http://third.example/|8|0",
                                   "Clubs|Twin|http://fourth.example/|8|0"}));
    EXPECT_EQ(QueryColumn(connection, links::UserCategories(), 0), QStringList{"Clubs"});
}

TEST(LinkCategories, TheWantedUserCategoryElseTheFirstUserOneElseTheFirst)
{
    struct Case
    {
        const char* name;
        int builtIn;
        QStringList user;
        QString wanted;
        int chosen;
    };
    // The result indexes one list with the built-in categories first and the user ones after. A
    // wanted "C" at user position 2 after 3 built-ins gives 5. "shops" matches "Shops" regardless
    // of case, giving 2 + 1 = 3. A wanted text of "0", or no user categories, gives 0. An unknown
    // name gives the first user category, at index builtIn.
    const Case cases[] = {
        {"none wanted", 3, {"A", "B"}, "0", 0},
        {"no user category", 3, {}, "B", 0},
        {"the wanted one", 3, {"A", "B", "C"}, "C", 5},
        {"the first user one", 3, {"A", "B"}, "A", 3},
        {"gone: the first user one", 3, {"A", "B"}, "Deleted", 3},
        {"case as the file compares", 2, {"Clubs", "Shops"}, "shops", 3},
        {"no built-in ones", 0, {"A", "B"}, "B", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(links::CategoryToChoose(c.builtIn, c.user, c.wanted), c.chosen) << c.name;
}

TEST(LinkMail, SubjectAndBodyAreEncodedAndThereIsNoRecipient)
{
    struct Case
    {
        const char* name;
        QString address;
        QString linkName;
        QString body; // decoded
    };
    // The decoded body is the address, the link name, two empty lines, a "-- " line and then the
    // third argument. Each of these lines ends with CRLF except the last.
    const Case cases[] = {
        {"plain", "https://a.example/", "Club", "https://a.example/\r\nClub\r\n\r\n\r\n-- \r\nH"},
        {"query characters", "https://a.example/?x=1&y=2#top", "Fish & chips? 100% =yes",
         "https://a.example/?x=1&y=2#top\r\nFish & chips? 100% =yes\r\n\r\n\r\n-- \r\nH"},
        {"non-Latin", "https://a.example/ru", "Всемирная ассоциация",
         "https://a.example/ru\r\nВсемирная ассоциация\r\n\r\n\r\n-- \r\nH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString mail = links::MailAddress(c.address, c.linkName, "H");
        ASSERT_TRUE(mail.startsWith("mailto:?subject=Cool%20link%20from%20Torvale&body="));
        // Everything after "&body=", whose six characters are skipped, must be ASCII with no raw
        // space, query delimiter or line break. It must also percent-decode back to the body.
        const QString encoded = mail.mid(mail.indexOf("&body=") + 6);
        for (const char* raw : {" ", "&", "?", "=", "#", "\r", "\n"})
            EXPECT_FALSE(encoded.contains(raw)) << raw;
        EXPECT_TRUE(std::all_of(encoded.begin(), encoded.end(),
                                [](QChar ch) { return ch.unicode() < 128; }));
        EXPECT_EQ(QUrl::fromPercentEncoding(encoded.toLatin1()), c.body);

        // When QUrl parses the address back, the path is empty, so there is no recipient, and both
        // query items decode to the plain texts.
        const QUrl url(mail);
        EXPECT_EQ(url.scheme(), "mailto");
        EXPECT_EQ(url.path(), "");
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Cool link from Torvale");
        EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), c.body);
    }
    // A space becomes %20 rather than '+' and the ampersand becomes %26, so the name cannot start
    // a new query item.
    EXPECT_TRUE(links::MailAddress("a", "Fish & chips", "H").contains("Fish%20%26%20chips"));
}

} // namespace
