// What a start and a close do to the settings file and the files beside it.
#include "platform/Settings.h"
#include "shell/Application.h"
#include "shell/Main.h"
#include "support/ProgramFolder.h"
#include "support/Quitting.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StartSettings : public ::testing::Test
{
  protected:
    void SetUp() override { dialogs::ResetForTesting(); }
    void TearDown() override
    {
        dialogs::ResetForTesting();
        testsupport::EndQuitting(); // the close ends the program
    }

    static void Close(TMainForm& form)
    {
        QCloseEvent close;
        QApplication::sendEvent(&form, &close);
    }

    static std::string Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(unreadable)";
    }
};

} // namespace

// The user's own copies beside the settings file, old enough to pass for a killed save's file.
TEST_F(StartSettings, TheUsersCopiesBesideTheFileSurviveAStart)
{
    testsupport::ProgramFolder folder;
    platform::Settings().WriteInteger("MainX", 900);
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QStringList copies = {"backup", "old123", "bak001", "AB12cd", "2024v1"};
    for (const QString& suffix : copies) {
        QFile copy(folder.SettingsFile() + '.' + suffix);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(suffix.toUtf8());
        ASSERT_TRUE(copy.flush());
        ASSERT_TRUE(copy.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }

    shell::PrepareSettingsFile();
    for (const QString& suffix : copies)
        EXPECT_EQ(Content(folder.SettingsFile() + '.' + suffix), suffix.toStdString());
}

// A relative path is where the program was started from, not the program folder that the
// start moves into.
TEST_F(StartSettings, ARelativeSettingsPathStaysWhereTheProgramStarted)
{
    const QTemporaryDir started;
    testsupport::ProgramFolder folder; // brings the current folder and the path back
    folder.WriteStandardDatabases();
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    qputenv("TORVALE_SETTINGS", "cfg/torvale.reg");

    shell::PrepareSettingsFile();
    const QString file = started.filePath("cfg/torvale.reg");
    platform::Settings(file).WriteString("Lang_ID", "Deutsch"); // told as a missing language file
    dialogs::AnswerNext(dialogs::Answer::Ok);
    TMainForm form;
    form.FormCreate();
    EXPECT_EQ(form.LanguageName.toStdString(), "Deutsch");
    form.resize(1000, 700);
    Close(form);

    EXPECT_EQ(platform::Settings(file).ReadInteger("MainX"), 1000);
    EXPECT_FALSE(QFile::exists(folder.Path("cfg/torvale.reg")));
}

// A settings file that holds no settings is told at the start and then left as it was found,
// by the close and by every other write of the run.
TEST_F(StartSettings, AFileWithoutSettingsIsNotWrittenInThatRun)
{
    for (const QByteArray& content : {QByteArray(), QByteArray("hello\nworld\n")}) {
        SCOPED_TRACE(content.isEmpty() ? "empty" : "other text");
        dialogs::ResetForTesting();
        testsupport::ProgramFolder folder;
        folder.WriteStandardDatabases(QString());
        {
            QFile file(folder.SettingsFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        shell::PrepareSettingsFile();
        dialogs::AnswerNext(dialogs::Answer::Ok);
        {
            TMainForm form;
            form.FormCreate();
            EXPECT_EQ(dialogs::ShownCount(), 1); // the file holds no settings
            platform::Settings().WriteInteger("PlayerX", 500);
            Close(form);
            EXPECT_EQ(dialogs::ShownCount(), 1);
            EXPECT_EQ(Content(folder.SettingsFile()), content.toStdString());
        }
        testsupport::EndQuitting();

        // The next run, told nothing of it, writes as ever.
        platform::Settings().WriteInteger("PlayerX", 500);
        EXPECT_TRUE(platform::Settings().ValueExists("PlayerX"));
    }
}
