/*
 * Tests the note-text helpers in core. FindNoteLinks returns links as start and length spans, and
 * the test cuts each span out of the text with mid. NoteLinkAddress turns a typed address into one
 * that can be opened. LeadingInteger reads the number a text begins with. Each test runs a table
 * of cases and reports the failing case by its name or its text.
 */
#include "core/Notes.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A link must begin a word and use http, https, www or mailto. Trailing punctuation, quotes,
// markup and a closing bracket the address did not open are left out. A bracket pair opened inside
// the address stays part of it.
TEST(NoteLinks, FindsTypedAddressesWithoutTheSentenceAroundThem)
{
    struct Case
    {
        const char* name;
        QString text;
        QStringList links;
    };
    // An empty list means no link is expected. A scheme or www with nothing after it is not an
    // address.
    const Case cases[] = {
        {"http in a sentence", "See http://a.example/x, then", {"http://a.example/x"}},
        {"https at the end of a sentence",
         "Ticket: https://b.example/t?id=3.",
         {"https://b.example/t?id=3"}},
        {"www without a scheme", "(www.c.example)", {"www.c.example"}},
        {"brackets the address opened",
         "wiki www.d.example/Foo_(bar)) here",
         {"www.d.example/Foo_(bar)"}},
        {"mail address", "mailto:me@e.example!", {"mailto:me@e.example"}},
        {"upper case scheme", "HTTPS://F.EXAMPLE", {"HTTPS://F.EXAMPLE"}},
        {"two in a row",
         "http://g.example http://h.example",
         {"http://g.example", "http://h.example"}},
        {"ends at markup and quotes", "\"www.i.example\"<b>", {"www.i.example"}},
        {"a scheme alone", "http:// and www. and mailto:", {}},
        {"not at the start of a word", "xhttp://j.example notwww.k.example a.www.l.example", {}},
        {"file and other schemes", "file:///etc/passwd ftp://m.example javascript:alert(1)", {}},
    };
    for (const Case& c : cases) {
        QStringList found;
        // Each link is a span into the original text, so the found text keeps its typed case, as
        // the upper-case scheme case shows.
        for (const core::NoteLink& link : core::FindNoteLinks(c.text))
            found << c.text.mid(link.start, link.length);
        EXPECT_EQ(found, c.links) << c.name;
    }
}

// Only a www address gains a scheme, and the www check ignores case. Any other address, a file
// address included, comes back exactly as typed; it is FindNoteLinks that never offers a file
// address.
TEST(NoteLinks, WwwGetsHttpAndOtherAddressesStayAsTyped)
{
    EXPECT_EQ(core::NoteLinkAddress("www.a.example/x"), "http://www.a.example/x");
    EXPECT_EQ(core::NoteLinkAddress("WWW.A.EXAMPLE"), "http://WWW.A.EXAMPLE");
    EXPECT_EQ(core::NoteLinkAddress("https://www.a.example"), "https://www.a.example");
    EXPECT_EQ(core::NoteLinkAddress("file:///etc/passwd"), "file:///etc/passwd");
}

// Leading spaces are skipped, one sign must touch a digit, and reading stops at the first
// non-digit. No digits gives 0, and values beyond int clamp to its limits. So "1 2" reads 1,
// because the space ends the number, and "- 3" reads 0, because the sign is followed by a space.
TEST(NoteText, LeadingIntegerReadsAsTheSizeFieldDoes)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const std::pair<QString, int> cases[] = {
        {"12", 12},
        {"  12pt", 12},
        {"-3", -3},
        {"+7", 7},
        {"", 0},
        {"abc", 0},
        {"- 3", 0},
        {"1 2", 1},
        {"0", 0},
        {"99999999999", kMax},
        {"-99999999999", kMin},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(core::LeadingInteger(text), value) << text.toStdString();
}

} // namespace
