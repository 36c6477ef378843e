/*
 * Checks case-insensitive matching and ordering beyond ASCII: db::LikeIgnoringCase for LIKE
 * patterns with an optional escape character, and db::CompareIgnoringCase for three-way
 * comparison. The last test opens a connection and shows that both are in use in SQL through LIKE,
 * ESCAPE and the unicode_nocase collation, including NULL handling.
 */
#include "platform/db/TextCase.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "support/SqliteFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextCaseTest, LikeIgnoresCaseOfEveryAlphabet)
{
    struct Case
    {
        // In each case, escape 0 means no escape character, and matches is the expected result of
        // matching text against pattern.
        const char* pattern;
        const char* text;
        char32_t escape;
        bool matches;
    };
    // An underscore matches exactly one character, not one byte: "_mer" matches a name that starts
    // with a two-byte letter, while "__mer" does not. Case folding does not drop accents, so
    // "%celik" fails. The sharp s matches its capital form but not "ss". An escape character at
    // the end of a pattern, with nothing after it, makes the match fail.
    const Case cases[] = {
        {"%ath%", "Alath Brackdale", 0, true},
        {"ALATH%", "alath", 0, true},
        {"a_c", "abc", 0, true},
        {"a_c", "ac", 0, false},
        {"%", "", 0, true},
        {"_", "", 0, false},
        {"", "", 0, true},
        {"", "a", 0, false},
        {"%a%b%c", "xaxbxbxc", 0, true},
        {"%a%b%c", "xaxbxbxcx", 0, false},
        {"%aab", "aaaab", 0, true},
        {"ömer%", "Ömer Ćelik", 0, true},
        {"%ĆEL%", "Ömer ćelik", 0, true},
        {"_mer", "Ömer", 0, true},
        {"__mer", "Ömer", 0, false},
        {"%celik", "Ömer Ćelik", 0, false},
        {"weiẞ", "Weiß", 0, true},
        {"weiss", "Weiß", 0, false},
        {"ΟΔΥΣΣΈΑΣ", "Οδυσσέας", 0, true},
        {"%ПЕТР%", "Иван Петров", 0, true},
        {"100\\%%", "100% Pure", '\\', true},
        {"100\\%%", "1000 Pure", '\\', false},
        {"%\\_%", "Under_Score", '\\', true},
        {"%\\_%", "Under Score", '\\', false},
        {"a\\\\b", "a\\b", '\\', true},
        {"ab\\", "ab\\", '\\', false},
        {"%ö%", "\xff\xfe\xc3", 0, false},
        {"\xff%", "\xff\xc3", 0, true},
    };
    for (const Case& c : cases) {
        // Both strings go into the trace, because one test loops over all the cases.
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        EXPECT_EQ(db::LikeIgnoringCase(c.pattern, c.text, c.escape), c.matches);
    }
}

TEST(TextCaseTest, CompareIgnoresCaseOfEveryAlphabet)
{
    // A result of zero means the strings are equal without case. Letters from outside Latin count
    // too.
    EXPECT_EQ(db::CompareIgnoringCase("ÖMER ĆELIK", "ömer ćelik"), 0);
    EXPECT_EQ(db::CompareIgnoringCase("ΣΟΦΊΑ", "σοφία"), 0);
    EXPECT_EQ(db::CompareIgnoringCase("Ivan", "IVAN"), 0);
    // "Ann" is a case-insensitive prefix of "annE", so it orders first.
    EXPECT_LT(db::CompareIgnoringCase("Ann", "annE"), 0);
    // Ignoring case does not ignore the accent: the accented letter sorts after its plain form.
    EXPECT_GT(db::CompareIgnoringCase("Émile", "Emile"), 0);
    EXPECT_NE(db::CompareIgnoringCase("\xc3", "\xc3\xa9"), 0);
}

// On a connection, LIKE and the collation behave as in SQL: NULL stays NULL, ESCAPE takes
// exactly one character.
TEST(TextCaseTest, RegisteredOnEveryConnection)
{
    testsupport::SqliteFixture fixture;
    db::Connection connection(fixture.ConnectionString());
    db::DataSet data(&connection);
    data.SetCommandText("select 'Ömer' like 'ö%', :1 like 'x', 'a%' like 'A!%' escape '!', "
                        "'ЖУК' = 'жук' collate unicode_nocase, 'Ж' like 'ж' escape :1");
    // Parameter 1 is NULL for both of its uses.
    data.SetParameter(1, QVariant());
    data.Open();
    EXPECT_EQ(data.Fields(0).AsInteger(), 1);
    // A NULL operand gives NULL, not 0.
    EXPECT_TRUE(data.Fields(1).IsNull());
    EXPECT_EQ(data.Fields(2).AsInteger(), 1);
    EXPECT_EQ(data.Fields(3).AsInteger(), 1);
    // A NULL escape character also gives NULL rather than an error.
    EXPECT_TRUE(data.Fields(4).IsNull());
    // An escape of two characters is an error, because ESCAPE takes exactly one character.
    EXPECT_THROW(connection.Execute("select 'a' like 'a' escape 'ab'"), db::Error);
}

} // namespace
