/*
 * Checks the language table read from a .lng file. Keys 40000 to 40799 in section [Strings] fill
 * indexes 0 to 799, values lose surrounding spaces and quotes, and "||" becomes a line break.
 * Absent entries read "0". When the file yields no text at all, LoadProblem names the file and the
 * reason, and every entry stays "0".
 */
#include "core/Language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LanguageTable, ReadsEntriesWithLineBreaksAndDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Test.lng");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Strings]\n40000=Torvale\n40001 = \"Error\" \n40057=First||Second\n40799=Last\n");
    f.close();

    core::LanguageTable table;
    EXPECT_EQ(table[0], ""); // nothing before the first load
    table.Load(path);
    EXPECT_EQ(table[0], "Torvale");
    EXPECT_EQ(table[1], "Error");
    EXPECT_EQ(table[57], "First\nSecond");
    EXPECT_EQ(table[2], "0"); // missing key
    EXPECT_EQ(table[799], "Last");

    // Loading again replaces the whole table, so a file that cannot be read turns the earlier
    // texts back into "0".
    table.Load(dir.filePath("Missing.lng"));
    EXPECT_EQ(table[0], "0");
    EXPECT_EQ(table[799], "0");
}

// The texts stay "0" as they always were; the problem is kept for the start-up to tell. A
// file that gives not one text is no language file; one missing a few entries is.
TEST(LanguageTable, NamesTheFileAndTheReasonWhenItGivesNoTexts)
{
    QTemporaryDir dir;
    // A directory with a .lng name covers the case where opening fails for a reason other than
    // absence.
    QDir(dir.path()).mkdir("Folder.lng");
    const auto write = [&](const char* name, const QByteArray& content) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return dir.filePath(name);
    };
    // The formula gives values from 0 to 250 and the same content on every run.
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251); // bytes of every kind, no line of a section
    // Good, Few and Blank each give at least one text (even an empty one, or only 40799 beside an
    // out-of-range 40800), so they report no problem. Bare shows that the section name matches in
    // any case, yet a section without keys 40000 to 40799 is still reported, as is Beyond with
    // only keys outside that range.
    const struct
    {
        QString path;
        QString problem; // %1 is the path
    } cases[] = {
        {write("Good.lng", "[Strings]\n40000=Torvale\n"), ""},
        {write("Few.lng", "[Strings]\n40799=Last\n40800=Beyond\n"), ""},
        {write("Blank.lng", "[Strings]\n40000=\n"), ""},
        {dir.filePath("Missing.lng"),
         "The language file '%1' cannot be read (No such file or directory), so the "
         "program's texts show as \"0\"."},
        {dir.filePath("Folder.lng"),
         "The language file '%1' cannot be read (file to open is a directory), so the "
         "program's texts show as \"0\"."},
        {write("Empty.lng", ""),
         "The language file '%1' is empty, so the program's texts show as \"0\"."},
        {write("Noise.lng", noise),
         "The language file '%1' holds no section [Strings], so the program's texts show as "
         "\"0\"."},
        {write("Database.lng", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0')),
         "The language file '%1' holds no section [Strings], so the program's texts show as "
         "\"0\"."},
        {write("Other.lng", "[Texts]\n40000=Torvale\n"),
         "The language file '%1' holds no section [Strings], so the program's texts show as "
         "\"0\"."},
        {write("Bare.lng", "[strings]\n"),
         "The language file '%1' holds none of the program's texts in its section [Strings], "
         "so the program's texts show as \"0\"."},
        {write("Beyond.lng", "[Strings]\n39999=Before\n40800=After\nTitle=Torvale\n"),
         "The language file '%1' holds none of the program's texts in its section [Strings], "
         "so the program's texts show as \"0\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        core::LanguageTable table;
        table.Load(c.path);
        // An empty expectation means LoadProblem must return an empty string; otherwise %1 is
        // filled with the path.
        const QString problem = c.problem.isEmpty() ? QString() : c.problem.arg(c.path);
        EXPECT_EQ(table.LoadProblem().toStdString(), problem.toStdString());
        if (!problem.isEmpty()) {
            EXPECT_EQ(table[0], "0");
            EXPECT_EQ(table[799], "0");
        }
    }
}

// Only the exact name "Russian" selects "r"; a different case, a trailing space or an empty name
// all fall back to "e".
TEST(LanguageLetter, OnlyExactRussianGivesR)
{
    const struct
    {
        const char* name;
        const char* letter;
    } cases[] = {
        {"Russian", "r"}, {"russian", "e"}, {"English", "e"}, {"", "e"}, {"Russian ", "e"}};
    for (const auto& c : cases)
        EXPECT_EQ(core::LanguageLetterFor(c.name), c.letter) << c.name;
}
