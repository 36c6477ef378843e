// The link catalogue on the services fake: the categories of both files, adding, editing and
// deleting the user's links, opening and mailing them.
#include "shell/Links.h"

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "platform/db/Error.h"
#include "support/DesktopStandIn.h"
#include "support/FakeServices.h"
#include "support/ProgramFolder.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

class LinksFormTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Clears queued dialog answers and the shown count, so a previous test's leftovers cannot
        // answer or be counted here.
        dialogs::ResetForTesting();
        folder.CreateDatabases({demo::DbKind::Main, demo::DbKind::Links});
        // Built-in links, with the language id last. The first test shows how the ids are read:
        // rows with 8 are listed under both letters, 0 only under "e" and 1 only under "r".
        folder.Exec("viveded.mdb", R"(
            insert into links values ('Sites', 'Everyone', 'https://all.example/', 8);
            insert into links values ('Sites', 'Others', 'https://others.example/', 0);
            insert into links values ('Sites', 'Russian', 'https://ru.example/', 1);
            insert into links values ('Clubs', 'Built-in club', 'https://club.example/', 8);
        )");
        // The user's links, stored with lang_id 8. Two rows share both category and name, so
        // editing and deleting must act on the chosen row and not on the first row that has the
        // name.
        folder.Exec("mylinks.mdb", R"(
            insert into links values (0, 8, 'Clubs', 'Twin', 'http://first.example/');
            insert into links values (0, 8, 'Clubs', 'Twin', 'http://second.example/');
            insert into links values (0, 8, 'Shops', 'Chalk', 'https://chalk.example/');
        )");
        // The links form needs only the connection string's shape here, so any password will do.
        main.mainConnectionString = core::MainConnectionString("any");
        // The home page is checked at the end of the mailed body, after the signature separator.
        main.state.HomePageUrl = "https://torvale.example.org";
    }
    void TearDown() override
    {
        // Help keeps the last topic shown; without this reset the F1 check could pass on a topic
        // opened by an earlier test.
        Help::ResetForTesting();
        dialogs::ResetForTesting();
    }

    // The category list as "text image", in list order.
    static QStringList Categories(const TLinksForm& form)
    {
        QStringList items;
        // Each entry is the visible text plus the item's user-role data. In these tests 0 marks a
        // built-in category and 1 a user one, e.g. "Clubs 0" and "Clubs 1".
        for (int i = 0; i < form.ListView1->count(); ++i)
            items << form.ListView1->item(i)->text() + ' ' +
                         form.ListView1->item(i)->data(Qt::UserRole).toString();
        return items;
    }
    static QStringList Links(const TLinksForm& form)
    {
        QStringList names;
        for (int row = 0; row < form.ListView2->rowCount(); ++row)
            names << form.ListView2->item(row, 0)->text();
        return names;
    }
    static void Choose(TLinksForm& form, const QString& category, int link = 0)
    {
        // A name can be both built-in and the user's ("Clubs"). User categories come after the
        // built-in ones, so the last match is the user's when both exist.
        const auto found = form.ListView1->findItems(category, Qt::MatchExactly);
        // A failed assertion here returns only from this helper; the calling test goes on with
        // whatever was chosen before.
        ASSERT_FALSE(found.isEmpty()) << category.toStdString();
        form.ListView1->setCurrentItem(found.last());
        // Choosing the category first refills the link table, and only then can the link row be
        // set.
        form.ListView2->setCurrentCell(link, 0);
    }
    // The user's rows as "category|name|link|lang_id", in stored order.
    QStringList Stored() const
    {
        // Reads the file directly rather than through the form. Ordering by rowid gives insertion
        // order, so an edit that updates a row in place keeps its position in the list.
        QStringList rows;
        sqlite3* db = nullptr;
        sqlite3_open(folder.Path("mylinks.mdb").toUtf8().constData(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "select category || '|' || name || '|' || link || '|' || lang_id "
                           "from links order by rowid",
                           -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }
    // isEnabledTo stops at the window, so the check reflects the button and its parents inside the
    // form, whatever the window's own state is.
    static bool Enabled(const QToolButton* button) { return button->isEnabledTo(button->window()); }

    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
    // Records the URLs the form opens; nothing is launched.
    testsupport::BrowserStandIn browser;
};

TEST_F(LinksFormTest, BuiltInCategoriesFollowTheLanguageAndEachSourceShowsItsOwnLinks)
{
    struct Case
    {
        const char* letter;
        QStringList sites;
    };
    // Both letters see the same categories but a different set of built-in "Sites" links,
    // following the language ids in SetUp.
    const Case cases[] = {{"e", {"Everyone", "Others"}}, {"r", {"Everyone", "Russian"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        main.state.LanguageLetter = c.letter;
        // A new form for each case, because the language letter is read when the form is made.
        TLinksForm form(main);
        // The category list does not depend on the language: built-in categories first, then the
        // user's, each in alphabetical order.
        EXPECT_EQ(Categories(form), QStringList({"Clubs 0", "Sites 0", "Clubs 1", "Shops 1"}));
        EXPECT_EQ(form.ListView1->currentRow(), 0);
        EXPECT_EQ(Links(form), QStringList{"Built-in club"});
        EXPECT_EQ(form.Edit1->text(), "https://club.example/");
        // Built-in links cannot be edited or deleted; the buttons open only in user categories.
        EXPECT_FALSE(Enabled(form.EditSpeedButton));
        EXPECT_FALSE(Enabled(form.DeleteSpeedButton));

        Choose(form, "Sites");
        EXPECT_EQ(Links(form), c.sites);
        // Choose picks the last "Clubs", the user's, so both Twin rows appear and the two buttons
        // open.
        Choose(form, "Clubs"); // the user's
        EXPECT_EQ(Links(form), QStringList({"Twin", "Twin"}));
        EXPECT_EQ(form.Edit1->text(), "http://first.example/");
        EXPECT_TRUE(Enabled(form.EditSpeedButton));
        EXPECT_TRUE(Enabled(form.DeleteSpeedButton));
        // Moving to the second row refreshes the address box, showing that the two rows with the
        // same name are kept apart.
        form.ListView2->setCurrentCell(1, 0);
        EXPECT_EQ(form.Edit1->text(), "http://second.example/");
    }
}

TEST_F(LinksFormTest, OfTwoLinksWithEqualNamesOnlyTheChosenOneIsEditedAndDeleted)
{
    TLinksForm form(main);
    form.show();
    // Link 1 is the second Twin, so only the second stored row may change.
    Choose(form, "Clubs", 1);
    form.EditSpeedButton->click();
    ASSERT_TRUE(form.Editing());
    EXPECT_EQ(form.ComboBox1->currentText(), "Clubs");
    EXPECT_EQ(form.Edit3->text(), "Twin");
    EXPECT_EQ(form.Edit2->text(), "http://second.example/");
    // Quotes, an apostrophe and ampersands must be stored exactly as typed.
    form.Edit2->setText("https://second.example/\"quoted\"?a=1&b='2'");
    form.SaveSpeedButton->click();
    EXPECT_FALSE(form.Editing());
    // The first Twin and Shops are untouched, and the edited row keeps its place.
    EXPECT_EQ(Stored(), QStringList({"Clubs|Twin|http://first.example/|8",
                                     "Clubs|Twin|https://second.example/\"quoted\"?a=1&b='2'|8",
                                     "Shops|Chalk|https://chalk.example/|8"}));
    EXPECT_EQ(form.ListView1->currentItem()->text(), "Clubs");
    // After saving, the user's Clubs stays chosen, not the built-in one of the same name.
    EXPECT_EQ(form.ListView1->currentItem()->data(Qt::UserRole), TLinksForm::UserImage);

    form.ListView2->setCurrentCell(1, 0);
    form.DeleteSpeedButton->click();
    // Delete asks nothing; the count of shown dialogs stays at zero.
    EXPECT_EQ(dialogs::ShownCount(), 0) << "deleted without asking";
    EXPECT_EQ(Stored(), QStringList({"Clubs|Twin|http://first.example/|8",
                                     "Shops|Chalk|https://chalk.example/|8"}));
    EXPECT_EQ(Links(form), QStringList{"Twin"});
}

TEST_F(LinksFormTest, AddingNeedsAllThreeFieldsAndChoosesTheNewCategory)
{
    TLinksForm form(main);
    form.show();
    const QSize normal = form.size();
    // The editing panel is hidden at first. Add makes the window 87 pixels taller (406 to 493) and
    // shows it.
    EXPECT_EQ(normal, QSize(610, 406));
    EXPECT_FALSE(form.Bevel1->isVisible());
    Choose(form, "Sites");
    form.AddSpeedButton->click();
    EXPECT_EQ(form.size(), QSize(610, 493));
    EXPECT_TRUE(form.Bevel1->isVisible());
    EXPECT_FALSE(form.EditingLink);
    // Add starts from an empty category and a preset scheme rather than copying the chosen link.
    EXPECT_EQ(form.Edit2->text(), "http://");
    EXPECT_EQ(form.ComboBox1->currentText(), "");
    QStringList offered;
    for (int i = 0; i < form.ComboBox1->count(); ++i)
        offered << form.ComboBox1->itemText(i);
    // Only the user's categories are offered, so a new link cannot join a built-in one.
    EXPECT_EQ(offered, QStringList({"Clubs", "Shops"}));
    // While editing, every command except Save and Cancel is off and the category list is locked.
    for (const QToolButton* button : {form.GoSpeedButton, form.AddSpeedButton, form.EditSpeedButton,
                                      form.DeleteSpeedButton, form.MailSpeedButton})
        EXPECT_FALSE(Enabled(button)) << button->objectName().toStdString();
    EXPECT_FALSE(form.ListView1->isEnabled());
    testsupport::ExpectTidyLayout(&form);
    for (const QToolButton* button : form.findChildren<QToolButton*>())
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();

    // A Cyrillic category name that does not exist yet: saving creates it.
    form.ComboBox1->setEditText("Новые ссылки");
    // The name is still empty, so Save refuses: editing goes on and no row is added.
    form.SaveSpeedButton->click(); // no name yet
    EXPECT_TRUE(form.Editing());
    EXPECT_EQ(Stored().size(), 3);

    form.Edit3->setText("Bob's \"best\" club");
    form.Edit2->setText("https://best.example/");
    form.SaveSpeedButton->click();
    EXPECT_FALSE(form.Editing());
    EXPECT_EQ(form.size(), normal);
    // The new row is appended with lang_id 8, and the text with quotes and an apostrophe comes
    // back verbatim.
    EXPECT_EQ(Stored().last(), "Новые ссылки|Bob's \"best\" club|https://best.example/|8");
    // The new category is chosen after saving, and its one link is shown.
    EXPECT_EQ(form.ListView1->currentItem()->text(), "Новые ссылки");
    EXPECT_EQ(Links(form), QStringList{"Bob's \"best\" club"});
    EXPECT_TRUE(Enabled(form.GoSpeedButton));
    EXPECT_TRUE(Enabled(form.DeleteSpeedButton));

    // Cancel in a built-in category gives Edit and Delete back only there.
    Choose(form, "Sites");
    form.AddSpeedButton->click();
    // Cancel restores the buttons for the chosen category, a built-in one, so Edit and Delete stay
    // off.
    form.CancelSpeedButton->click();
    EXPECT_FALSE(form.Editing());
    EXPECT_TRUE(Enabled(form.AddSpeedButton));
    EXPECT_TRUE(form.ListView1->isEnabled());
    EXPECT_FALSE(Enabled(form.EditSpeedButton));
    EXPECT_FALSE(Enabled(form.DeleteSpeedButton));
    // Four rows: the three from SetUp and the one added above. Cancel added nothing.
    EXPECT_EQ(Stored().size(), 4);
}

TEST_F(LinksFormTest, DeletingTheLastLinkOfACategoryChoosesTheFirstUserCategoryThenTheFirst)
{
    TLinksForm form(main);
    Choose(form, "Shops");
    // Calls the slot directly, not through the button, so the last call below shows the slot's own
    // refusal in a built-in category.
    form.DeleteSpeedButtonClick();
    EXPECT_EQ(Categories(form), QStringList({"Clubs 0", "Sites 0", "Clubs 1"}));
    // Shops had one link. Deleting it removes the category, and the first user category is chosen
    // instead: row 2, the user's Clubs.
    EXPECT_EQ(form.ListView1->currentRow(), 2);
    form.DeleteSpeedButtonClick();
    form.DeleteSpeedButtonClick();
    // With both Twins gone there is no user category left, so row 0, the first category, is
    // chosen.
    EXPECT_EQ(Categories(form), QStringList({"Clubs 0", "Sites 0"}));
    EXPECT_EQ(form.ListView1->currentRow(), 0);
    form.DeleteSpeedButtonClick(); // a built-in category: nothing
    EXPECT_TRUE(Stored().isEmpty());
    // The built-in link is still shown after the last delete attempt.
    EXPECT_EQ(Links(form), QStringList{"Built-in club"});
}

TEST_F(LinksFormTest, GoAndDoubleClickOpenTheAddressAndMailSendsItWithoutRecipient)
{
    TLinksForm form(main);
    Choose(form, "Shops");
    form.GoSpeedButton->click();
    // The table's double-click signal is sent directly; it opens the same address as Go.
    emit form.ListView2->cellDoubleClicked(0, 0);
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened[0], QUrl("https://chalk.example/"));
    EXPECT_EQ(browser.opened[1], QUrl("https://chalk.example/"));

    form.MailSpeedButton->click();
    ASSERT_EQ(browser.opened.size(), 3);
    const QUrl mail = browser.opened[2];
    EXPECT_EQ(mail.scheme(), "mailto");
    // An empty path means the message has no recipient; the link travels only in the body.
    EXPECT_EQ(mail.path(), "");
    // The body is the address, the name, two empty lines, the "-- " signature separator and the
    // home page, all joined with CRLF.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue("body", QUrl::FullyDecoded),
              "https://chalk.example/\r\nChalk\r\n\r\n\r\n-- \r\nhttps://torvale.example.org");

    // A user category whose only link is for another language shows no link: nothing to
    // open or mail.
    folder.Exec("mylinks.mdb", "insert into links values (0, 1, 'Empty', 'Russian', 'x')");
    TLinksForm empty(main);
    Choose(empty, "Empty");
    EXPECT_TRUE(Links(empty).isEmpty());
    // Both slots are called directly; with no link they open nothing, so the count stays at three.
    empty.GoSpeedButtonClick();
    empty.MailSpeedButtonClick();
    EXPECT_EQ(browser.opened.size(), 3);
}

TEST_F(LinksFormTest, KeysCopyTheAddressOpenHelpAndClose)
{
    TLinksForm form(main);
    // The form is shown so that it can take focus and so that Escape has a visible window to hide.
    form.show();
    Choose(form, "Shops");
    form.ListView2->setFocus();
    QApplication::clipboard()->clear();
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(form.ListView2, &copy);
    // Ctrl+C copies the address of the chosen link, not the row's name.
    EXPECT_EQ(QApplication::clipboard()->text(), "https://chalk.example/");

    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(form.ListView2, &f1);
    // F1 from the link table opens this window's help topic.
    EXPECT_EQ(Help::LastTopic(), "work15e");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.ListView2, &esc);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(LinksFormTest, WithoutTheUsersFileTheWindowIsNotMade)
{
    QFile::remove(folder.Path("mylinks.mdb"));
    // The constructor throws on the missing user file, so no half-made window remains.
    EXPECT_THROW(TLinksForm form(main), db::Error);
    // Opening must not create an empty user file in place of the missing one.
    EXPECT_FALSE(QFile::exists(folder.Path("mylinks.mdb")));
}

} // namespace
