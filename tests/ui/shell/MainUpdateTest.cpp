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
    const auto look = [&](QDialog& dialog) {
        seen = {form->BusyFlag, form->MailUpdateMode,
                dynamic_cast<TUpdateForm*>(&dialog) != nullptr};
    };

    dialogs::AnswerNextDialog(look);
    form->UpdateSpeedButtonClick();
    EXPECT_TRUE(seen.update);
    EXPECT_TRUE(seen.busy);
    EXPECT_FALSE(seen.mail);
    EXPECT_FALSE(form->BusyFlag);

    dialogs::AnswerNextDialog(look);
    form->GetPopupClick();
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
    form->AddToDatabaseExecute();
    EXPECT_EQ(dialogs::ShownCount(), shown) << "no folder chosen yet: nothing opens";

    dialogs::AnswerNextFolder("");
    form->LocalPathClick();
    EXPECT_EQ(dialogs::LastShown().caption, form->LanguageTable[79]);
    EXPECT_TRUE(form->LocalUpdate.isEmpty()) << "cancelled";

    const QString updates = folder->Path("updates");
    QDir().mkpath(updates);
    QFile file(updates + "/up0121.tvl");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("update version set ver=121\r\n");
    file.close();
    dialogs::AnswerNextFolder(updates);
    form->LocalPathClick();
    EXPECT_EQ(form->LocalUpdate, updates);
    platform::Settings key;
    key.Open(platform::Settings::Access::ReadOnlyNoCreate);
    EXPECT_EQ(key.ReadString("LocalUpdate"), updates);

    bool busy = true;
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        busy = form->BusyFlag;
        dynamic_cast<TAddToDBForm&>(dialog).Timer1Timer();
    });
    form->AddToDatabaseExecute();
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
    text.replace("\"HomePageUrl\"=\"https://torvale.example.org\"\r\n", "");
    text.replace("\"HomePageUrl\"=\"https://torvale.example.org\"\n", "");
    ASSERT_FALSE(text.contains("HomePageUrl"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(text);
    settings.close();
    StartForm();
    EXPECT_EQ(form->HomePageUrl, "https://torvale.example.org");
}

#ifdef TORVALE_UPDATE_SERVER

// The real update server as a process, serving update files that continue the fixture's
// database, and the main window's Update command against it.
TEST_F(ViewsTest, UpdateFromTheLocalServerEndToEnd)
{
    QTemporaryDir files;
    {
        demo::sql::Database main(folder->Path("viveded.mdb"));
        demo::WriteUpdateFiles(files.path(), demo::MakeUpdateFiles(main.Handle(), {}));
    }
    ASSERT_EQ(QDir(files.path()).entryList({"*.tvl"}).size(), 3);
    QProcess server;
    server.start(TORVALE_UPDATE_SERVER, {"--port", "0", "--folder", files.path()});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(server.waitForReadyRead(10000)) << server.readAllStandardError().toStdString();
    const QByteArray announced = server.readLine().trimmed();
    ASSERT_TRUE(announced.startsWith("port ")) << announced.toStdString();
    const int port = announced.mid(5).toInt();

    StartForm();
    form->UpdateURL25 = QString("http://127.0.0.1:%1/update.php").arg(port);
    ASSERT_EQ(form->DbVersion, "120");
    QString status;
    const auto update = [&](QDialog& dialog) {
        RunUpdate(dialog);
        status = dynamic_cast<TUpdateForm&>(dialog).StatusBar1->PanelText(0);
    };
    dialogs::AnswerNextDialog(update);
    form->UpdateSpeedButtonClick();
    EXPECT_EQ(status, form->LanguageTable[221]);
    EXPECT_EQ(form->DbVersion, "123");

    // The new ratings season reached the players.
    db::DataSet check(&form->ADOConnection1);
    check.SetCommandText("select count(*), (select count(*) from ratings),"
                         " (select new_r = last_r from version) from players"
                         " where rank_p is not null");
    check.Open();
    EXPECT_GT(check.Fields(0).AsInteger(), 0);
    EXPECT_EQ(check.Fields(0).AsInteger(), check.Fields(1).AsInteger());
    EXPECT_EQ(check.Fields(2).AsInteger(), 1);
    check.Close();

    dialogs::AnswerNextDialog(update);
    form->UpdateSpeedButtonClick();
    EXPECT_EQ(status, form->LanguageTable[217]) << "nothing new the second time";
    EXPECT_EQ(form->DbVersion, "123");

    server.kill();
    server.waitForFinished(5000);
}

#endif

} // namespace
