/*
 * Checks the helpers the live view uses to fetch a match file and show its lines: the file name
 * and server address, the HTTP outcome, the split into lines, cell text, status texts and score
 * lines. FirstAnswer and SwappedAnswer together make a two-step lookup in which only a 404 on the
 * first name leads to a try with the swapped one.
 */
#include "core/MatchFiles.h"
#include "core/LiveLines.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(MatchFileName, KeepsTheIdsAsTheyStandAndSwapsOnlyThePlayers)
{
    // Ids are strings and go into the name as written, so leading zeros stay. The swapped name
    // exchanges only the two player ids and keeps tour and round in place.
    core::MatchHeader match;
    match.Player1Id = "12";
    match.Player2Id = "007";
    match.TourId = "301";
    match.RoundId = "19";
    EXPECT_EQ(core::MatchFileName(match), "12-007-301-19.txt");
    EXPECT_EQ(core::MatchFileName(match, true), "007-12-301-19.txt");
}

TEST(WebServerUrl, TakesSchemeHostAndPortOfTheUpdateAddress)
{
    // Only the scheme, host and port of the update address are kept, and the given path replaces
    // the rest, query included. A leading space is ignored, and an empty or host-less address
    // gives an invalid URL.
    EXPECT_EQ(
        core::WebServerUrl("http://127.0.0.1:8025/update.php", "/odds/1-2-3-4.txt").toString(),
        "http://127.0.0.1:8025/odds/1-2-3-4.txt");
    EXPECT_EQ(core::WebServerUrl(" https://example.org/u/update.php?x=1", "/live.html").toString(),
              "https://example.org/live.html");
    EXPECT_FALSE(core::WebServerUrl("", "/live.html").isValid());
    EXPECT_FALSE(core::WebServerUrl("update.php", "/live.html").isValid());
}

TEST(SplitLines, BreaksAtCrLfAndCrLfWithoutATrailingEmptyLine)
{
    struct Case
    {
        const char* name;
        QByteArray body;
        QStringList lines;
    };
    // LF, CR and CR LF each end a line, but LF followed by CR is two breaks. A break at the very
    // end adds no empty line, so "\n" alone is one empty line and "" is none. Bytes are decoded as
    // UTF-8.
    const Case cases[] = {
        {"empty", "", {}},
        {"one line", "a", {"a"}},
        {"LF", "a\nb", {"a", "b"}},
        {"CR", "a\rb", {"a", "b"}},
        {"CR LF", "a\r\nb", {"a", "b"}},
        {"final break", "a\r\nb\r\n", {"a", "b"}},
        {"final CR", "a\r", {"a"}},
        {"blank line inside", "a\n\nb\n", {"a", "", "b"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"break alone", "\n", {""}},
        {"UTF-8", "Bj\xc3\xb6rk\n", {QString::fromUtf8("Bj\xc3\xb6rk")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::SplitLines(c.body), c.lines) << c.name;
}

TEST(SplitLines, TakesAtMostTheLinesAskedForAndSaysWhetherMoreWereLeft)
{
    struct Case
    {
        QByteArray body;
        qsizetype maxLines;
        QStringList lines;
        bool more;
    };
    // more says whether any line was left unread. "a\n\n" with a limit of 1 leaves the empty
    // second line, so more is true; "a\nb\n" with 2 leaves only the final break, so it is false. A
    // limit of 0 gives no lines, and more is true unless the body is empty.
    const Case cases[] = {
        {"a\nb\nc", 2, {"a", "b"}, true}, {"a\nb\n", 2, {"a", "b"}, false},
        {"a\nb", 2, {"a", "b"}, false},   {"a\n\n", 1, {"a"}, true},
        {"a\r\nb\r\n", 1, {"a"}, true},   {"", 0, {}, false},
        {"\n\n\n", 2, {"", ""}, true},    {"a", 0, {}, true},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected value shows that SplitLines writes more in
        // every case.
        bool more = !c.more;
        EXPECT_EQ(core::SplitLines(c.body, c.maxLines, &more), c.lines) << c.body.constData();
        EXPECT_EQ(more, c.more) << c.body.constData();
    }
}

TEST(CellText, CutsALongTextWithoutSplittingACharacter)
{
    const QString smile = QString::fromUtf8("\xf0\x9f\x98\x80"); // two UTF-16 units
    // The cut is at 300 UTF-16 units. 299 letters plus the two-unit character would need 301, so
    // the whole character goes. 298 letters plus it fit exactly, so only the trailing b is
    // dropped.
    const std::pair<QString, QString> cases[] = {
        {QString(300, 'a'), QString(300, 'a')},
        {QString(301, 'a'), QString(300, 'a')},
        {QString(299, 'a') + smile, QString(299, 'a')},
        {QString(298, 'a') + smile + "b", QString(298, 'a') + smile},
        {"", ""},
    };
    for (const auto& [text, cut] : cases)
        EXPECT_EQ(core::CellText(text), cut) << text.size();
}

TEST(WithReason, TheReasonFollowsTheStatusAsASentenceOrAfterAColon)
{
    // A status ending in a full stop or question mark takes the reason as a new sentence after one
    // space, with trailing space trimmed; any other status takes a colon. A reason without a final
    // full stop gets one, and an empty reason leaves the status as it is.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Not loaded.", "Time out.", "Not loaded. Time out."},
        {"Not loaded", "Time out.", "Not loaded: Time out."},
        {"Not loaded? ", "Time out.", "Not loaded? Time out."},
        {"Not loaded.", "", "Not loaded."},
        {"Not loaded.", "Connection closed", "Not loaded. Connection closed."},
    };
    for (const auto& [status, reason, text] : cases)
        EXPECT_EQ(core::WithReason(status, reason), text) << status;
}

// A file of lines none of which gave a row says so in place of "Done.".
TEST(LoadedStatus, DoneUnlessLinesCameAndNoneOfThemWasRead)
{
    struct Case
    {
        qsizetype lines;
        qsizetype shown;
        bool more;
        const char* status;
    };
    // While any line was shown, the status stays "Done.", with a note on the limit if lines were
    // left. When lines came but none was shown, the status is replaced, in a one-line, counted or
    // limited form.
    const Case cases[] = {
        {0, 0, false, "Done."},
        {3, 3, false, "Done."},
        {3, 1, false, "Done."},
        {1, 0, false, "The file's one line could not be read."},
        {2, 0, false, "None of the file's 2 lines could be read."},
        {5000, 7, true, "Done. Only the first 5000 lines of the file are shown."},
        {5000, 0, true, "None of the first 5000 lines of the file could be read."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::LoadedStatus("Done.", c.lines, c.shown, c.more), c.status)
            << c.lines << ' ' << c.shown << ' ' << c.more;
}

TEST(MatchFileOutcome, OnlyA404AsksForTheSwappedName)
{
    using O = core::MatchFileOutcome;
    struct Case
    {
        int status;
        O first;
        O swapped;
    };
    // Only 200 loads. A 404 on the first name asks for the swapped name, and on the swapped name
    // it means not found. Every other status is a failure, including 0, redirects and 204.
    const Case cases[] = {
        {200, O::Loaded, O::Loaded}, {404, O::AskSwappedName, O::NotFound},
        {0, O::Failed, O::Failed},   {500, O::Failed, O::Failed},
        {301, O::Failed, O::Failed}, {204, O::Failed, O::Failed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::FirstAnswer(c.status), c.first) << c.status;
        EXPECT_EQ(core::SwappedAnswer(c.status), c.swapped) << c.status;
    }
}

TEST(LiveLines, SwapScoreMirrorsAtTheFirstDash)
{
    // The parts before and after the first dash trade places around one dash, so "1-2-3" splits
    // into 1 and 2-3, giving 2-3-1. Without a dash, the line is unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"3-1", "1-3"},     {"Ann 72(56)-10 Bob", "10 Bob-Ann 72(56)"},
        {"1-2-3", "2-3-1"}, {"-5", "5-"},
        {"5-", "-5"},       {"no dash", "no dash"},
        {"", ""},
    };
    for (const auto& [line, swapped] : cases)
        EXPECT_EQ(core::SwapScore(line), swapped) << line;
}

TEST(LiveLines, KindFollowsTheBrackets)
{
    using K = core::LiveLineKind;
    // A line without brackets is Plain. Spacing around the dash changes the kind: ")-(" reads as
    // LeftBreaks but ") - (" as RightBreaks.
    const std::pair<const char*, K> cases[] = {
        {"Frame 3", K::Plain},         {"", K::Plain},          {"72(56)-10", K::LeftBreaks},
        {"10-72(56)", K::RightBreaks}, {"(50", K::RightBreaks}, {") - (", K::RightBreaks},
        {")-(", K::LeftBreaks},
    };
    for (const auto& [line, kind] : cases)
        EXPECT_EQ(core::ClassifyLiveLine(line), kind) << line;
}

} // namespace
