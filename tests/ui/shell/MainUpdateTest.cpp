/*
 * Tests the main window's update commands: which dialog each command opens and with which flags,
 * how the local update folder is chosen and stored, and where the site address comes from. When an
 * update server program is built, the tests also run the Update command end to end against that
 * server. Dialogs are answered through callbacks queued before the command that opens them.
 * StartUpdateServer derives update files from the fixture's main database and reads the port the
 * server announces.
 */
#include "demodata/Sql.h"
#include "demodata/Updates.h"
#include "platform/Settings.h"
#include "shell/Add.h"
#include "shell/Update.h"
#include "ui/views/ViewFixture.h"
#include "widgets/Dialogs.h"
#include "widgets/StatusBar.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using viewtest::ViewsTest;

void RunUpdate(QDialog& dialog)
{
    auto& form = dynamic_cast<TUpdateForm&>(dialog);
    // Calls the timer's handler directly instead of waiting for its interval. The cap of 20 ticks
    // keeps a timer that never stops from hanging the test.
    for (int ticks = 0; form.Timer1->isActive() && ticks < 20; ++ticks)
        form.Timer1Timer();
}

TEST_F(ViewsTest, UpdateCommandsRunTheirDialogsWithTheirFlags)
{
    StartForm();
    struct Seen
    {
        bool busy = false;
        bool mail = false;
        bool update = false;
    } seen;
    // Records the flags while the dialog is open, because after the command returns BusyFlag and
    // MailUpdateMode are reset, as the later expectations check.
    const auto look = [&](QDialog& dialog) {
        seen = {form->BusyFlag, form->MailUpdateMode,
                dynamic_cast<TUpdateForm*>(&dialog) != nullptr};
    };

    dialogs::AnswerNextDialog(look);
    form->Commands.UpdateSpeedButtonClick();
    EXPECT_TRUE(seen.update);
    EXPECT_TRUE(seen.busy);
    EXPECT_FALSE(seen.mail);
    EXPECT_FALSE(form->BusyFlag);

    dialogs::AnswerNextDialog(look);
    form->Commands.GetPopupClick();
    EXPECT_TRUE(seen.update);
    EXPECT_TRUE(seen.busy);
    EXPECT_TRUE(seen.mail);
    EXPECT_FALSE(form->BusyFlag);
    EXPECT_FALSE(form->MailUpdateMode);
}

TEST_F(ViewsTest, TheUpdateFolderIsChosenAndUsedWithoutBusyFlag)
{
    StartForm();
    const int shown = dialogs::ShownCount();
    form->Commands.AddToDatabaseExecute();
    EXPECT_EQ(dialogs::ShownCount(), shown) << "no folder chosen yet: nothing opens";

    dialogs::AnswerNextFolder("");
    form->Commands.LocalPathClick();
    // The caption is compared with a language table entry, so the check follows the loaded
    // language file rather than fixed text.
    EXPECT_EQ(dialogs::LastShown().caption, form->LanguageTable[79]);
    EXPECT_TRUE(form->LocalUpdate.isEmpty()) << "cancelled";

    const QString updates = folder->Path("updates");
    QDir().mkpath(updates);
    // This is a single update file for version 121 whose only line sets the version, which the
    // DbVersion check below reads back.
    QFile file(updates + "/up0121.tvl");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("update version set ver=121\r\n");
    file.close();
    dialogs::AnswerNextFolder(updates);
    form->Commands.LocalPathClick();
    EXPECT_EQ(form->LocalUpdate, updates);
    platform::Settings key;
    // Opening read-only without creating shows that the folder was written to the settings file,
    // not only held in the form.
    key.Open(platform::Settings::Access::ReadOnlyNoCreate);
    EXPECT_EQ(key.ReadString("LocalUpdate"), updates);

    // busy starts true, so the check below fails if the dialog never opens and the callback never
    // runs.
    bool busy = true;
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        busy = form->BusyFlag;
        dynamic_cast<TAddToDBForm&>(dialog).Timer1Timer();
    });
    form->Commands.AddToDatabaseExecute();
    EXPECT_FALSE(busy);
    EXPECT_EQ(form->DbVersion, "121");
}

TEST_F(ViewsTest, TheSiteAddressIsAnInstallationSetting)
{
    StartForm();
    EXPECT_EQ(form->HomePageUrl, "https://torvale.example.org");

    // A settings file from before the value existed: the installation's file still has it.
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
    QFile settings(folder->SettingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    QByteArray text = settings.readAll();
    settings.close();
    // Both line endings are removed, so the edit works whether the file was written with CRLF or
    // LF.
    text.replace("\"HomePageUrl\"=\"https://torvale.example.org\"\r\n", "");
    text.replace("\"HomePageUrl\"=\"https://torvale.example.org\"\n", "");
    ASSERT_FALSE(text.contains("HomePageUrl"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(text);
    settings.close();
    // Starting again loads the edited file; the value must then come from the installation
    // defaults.
    StartForm();
    EXPECT_EQ(form->HomePageUrl, "https://torvale.example.org");
}

#ifdef TORVALE_UPDATE_SERVER

// Writes update files that continue the fixture's database and starts the real update server
// on them as a process; returns its port, 0 when it did not start.
int StartUpdateServer(QProcess& server, const QString& folder, const QString& files,
                      const QStringList& extra = {})
{
    {
        demo::sql::Database main(folder);
        demo::WriteUpdateFiles(files, demo::MakeUpdateFiles(main.Handle(), {}));
    }
    // With port 0 the server picks a free port and announces it on its first output line; for
    // example, "port 41523" gives 41523, and any other line gives 0.
    server.start(TORVALE_UPDATE_SERVER, QStringList{"--port", "0", "--folder", files} + extra);
    if (!server.waitForStarted(10000) || !server.waitForReadyRead(10000))
        return 0;
    const QByteArray announced = server.readLine().trimmed();
    return announced.startsWith("port ") ? announced.mid(5).toInt() : 0;
}

// The real update server as a process, serving update files that continue the fixture's
// database, and the main window's Update command against it.
TEST_F(ViewsTest, UpdateFromTheLocalServerEndToEnd)
{
    QTemporaryDir files;
    QProcess server;
    const int port = StartUpdateServer(server, folder->Path("viveded.mdb"), files.path());
    ASSERT_NE(port, 0) << server.readAllStandardError().toStdString();
    // Three files are expected, matching the version going from 120 to 123.
    ASSERT_EQ(QDir(files.path()).entryList({"*.tvl"}).size(), 3);

    StartForm();
    // The update URL is set after StartForm, so it replaces whatever the form loaded.
    form->UpdateURL25 = QString("http://127.0.0.1:%1/update.php").arg(port);
    ASSERT_EQ(form->DbVersion, "120");
    QString status;
    const auto update = [&](QDialog& dialog) {
        RunUpdate(dialog);
        status = dynamic_cast<TUpdateForm&>(dialog).StatusBar1->PanelText(0);
    };
    dialogs::AnswerNextDialog(update);
    form->Commands.UpdateSpeedButtonClick();
    EXPECT_EQ(status, form->LanguageTable[221]);
    EXPECT_EQ(form->DbVersion, "123");

    // The new ratings season reached the players.
    db::DataSet check(&form->ADOConnection1);
    // One row of three columns: ranked players, rows in ratings, and whether new_r equals last_r
    // in version, as 1 or 0.
    check.SetCommandText("select count(*), (select count(*) from ratings),"
                         " (select new_r = last_r from version) from players"
                         " where rank_p is not null");
    check.Open();
    EXPECT_GT(check.Fields(0).AsInteger(), 0);
    EXPECT_EQ(check.Fields(0).AsInteger(), check.Fields(1).AsInteger());
    EXPECT_EQ(check.Fields(2).AsInteger(), 1);
    check.Close();

    dialogs::AnswerNextDialog(update);
    form->Commands.UpdateSpeedButtonClick();
    // The second run must report a different status entry and leave the version at 123, so no file
    // is applied twice.
    EXPECT_EQ(status, form->LanguageTable[217]) << "nothing new the second time";
    EXPECT_EQ(form->DbVersion, "123");

    server.kill();
    server.waitForFinished(5000);
}

// A file served cut off at a line's end, without a length, looks whole to HTTP: it must fail
// for not reaching its version, and the next Update must apply it once.
TEST_F(ViewsTest, AnUpdateServedCutOffFailsAndTheNextAppliesItOnce)
{
    QTemporaryDir files;
    QProcess server;
    // Four of its lines, each whole; the line that sets the version never comes.
    const int port = StartUpdateServer(server, folder->Path("viveded.mdb"), files.path(),
                                       {"--cut", "up0121.tvl:4"});
    ASSERT_NE(port, 0) << server.readAllStandardError().toStdString();
    int inserted = 0;
    // Counts the lines starting with "im (" across every update file, which is the number of
    // matches the three files add once all of them apply.
    for (const QString& name : QDir(files.path()).entryList({"*.tvl"})) {
        QFile file(QDir(files.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n'))
            inserted += line.startsWith("im (") ? 1 : 0;
    }
    ASSERT_GT(inserted, 4);

    StartForm();
    form->UpdateURL25 = QString("http://127.0.0.1:%1/update.php").arg(port);
    const auto matches = [&] {
        db::DataSet count(&form->ADOConnection1);
        count.SetCommandText("select count(*) from matches");
        count.Open();
        return count.Fields(0).AsInteger();
    };
    const int before = matches();
    QString status;
    const auto update = [&](QDialog& dialog) {
        RunUpdate(dialog);
        status = dynamic_cast<TUpdateForm&>(dialog).StatusBar1->PanelText(0);
    };
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        // Queued inside the dialog's answer, so the error box that the failed update shows is
        // dismissed with Ok.
        dialogs::AnswerNext(dialogs::Answer::Ok);
        update(dialog);
    });
    form->Commands.UpdateSpeedButtonClick();
    const QString shown = dialogs::LastShown().text;
    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
    EXPECT_TRUE(shown.contains("up0121.tvl")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(form->LanguageTable[253] + " The file is incomplete"))
        << shown.toStdString();
    EXPECT_EQ(status, form->LanguageTable[240]);
    // Version and match count stay unchanged, so none of the cut file's four delivered lines is
    // kept.
    EXPECT_EQ(form->DbVersion, "120");
    EXPECT_EQ(matches(), before);

    dialogs::AnswerNextDialog(update);
    form->Commands.UpdateSpeedButtonClick();
    EXPECT_EQ(status, form->LanguageTable[221]);
    EXPECT_EQ(form->DbVersion, "123");
    EXPECT_EQ(matches(), before + inserted) << "each file once";

    server.kill();
    server.waitForFinished(5000);
}

#endif

} // namespace
