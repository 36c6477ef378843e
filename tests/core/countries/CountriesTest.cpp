/*
 * Tests core::CountryName, which maps a three-letter code to a display name. Fixed codes come from
 * a built-in table. "TP0" to "TP9" read entries 100 to 109 of the language table passed in, and
 * "CT0" to "CT9" read the ten category names passed in. Any other text gives "Unknown", and
 * matching is exact in case and length.
 */
#include "core/Countries.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// 110 entries, so that indices 100 to 109, the ones the TP codes read, exist.
QStringList LanguageTable()
{
    QStringList table;
    for (int i = 0; i < 110; ++i)
        table << QString("entry %1").arg(i);
    return table;
}

const QStringList kCategories = {"Cat one", "Cat two",   "Cat three", "Cat four", "Renamed",
                                 "Cat six", "Cat seven", "Cat eight", "Cat nine", "Cat ten"};

} // namespace

TEST(CountryName, GivesTheTableNameOrUnknown)
{
    const struct
    {
        const char* code;
        const char* name;
    } cases[] = {
        {"ENG", "England"},   {"NIR", "Northern Ireland"}, {"MAL", "Malta"},
        {"MLT", "Malta"},     {"MAS", "Malaysia"},         {"YUG", "Yugoslavia"},
        {"LTU", "Lithuania"}, {"TPE", "Chinese Taipei"},   {"TP0", "entry 100"},
        {"TP9", "entry 109"}, {"CT0", "Cat one"},          {"CT4", "Renamed"},
        {"CT9", "Cat ten"},   {"eng", "Unknown"},          {"", "Unknown"},
        {"ENG ", "Unknown"},  {"UKR", "Unknown"},          {"OOO", "Unknown"},
        {"tp1", "Unknown"},   {"CT10", "Unknown"},         {"TPX", "Unknown"},
        {"CT", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(core::CountryName(c.code, LanguageTable(), kCategories), QString(c.name));
    }
}

TEST(CountryName, GroupNamesFollowTheirListsAtEachCall)
{
    // The category list is read on every call, so renaming a category changes the result at once,
    // with nothing cached.
    QStringList categories = kCategories;
    categories[4] = "Left-handers";
    EXPECT_EQ(core::CountryName("CT4", {}, categories), "Left-handers");
    // A short table or category list gives an empty name, never a crash.
    EXPECT_EQ(core::CountryName("TP3", {}, {}), "");
    EXPECT_EQ(core::CountryName("CT9", {}, {"only one"}), "");
}

TEST(CountryName, TableHasItsSixtyEightCodes)
{
    // The code list has 68 entries, all distinct, and CountryName resolves each of them to
    // something other than "Unknown" even with empty tables.
    const QStringList codes = core::CountryCodes();
    EXPECT_EQ(codes.size(), 68);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 68);
    for (const QString& code : codes)
        EXPECT_NE(core::CountryName(code, {}, {}), "Unknown") << code.toStdString();
}
