// The options dialog on the services fake: what OK stores, what Cancel leaves, the pages and
// the database commands.
#include "shell/Options.h"

#include "core/ConnectionStrings.h"
#include "platform/SaveFile.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "platform/db/DataSet.h"
#include "support/FakeServices.h"
#include "support/ProgramFolder.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QValidator>
#include <gtest/gtest.h>

namespace {

// One password both writes the test databases and builds the main connection string, so the two
// always agree.
const QString kPassword = QStringLiteral("Rp4zWn7cKe2yTs9");

class OptionsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialogs::ResetForTesting();
        // Writes the standard databases with the password, which the compress test later needs to
        // match the setting.
        folder.WriteStandardDatabases(kPassword);
        folder.Exec("viveded.mdb",
                    "insert into players (id_p, name_p) values (1, 'Ann'), (2, 'Bob')");
        // The user's category flags for player 1 (cat0 and cat9 on, the rest off) are what the
        // sync test expects to find copied into the main database's players table.
        folder.Exec("MyData.mdb",
                    "create table player_categories (id_p integer, cat0 boolean, cat1 boolean,"
                    " cat2 boolean, cat3 boolean, cat4 boolean, cat5 boolean, cat6 boolean,"
                    " cat7 boolean, cat8 boolean, cat9 boolean);"
                    "insert into player_categories values (1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1)");
        // Starts from the installation's defaults, as the main window would hold them, before the
        // dialog is opened.
        core::ReadSettings(platform::Settings(folder.Path("torvale-defaults.reg")), main.state);
        main.state.LanguageName = "English";
        // Names "Category 1" to "Category 10"; tests compare against these to see whether anything
        // was stored.
        for (int j = 0; j < 10; ++j)
            main.state.CategoryNames[j] = QStringLiteral("Category %1").arg(j + 1);
        main.mainConnectionString = core::MainConnectionString(kPassword);
        main.userConnectionString = core::UserConnectionString();
    }
    void TearDown() override
    {
        // A test may install a keyring that lives on its stack; clearing it keeps later tests from
        // reaching a destroyed object.
        platform::SecretStore::SetKeyringForTesting(nullptr);
        dialogs::ResetForTesting();
    }

    QStringList StoredCategoryNames() const
    {
        // A fresh connection reads what was really committed, not what the dialog's own connection
        // may still hold.
        db::Connection user(core::UserConnectionString());
        db::DataSet names(&user);
        names.SetCommandText("select name_cat from categories order by id_cat");
        names.Open();
        QStringList list;
        for (names.First(); !names.Eof(); names.Next())
            list << names.FieldByName("name_cat").AsString();
        return list;
    }

    // Every value the dialog writes, as the main window holds it.
    QVariantList Copies(const core::MainSettings& settings) const
    {
        // One entry per option, in a fixed order, so two lists are equal only when every value the
        // dialog can write is unchanged.
        QVariantList copies;
        for (const core::Options::Value& value : core::Options::Values())
            copies << core::Options::CopyOf(settings, value.name);
        return copies;
    }

    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
};

} // namespace

TEST_F(OptionsTest, DefaultColoursAndACancelledColourThenCancelChangeNothing)
{
    // A colour unlike the default, so that Default visibly changes the panel.
    main.state.WinCol = 0x010101;
    const QVariantList before = Copies(main.state);
    const QStringList names = StoredCategoryNames();
    TOptionsForm form(main);
    form.show();

    form.DefaultButtonClick();
    // Default changes only the dialog's panels; whether anything reaches the main window is
    // decided by OK or Cancel.
    EXPECT_EQ(form.PanelColour("WinCol"), 0xF0FFF0);
    EXPECT_EQ(form.ColourPanel("WinPanel")->palette().color(QPalette::Window),
              QColor(0xF0, 0xFF, 0xF0));
    // The colour dialog is cancelled, so the panel keeps its colour.
    dialogs::AnswerNext(dialogs::Answer::Cancel);
    form.HardPanelClick(form.ColourPanel("DLSBPanel"));
    EXPECT_EQ(form.PanelColour("DLCol"), 0x004AFF);
    form.CategoryEdits[0]->setText("Changed");
    // Button2 is Cancel: the default colours and the edited name must both be dropped.
    form.Button2Click();

    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(Copies(main.state), before);
    EXPECT_EQ(main.state.CategoryNames[0], "Category 1");
    EXPECT_EQ(StoredCategoryNames(), names);
    // Cancel writes no settings file at all, not even an unchanged one.
    EXPECT_FALSE(QFile::exists(folder.SettingsFile()));
}

TEST_F(OptionsTest, OkStoresEveryControlInItsSettingAndInTheMainWindow)
{
    // The proxy password goes to this keyring, which lives on the stack; TearDown unhooks it.
    platform::MemoryKeyring keyring;
    platform::SecretStore::SetKeyringForTesting(&keyring);
    // Round 14 has no panel, so a value set here must survive OK untouched.
    main.state.RoundColors[13] = 0x141414;
    // Every switch starts off, so turning each on proves that OK stores each one.
    for (bool* off :
         {&main.state.ShowHints, &main.state.MinTray, &main.state.ExitTray, &main.state.NotesWrap,
          &main.state.ContrCursor, &main.state.KbrdLayout, &main.state.Docs, &main.state.UseProxy,
          &main.state.AlgBio, &main.state.UseAltUpdateURL})
        *off = false;
    TOptionsForm form(main);
    form.show();

    const struct
    {
        QAbstractButton* control;
        const char* setting;
    } switches[] = {
        {form.ShowHints, "ShowHints"},   {form.CheckBox1, "MinTray"},
        {form.CheckBox2, "ExitTray"},    {form.CheckBox3, "NotesWrap"},
        {form.CheckBox4, "ContrCursor"}, {form.KbrdCheckBox, "KbrdLayout"},
        {form.DocsCheckBox, "Docs"},     {form.ProxyCheckBox, "UseProxy"},
        {form.RadioButton2, "AlgBio"},   {form.RadioButton4, "UseAltUpdateURL"},
    };
    for (const auto& s : switches) {
        EXPECT_FALSE(s.control->isChecked()) << s.setting;
        s.control->setChecked(true);
    }
    // Closing to the tray is stored also while minimising to it is off.
    form.CheckBox1->setChecked(false);
    form.CheckBox1Click();
    EXPECT_FALSE(form.CheckBox2->isEnabled());
    EXPECT_EQ(form.PDLabel->text(), "23,688437");

    form.ProxyAddressEdit->setText("proxy.example.org");
    form.ProxyPortEdit->setText("3128");
    form.ProxyUserIDEdit->setText("O'Neil");
    form.ProxyPasswordEdit->setText("pa\"ss");
    // The colour chosen as red 1, green 2, blue 3 is stored as 0x030201, with red in the lowest
    // byte.
    dialogs::AnswerNextColour(QColor(0x01, 0x02, 0x03));
    form.HardPanelClick(form.ColourPanel("WinPanel"));
    // Quotes, an apostrophe and SQL-like text must reach the categories table as plain values,
    // stored verbatim.
    form.CategoryEdits[2]->setText("O'Neil \"x\"");
    form.CategoryEdits[9]->setText("WIN'); drop table categories; --");

    // OK writes every setting in a single save, so the count rises by exactly one.
    const int saves = platform::Settings::SaveCount();
    form.Button1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(platform::Settings::SaveCount(), saves + 1);

    // A default-constructed Settings reads the settings file that OK just wrote.
    const platform::Settings file;
    const services::MainWindowState& state = main.state;
    for (const auto& s : switches) {
        SCOPED_TRACE(s.setting);
        EXPECT_EQ(file.ReadInteger(s.setting), s.control->isChecked() ? 1 : 0);
        EXPECT_EQ(core::Options::CopyOf(state, s.setting).toBool(), s.control->isChecked());
    }
    EXPECT_TRUE(state.ExitTray);
    EXPECT_FALSE(state.MinTray);
    EXPECT_EQ(file.ReadString("ProxyAddr"), "proxy.example.org");
    EXPECT_EQ(file.ReadString("ProxyPort"), "3128");
    EXPECT_EQ(file.ReadString("ProxyUserID"), "O'Neil");
    // The password is not written to the file; it goes to the keyring and the main window's state.
    EXPECT_EQ(file.ReadString("ProxyPassword"), "");
    EXPECT_EQ(keyring.Secrets.value("ProxyPassword"), "pa\"ss");
    EXPECT_EQ(state.ProxyPassword, "pa\"ss");
    EXPECT_EQ(file.ReadInteger("WinCol"), 0x030201);
    EXPECT_EQ(state.WinCol, 0x030201);
    EXPECT_EQ(file.ReadString("Lang_ID"), "English");
    EXPECT_EQ(state.RoundColors[13], 0x141414); // round 14 has no panel
    // Every colour option in the file equals the main window's copy, whether or not the dialog
    // changed it.
    for (const core::Options::Value& value : core::Options::Values()) {
        if (value.kind == core::Options::Kind::Colour) {
            EXPECT_EQ(file.ReadInteger(value.name), core::Options::ColourOf(state, value.name))
                << value.name.toStdString();
        }
    }

    QStringList names;
    for (int j = 0; j < 10; ++j)
        names << form.CategoryEdits[j]->text();
    // All ten boxes are stored in id order, including the ones left as they were.
    EXPECT_EQ(StoredCategoryNames(), names);
    EXPECT_EQ(state.CategoryNames[2], "O'Neil \"x\"");
}

// A box takes 30 characters and shows a longer stored name cut: OK writes back whole the
// name nobody touched, and the one a user edited as the box holds it.
TEST_F(OptionsTest, AnUntouchedLongCategoryNameIsStoredWhole)
{
    const QString untouched = QStringLiteral("Players of the northern league, seniors");
    const QString edited = QStringLiteral("Juniors of the southern league, under 16");
    main.state.CategoryNames[1] = untouched;
    main.state.CategoryNames[4] = edited;
    TOptionsForm form(main);
    form.show();
    // The box shows only the first 30 characters of the 39-character name.
    EXPECT_EQ(form.CategoryEdits[1]->text(), untouched.left(30));
    // The cursor goes to the end and the 30th character is removed. Of "xyz" only "x" fits the
    // 30-character limit, so the edited name becomes its first 29 characters plus "x".
    form.CategoryEdits[4]->end(false);
    form.CategoryEdits[4]->backspace();
    form.CategoryEdits[4]->insert("xyz");
    form.Button1Click();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    const QStringList stored = StoredCategoryNames();
    // The untouched box writes back the full 39-character name, not the cut text it showed.
    EXPECT_EQ(stored.value(1), untouched);
    EXPECT_EQ(stored.value(4), edited.left(29) + "x");
    EXPECT_EQ(stored.value(0), "Category 1");
    EXPECT_EQ(main.state.CategoryNames[1], untouched);
}

TEST_F(OptionsTest, AFailingCategoryUpdateStoresNothingAndTheDialogStaysOpen)
{
    // The trigger refuses only the update of id 7, which is CategoryEdits[6]. The change to the
    // first box must be rolled back with it.
    folder.Exec("MyData.mdb", "create trigger refuse before update on categories"
                              " when new.id_cat = 7 begin select raise(abort, 'refused'); end");
    const QVariantList before = Copies(main.state);
    const QStringList names = StoredCategoryNames();
    TOptionsForm form(main);
    form.show();
    form.CategoryEdits[0]->setText("First");
    form.CategoryEdits[6]->setText("Seventh");
    form.ProxyAddressEdit->setText("proxy.example.org");
    dialogs::AnswerNextColour(Qt::red);
    form.HardPanelClick(form.ColourPanel("CursorPanel"));

    // Confirms the error dialog that the failure shows.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    form.Button1Click();

    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
    EXPECT_TRUE(dialogs::LastShown().text.contains("refused"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(StoredCategoryNames(), names);
    // A colour and a proxy address were changed too, but nothing reaches the main window.
    EXPECT_EQ(Copies(main.state), before);
    EXPECT_EQ(main.state.CategoryNames[0], "Category 1");
    // The database failure comes before any settings file is written.
    EXPECT_FALSE(QFile::exists(folder.SettingsFile()));
}

TEST_F(OptionsTest, ASettingsFileThatCannotBeSavedIsShownAndKeptAsItWas)
{
    // A file that already exists, so the test can check that a failed save leaves its bytes as
    // they were.
    platform::Settings(folder.SettingsFile()).WriteString("ProxyAddr", "old.example.org");
    QFile file(folder.SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QVariantList copies = Copies(main.state);
    const QStringList names = StoredCategoryNames();
    TOptionsForm form(main);
    form.show();
    form.CategoryEdits[0]->setText("First");
    form.ProxyAddressEdit->setText("proxy.example.org");

    dialogs::AnswerNext(dialogs::Answer::Ok);
    {
        // Writes fail with this message only inside the block; the later checks read the file
        // normally.
        const platform::FailFileWritesForTesting full("No space left on device");
        form.Button1Click();
    }

    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
    EXPECT_TRUE(dialogs::LastShown().text.contains("No space left on device"))
        << dialogs::LastShown().text.toStdString();
    EXPECT_TRUE(form.isVisible());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The category change is not stored either, so a failed settings save leaves the database as
    // it was.
    EXPECT_EQ(StoredCategoryNames(), names);
    EXPECT_EQ(Copies(main.state), copies);
}

TEST_F(OptionsTest, EachNodeShowsItsPageAndNoPageIsCut)
{
    TOptionsForm form(main);
    form.show();
    int node = 0;
    // Nodes are visited in tree order, depth first, and node n is expected to show page n.
    for (QTreeWidgetItemIterator it(form.TreeView1); *it; ++it, ++node) {
        SCOPED_TRACE(node);
        form.TreeView1->setCurrentItem(*it);
        // Node n's caption is text 340 + n of the language file.
        EXPECT_EQ((*it)->text(0), main.Text(340 + node));
        for (int page = 0; page < core::Options::PageCount; ++page) {
            // Not every node has a page; an empty slot is skipped.
            if (form.Pages[page]) {
                EXPECT_EQ(form.Pages[page]->isVisible(), page == node) << page;
            }
        }
        // The Default button and its label belong only to the colours page.
        EXPECT_EQ(form.DefaultButton->isVisible(), node == core::Options::ColoursNode);
        EXPECT_EQ(form.Label2->isVisible(), node == core::Options::ColoursNode);
        testsupport::ExpectTidyLayout(&form);
    }
    // Eleven nodes in all.
    EXPECT_EQ(node, 11);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(form.CategoryEdits[0], &f1);
    // F1 in a category box opens the options help topic.
    EXPECT_EQ(Help::LastTopic(), "work14e");
    Help::ResetForTesting();
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(form.CategoryLabels[j]->text(), QStringLiteral("%1:").arg(j + 1));
        EXPECT_EQ(form.CategoryEdits[j]->maxLength(), 30);
    }
    int position = 0;
    QString port = "65535";
    EXPECT_EQ(form.ProxyPortEdit->maxLength(), 5);
    // The port box takes at most five characters and only digits: "65535" is accepted and "80a" is
    // refused.
    EXPECT_EQ(form.ProxyPortEdit->validator()->validate(port, position), QValidator::Acceptable);
    QString letters = "80a";
    EXPECT_EQ(form.ProxyPortEdit->validator()->validate(letters, position), QValidator::Invalid);
}

TEST_F(OptionsTest, TheChosenLanguageOrThePreviousWhenNoneMatches)
{
    // A copy of the English file makes Russian a language that can be chosen.
    QFile::copy(folder.Path("lang/English.lng"), folder.Path("lang/Russian.lng"));
    const struct
    {
        const char* start;
        const char* choice; // empty: no choice
        const char* kept;
        const char* letter;
    } cases[] = {
        {"English", "Russian", "Russian", "r"},
        {"english", "", "english", "e"}, // the file is spelled "English": nothing matches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        main.state.LanguageName = c.start;
        TOptionsForm form(main);
        form.show();
        // An empty choice string means the combo box is left alone.
        if (*c.choice) {
            form.LangComboBox->setCurrentText(c.choice);
        } else {
            // "english" does not match the file "English", so nothing is selected. OK then keeps
            // the previous name and its letter.
            EXPECT_EQ(form.LangComboBox->currentIndex(), -1);
        }
        form.Button1Click();
        EXPECT_EQ(platform::Settings().ReadString("Lang_ID"), c.kept);
        EXPECT_EQ(main.state.LanguageName, c.kept);
        EXPECT_EQ(main.state.LanguageLetter, c.letter);
    }
}

TEST_F(OptionsTest, TheDatabaseCommandsActAtOnceAndAFailureIsShown)
{
    TOptionsForm form(main);
    form.show();
    // Sync copies the user's category flags into the main database: Ann gets cat0 and cat9 on and
    // cat1 off, as set in SetUp.
    form.SyncButtonClick();
    EXPECT_FALSE(form.Label4->isVisible());
    {
        db::Connection database(main.mainConnectionString);
        db::DataSet ann(&database);
        ann.SetCommandText("select cat0, cat1, cat9 from players where id_p = 1");
        ann.Open();
        EXPECT_TRUE(ann.FieldByName("cat0").AsBoolean());
        EXPECT_FALSE(ann.FieldByName("cat1").AsBoolean());
        EXPECT_TRUE(ann.FieldByName("cat9").AsBoolean());
    }

    form.CompressButtonClick();
    EXPECT_FALSE(form.ADOConnection1.Connected());
    // Compress closes the form's own connection and runs with the main database closed; the backup
    // file shows it ran.
    EXPECT_TRUE(main.calls.contains("RunWithMainDatabaseClosed()"));
    EXPECT_TRUE(QFile::exists(folder.Path("viveded.bak")));
    EXPECT_FALSE(form.Label4->isVisible());

    // The password is the setting's: a wrong one keeps the file and says why.
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
    // Compression uses the password from the setting, not the connection string held in memory.
    key.WriteString("DbPassword", "wrong");
    // The earlier backup is removed, so the file list taken next holds nothing from the first
    // compression.
    QFile::remove(folder.Path("viveded.bak"));
    const QStringList files = QDir(folder.Path()).entryList(QDir::Files);
    dialogs::AnswerNext(dialogs::Answer::Ok);
    form.CompressButtonClick();
    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
    // The error text must not show the password.
    EXPECT_FALSE(dialogs::LastShown().text.contains("wrong"));
    // The failed run leaves no backup or other new file in the folder.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), files);
    EXPECT_FALSE(form.Label4->isVisible());
}
