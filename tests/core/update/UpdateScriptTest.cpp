/*
 * Tests the text helpers for update files. ExpandUpdateScript turns short heads and NNU run tokens
 * into full SQL by plain text replacement, UpdateFileName and FindUpdateFiles map file numbers to
 * names and back, and DecodeUpdateText and SplitUpdateLines turn a file's bytes into lines.
 */
#include "core/UpdateScript.h"

#include <gtest/gtest.h>

namespace {

// Builds the comma-joined run that an NNU token expands to; for example, Nulls(3) gives
// "NULL,NULL,NULL".
QString Nulls(int count)
{
    QStringList nulls;
    for (int i = 0; i < count; ++i)
        nulls << "NULL";
    return nulls.join(',');
}

TEST(ExpandUpdateScript, WritesOutEveryToken)
{
    struct Case
    {
        const char* name;
        QString line;
        QString expected;
    };
    // Only 2NU to 12NU expand, and heads match only in lower case with a blank before the
    // parenthesis. The replacement ignores quotes and word bounds, so "13NU" is "1" plus three
    // NULLs, and "Kim (" inside quoted text turns into an insert head.
    const Case cases[] = {
        {"empty line", "", ""},
        {"no token", "update version set ver=5", "update version set ver=5"},
        {"twelve", "12NU", Nulls(12)},
        {"eleven", "11NU", Nulls(11)},
        {"ten", "10NU", Nulls(10)},
        {"nine to three", "9NU|8NU|7NU|6NU|5NU|4NU|3NU",
         Nulls(9) + "|" + Nulls(8) + "|" + Nulls(7) + "|" + Nulls(6) + "|" + Nulls(5) + "|" +
             Nulls(4) + "|" + Nulls(3)},
        {"two", "2NU", Nulls(2)},
        {"one has no token", "1NU", "1NU"},
        {"thirteen is a one and a run of three", "13NU", "1" + Nulls(3)},
        {"twenty is no token", "20NU", "20NU"},
        {"a single NULL stays", "NULL", "NULL"},
        {"insert heads keep the parenthesis", "im (1,2,3NU)",
         "insert into matches values (1,2,NULL,NULL,NULL)"},
        {"all insert heads", "it (|id (|ir (|is (|ip (",
         "insert into tours values (|insert into today values (|insert into ratings values ("
         "|insert into stats values (|insert into players values ("},
        {"update heads consume the parenthesis", "up (rank_p=3 where id_p=57",
         "update players set rank_p=3 where id_p=57"},
        {"all update heads", "ud (a=1|ut (b=2|um (c=3",
         "update today set a=1|update tours set b=2|update matches set c=3"},
        {"head and two runs", "ip (7,'Ann',2NU,5,12NU)",
         "insert into players values (7,'Ann',NULL,NULL,5," + Nulls(12) + ")"},
        {"every occurrence", "im (2NU,2NU)", "insert into matches values (NULL,NULL,NULL,NULL)"},
        {"letter case counts", "IM (|Im (|iM (", "IM (|Im (|iM ("},
        {"the blank belongs to the token", "im(1)", "im(1)"},
        {"also inside quoted text", "up (name_p='Kim (Jr)' where id_p=1",
         "update players set name_p='Kinsert into matches values (Jr)' where id_p=1"},
        {"runs glued to digits", "112NU", "1" + Nulls(12)},
        // Each step works on the text the one before left: the "2" before "12NU" meets the
        // start of its expansion.
        {"a digit before a run meets a later step", "212NU", Nulls(2) + Nulls(12).mid(2)},
    };
    // A trace of "212NU": the 12NU step gives "2" plus twelve NULLs. The 2NU step then finds "2NU"
    // in "2NULL" and turns it into "NULL,NULL", which leaves the "LL," of the first NULL behind
    // it.
    for (const Case& c : cases)
        EXPECT_EQ(core::ExpandUpdateScript(c.line), c.expected) << c.name;
}

// The number is padded with zeros to four digits, and longer numbers keep all their digits.
TEST(UpdateFileName, HasAtLeastFourDigits)
{
    EXPECT_EQ(core::UpdateFileName(1), "up0001.tvl");
    EXPECT_EQ(core::UpdateFileName(123), "up0123.tvl");
    EXPECT_EQ(core::UpdateFileName(12345), "up12345.tvl");
}

// Text that is valid UTF-8 is read as UTF-8, with a leading byte order mark dropped. Anything
// else, including a UTF-8 sequence cut off at the end, is read byte by byte as Windows-1252.
TEST(UpdateText, Utf8WhenValidElseWindows1252)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"ASCII", "im (1)", "im (1)"},
        {"UTF-8", "Jos\xc3\xa9 \xe2\x82\xac", QString::fromUtf8("Jos\xc3\xa9 \xe2\x82\xac")},
        {"byte order mark dropped", "\xef\xbb\xbfup (", "up ("},
        {"Windows-1252 letters", "Jos\xe9", QString::fromUtf8("Jos\xc3\xa9")},
        {"Windows-1252 high block", "\x80\x8a\x9f\x81",
         QString::fromUtf8("\xe2\x82\xac\xc5\xa0\xc5\xb8\xc2\x81")},
        {"UTF-8 cut short reads as Windows-1252", "a\xc3", QString::fromUtf8("a\xc3\x83")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::DecodeUpdateText(c.bytes), c.expected) << c.name;
}

// CR LF, a lone CR and a lone LF each end a line. A break at the end adds no empty line, but a
// second one does, and LF followed by CR counts as two breaks.
TEST(UpdateText, EveryLineBreakEndsALine)
{
    struct Case
    {
        const char* name;
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"empty text", "", {}},
        {"one line", "a", {"a"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"empty line in the middle", "a\r\n\r\nb", {"a", "", "b"}},
        {"only a break", "\r\n", {""}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"two breaks at the end", "a\n\n", {"a", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::SplitUpdateLines(c.text), c.lines) << c.name;
}

// Only names made of "up", four digits and ".tvl" are kept, in any letter case, keyed by their
// number. Names with three or five digits, extra text before or after, or letters among the digits
// are left out.
TEST(FindUpdateFiles, OnlyNumberedNamesInAnyCase)
{
    const std::map<int, QString> found = core::FindUpdateFiles(
        {"up0121.tvl", "UP0124.TVL", "Up0122.Tvl", "readme.txt", "up0123.tvl.part", "upx123.tvl",
         "up12345.tvl", "up123.tvl", "zz.tvl", "xup0125.tvl"});
    const std::map<int, QString> expected = {
        {121, "up0121.tvl"}, {122, "Up0122.Tvl"}, {124, "UP0124.TVL"}};
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(core::FindUpdateFiles({"notes.tvl", "a.txt"}).empty());
}

} // namespace
