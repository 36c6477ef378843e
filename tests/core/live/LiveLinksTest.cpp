#include "core/LiveLinks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::LiveLink;

const QUrl kPage("http://127.0.0.1:8025/live.html");

TEST(LiveLinks, NavigationStaysOnThePagesServer)
{
    struct Case
    {
        const char* target;
        bool clicked; // a press on that very link just before
        LiveLink expected;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8025/live.html", false, LiveLink::Load},
        {"http://127.0.0.1:8025/other/page.html?x#y", true, LiveLink::Load},
        {"HTTP://127.0.0.1:8025/x", false, LiveLink::Load},
        {"http://127.0.0.1:8026/live.html", true, LiveLink::OpenOutside}, // another server
        {"https://127.0.0.1:8025/live.html", true, LiveLink::OpenOutside},
        {"http://example.org/", true, LiveLink::OpenOutside},
        {"mailto:a@example.org", true, LiveLink::OpenOutside},
        {"http://example.org/", false, LiveLink::Refuse}, // a redirect or a script
        {"file:///etc/passwd", true, LiveLink::Refuse},
        {"file:///etc/passwd", false, LiveLink::Refuse},
        {"data:text/html,<b>x</b>", true, LiveLink::Refuse},
        {"javascript:alert(1)", true, LiveLink::Refuse},
    };
    for (const Case& c : cases) {
        core::LiveLinkChoice choice;
        if (c.clicked)
            choice.Pressed(QUrl(c.target), 1000);
        EXPECT_EQ(choice.Navigation(QUrl(c.target), kPage, 1010), c.expected) << c.target;
    }
    // The default port counts as written.
    EXPECT_TRUE(core::OnLiveServer(QUrl("http://host.example:80/a"),
                                   QUrl("http://host.example/live.html")));
    EXPECT_FALSE(core::OnLiveServer(QUrl("http://host.example.evil/a"),
                                    QUrl("http://host.example/live.html")));
    EXPECT_FALSE(core::OnLiveServer(QUrl("ws://127.0.0.1:8025/a"), kPage));
}

// Only the link a real press (or Enter) was on goes out, once, shortly after.
TEST(LiveLinks, OnlyTheLinkTheUserChoseGoesOut)
{
    enum Kind { Press, Release, Enter, Focused, Navigate };
    struct Step
    {
        Kind kind;
        qint64 at;
        const char* url;
        LiveLink expected = LiveLink::Refuse; // of a navigation
        const char* released = "";            // what a focused link lets out
    };
    const char* out = "http://example.org/x";
    const char* other = "http://127.0.0.1:9/away";
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a click on a link to another host opens it once",
         {{Press, 0, out},
          {Release, 80, ""},
          {Navigate, 100, out, LiveLink::OpenOutside},
          {Navigate, 150, out}}},
        {"a script with no click", {{Navigate, 5000, out}}},
        {"a script right after a click on no link",
         {{Press, 0, ""}, {Release, 50, ""}, {Navigate, 60, other}}},
        {"a script right after a click on another link, then that link's own navigation",
         {{Press, 0, out}, {Navigate, 20, other}, {Navigate, 30, out, LiveLink::OpenOutside}}},
        {"too long after the click",
         {{Press, 0, out}, {Navigate, core::LiveLinkChoice::kValidMs + 1, out}}},
        {"a button held long: the release counts",
         {{Press, 0, out}, {Release, 3000, ""}, {Navigate, 3050, out, LiveLink::OpenOutside}}},
        {"a release without a press", {{Release, 0, ""}, {Navigate, 10, out}}},
        {"Enter on a link known before its navigation",
         {{Enter, 0, ""}, {Focused, 10, out}, {Navigate, 20, out, LiveLink::OpenOutside}}},
        {"Enter on a link whose navigation comes first: held, then let out",
         {{Enter, 0, ""},
          {Navigate, 10, out},
          {Focused, 20, out, LiveLink::Refuse, out},
          {Navigate, 30, out}}},
        {"Enter on no link while a script goes out",
         {{Enter, 0, ""}, {Navigate, 10, other}, {Focused, 20, ""}}},
        {"Enter on one link while a script goes to another",
         {{Enter, 0, ""}, {Navigate, 10, other}, {Focused, 20, out}}},
        {"a focused link that comes too late",
         {{Enter, 0, ""}, {Navigate, 10, out}, {Focused, core::LiveLinkChoice::kValidMs + 1, out}}},
        {"a press after the Enter takes its place",
         {{Enter, 0, ""},
          {Navigate, 10, out},
          {Press, 15, ""},
          {Focused, 20, out},
          {Navigate, 30, out}}},
        {"the server's own pages load without a click",
         {{Navigate, 9999, "http://127.0.0.1:8025/second.html", LiveLink::Load}}},
    };
    for (const Case& c : cases) {
        core::LiveLinkChoice choice;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            switch (s.kind) {
            case Press:
                choice.Pressed(QUrl(s.url), s.at);
                break;
            case Release:
                choice.Released(s.at);
                break;
            case Enter:
                choice.EnterPressed(s.at);
                break;
            case Focused:
                EXPECT_EQ(choice.FocusedLink(QUrl(s.url), s.at), QUrl(s.released))
                    << c.name << ", step " << i;
                break;
            case Navigate:
                EXPECT_EQ(choice.Navigation(QUrl(s.url), kPage, s.at), s.expected)
                    << c.name << ", step " << i;
                break;
            }
        }
    }
}

} // namespace
