/*
 * Tests Settings, which reads and writes values in a registry-export text file under one key. A
 * user file falls back to the installation's defaults file in the program folder. The fixture
 * points the program folder at a temp folder holding such defaults. The tests cover typed reads
 * and the exceptions they throw, escaping, unknown lines that are kept, non-text and oversized
 * files that are refused and left alone, and saves that keep the file intact when they fail. They
 * also cover batches and runs that group saves, parse caching and the shipped defaults.
 */
#include "platform/Settings.h"
#include "platform/ProgramDir.h"
#include "platform/SaveFile.h"
#include "support/FileSizeLimit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <pwd.h>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

using platform::Settings;
using platform::SettingsError;

namespace {

// What every message of a user's file that the program cannot use ends with.
const QString kWayOut = "The program leaves it as it is; rename or remove it, and the next "
                        "start begins from the installation's settings.";

// Returns an empty string when the file cannot be opened, so a missing file compares like an empty
// one. The content is decoded as UTF-8.
QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Truncates an existing file. A failed ASSERT only returns from this helper, and the calling test
// goes on.
void WriteAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A settings file in a temp folder and a program folder with its own defaults.
class SettingsTest : public ::testing::Test
{
  protected:
    // Uses the system temp folder.
    SettingsTest() = default;
    // The folder made under `base` in place of the temp folder.
    explicit SettingsTest(const QString& base) : m_dir(base + "/torvale-settings-XXXXXX") {}

    // Each test gets a program folder with a defaults file that sets Lang_ID and ShowHints. The
    // override must be in place before any Settings object looks for the defaults.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkdir("app");
        platform::SetProgramFolderOverride(m_dir.filePath("app"));
        WriteAll(m_dir.filePath("app/torvale-defaults.reg"),
                 "Windows Registry Editor Version 5.00\n\n"
                 "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n"
                 "\"Lang_ID\"=\"English\"\n"
                 "\"ShowHints\"=dword:00000001\n");
    }
    // Clears the override so nothing later looks into this test's removed folder.
    void TearDown() override { platform::SetProgramFolderOverride(QString()); }

    // The user file sits in a user subfolder that SetUp does not make, so a test that never writes
    // finds no user file there.
    QString SettingsPath() const { return m_dir.filePath("user/torvale.reg"); }

    // Prepends the header and the program's key section; the body must end each line with a
    // newline itself.
    void WriteSettingsFile(const QByteArray& body)
    {
        QDir(m_dir.path()).mkdir("user");
        WriteAll(SettingsPath(), "Windows Registry Editor Version 5.00\n\n"
                                 "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n" +
                                     body);
    }

    QTemporaryDir m_dir;
};

TEST_F(SettingsTest, ReadsEachKindAndFailsOnMissingOrMistypedValues)
{
    // 0x2a is 42. ffffffff is all bits set. The hex value is binary, which neither a string nor an
    // integer read accepts.
    WriteSettingsFile("\"Text\"=\"abc\"\n"
                      "\"Number\"=dword:0000002a\n"
                      "\"Zero\"=dword:00000000\n"
                      "\"Colour\"=dword:00fc00cb\n"
                      "\"AllBits\"=dword:ffffffff\n"
                      "\"Binary\"=hex:01,02\n");
    const Settings settings(SettingsPath());

    enum class Op { String, Integer, Bool };
    struct Case
    {
        const char* name;
        Op op;
        // A missing string reads as empty, but a missing integer or boolean throws the same
        // invalid-type error as a mistyped one.
        std::optional<QString> expected; // nullopt: "Invalid data type for '<name>'"
    };
    // The all-bits dword reads as -1, the int with every bit set. Any nonzero dword reads as true,
    // so it gives 1 as a boolean.
    const Case cases[] = {
        {"Text", Op::String, "abc"},
        {"Missing", Op::String, ""},
        {"Number", Op::String, std::nullopt},
        {"Binary", Op::String, std::nullopt},
        {"Number", Op::Integer, "42"},
        {"Colour", Op::Integer, QString::number(0xFC00CB)},
        {"AllBits", Op::Integer, "-1"},
        {"Text", Op::Integer, std::nullopt},
        {"Missing", Op::Integer, std::nullopt},
        {"Binary", Op::Integer, std::nullopt},
        {"Number", Op::Bool, "1"},
        {"Zero", Op::Bool, "0"},
        {"AllBits", Op::Bool, "1"},
        {"Text", Op::Bool, std::nullopt},
        {"Missing", Op::Bool, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as kind " + std::to_string(int(c.op)));
        const QString name = QString::fromLatin1(c.name);
        // Returns text for every kind, so one comparison covers all three reads.
        auto read = [&] {
            switch (c.op) {
            case Op::String:
                return settings.ReadString(name);
            case Op::Integer:
                return QString::number(settings.ReadInteger(name));
            case Op::Bool:
                return QString::number(settings.ReadBool(name) ? 1 : 0);
            }
            // Reached only for an Op value outside the three enumerators.
            return QString();
        };
        if (c.expected) {
            EXPECT_EQ(read(), *c.expected);
        } else {
            try {
                read();
                // The read was expected to throw; getting here means it did not.
                ADD_FAILURE() << "no failure";
            } catch (const SettingsError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Invalid data type for '" + std::string(c.name) + "'");
            }
        }
    }
    // A value exists even when its type makes every read of it fail.
    EXPECT_TRUE(settings.ValueExists("Binary"));
    EXPECT_FALSE(settings.ValueExists("Missing"));
}

// The file's R05col is written under two other spellings. The file keeps one entry, with the
// spelling it first had and the last value.
TEST_F(SettingsTest, NamesCompareWithoutCaseAndWritingKeepsOneEntry)
{
    WriteSettingsFile("\"R05col\"=dword:00000001\n");
    Settings settings(SettingsPath());
    settings.WriteInteger("R05Col", 0x87E3FF);
    settings.WriteInteger("r05COL", 0x123456);

    EXPECT_EQ(Settings(SettingsPath()).ReadInteger("R05col"), 0x123456);
    const QString file = ReadAll(SettingsPath());
    EXPECT_EQ(file.count("r05col", Qt::CaseInsensitive), 1);
    // 0x123456 is written as eight hex digits, dword:00123456.
    EXPECT_TRUE(file.contains("\"R05col\"=dword:00123456"))
        << file.toStdString(); // spelled as first written
}

TEST_F(SettingsTest, TextsRoundTripWithEscapesLineBreaksAndNonAscii)
{
    // The first text ends in a backslash after an escaped quote. The third text tries to start a
    // new value line, which must stay inside its own string.
    const QString texts[] = {
        QStringLiteral(R"(C:\Updates\"new"\)"),
        QStringLiteral("Müller € ž"),
        QStringLiteral("two\nlines\r\n\"ProxyPassword\"=\"injected\""),
        QString(),
    };
    Settings settings(SettingsPath());
    for (int i = 0; i < 4; ++i)
        settings.WriteString(QStringLiteral("Players_m%1").arg(i + 1), texts[i]);

    const Settings reread(SettingsPath());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reread.ReadString(QStringLiteral("Players_m%1").arg(i + 1)), texts[i]);
    // The line break was escaped, so no ProxyPassword entry appeared in the file.
    EXPECT_FALSE(reread.ValueExists("ProxyPassword"));
    // Backslashes and quotes are written with a backslash in front.
    EXPECT_TRUE(ReadAll(SettingsPath()).contains(R"("Players_m1"="C:\\Updates\\\"new\"\\")"));
}

TEST_F(SettingsTest, KeepsLinesItDoesNotUnderstand)
{
    // Holds a comment, binary data continued over two lines, a default (@) value and a second
    // section with its own Number. None of them may be lost or changed by a write.
    WriteSettingsFile("; a comment\n"
                      "\"Binary\"=hex:01,02,\\\n"
                      "  03,04\n"
                      "@=hex(2):41,00,\\\n"
                      "  00,00\n"
                      "\"Number\"=dword:00000001\n"
                      "\n"
                      "[HKEY_CURRENT_USER\\Software\\Other]\n"
                      "\"Number\"=dword:00000007\n");
    Settings settings(SettingsPath());
    // Changes only this key's Number; the other section's Number stays 7.
    settings.WriteInteger("Number", 2);
    settings.WriteInteger("Added", 3);

    const QString file = ReadAll(SettingsPath());
    for (const char* kept :
         {"; a comment", "\"Binary\"=hex:01,02,\\\n  03,04", "@=hex(2):41,00,\\\n  00,00",
          "[HKEY_CURRENT_USER\\Software\\Other]\n\"Number\"=dword:00000007"})
        EXPECT_TRUE(file.contains(QString::fromUtf8(kept))) << kept << "\n" << file.toStdString();
    // The new value goes into our key, not into the section that follows it.
    EXPECT_LT(file.indexOf("\"Added\""), file.indexOf("[HKEY_CURRENT_USER"));
    const Settings reread(SettingsPath());
    EXPECT_EQ(reread.ReadInteger("Number"), 2);
    EXPECT_EQ(reread.ReadInteger("Added"), 3);
}

// Only hex data continues over a trailing backslash: a comment or a text that ends in one
// must not swallow the next line, and writing must not hide what was there.
TEST_F(SettingsTest, ABackslashContinuesOnlyHexData)
{
    // Each file has a trailing backslash that is not hex data: in a comment, after a text, after a
    // dword, and at a hex value cut short in another section. Lang_ID and tz must still be read as
    // their own values.
    const struct
    {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"comment before the key", "Windows Registry Editor Version 5.00\n\n; saved by hand \\\n"
                                   "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n"
                                   "\"Lang_ID\"=\"English\"\n\"tz\"=dword:00000002\n"},
        {"comment and text in the key",
         "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n"
         "; folder \\\r\n\"Lang_ID\"=\"English\"\r\n\"LocalUpdate\"=\"C:\\\\\"\r\n"
         "\"Odd\"=dword:1\\\n\"tz\"=dword:00000002\n"},
        {"hex data cut short before the key",
         "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_CURRENT_USER\\Software\\Other]\n\"Blob\"=hex:01,02,\\\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n"
         "\"Lang_ID\"=\"English\"\n\"tz\"=dword:00000002\n"},
    };
    // Each case replaces the whole file before it is read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_dir.path()).mkdir("user");
        WriteAll(SettingsPath(), c.file);
        Settings settings(SettingsPath());
        EXPECT_EQ(settings.ReadString("Lang_ID"), "English");
        EXPECT_EQ(settings.ReadInteger("tz"), 2);

        // A write makes the file be written again; it must still hold each value and name the key
        // only once.
        settings.WriteInteger("MainX", 900); // what closing the main window does
        const Settings reread(SettingsPath());
        EXPECT_EQ(reread.ReadString("Lang_ID"), "English");
        EXPECT_EQ(reread.ReadInteger("tz"), 2);
        EXPECT_EQ(reread.ReadInteger("MainX"), 900);
        const QString written = ReadAll(SettingsPath());
        EXPECT_EQ(written.count("Miravent"), 1) << written.toStdString();
    }
}

// A hex value whose continuation never came stays unreadable after a write, wherever the
// file puts it: a name given twice moves the later value to the earlier one's place.
TEST_F(SettingsTest, AHexValueCutShortNeverJoinsTheLineAfterIt)
{
    // Note is given twice: first with nothing after =, then as hex data whose continuation never
    // comes before the end of the file. The bare 0 line between them must never become its value.
    QDir(m_dir.path()).mkdir("user");
    WriteAll(SettingsPath(), "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n"
                             "\"Note\"=\n0\n\"Note\"=hex(1):31,\\\n");
    Settings settings(SettingsPath());
    // The read fails both before and after the rewrite, while an unrelated value written meanwhile
    // reads back.
    EXPECT_THROW(settings.ReadString("Note"), platform::SettingsError);
    settings.WriteInteger("MainX", 900);
    const Settings reread(SettingsPath());
    EXPECT_THROW(reread.ReadString("Note"), platform::SettingsError);
    EXPECT_EQ(reread.ReadInteger("MainX"), 900);
}

// A file that is not text cannot be read back as written: it is reported, and left alone.
TEST_F(SettingsTest, AFileThatIsNotTextIsReportedAndNeverOverwritten)
{
    const struct
    {
        const char* name;
        QByteArray file;
        const char* reason;
    } cases[] = {
        {"UTF-8 cut in the last character",
         "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n\"Lang_ID\"=\"Fran\xC3",
         "line 4 is not UTF-8 text"},
        {"a byte that is no UTF-8",
         "Windows Registry Editor Version 5.00\n\n; M\xFCller\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n\"Lang_ID\"=\"English\"\n",
         "line 3 is not UTF-8 text"},
        {"UTF-16 cut in the last character", QByteArray("\xFF\xFE[\0]\0\n", 7),
         "it is not UTF-16 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_dir.path()).mkdir("user");
        WriteAll(SettingsPath(), c.file);
        try {
            // The file is read when the object is built, so the constructor throws.
            Settings settings(SettingsPath());
            ADD_FAILURE() << "read without failure";
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()),
                      QStringLiteral("Cannot read the settings file '%1': %2. %3")
                          .arg(SettingsPath(), c.reason, kWayOut)
                          .toStdString());
        }
        // Writing is refused too, and the bytes on disk stay exactly as written.
        EXPECT_THROW(Settings(SettingsPath()).WriteInteger("MainX", 900), SettingsError);
        QFile file(SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.file);
    }
}

// What is written reads back the same, whatever the text, through another store, and after
// another write has rewritten the file around it.
TEST_F(SettingsTest, EveryWrittenValueReadsBackTheSame)
{
    // Texts that stress the format: NUL characters, lone surrogates, a byte order mark, line and
    // paragraph separators, blanks at the ends, and texts that look like value lines, section
    // headers, hex data or comments.
    QStringList texts = {
        QString(),
        QStringLiteral(R"(C:\Updates\)"),
        QStringLiteral(R"("quoted" \"escaped\" \\ end\)"),
        QStringLiteral("two\nlines\r\nand a return\r"),
        QStringLiteral("ends in NUL") + QChar(0),
        QString(2, QChar(0)),
        QStringLiteral("NUL") + QChar(0) + QStringLiteral("inside"),
        QStringLiteral("Ömer Ćelik, Москва, 北京, \U0001D11E, €"),
        QStringLiteral("  blanks around  "),
        QStringLiteral("\"Name\"=dword:00000001\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]"),
        QStringLiteral("hex(1):41,00,00,00"),
        QStringLiteral("; not a comment \\"),
        QString(QChar(0xFEFF)) + QChar(0x2028) + QChar(0x85) + QChar(0x7F) + QChar('\t'),
        QString(QChar(0xD800)) + QStringLiteral("lone surrogates") + QChar(0xDC00),
    };
    // Includes both ends of int.
    QList<int> numbers = {
        0, 1, -1, 42, 0xFC00CB, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};

    // And a generated set built from awkward pieces, the same on every run.
    std::mt19937 random(8);
    // The generator draws from these pieces; the seed 8 fixes the sequence, so each run writes the
    // same texts.
    const QString pieces[] = {"\"",
                              "\\",
                              "\n",
                              "\r",
                              QString(QChar(0)),
                              " ",
                              "=",
                              "[",
                              "]",
                              ";",
                              ",",
                              "@",
                              "-",
                              "ж",
                              "€",
                              "\U0001D11E",
                              QString(QChar(0xDFFF)),
                              "hex:",
                              "dword:",
                              "a",
                              "Z",
                              "0"};
    // Adds 200 texts of 0 to 12 pieces and 200 numbers. That makes 214 texts and 207 numbers, and
    // 214 + 2 × 207 = 628 writes.
    for (int i = 0; i < 200; ++i) {
        QString text;
        for (int n = std::uniform_int_distribution(0, 12)(random); n > 0; --n)
            text += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
        texts << text;
        // The unsigned 32-bit draw cast to int covers negative numbers as well.
        numbers << int(random());
    }

    // Writes inside the batch are held back and saved once, at Commit.
    Settings::Batch batch(SettingsPath()); // one save, not six hundred
    Settings settings(SettingsPath());
    for (qsizetype i = 0; i < texts.size(); ++i)
        settings.WriteString(QStringLiteral("Text%1").arg(i), texts[i]);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        settings.WriteInteger(QStringLiteral("Number%1").arg(i), numbers[i]);
        settings.WriteBool(QStringLiteral("Flag%1").arg(i), numbers[i] % 2 != 0);
    }
    batch.Commit();
    // The first pass reads the file as the batch saved it. The second reads it after another
    // object has written an unrelated value, so everything must survive being written again.
    for (const bool rewritten : {false, true}) {
        SCOPED_TRACE(rewritten ? "after another write" : "as written");
        if (rewritten)
            Settings(SettingsPath()).WriteString("Other", "x");
        const Settings reread(SettingsPath());
        for (qsizetype i = 0; i < texts.size(); ++i)
            EXPECT_EQ(reread.ReadString(QStringLiteral("Text%1").arg(i)), texts[i]) << i;
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            EXPECT_EQ(reread.ReadInteger(QStringLiteral("Number%1").arg(i)), numbers[i]) << i;
            EXPECT_EQ(reread.ReadBool(QStringLiteral("Flag%1").arg(i)), numbers[i] % 2 != 0) << i;
        }
        // The text that looks like a value line created no value.
        EXPECT_FALSE(reread.ValueExists("Name"));
    }
}

// A line break, a NUL or a lone surrogate cannot be written as a name. Each write throws, and
// since nothing was written, no file appears.
TEST_F(SettingsTest, ANameThatCannotBeWrittenIsRefused)
{
    Settings settings(SettingsPath());
    for (const QString& name :
         {QStringLiteral("two\nlines"), QStringLiteral("NUL") + QChar(0), QString(QChar(0xD800))}) {
        EXPECT_THROW(settings.WriteInteger(name, 1), SettingsError);
    }
    EXPECT_FALSE(QFile::exists(SettingsPath()));
}

// One pick writes the picker's size and the recent players through two stores: one save.
TEST_F(SettingsTest, ABatchSavesOnceAndKeepsWhatOthersWroteMeanwhile)
{
    // Two objects write within one batch, one of them through a nested batch. The outer batch
    // alone saves, once, and reads during the batch already see the held-back values.
    WriteSettingsFile("\"Lang_ID\"=\"English\"\n");
    // SaveCount is a running total, so the test compares against its value here.
    const int before = Settings::SaveCount();
    {
        Settings::Batch batch(SettingsPath());
        Settings picker(SettingsPath());
        picker.Open(Settings::Access::CreateAllowed);
        picker.WriteInteger("PlayerX", 400);
        picker.WriteInteger("PlayerY", 500);
        {
            Settings::Batch nested(SettingsPath());
            Settings(SettingsPath()).WriteString("Players_m1", "Chen Wu");
            // Commit of an inner batch does not save; only the outermost batch does.
            nested.Commit(); // the outer batch saves
        }
        EXPECT_EQ(Settings(SettingsPath()).ReadInteger("PlayerX"), 400); // held back, yet read
        EXPECT_EQ(Settings::SaveCount(), before);

        // A line appended by another program before the outer commit must be merged in, not
        // overwritten.
        QFile file(SettingsPath()); // another program writes meanwhile
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\"tz\"=dword:00000003\n");
        file.close();
        batch.Commit();
        EXPECT_EQ(Settings::SaveCount(), before + 1);
    }
    EXPECT_EQ(Settings::SaveCount(), before + 1);
    const Settings reread(SettingsPath());
    EXPECT_EQ(reread.ReadInteger("PlayerX"), 400);
    EXPECT_EQ(reread.ReadInteger("PlayerY"), 500);
    EXPECT_EQ(reread.ReadString("Players_m1"), "Chen Wu");
    EXPECT_EQ(reread.ReadInteger("tz"), 3);
    EXPECT_EQ(reread.ReadString("Lang_ID"), "English");

    // Nothing written: nothing saved, not even by creation on an existing key.
    {
        // A batch with nothing written saves nothing, even after an open with CreateAllowed on a
        // key that already exists.
        Settings::Batch batch(SettingsPath());
        Settings(SettingsPath()).Open(Settings::Access::CreateAllowed);
    }
    EXPECT_EQ(Settings::SaveCount(), before + 1);
}

TEST_F(SettingsTest, ABatchEndedByAFailureStillSavesAndAFailedSaveIsReported)
{
    // The batch ends while the exception unwinds without having been committed, and its held-back
    // write is still saved.
    try {
        Settings::Batch batch(SettingsPath());
        Settings(SettingsPath()).WriteInteger("MainX", 900);
        throw std::runtime_error("a later step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Settings(SettingsPath()).ReadInteger("MainX"), 900);

    // A new batch writes; then the file is replaced by a folder of the same name, so the save at
    // Commit fails and throws.
    Settings::Batch batch(SettingsPath());
    Settings(SettingsPath()).WriteInteger("MainX", 1000);
    ASSERT_TRUE(QFile::remove(SettingsPath()));
    ASSERT_TRUE(QDir().mkpath(SettingsPath())); // unreadable now
    EXPECT_THROW(batch.Commit(), SettingsError);
}

// A write that fails only when the buffered file is flushed (a full disk) must not
// replace the file by an empty or cut one.
TEST_F(SettingsTest, AFailedWriteKeepsTheFileAsItWasAndIsReported)
{
    // The first case limits the size a file may grow to; the second uses the file layer's test
    // hook, which makes writes fail with the given message.
    const struct
    {
        const char* name;
        bool hook;
    } cases[] = {{"files cannot grow", false}, {"the file layer's test hook", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettingsFile("\"MainX\"=dword:00000384\n\"Lang_ID\"=\"English\"\n");
        const QString before = ReadAll(SettingsPath());
        {
            // Only one of the two is set per case; both end with the block, before the file is
            // read again.
            std::optional<testsupport::FileSizeLimit> limit;
            std::optional<platform::FailFileWritesForTesting> failure;
            if (c.hook)
                failure.emplace("disk full");
            else
                limit.emplace(16);
            // 16 bytes is far less than the file needs, so the save fails when its data is
            // written.
            EXPECT_THROW(Settings(SettingsPath()).WriteInteger("MainX", 1000), SettingsError);
        }
        EXPECT_EQ(ReadAll(SettingsPath()), before);
        // No temporary file is left beside the settings file.
        EXPECT_EQ(QDir(m_dir.filePath("user")).entryList(QDir::Files), QStringList{"torvale.reg"});
    }
}

// The same on a real full file system, where the test may mount one (in a mount namespace
// of its own, which takes root); skipped elsewhere.
TEST_F(SettingsTest, OnAFullFileSystemTheFileStaysAsItWas)
{
    // Runs in a child process, so the mount namespace and the tmpfs never reach the test runner.
    const QString mountPoint = m_dir.filePath("full");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const QByteArray where = QFile::encodeName(mountPoint);
        // Makes the existing mounts private so the new mount stays in this namespace, then mounts
        // a 16 KiB tmpfs. Exit code 77 tells the parent that this could not be done.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=16k") != 0)
            std::_Exit(77);
        const QString file = mountPoint + "/torvale.reg";
        WriteAll(file, "Windows Registry Editor Version 5.00\n\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n"
                       "\"MainX\"=dword:00000384\n");
        const QString before = ReadAll(file);
        QFile filler(mountPoint + "/filler");
        // Unbuffered, so each 512-byte write reaches the file system and the loop stops at the
        // first short or failed write, once the tmpfs is full.
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        while (filler.write(QByteArray(512, 'f')) == 512) {
        }
        bool reported = false;
        try {
            // 2000 characters more than the file holds no longer fit anywhere on the full tmpfs.
            Settings(file).WriteString("ProxyAddr", QString(2000, 'x'));
        } catch (const SettingsError&) {
            reported = true;
        }
        const bool kept = ReadAll(file) == before && QDir(mountPoint).entryList(QDir::Files) ==
                                                         QStringList({"filler", "torvale.reg"});
        // std::_Exit ends the child without running exit handlers or the parent's test state
        // copied by fork.
        std::_Exit(reported && kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 77 means the child could not mount, so the test is skipped, not failed.
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no file system can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the settings file was replaced or the failure not told";
}

// The file starts readable by group and others; a save must leave it readable and writable by the
// owner alone, with no temporary file left.
TEST_F(SettingsTest, SavesForTheOwnerOnlyAndLeavesNoTemporaryFile)
{
    WriteSettingsFile("\"ProxyPassword\"=\"\"\n");
    QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::ReadOther);
    Settings(SettingsPath()).WriteString("ProxyPassword", "secret");

    const auto permissions = QFile::permissions(SettingsPath());
    EXPECT_TRUE(permissions & QFile::ReadOwner);
    EXPECT_TRUE(permissions & QFile::WriteOwner);
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    EXPECT_EQ(QDir(m_dir.filePath("user")).entryList(QDir::Files), QStringList{"torvale.reg"});
}

// For a child that runs as another user: the temp folder may be its owner's alone (a
// per-user TMPDIR), /tmp is open to all.
class SettingsOfAnotherUser : public SettingsTest
{
  protected:
    // Builds its folder under /tmp, which another user can reach.
    SettingsOfAnotherUser() : SettingsTest("/tmp") {}
};

// A save as root keeps a user's file the user's, in its mode; a save that cannot keep the
// owner leaves the file as it is and says why. Files of another owner take root to make.
TEST_F(SettingsOfAnotherUser, ASaveKeepsTheOwnerAndModeOfTheFile)
{
    // chown to another user needs root, so the test is skipped when not run as root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of another owner can be made by root only";
    constexpr uid_t kUser = 65534; // nobody
    constexpr uid_t kOther = 65533;
    // Returns the owner's uid and the permission bits; 07777 masks out the file type from st_mode.
    const auto owner = [](const QString& path) {
        struct stat status
        {
        };
        ::stat(QFile::encodeName(path).constData(), &status);
        return std::pair{status.st_uid, status.st_mode & 07777};
    };

    WriteSettingsFile("\"MainX\"=dword:00000384\n");
    const QByteArray path = QFile::encodeName(SettingsPath());
    // A save by root of a file owned by kUser with mode 0600 must keep both.
    ASSERT_EQ(::chown(path.constData(), kUser, kUser), 0);
    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
    Settings(SettingsPath()).WriteInteger("MainX", 1000);
    EXPECT_EQ(owner(SettingsPath()), std::pair(kUser, 0600u));
    EXPECT_EQ(Settings(SettingsPath()).ReadInteger("MainX"), 1000);

    // Another user's file that this user may read and write, in a folder open to all.
    for (const QString& folder : {m_dir.path(), m_dir.filePath("user")})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // The file now belongs to kOther and is open to all (0666), and its folders were opened to all
    // just before.
    ASSERT_EQ(::chown(path.constData(), kOther, kOther), 0);
    ASSERT_EQ(::chmod(path.constData(), 0666), 0);
    const QString before = ReadAll(SettingsPath());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is dropped before the user, because after setuid the process may no longer
        // change its group. Exit code 10 means the drop failed.
        if (::setgid(kUser) != 0 || ::setuid(kUser) != 0)
            std::_Exit(10);
        QString told;
        try {
            Settings(SettingsPath()).WriteInteger("MainX", 1200);
        } catch (const SettingsError& e) {
            told = QString::fromUtf8(e.what());
        }
        // Falls back to a fixed name when no user entry exists for kOther.
        const passwd* other = ::getpwuid(kOther);
        // The expected message names the owner the same way, so this falls back in the same case.
        const QString name = other ? QString::fromLocal8Bit(other->pw_name) : "user 65533";
        const bool why =
            told.contains("it belongs to " + name + ", and the program runs as ") &&
            told.endsWith("who cannot give a file to " + name + ". It stays as it was.");
        const bool kept = ReadAll(SettingsPath()) == before &&
                          QDir(m_dir.filePath("user")).entryList(QDir::Files | QDir::Hidden) ==
                              QStringList{"torvale.reg"};
        // 0 only when the save threw, told the reason, and left the file and its folder unchanged.
        std::_Exit(told.isEmpty() ? 11 : !why ? 12 : !kept ? 13 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 11: replaced without a word, 12: the reason not told, 13: the file or its folder changed.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Owner and mode are still kOther and 0666 after the refused save.
    EXPECT_EQ(owner(SettingsPath()), std::pair(kOther, 0666u));
}

// Another program changes the file while the run goes on: each save takes it as the start
// would. A file of other text stays as it is, and only the run's first save that finds it
// says so.
TEST_F(SettingsTest, ASaveLeavesAFileOfOtherTextAsItIsAndSaysSoOnce)
{
    // A Run spans the saves of one program run. The first save succeeds; then the file is
    // overwritten with text that has no key.
    WriteSettingsFile("\"MainX\"=dword:00000384\n");
    const Settings::Run run(SettingsPath());
    Settings(SettingsPath()).WriteInteger("MainX", 1000);
    WriteAll(SettingsPath(), "hello\nworld\n");

    try {
        Settings(SettingsPath()).WriteInteger("MainX", 900);
        ADD_FAILURE() << "saved without a word";
    } catch (const SettingsError& e) {
        // The first save that finds the foreign text throws and explains it.
        EXPECT_EQ(e.what(), ("The settings file '" + SettingsPath() +
                             "' holds no settings: it has no section "
                             "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]. " +
                             kWayOut)
                                .toStdString());
    }
    Settings later(SettingsPath());
    // A later save in the same run stays silent; it still leaves the file untouched, yet the
    // writing object reads back its own value.
    EXPECT_NO_THROW(later.WriteInteger("MainY", 700));
    EXPECT_EQ(later.ReadInteger("MainY"), 700); // read back from the object that wrote it
    EXPECT_EQ(ReadAll(SettingsPath()), QStringLiteral("hello\nworld\n"));
}

// A file emptied or removed meanwhile is written as on a first start: the installation's
// values with every value the run has written, not with the last one alone.
TEST_F(SettingsTest, AFileEmptiedOrRemovedIsWrittenAsOnAFirstStart)
{
    // Each pass uses its own file, so the removed case does not start from the emptied one.
    for (const bool emptied : {true, false}) {
        SCOPED_TRACE(emptied ? "emptied" : "removed");
        const QString path = m_dir.filePath(emptied ? "emptied.reg" : "removed.reg");
        // The Run remembers what was written during it, so a file lost meanwhile can be written
        // again with all of it.
        const Settings::Run run(path);
        Settings(path).WriteString("ProxyAddr", "proxy.example.org");
        Settings(path).WriteString("Lang_ID", "Deutsch");
        if (emptied)
            WriteAll(path, QByteArray());
        else
            ASSERT_TRUE(QFile::remove(path));

        // This save finds the file empty or gone. It writes the installation's defaults together
        // with ProxyAddr, Lang_ID and MainX, not MainX alone.
        Settings(path).WriteInteger("MainX", 900);
        const Settings reread(path);
        EXPECT_TRUE(reread.ValueExists("ShowHints")); // the installation's
        EXPECT_EQ(reread.ReadString("Lang_ID"), "Deutsch");
        EXPECT_EQ(reread.ReadString("ProxyAddr"), "proxy.example.org");
        EXPECT_EQ(reread.ReadInteger("MainX"), 900);
    }
}

// Every window makes its own Settings object: the text is parsed again only when it changed.
TEST_F(SettingsTest, AFileIsParsedOnceWhileItStaysTheSame)
{
    // Three objects read the same unchanged file; ParseCount rises only once.
    WriteSettingsFile("\"MainX\"=dword:00000384\n");
    const int parsed = Settings::ParseCount();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Settings(SettingsPath()).ReadInteger("MainX"), 900);
    EXPECT_EQ(Settings::ParseCount(), parsed + 1);

    // Changed in place by another program, size and time as they were.
    const QDateTime written = QFileInfo(SettingsPath()).lastModified();
    // 0x384 becomes 0x385, so the size stays the same; the modification time is then set back to
    // its old value.
    WriteSettingsFile("\"MainX\"=dword:00000385\n");
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    // The change is seen even with size and time unchanged: 0x385 is 901.
    EXPECT_EQ(Settings(SettingsPath()).ReadInteger("MainX"), 901);
}

// Settings take a few KB; a file of megabytes is another file, refused before it is read whole.
TEST_F(SettingsTest, AFileOverOneMegabyteIsReportedAndNeverOverwritten)
{
    const QByteArray head = "Windows Registry Editor Version 5.00\n\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n"
                            "\"MainX\"=dword:00000384\n";
    // Makes a file of exactly `size` bytes: the head, then one comment line of semicolons filled
    // up to `size` minus its newline.
    const auto padded = [&head](qint64 size) {
        return head + QByteArray(size - head.size() - 1, ';') + '\n'; // one long comment
    };
    QDir(m_dir.path()).mkdir("user");
    // Exactly 1 MiB is still accepted and read.
    WriteAll(SettingsPath(), padded(1024 * 1024));
    EXPECT_EQ(Settings(SettingsPath()).ReadInteger("MainX"), 900);

    // 50 MiB is refused, with the size given in MB to one decimal.
    const QByteArray large = padded(50 * 1024 * 1024);
    WriteAll(SettingsPath(), large);
    const QString refused = QStringLiteral("Cannot read the settings file '%1': it holds 50.0 MB, "
                                           "where settings take a few KB. %2")
                                .arg(SettingsPath(), kWayOut);
    try {
        Settings settings(SettingsPath());
        ADD_FAILURE() << "read";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.what(), refused.toStdString());
    }
    // An open that may create also throws, and the file keeps its full size.
    EXPECT_THROW(Settings(SettingsPath()).Open(Settings::Access::CreateAllowed), SettingsError);
    EXPECT_EQ(QFileInfo(SettingsPath()).size(), large.size());
}

// With no user file, a read-only open succeeds from the installation's defaults and creates
// nothing; an open that may create makes the file.
TEST_F(SettingsTest, FreshInstallationReadsTheDefaultsWithoutWriting)
{
    Settings settings(SettingsPath());
    EXPECT_TRUE(settings.Open(Settings::Access::ReadOnlyNoCreate));
    EXPECT_EQ(settings.ReadString("Lang_ID"), "English");
    EXPECT_TRUE(settings.ReadBool("ShowHints"));
    EXPECT_FALSE(QFile::exists(SettingsPath()));

    EXPECT_TRUE(settings.Open(Settings::Access::CreateAllowed));
    EXPECT_TRUE(QFile::exists(SettingsPath()));
}

// Without the defaults file there is no key to read. The open fails, strings read as empty and
// booleans throw, and no file appears until an open that may create.
TEST_F(SettingsTest, MissingKeyReadsAsEmptyAndFailsOnNumbers)
{
    QFile::remove(m_dir.filePath("app/torvale-defaults.reg"));
    Settings settings(SettingsPath());
    EXPECT_FALSE(settings.Open(Settings::Access::ReadOnlyNoCreate));
    EXPECT_FALSE(settings.KeyExists());
    EXPECT_EQ(settings.ReadString("Lang_ID"), "");
    EXPECT_THROW(settings.ReadBool("ShowHints"), SettingsError);
    EXPECT_FALSE(QFile::exists(SettingsPath()));

    // Creation then makes an empty key.
    EXPECT_TRUE(settings.Open(Settings::Access::CreateAllowed));
    // The key made by the creating open is found by a new object too.
    EXPECT_TRUE(Settings(SettingsPath()).Open(Settings::Access::ReadOnlyNoCreate));
}

// A file read without the key is named with what it lacks: the start-up tells this instead of
// the failed reads that follow from it.
TEST_F(SettingsTest, AMissingKeyIsExplainedNamingTheFileRead)
{
    // Each case sets up the user file and the defaults file, each present with the given content
    // or absent. Open must succeed exactly when the case expects no problem, and MissingKeyProblem
    // must give that text.
    const QString user = SettingsPath();
    const QString defaults = m_dir.filePath("app/torvale-defaults.reg");
    const QString section =
        "it has no section [HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]. " + kWayOut;
    const struct
    {
        const char* name;
        std::optional<QByteArray> userFile, defaultsFile;
        QString problem;
    } cases[] = {
        {"the user's file empty", QByteArray(), std::nullopt,
         "The settings file '" + user + "' is empty, and the installation's settings file '" +
             defaults + "' does not exist."},
        {"the user's file of other text", QByteArray("hello\nworld\n"), std::nullopt,
         "The settings file '" + user + "' holds no settings: " + section},
        {"the user's file of another key",
         QByteArray("[HKEY_CURRENT_USER\\Software]\n\"a\"=\"b\"\n"), std::nullopt,
         "The settings file '" + user + "' holds no settings: " + section},
        {"the user's file empty beside the installation's", QByteArray(),
         QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n"), ""},
        {"the installation's file empty", std::nullopt, QByteArray(),
         "The installation's settings file '" + defaults + "' is empty: it holds no settings."},
        {"neither file", std::nullopt, std::nullopt,
         "Neither the settings file '" + user + "' nor the installation's settings file '" +
             defaults + "' exists."},
        {"the key there", QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n"),
         std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_dir.path()).mkdir("user");
        // Both files are removed first, so no case inherits the previous one's files.
        QFile::remove(user);
        QFile::remove(defaults);
        if (c.userFile)
            WriteAll(user, *c.userFile);
        if (c.defaultsFile)
            WriteAll(defaults, *c.defaultsFile);
        Settings settings(user);
        EXPECT_EQ(settings.Open(Settings::Access::ReadOnlyNoCreate), c.problem.isEmpty());
        EXPECT_EQ(settings.MissingKeyProblem().toStdString(), c.problem.toStdString());
        // An open, whatever it finds, only reads the user's file.
        if (c.userFile) {
            EXPECT_EQ(ReadAll(user).toUtf8(), *c.userFile) << "read, never written";
        }
    }
}

// The first write copies the installation's values into the user file. After the defaults file is
// removed, the user file still holds them.
TEST_F(SettingsTest, FirstWriteCreatesTheFileFromTheInstallationDefaults)
{
    Settings(SettingsPath()).WriteInteger("MainX", 900);
    QFile::remove(m_dir.filePath("app/torvale-defaults.reg")); // the user's file stands alone now
    const Settings reread(SettingsPath());
    EXPECT_EQ(reread.ReadInteger("MainX"), 900);
    EXPECT_TRUE(reread.ReadBool("ShowHints"));
    EXPECT_EQ(reread.ReadString("Lang_ID"), "English");
}

// mainWindow loads before options writes Lang_ID. Its own write afterwards must not put back the
// stale Lang_ID it loaded.
TEST_F(SettingsTest, TwoStoresDoNotUndoEachOthersWrites)
{
    Settings mainWindow(SettingsPath());
    Settings options(SettingsPath());
    mainWindow.Open(Settings::Access::CreateAllowed);
    options.WriteString("Lang_ID", "German");
    mainWindow.WriteInteger("MainX", 900); // mainWindow loaded before the options were written

    const Settings reread(SettingsPath());
    EXPECT_EQ(reread.ReadString("Lang_ID"), "German");
    EXPECT_EQ(reread.ReadInteger("MainX"), 900);
}

TEST_F(SettingsTest, ReadsUtf16ExportsOfTheRegistryEditor)
{
    QDir(m_dir.path()).mkdir("user");
    // A byte order mark, CRLF endings and SOFTWARE in upper case; the key's path still matches
    // without case.
    const QString text =
        QChar(0xFEFF) + QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Miravent\\Torvale]\r\n"
                                       "\"Lang_ID\"=\"Русский\"\r\n\"tz\"=dword:00000002\r\n");
    // The UTF-16 units in the host's byte order, which the byte order mark at the front declares.
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    WriteAll(SettingsPath(), bytes);
    const Settings settings(SettingsPath());
    EXPECT_EQ(settings.ReadString("Lang_ID"), QStringLiteral("Русский"));
    EXPECT_EQ(settings.ReadInteger("tz"), 2);
}

// The TORVALE_SETTINGS variable overrides the default path. Without it, the path ends in the
// program's own folder and file name. The variable's previous value is put back at the end.
TEST_F(SettingsTest, DefaultPathFollowsTheEnvironment)
{
    const QByteArray saved = qgetenv("TORVALE_SETTINGS");
    qputenv("TORVALE_SETTINGS", "/tmp/elsewhere.reg");
    EXPECT_EQ(Settings::DefaultFilePath(), "/tmp/elsewhere.reg");
    qunsetenv("TORVALE_SETTINGS");
    EXPECT_TRUE(Settings::DefaultFilePath().endsWith("/Torvale/torvale.reg"));
    if (!saved.isNull())
        qputenv("TORVALE_SETTINGS", saved);
}

// Start-up stops at the first boolean or integer it cannot read, so the
// installation must provide every one of them.
TEST(InstalledSettingsDefaults, ProvideEveryValueThatStartUpReads)
{
    // Reads the defaults file shipped in the source tree.
    const Settings defaults(
        QStringLiteral(TORVALE_SOURCE_DIR "/resources/settings/torvale-defaults.reg"));
    // Each boolean and integer read at start-up must exist with a numeric type, or start-up would
    // stop at it.
    QStringList numbers = {"ShowHints", "Docs",        "AlgBio",     "ExitTray", "MinTray",
                           "NotesWrap", "ContrCursor", "KbrdLayout", "UseProxy", "UseAltUpdateURL",
                           "AllCol",    "SeasonCol",   "RoundCol",   "WCCol",    "DLCol",
                           "WinCol",    "LoseCol",     "Pla1Col",    "Pla2Col",  "CursorCol",
                           "MatCol",    "Rang0Col",    "Rang1Col",   "Rang2Col", "Rang3Col",
                           "tz",        "MainX",       "MainY"};
    // Adds R01col to R19col, with the round zero-padded to two digits.
    for (int round = 1; round <= 19; ++round)
        numbers << QString::asprintf("R%02dcol", round);
    for (const QString& name : numbers)
        EXPECT_NO_THROW(defaults.ReadInteger(name)) << name.toStdString();

    EXPECT_EQ(defaults.ReadInteger("MainX"), 887);
    EXPECT_EQ(defaults.ReadInteger("MainY"), 495);
    EXPECT_EQ(defaults.ReadString("Lang_ID"), "English");
    for (const char* text : {"UpdateURL25", "AltUpdateURL25", "DbPassword"})
        EXPECT_FALSE(defaults.ReadString(text).isEmpty()) << text;
    // PlayerX is left out on purpose, so the pickers use their own fallbacks.
    EXPECT_FALSE(defaults.ValueExists("PlayerX")); // the pickers' own fallbacks apply
}

} // namespace
