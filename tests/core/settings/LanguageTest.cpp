#include "core/Language.h"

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

    table.Load(dir.filePath("Missing.lng"));
    EXPECT_EQ(table[0], "0");
    EXPECT_EQ(table[799], "0");
}

TEST(LanguageLetter, OnlyExactRussianGivesR)
{
    const struct
    {
        const char* name;
        const char* letter;
    } cases[] = {{"Russian", "r"}, {"russian", "e"}, {"English", "e"}, {"", "e"}, {"Russian ", "e"}};
    for (const auto& c : cases)
        EXPECT_EQ(core::LanguageLetterFor(c.name), c.letter) << c.name;
}
