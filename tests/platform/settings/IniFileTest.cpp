/*
 * Tests IniFile, which reads keys from sections of a text file by the rules of profile files and
 * gives the caller's default when a value is absent. The file is written with CRLF or LF endings,
 * in UTF-8 or in a single-byte encoding, and each case reads one key.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::IniFile;

namespace {

// Writes the bytes unchanged into a file in the given folder and returns its path.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath("English.lng");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

TEST(IniFileTest, ReadsWithTheRulesOfProfileFiles)
{
    QTemporaryDir dir;
    // 3000 characters, well past the length a value may keep.
    const QByteArray longValue(3000, 'x');
    const IniFile ini(WriteFile(dir, "orphan=before any section\r\n"
                                     "[Strings]\r\n"
                                     "40000=Torvale\r\n"
                                     "  40001  =   padded value   \r\n"
                                     "40002=\"  quoted  \"\r\n"
                                     "40003='single'\r\n"
                                     "40004=\"mismatched'\r\n"
                                     "40005=\"\"inner\"\"\r\n"
                                     "40006=a ; not a comment\r\n"
                                     "; 40007=commented out\r\n"
                                     "40008=\r\n"
                                     "40009=first\r\n"
                                     "40009=second\r\n"
                                     "40010=" +
                                         longValue +
                                         "\r\n"
                                         "40011=Müller\r\n"
                                         "no equals sign\r\n"
                                         "[ other ]\r\n"
                                         "40000=Other\r\n"
                                         "[STRINGS]\r\n"
                                         "40012=in a repeated section\r\n"));
    struct Case
    {
        const char* section;
        const char* key;
        QString expected;
    };
    // Section and key names match without case and with blanks trimmed. Values are trimmed and
    // lose one pair of matching quotes, but mismatched quotes stay. A ; after the start of the
    // value is kept, and the first of two equal keys wins.
    const Case cases[] = {
        {"Strings", "40000", "Torvale"},
        {"strings", "40000", "Torvale"},
        {"Strings", "40001", "padded value"},
        {"Strings", "40002", "  quoted  "},
        {"Strings", "40003", "single"},
        {"Strings", "40004", "\"mismatched'"},
        {"Strings", "40005", "\"inner\""},
        {"Strings", "40006", "a ; not a comment"},
        {"Strings", "40007", "0"},
        {"Strings", "; 40007", "0"},
        {"Strings", "40008", ""},
        {"Strings", "40009", "first"},
        {"Strings", "40010", QString(2047, 'x')},
        {"Strings", "40011", QStringLiteral("Müller")},
        {"Strings", "40012", "0"},
        {"Strings", "orphan", "0"},
        {"Other", "40000", "Other"},
        {"Missing", "40000", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "0"), c.expected);
    }
}

TEST(IniFileTest, MissingFileGivesTheDefault)
{
    const IniFile ini("/nonexistent/English.lng");
    EXPECT_EQ(ini.ReadString("Strings", "40000", "0"), "0");
    // The error text is the system's message for a missing file.
    EXPECT_EQ(ini.ErrorString(), "No such file or directory");
    EXPECT_FALSE(ini.HasSection("Strings"));
}

TEST(IniFileTest, SingleByteFileIsReadAsLatin1)
{
    QTemporaryDir dir;
    // These bytes are not valid UTF-8, so the file is read as Latin-1 and gives the characters of
    // the expected string.
    const IniFile ini(WriteFile(dir, "[Strings]\n40000=M\xfcller \xa3\n"));
    EXPECT_EQ(ini.ReadString("Strings", "40000", "0"), QStringLiteral("Müller £"));
}

} // namespace
