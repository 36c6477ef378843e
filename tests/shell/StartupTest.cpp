#include "browser/Games.h"
#include "platform/Settings.h"
#include "shell/ContextPanel.h"
#include "shell/FirstPaint.h"
#include "shell/Main.h"
#include "shell/WholeRunWindows.h"
#include "support/CacheFolder.h"
#include "support/ProgramFolder.h"
#include "support/Quitting.h"
#include "widgets/Dialogs.h"
#include "widgets/Display.h"
#include "widgets/Wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class Startup : public ::testing::Test
{
  protected:
    void SetUp() override { dialogs::ResetForTesting(); }
    void TearDown() override
    {
        dialogs::ResetForTesting();
        // Closing the main window ends the program; the tests after this one go on.
        testsupport::EndQuitting();
    }
};

} // namespace

TEST_F(Startup, ReadsVersionRoundsCategoriesAndSettings)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    TMainForm form;
    form.FormCreate();
    EXPECT_EQ(dialogs::ShownCount(), 0);
    EXPECT_EQ(form.windowTitle(), "Torvale");
    EXPECT_EQ(form.Commands.PlayerSpeedButton->text(), form.LanguageTable[5]);
    EXPECT_EQ(form.DbVersion, "120");
    EXPECT_EQ(form.DbDate, "01.12.2026");
    EXPECT_EQ(form.RoundNames[0], "Round 1");
    EXPECT_EQ(form.RoundNames[18], "Round 19");
    EXPECT_EQ(form.CategoryNames[9], "Category 10");
    EXPECT_TRUE(form.ShowHints);
    EXPECT_EQ(form.LanguageLetter, "e");
    ASSERT_NE(form.Boards.AllBoard, nullptr);
    EXPECT_EQ(form.Boards.WorldChampionshipBoard->Caption(), form.LanguageTable[66]);
    EXPECT_FALSE(form.ActiveFilter.SeasonFlags[0]);
    EXPECT_TRUE(form.ActiveFilter.SeasonFlags[6]);
    EXPECT_EQ(form.ActiveFilter.OpponentCode, "ALL");
}

TEST_F(Startup, SetsRightAnInterruptedCompactionAndRemovesOldExports)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    // The file renamed to the backup, the copy not complete.
    ASSERT_TRUE(QFile::rename(folder.Path("viveded.mdb"), folder.Path("viveded.bak")));
    QFile copy(folder.Path("viveded.x1Y2z3.compacting"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("SQLite format 3");
    copy.close();
    testsupport::CacheFolder cache;
    ASSERT_TRUE(QDir().mkpath(cache.Path()));
    QFile old(QDir(cache.Path()).filePath("Torvale-20250101-120000.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.setFileTime(QDateTime::currentDateTimeUtc().addDays(-2), QFileDevice::FileModificationTime);
    old.close();

    TMainForm form;
    form.FormCreate();
    EXPECT_EQ(dialogs::ShownCount(), 0);
    EXPECT_EQ(form.DbVersion, "120");
    EXPECT_EQ(QDir(folder.Path()).entryList({"viveded*"}), QStringList{"viveded.mdb"});
    EXPECT_TRUE(cache.Files().isEmpty());
}

TEST_F(Startup, ShortRoundAndCategoryTablesRepeatTheLastName)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    folder.Exec("viveded.mdb", "delete from rounds where id_r > 3");
    folder.Exec("MyData.mdb", "delete from categories where id_cat > 2");
    TMainForm form;
    form.FormCreate();
    EXPECT_EQ(form.RoundNames[2], "Round 3");
    EXPECT_EQ(form.RoundNames[18], "Round 3");
    EXPECT_EQ(form.CategoryNames[1], "Category 2");
    EXPECT_EQ(form.CategoryNames[9], "Category 2");
}

TEST_F(Startup, UnreadableMainDatabaseIsReportedOnceAndStartUpGoesOn)
{
    const struct
    {
        const char* name;
        bool writeDatabase;
        const char* password;
    } cases[] = {{"missing file", false, ""}, {"wrong password", true, "another password"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs::ResetForTesting();
        testsupport::ProgramFolder folder;
        folder.WriteStandardDatabases(c.password);
        if (!c.writeDatabase)
            QFile::remove(folder.Path("viveded.mdb"));
        dialogs::AnswerNext(dialogs::Answer::Ok);
        TMainForm form;
        // The ratings copy at the end fails on the same database and escapes.
        EXPECT_ANY_THROW(form.FormCreate());
        EXPECT_EQ(dialogs::ShownCount(), 1);
        EXPECT_EQ(dialogs::LastShown().text, form.LanguageTable[57]);
        EXPECT_EQ(dialogs::LastShown().caption, form.LanguageTable[1]);
        EXPECT_TRUE(form.ShowHints);                    // settings were read after it
        EXPECT_EQ(form.CategoryNames[0], "Category 1"); // and the user database
        EXPECT_NE(form.Boards.AllBoard, nullptr);
    }
}

TEST_F(Startup, MissingSettingStopsTheReadingAndSaysWhich)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    {
        platform::Settings key;
        key.Open(platform::Settings::Access::CreateAllowed);
        key.WriteString("MatCol", "not a colour");
    }
    dialogs::AnswerNext(dialogs::Answer::Ok);
    TMainForm form;
    form.FormCreate();
    EXPECT_EQ(dialogs::ShownCount(), 1);
    EXPECT_TRUE(dialogs::LastShown().text.contains("MatCol"));
    EXPECT_NE(form.CursorCol, 0);             // read before MatCol
    EXPECT_EQ(form.Rang0Col, 0);              // after it: start value
    EXPECT_NE(form.Boards.AllBoard, nullptr); // the boards exist all the same
    EXPECT_EQ(form.CategoryNames[0], "");     // later steps skipped
}

TEST_F(Startup, WithoutSettingsEveryTextIsZeroAndTheToolBarStays)
{
    testsupport::ProgramFolder folder(false);
    folder.WriteStandardDatabases();
    // Without the key there is no database password either: that box comes first.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    dialogs::AnswerNext(dialogs::Answer::Ok);
    TMainForm form;
    form.FormCreate();
    EXPECT_EQ(form.LanguageName, "");
    EXPECT_EQ(form.windowTitle(), "0");
    EXPECT_EQ(form.Commands.PlayerSpeedButton->text(), "0");
    EXPECT_EQ(dialogs::ShownCount(), 2);
    EXPECT_TRUE(dialogs::LastShown().text.contains("ShowHints"));
    // The stored size is never read: the designed width stays, the height is the least
    // the window allows.
    EXPECT_EQ(form.size(), QSize(887, 575));
}

// A settings file that cannot be read: the window is built as without settings, one message
// names the file, and closing leaves the file as it was.
TEST_F(Startup, UnreadableSettingsFileIsReportedOnceAndKeptAsItIs)
{
    const struct
    {
        const char* name;
        bool folder;
        QByteArray content;
        const char* reason;
    } cases[] = {
        {"a folder in its place", true, "", "file to open is a directory"},
        {"not UTF-8 text", false,
         "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n\"Lang_ID\"=\"Fran\xE7"
         "ais\"\n",
         "line 4 is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs::ResetForTesting();
        testsupport::ProgramFolder folder;
        folder.WriteStandardDatabases();
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(folder.SettingsFile()));
        } else {
            QFile file(folder.SettingsFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        dialogs::AnswerNext(dialogs::Answer::Ok);
        TMainForm form;
        EXPECT_NO_THROW(form.FormCreate());
        EXPECT_EQ(dialogs::ShownCount(), 1);
        EXPECT_EQ(dialogs::LastShown().text.toStdString(),
                  QStringLiteral("Cannot read the settings file '%1': %2")
                      .arg(folder.SettingsFile(), c.reason)
                      .toStdString());
        EXPECT_EQ(dialogs::LastShown().caption, "0");
        EXPECT_EQ(form.Commands.PlayerSpeedButton->text(), "0"); // as without settings
        EXPECT_NE(form.Boards.AllBoard, nullptr);

        dialogs::AnswerNext(dialogs::Answer::Ok);
        QCloseEvent close;
        QApplication::sendEvent(&form, &close);
        EXPECT_EQ(dialogs::ShownCount(), 2); // the size cannot be saved
        if (!c.folder) {
            QFile file(folder.SettingsFile());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), c.content);
        }
    }
}

// Without its language file every text is "0"; the start-up's messages say why.
TEST_F(Startup, MissingLanguageFileIsNamedInTheStartUpMessages)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    QFile::remove(folder.Path("viveded.mdb"));
    platform::Settings().WriteString("Lang_ID", "Deutsch");
    dialogs::AnswerNext(dialogs::Answer::Ok);
    TMainForm form;
    EXPECT_ANY_THROW(form.FormCreate()); // the ratings copy fails on the missing database
    EXPECT_EQ(form.windowTitle(), "0");
    EXPECT_EQ(dialogs::ShownCount(), 1);
    EXPECT_EQ(dialogs::LastShown().caption, "0");
    EXPECT_EQ(dialogs::LastShown().text.toStdString(),
              QStringLiteral("0\n\nThe language file '%1' cannot be read (No such file or "
                             "directory), so the program's texts show as \"0\".")
                  .arg(folder.Path("lang/Deutsch.lng"))
                  .toStdString());
}

TEST_F(Startup, ClosingWritesTheWindowSize)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    TMainForm form;
    form.FormCreate();
    form.resize(1000, 700);
    QCloseEvent close;
    QApplication::sendEvent(&form, &close);
    EXPECT_TRUE(close.isAccepted());
    // A window closed while hidden (as in the tray) ends the program by itself.
    EXPECT_TRUE(testsupport::Quitting());
    platform::Settings key;
    key.Open(platform::Settings::Access::ReadOnlyNoCreate);
    EXPECT_EQ(key.ReadInteger("MainX"), 1000);
    EXPECT_EQ(key.ReadInteger("MainY"), 700);
}

TEST_F(Startup, NewRatingsAreCopiedOnceAndABadRowChangesNothing)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    folder.Exec("viveded.mdb", R"(
        update version set new_r = '8';
        insert into players (id_p, name_p, rank_p, point_p, progress_p) values
            (1, 'Ann Arden', 5, 100, 2), (2, 'Bo Brisk', 9, 50, 0), (3, 'Cy Cole', 30, 10, 1);
        insert into ratings (id_p_r, date_r, rank_r, total_r, pm_r) values
            (1, 2025, 4, 90, 1), (2, 2025, 8, 40, 0), (3, 2025, 31, 9, 0),
            (1, 2026, 1, 300, 3), (2, 2026, 2, 200, NULL);
    )");
    TMainForm form;
    form.FormCreate();
    auto row = [&](int id) {
        form.ADODataSet2.Close();
        form.ADODataSet2.SetCommandText(
            QStringLiteral("select rank_p, point_p, progress_p from players where id_p=%1")
                .arg(id));
        form.ADODataSet2.Open();
        return QStringList{form.ADODataSet2.Fields(0).AsString(),
                           form.ADODataSet2.Fields(1).AsString(),
                           form.ADODataSet2.Fields(2).AsString()};
    };
    EXPECT_EQ(row(1), (QStringList{"1", "300", "3"}));
    EXPECT_EQ(row(2), (QStringList{"2", "200", "-1000"}));
    EXPECT_EQ(row(3), (QStringList{"", "", ""})); // not in the newest season

    // Equal marks: nothing changes even when the players were edited meanwhile.
    folder.Exec("viveded.mdb", "update players set rank_p = 77 where id_p = 1");
    form.ApplyNewRatings();
    EXPECT_EQ(row(1)[0], "77");

    // A new mark with a row without position fails and leaves everything as it was.
    folder.Exec(
        "viveded.mdb",
        "update version set new_r = '9'; insert into ratings (id_p_r, date_r, rank_r, total_r) "
        "values (1, 2027, 1, 5), (2, 2027, NULL, 4)");
    EXPECT_ANY_THROW(form.ApplyNewRatings());
    EXPECT_EQ(row(1)[0], "77");
    EXPECT_EQ(row(2)[0], "2");
}

// What the first look does not need waits for the first paint: the work runs once, after the
// window has been painted, and the windows made then are the ones the views find.
TEST_F(Startup, WorkAfterTheFirstPaintRunsOnceTheWindowIsPainted)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    TMainForm form;
    form.FormCreate();
    form.Windows.Create(form, shell::Later::WaitAndFilterWindows);
    EXPECT_EQ(form.Windows.Wait(), nullptr);
    EXPECT_EQ(form.Windows.Games(), nullptr);
    int runs = 0;
    bool paintedBefore = false;
    shell::AfterFirstPaint(&form, [&] {
        ++runs;
        paintedBefore = !form.visibleRegion().isEmpty();
        form.FinishStartup();
    });
    QApplication::processEvents();
    EXPECT_EQ(runs, 0) << "nothing before the window is shown";
    form.show();
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        form.update();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(paintedBefore);
    ASSERT_NE(form.Windows.Wait(), nullptr);
    ASSERT_NE(form.Windows.Games(), nullptr);
    widgets::TWaitForm* wait = form.Windows.Wait();
    TGamesForm* filter = form.Windows.Games();
    form.FinishStartup();
    EXPECT_EQ(form.Windows.Wait(), wait) << "made once";
    EXPECT_EQ(form.Windows.Games(), filter);
    // The context buttons have their pictures before any view shows them.
    const QToolButton* back = form.Context().BackButton;
    EXPECT_FALSE(back->isVisible());
    EXPECT_FALSE(back->icon().isNull());
}

// A caption too wide for its tool button is drawn at the widest stretch, from the estimate
// down, at which it fits; one that fits keeps its face.
TEST_F(Startup, ToolButtonCaptionsFitAtTheWidestStretch)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    TMainForm form;
    form.FormCreate();
    int stretched = 0;
    for (QToolButton* button : form.Commands.ToolPanel->findChildren<QToolButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        const QString text = button->text();
        const int room = button->width() - 6;
        QFont face = form.Commands.ToolPanel->font();
        const int needed = QFontMetrics(face).horizontalAdvance(text);
        const auto widthAt = [&face, &text](int stretch) {
            face.setStretch(stretch);
            return QFontMetrics(face).horizontalAdvance(text);
        };
        const int stretch = button->font().stretch();
        if (needed <= room) {
            EXPECT_EQ(button->font(), form.Commands.ToolPanel->font());
            continue;
        }
        ++stretched;
        EXPECT_LE(widthAt(stretch), room);
        if (stretch < room * 100 / needed) {
            EXPECT_GT(widthAt(stretch + 1), room);
        }
    }
    EXPECT_GT(stretched, 0) << "some captions of the language file need it";
}
