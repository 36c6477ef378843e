#include "browser/Games.h"
#include "demodata/Schema.h"
#include "notes/Notepad.h"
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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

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

// What every message of a settings file that the program cannot use ends with.
const QString kWayOut = "The program leaves it as it is; rename or remove it, and the next start "
                        "begins from the installation's settings.";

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
        const char* reason;
    } cases[] = {
        {"missing file", false, "", "is missing."},
        {"wrong password", true, "another password", "cannot be opened: Not a valid password."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs::ResetForTesting();
        testsupport::ProgramFolder folder;
        folder.WriteStandardDatabases(c.password);
        if (!c.writeDatabase)
            QFile::remove(folder.Path("viveded.mdb"));
        dialogs::AnswerNext(dialogs::Answer::Ok);
        TMainForm form;
        // The ratings copy at the end fails on the same database; it is not told twice.
        EXPECT_NO_THROW(form.FormCreate());
        EXPECT_EQ(dialogs::ShownCount(), 1);
        // The program's text, then the file and what is wrong with it.
        EXPECT_EQ(dialogs::LastShown().text.toStdString(),
                  (form.LanguageTable[57] + "\n\nThe main database's file '" +
                   folder.Path("viveded.mdb") + "' " + c.reason)
                      .toStdString());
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
    // The missing settings are told first; without them there is no database password
    // either, which the main database's box says next. The failed read of ShowHints that
    // ends the start follows from the first and adds no box.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    dialogs::AnswerNext(dialogs::Answer::Ok);
    TMainForm form;
    form.FormCreate();
    EXPECT_EQ(form.LanguageName, "");
    EXPECT_EQ(form.windowTitle(), "0");
    EXPECT_EQ(form.Commands.PlayerSpeedButton->text(), "0");
    EXPECT_EQ(dialogs::ShownCount(), 2);
    EXPECT_EQ(dialogs::LastShown().text.toStdString(),
              ("0\n\nThe main database's file '" + folder.Path("viveded.mdb") +
               "' cannot be opened: Not a valid password.")
                  .toStdString());
    // The stored size is never read: the designed width stays, the height is the least
    // the window allows.
    EXPECT_EQ(form.size(), QSize(887, 575));
}

// A settings file that cannot be read: the window is built as without settings, one message
// names the file and the way out, and closing leaves the file as it was without another.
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
                  QStringLiteral("Cannot read the settings file '%1': %2. %3")
                      .arg(folder.SettingsFile(), c.reason, kWayOut)
                      .toStdString());
        EXPECT_EQ(dialogs::LastShown().caption, "Torvale");      // the texts are "0"
        EXPECT_EQ(form.Commands.PlayerSpeedButton->text(), "0"); // as without settings
        EXPECT_NE(form.Boards.AllBoard, nullptr);

        QCloseEvent close;
        QApplication::sendEvent(&form, &close);
        EXPECT_EQ(dialogs::ShownCount(), 1);
        if (!c.folder) {
            QFile file(folder.SettingsFile());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), c.content);
        }
    }
}

// Without its language file every text is "0"; a box says why, also when nothing else fails.
TEST_F(Startup, MissingLanguageFileIsNamedInTheStartUpMessages)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    platform::Settings().WriteString("Lang_ID", "Deutsch");
    dialogs::AnswerNext(dialogs::Answer::Ok);
    TMainForm form;
    form.FormCreate();
    EXPECT_EQ(form.windowTitle(), "0");
    EXPECT_EQ(form.Commands.PlayerSpeedButton->text(), "0");
    EXPECT_EQ(dialogs::ShownCount(), 1);
    EXPECT_EQ(dialogs::LastShown().caption, "Torvale");
    EXPECT_EQ(dialogs::LastShown().text.toStdString(),
              QStringLiteral("The language file '%1' cannot be read (No such file or "
                             "directory), so the program's texts show as \"0\".")
                  .arg(folder.Path("lang/Deutsch.lng"))
                  .toStdString());
}

// Settings that name no language leave every text "0"; the box names the settings file, not
// the language file ".lng".
TEST_F(Startup, SettingsWithoutALanguageAreNamed)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    platform::Settings().WriteString("Lang_ID", QString());
    dialogs::AnswerNext(dialogs::Answer::Ok);
    TMainForm form;
    form.FormCreate();
    EXPECT_EQ(form.Commands.PlayerSpeedButton->text(), "0");
    EXPECT_EQ(dialogs::ShownCount(), 1);
    EXPECT_EQ(dialogs::LastShown().text.toStdString(),
              ("The settings file '" + folder.SettingsFile() +
               "' names no language (Lang_ID), so the program's texts show as \"0\".")
                  .toStdString());
    EXPECT_EQ(form.CategoryNames[0], "Category 1") << "the start goes on";
}

namespace {

enum class Damage { Noise, Empty, Folder, OtherDatabase, OtherText, Pipe };

struct DamageCase
{
    Damage damage;
    QString shown;   // the box of the start, %1 the file's path; empty when none
    QString escaped; // what left the start or the notes editor, %1 alike
};

QString WithPath(const QString& text, const QString& path)
{
    return text.isEmpty() ? text : text.arg(path);
}

// Puts the damage in place of `path`. A pipe gets a writer held open by the test, so that
// whatever opens it for reading does not wait for ever; it is closed by the result.
std::shared_ptr<void> Spoil(const testsupport::ProgramFolder& folder, const char* file,
                            Damage damage)
{
    const QString path = folder.Path(file);
    QFile::remove(path);
    QByteArray noise(4096, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char(0x80 + (i * 7919) % 127); // no line break, no UTF-8
    switch (damage) {
    case Damage::Folder:
        EXPECT_TRUE(QDir().mkpath(path));
        return nullptr;
    case Damage::OtherDatabase:
        folder.Exec(file, "create table other (a integer); insert into other values (1)");
        return nullptr;
    case Damage::Pipe: {
        const QByteArray name = QFile::encodeName(path);
        EXPECT_EQ(::mkfifo(name.constData(), 0600), 0);
        const int writer = ::open(name.constData(), O_RDWR | O_NONBLOCK);
        EXPECT_GE(writer, 0);
        return std::shared_ptr<void>(nullptr, [writer](void*) { ::close(writer); });
    }
    default: {
        QFile text(path);
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(damage == Damage::Noise       ? noise
                   : damage == Damage::OtherText ? QByteArray("hello\nworld\n")
                                                 : QByteArray());
        return nullptr;
    }
    }
}

// Each damaged file is named, with what is wrong with it, by the step that first reads it: the
// language and settings as the window starts, the databases as their step fails (the main
// database's header in its own box, the failures that escape as the program shows them) and
// the notes when their editor opens. The databases carry no password here, so that a settings
// file without one adds no box of the main database.
void ExpectDamageNamed(const char* file, std::initializer_list<DamageCase> cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(file) + " damage " + std::to_string(int(c.damage)));
        dialogs::ResetForTesting();
        testsupport::ProgramFolder folder;
        folder.WriteStandardDatabases(QString());
        folder.CreateDatabases({demo::DbKind::Notes});
        platform::Settings().WriteString("DbPassword", QString());
        const auto spoiled = Spoil(folder, file, c.damage);

        for (int i = 0; i < 3; ++i)
            dialogs::AnswerNext(dialogs::Answer::Ok);
        QString escaped;
        TMainForm form;
        try {
            form.FormCreate();
            TNotepadForm notes(form, "Ann", 0, 0, 0, 0);
        } catch (const std::exception& e) {
            escaped = QString::fromUtf8(e.what());
        }
        const QString native = QDir::toNativeSeparators(folder.Path(file));
        EXPECT_EQ(dialogs::ShownCount(), c.shown.isEmpty() ? 0 : 1);
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(dialogs::LastShown().text.toStdString(),
                      WithPath(c.shown, native).toStdString());
        }
        EXPECT_EQ(escaped.toStdString(), WithPath(c.escaped, native).toStdString());
    }
}

const QString kZeros = ", so the program's texts show as \"0\".";
const QString kNotText = "Cannot read the settings file '%1': ";
const QString kWayOutSentence = ". " + kWayOut;
const QString kNoData = "The main database could not be read. Some data may be missing.\n\n";

} // namespace

TEST_F(Startup, ADamagedLanguageFileIsNamedWithWhatIsWrong)
{
    ExpectDamageNamed(
        "lang/English.lng",
        {{Damage::Noise, "The language file '%1' holds no section [Strings]" + kZeros, ""},
         {Damage::Empty, "The language file '%1' is empty" + kZeros, ""},
         {Damage::Folder,
          "The language file '%1' cannot be read (file to open is a directory)" + kZeros, ""},
         {Damage::OtherDatabase, "The language file '%1' holds no section [Strings]" + kZeros,
          ""}});
}

TEST_F(Startup, ADamagedSettingsFileIsNamedWithWhatIsWrong)
{
    ExpectDamageNamed(
        "user-settings.reg",
        {{Damage::Noise, kNotText + "line 1 is not UTF-8 text" + kWayOutSentence, ""},
         {Damage::Folder, kNotText + "file to open is a directory" + kWayOutSentence, ""},
         {Damage::OtherDatabase, kNotText + "line 1 is not UTF-8 text" + kWayOutSentence, ""},
         {Damage::OtherText,
          "The settings file '%1' holds no settings: it has no section "
          "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]" +
              kWayOutSentence,
          ""}});
}

TEST_F(Startup, ADamagedNotesFileIsNamedWithWhatIsWrong)
{
    ExpectDamageNamed(
        "mynotes.mdb",
        {{Damage::Noise, "",
          "The notes file '%1' is not a database: it is damaged, or another file took its name."},
         {Damage::Empty, "", "The notes file '%1' is empty: it holds no table of notes."},
         {Damage::Folder, "", "The notes file '%1' is a folder, not a database file."},
         {Damage::OtherDatabase, "",
          "The notes file '%1' holds no table notes: it is not a notes file, or it is "
          "damaged."}});
}

TEST_F(Startup, ADamagedUserDatabaseIsNamedWithWhatIsWrong)
{
    ExpectDamageNamed(
        "MyData.mdb",
        {{Damage::Noise, "",
          "The user database's file '%1' is not a database: it is damaged, or another file "
          "took its name."},
         {Damage::Empty, "",
          "The user database's file '%1' is empty: it holds none of the user database's "
          "tables."},
         {Damage::Folder, "", "The user database's file '%1' is a folder, not a database file."},
         {Damage::OtherDatabase, "",
          "The user database's file '%1' holds no table categories: it is not the user "
          "database, or it is damaged."}});
}

// The main database's header box tells it; the ratings copy that fails on the same file
// does not tell it again.
TEST_F(Startup, ADamagedMainDatabaseIsNamedOnce)
{
    const QString title = "The main database's file '%1' ";
    ExpectDamageNamed(
        "viveded.mdb",
        {{Damage::Noise,
          kNoData + title + "is not a database: it is damaged, or another file took its name.", ""},
         {Damage::Empty, kNoData + title + "is empty: it holds none of the main database's tables.",
          ""},
         {Damage::Folder, kNoData + title + "is a folder, not a database file.", ""},
         {Damage::OtherDatabase,
          kNoData + title +
              "holds no table version, rounds, ratings, players: it is not the main database, "
              "or it is damaged.",
          ""}});
}

// A pipe in place of the main database is refused without being opened: opening it for
// reading would wait for a writer, and the start with it.
TEST_F(Startup, APipeInPlaceOfTheMainDatabaseIsNamedUnopened)
{
    ExpectDamageNamed("viveded.mdb",
                      {{Damage::Pipe,
                        kNoData + "The main database's file '%1' is not a regular file: a pipe, "
                                  "a device or a socket took its name.",
                        ""}});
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
