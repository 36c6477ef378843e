/*
 * Exercises ProxyAuthRounds two ways. The static Chosen picks one scheme from a 407's challenge
 * headers in libcurl's order of preference. MayAnswer is called once per successive 407 on a fresh
 * object and says whether that round gets an answer. The tables fix the preference Digest over
 * NTLM over Basic, with Negotiate never picked. Only the first round's scheme may go on, and only
 * for the rounds that scheme needs.
 */
#include "platform/ProxyAuthRounds.h"

#include <gtest/gtest.h>

namespace {

using platform::ProxyAuthRounds;
using Scheme = ProxyAuthRounds::Scheme;

// libcurl's choice among the schemes offered, read as it reads a header.
TEST(ProxyAuthRounds, ChoosesAsLibcurlDoes)
{
    struct Case
    {
        const char* name;
        QByteArrayList challenges;
        Scheme scheme;
    };
    // A name counts only at a header's start or after a comma, must end with a blank, a comma or
    // the header's end, and is matched in any case. Quoted realm text is not skipped, so a basic
    // inside a Digest realm still counts.
    const Case cases[] = {
        {"Basic", {"Basic realm=\"proxy\""}, Scheme::Basic},
        {"Digest over Basic",
         {"Basic realm=\"a\"", "Digest realm=\"b\", nonce=\"n\""},
         Scheme::Digest},
        {"Digest over NTLM", {"NTLM", "Digest realm=\"b\""}, Scheme::Digest},
        {"NTLM over Basic, on one line", {"Basic realm=\"a\", NTLM"}, Scheme::Ntlm},
        {"any case", {"bASIC realm=x"}, Scheme::Basic},
        {"a name only at the start or after a comma", {"Negotiate xBasic"}, Scheme::None},
        {"a name ends with a blank or a comma", {"Basically"}, Scheme::None},
        {"Negotiate is not taken", {"Negotiate"}, Scheme::None},
        {"basic inside a Digest realm counts, Digest wins",
         {"Digest realm=\"proxy, basic or not\""},
         Scheme::Digest},
        {"nothing", {}, Scheme::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProxyAuthRounds::Chosen(c.challenges), c.scheme) << c.name;
}

// Each 407 in turn: the first is answered in its best scheme; later ones only in that
// scheme and only for the rounds it takes.
TEST(ProxyAuthRounds, AnswersNoRoundBeyondTheFirstSchemes)
{
    // Reused so that rounds differ only by the stale flag or by what is offered beside it.
    const QByteArray digest = "Digest realm=\"p\", nonce=\"1\", qop=\"auth\"";
    struct Case
    {
        const char* name;
        QList<QByteArrayList> rounds;
        QList<bool> answered;
    };
    // Round one is answered even when nothing is chosen, and a scheme first offered later is
    // refused. Digest answers again only for one stale=true, in any case and outside quotes. NTLM
    // gets round two only when its challenge arrives and it would still be chosen, so Digest
    // beside it ends the run and Basic does not.
    const Case cases[] = {
        {"Basic, refused", {{"Basic realm=x"}, {"Basic realm=x"}}, {true, false}},
        {"Digest, refused", {{digest}, {digest}}, {true, false}},
        {"Digest, then Basic alone", {{digest}, {"Basic realm=x"}}, {true, false}},
        {"Digest, a stale nonce once",
         {{digest}, {digest + ", stale=true"}, {digest + ", stale=TRUE"}},
         {true, true, false}},
        {"stale inside a quoted realm is no stale",
         {{digest}, {"Digest realm=\"x, stale=true\", nonce=\"2\""}},
         {true, false}},
        {"NTLM, its three messages",
         {{"NTLM"}, {"NTLM TlRMTVNTUAACAAAA"}, {"NTLM"}},
         {true, true, false}},
        {"NTLM starting over", {{"NTLM"}, {"NTLM"}}, {true, false}},
        {"NTLM, then Basic", {{"NTLM"}, {"Basic realm=x"}}, {true, false}},
        {"NTLM, then its challenge beside Digest, which libcurl would take",
         {{"NTLM"}, {"NTLM TlRMTVNTUAACAAAA", digest}},
         {true, false}},
        {"NTLM, then its challenge beside Basic",
         {{"NTLM"}, {"NTLM TlRMTVNTUAACAAAA", "Basic realm=x"}},
         {true, true}},
        {"Digest, a stale nonce beside NTLM",
         {{digest}, {"NTLM", digest + ", stale=true"}},
         {true, true}},
        {"nothing offered, then Basic", {{"Negotiate"}, {"Basic realm=x"}}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case, since MayAnswer carries the scheme and round count from call to
        // call.
        ProxyAuthRounds rounds;
        for (qsizetype i = 0; i < c.rounds.size(); ++i)
            EXPECT_EQ(rounds.MayAnswer(c.rounds[i]), c.answered[i]) << "round " << i + 1;
    }
}

} // namespace
