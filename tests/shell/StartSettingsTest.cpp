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
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A settings file that the program cannot use is told at the start, with the way out, and
// then left as it was found by the close and by every other write of the run, without another
// word.
TEST_F(StartSettings, AFileWithoutSettingsIsNotWrittenInThatRun)
{
    const QByteArray large =
        "Windows Registry Editor Version 5.00\n\n; " + QByteArray(2 * 1024 * 1024, 'x') + '\n';
    for (const QByteArray& content : {QByteArray("hello\nworld\n"), large}) {
        SCOPED_TRACE(content.size() > 100 ? "2 MB" : "other text");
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
            EXPECT_EQ(dialogs::ShownCount(), 1); // the file cannot be used
            EXPECT_EQ(dialogs::LastShown().caption, "Torvale");
            EXPECT_TRUE(dialogs::LastShown().text.endsWith(
                " The program leaves it as it is; rename or remove it, and the next start begins "
                "from the installation's settings."))
                << dialogs::LastShown().text.toStdString();
            platform::Settings().WriteInteger("PlayerX", 500);
            Close(form);
            EXPECT_EQ(dialogs::ShownCount(), 1);
            EXPECT_EQ(Content(folder.SettingsFile()), content.toStdString());
        }
        testsupport::EndQuitting();

        // The next run's saves leave it too, and say why.
        EXPECT_THROW(platform::Settings().WriteInteger("PlayerX", 500), platform::SettingsError);
        EXPECT_EQ(Content(folder.SettingsFile()), content.toStdString());
    }
}

// An empty settings file holds nothing to keep: the start takes it as a first start, without a
// word, and saves into it as ever.
TEST_F(StartSettings, AnEmptyFileIsAFirstStart)
{
    testsupport::ProgramFolder folder;
    folder.WriteStandardDatabases();
    ASSERT_TRUE(QFile(folder.SettingsFile()).open(QIODevice::WriteOnly));

    shell::PrepareSettingsFile();
    TMainForm form;
    form.FormCreate();
    EXPECT_EQ(dialogs::ShownCount(), 0);
    EXPECT_EQ(form.LanguageName, "English");
    EXPECT_EQ(form.CategoryNames[0], "Category 1") << "the start goes to its end";
    form.resize(1000, 700);
    Close(form);

    const platform::Settings saved;
    EXPECT_EQ(saved.ReadString("Lang_ID"), "English");
    EXPECT_EQ(saved.ReadInteger("MainX"), 1000);
}

// Another program changes the file while the program runs: the close takes it as a start
// would. Other text stays as it is and is told once; a file emptied or removed gets the
// installation's settings with what the run wrote, the window's size among them.
TEST_F(StartSettings, AFileChangedWhileTheProgramRunsIsTakenAsAtTheStartByTheClose)
{
    const struct
    {
        const char* name;
        std::optional<QByteArray> content; // nothing: removed
        int told;
    } cases[] = {{"other text", QByteArray("hello\nworld\n"), 1},
                 {"emptied", QByteArray(), 0},
                 {"removed", std::nullopt, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs::ResetForTesting();
        testsupport::ProgramFolder folder;
        folder.WriteStandardDatabases();
        shell::PrepareSettingsFile();
        {
            TMainForm form;
            form.FormCreate();
            ASSERT_EQ(dialogs::ShownCount(), 0);
            platform::Settings().WriteString("LocalUpdate", "/srv/updates");
            QFile::remove(folder.SettingsFile());
            if (c.content) {
                QFile file(folder.SettingsFile());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(*c.content);
            }
            form.resize(1000, 700);
            if (c.told)
                dialogs::AnswerNext(dialogs::Answer::Ok);
            Close(form);
            EXPECT_EQ(dialogs::ShownCount(), c.told);
            EXPECT_NO_THROW(platform::Settings().WriteInteger("PlayerX", 500)) << "told again";
        }
        testsupport::EndQuitting();
        if (c.told) {
            EXPECT_EQ(Content(folder.SettingsFile()), c.content->toStdString());
            continue;
        }
        const platform::Settings saved;
        EXPECT_EQ(saved.ReadString("Lang_ID"), "English");
        EXPECT_EQ(saved.ReadString("LocalUpdate"), "/srv/updates");
        EXPECT_EQ(saved.ReadInteger("MainX"), 1000);
    }
}

#if defined(__x86_64__)
namespace {

// Makes the kernel kill this process at its first rename, as a kill between a save's write
// and its rename would; false where seccomp filters cannot be set.
bool KillAtTheNextRename()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// A save killed before its rename leaves its file beside the settings, for the owner only: it
// may hold the proxy password. A later start removes it, and nothing else: not the user's
// copies, nor a save's file young enough to be a save under way.
TEST_F(StartSettings, ALaterStartRemovesWhatAKilledSaveLeft)
{
    testsupport::ProgramFolder folder;
    platform::Settings().WriteString("ProxyPassword", "secret");
    const std::string before = Content(folder.SettingsFile());
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const char* suffix : {"backup", "AB12cd"}) {
        QFile copy(folder.SettingsFile() + '.' + suffix);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        ASSERT_TRUE(copy.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
    const QStringList kept = FilesIn(folder.Path());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!KillAtTheNextRename())
            std::_Exit(77);
        try {
            platform::Settings().WriteString("ProxyPassword", "another");
        } catch (...) {
        }
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no seccomp filter can be set here";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed at its rename";

    QStringList left = FilesIn(folder.Path());
    for (const QString& name : kept)
        left.removeOne(name);
    ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
    const QString leftover = folder.Path(left[0]);
    EXPECT_EQ(QFile::permissions(leftover).toInt() & 0x0077, 0) << "readable by others";
    EXPECT_EQ(Content(folder.SettingsFile()), before);

    // One left by a save that was killed long ago, one by a save that may still be under way.
    {
        QFile old(leftover);
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
    const QString young = folder.Path(left[0].chopped(6) + "Xy12z9");
    ASSERT_TRUE(QFile::copy(leftover, young));

    shell::PrepareSettingsFile();
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(young));
    QStringList after = FilesIn(folder.Path());
    after.removeOne(QFileInfo(young).fileName());
    EXPECT_EQ(after, kept);
    EXPECT_EQ(Content(folder.SettingsFile()), before);
}
#endif
