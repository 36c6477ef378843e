/*
 * Checks how core::LiveLinkChoice decides what a navigation from the live page may do, and how the
 * engine's command-line switches are built so that it reaches only the page's server. A choice is
 * fed mouse presses and releases, Enter presses and focused-link reports, each with a time in
 * milliseconds. Navigation then returns Load, OpenOutside or Refuse for a target. Replay runs a
 * Case's steps in order on one fresh choice and checks navigations and focused-link answers along
 * the way, so earlier steps shape later answers. kPage is the page that every navigation is judged
 * against.
 */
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
    // A target with the same scheme, host and port as kPage loads without a click, whatever its
    // path, query or the case of its scheme; another port or scheme counts as another server. With
    // a click, another server or a mailto address opens outside; without one, it is refused. File,
    // data and javascript targets are refused either way.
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
        if (c.clicked) {
            // The press and release on the same link make a click, and the navigation comes 5 ms
            // after the release.
            choice.Pressed(Qt::LeftButton, QUrl(c.target), 1000);
            choice.Released(Qt::LeftButton, QUrl(c.target), 1005);
        }
        EXPECT_EQ(choice.Navigation(QUrl(c.target), kPage, 1010), c.expected) << c.target;
    }
    // The default port counts as written.
    EXPECT_TRUE(core::OnLiveServer(QUrl("http://host.example:80/a"),
                                   QUrl("http://host.example/live.html")));
    // Matching is on the whole host, so a longer host that only begins with the page's host does
    // not count. Another scheme on the same host and port does not count either.
    EXPECT_FALSE(core::OnLiveServer(QUrl("http://host.example.evil/a"),
                                    QUrl("http://host.example/live.html")));
    EXPECT_FALSE(core::OnLiveServer(QUrl("ws://127.0.0.1:8025/a"), kPage));
}

// The engine reaches the page's server alone: the bypass names its scheme, host and port.
TEST(LiveLinks, EngineSwitchesLetThroughOnlyThePagesServer)
{
    struct Case
    {
        const char* page;
        const char* bypass;
    };
    // The bypass entry is the page's scheme, its lower-cased host and its port, with a default
    // port written out (443, 80) and an IPv6 host kept in brackets; path and query are dropped. A
    // page with no host, or an empty address, leaves only <-loopback>. Every request not on the
    // list is sent to the proxy address.
    const Case cases[] = {
        {"http://127.0.0.1:8025/live.html", "<-loopback>,http://127.0.0.1:8025"},
        {"https://Server.Example/live.html?x", "<-loopback>,https://server.example:443"},
        {"http://odds.example.org/live.html", "<-loopback>,http://odds.example.org:80"},
        {"http://[::1]:8025/live.html", "<-loopback>,http://[::1]:8025"},
        {"file:///live.html", "<-loopback>"}, // nothing let through
        {"", "<-loopback>"},
    };
    for (const Case& c : cases) {
        // The switches are compared joined by single spaces in this exact order, ending with the
        // key log file switch with an empty value.
        EXPECT_EQ(core::LiveEngineSwitches(QUrl(c.page)).join(' ').toStdString(),
                  std::string("--proxy-server=http://127.0.0.1:0 --proxy-bypass-list=") + c.bypass +
                      " --force-webrtc-ip-handling-policy=disable_non_proxied_udp"
                      " --ssl-key-log-file=")
            << c.page;
    }
}

// The user's own switches come first, but none that would undo ours: the engine ranks some
// proxy switches above ours whatever the order, and reads nothing after a lone "--" as a switch.
// A file for the secrets of secure connections is not taken either.
TEST(LiveLinks, EngineVariableSetsAsideWhatWouldUndoOurSwitches)
{
    struct Case
    {
        const char* inherited;
        const char* kept;
    };
    // A switch is dropped with one or two leading dashes and with or without a value, but only on
    // an exact name. So --proxy-servers, --ssl-key-log-files and --no-proxy-server-x stay, as does
    // proxy-server without a dash. A lone -- ends the reading and is dropped together with
    // everything after it. Each kept switch is followed by one space, and then our own switches
    // follow.
    const Case cases[] = {
        {"", ""},
        {"  --disable-gpu   --lang=de ", "--disable-gpu --lang=de "},
        {"--no-proxy-server --disable-gpu", "--disable-gpu "},
        {"--proxy-auto-detect -proxy-auto-detect=1", ""},
        {"--proxy-pac-url=data:x,y --proxy-server=http://h:1 --proxy-bypass-list=*", ""},
        {"-no-proxy-server --winhttp-proxy-resolver --proxy-servers", "--proxy-servers "},
        {"--ssl-key-log-file=/tmp/keys -ssl-key-log-file --ssl-key-log-files",
         "--ssl-key-log-files "},
        {"--lang=de -- --disable-gpu x", "--lang=de "},
        {"--lang=de x --", "--lang=de x "},
        {"--no-proxy-server-x proxy-server --", "--no-proxy-server-x proxy-server "},
        // Quoted, as the engine reads the variable: spaces kept, quotes gone.
        {"\"--no-proxy-server\" \"--user-agent=a b\" \"\"--\"\"", "\"--user-agent=a b\" "},
        {"--user-agent=\"a \"b", "\"--user-agent=a b\" "},
    };
    const QUrl page("http://127.0.0.1:8025/live.html");
    // Our switches are appended after the kept ones, so each expected text is the kept part
    // followed by this string.
    const QString ours = core::LiveEngineSwitches(page).join(' ');
    for (const Case& c : cases) {
        const QString variable = core::LiveEngineVariable(QString::fromUtf8(c.inherited), page);
        EXPECT_EQ(variable.toStdString(), c.kept + ours.toStdString()) << c.inherited;
        // Splitting the result and skipping as many tokens as the kept part holds must leave
        // exactly our switches. This proves none of them was merged with, or split by, what came
        // before.
        EXPECT_EQ(core::SplitEngineSwitches(variable).mid(
                      core::SplitEngineSwitches(QString::fromUtf8(c.kept)).size()),
                  core::LiveEngineSwitches(page))
            << c.inherited;
    }
}

// Steps of a user and a page, replayed on one choice.
enum Kind {
    Press, // the left button
    Release,
    RightPress,
    RightRelease,
    MiddlePress,
    MiddleRelease,
    Enter,
    Focused,
    Navigate
};

// Times are in milliseconds. url is the link under the mouse, the focused link the page reports,
// or the navigation target, depending on kind. expected is checked only for Navigate and released
// only for Focused, so other steps leave them at their defaults.
struct Step
{
    Kind kind;
    qint64 at;
    const char* url;
    LiveLink expected = LiveLink::Refuse; // of a navigation
    const char* released = "";            // what a focused link lets out
};

struct Case
{
    const char* name;
    std::vector<Step> steps;
};

// kOut and kThird are two links on another server. kOther is on the page's host but a different
// port, so it too counts as outside rather than loading.
const char* const kOut = "http://example.org/x";
const char* const kThird = "http://example.org/third";
const char* const kOther = "http://127.0.0.1:9/away";

// A fresh choice per case keeps state from passing between cases, and each failure message names
// the case and the step index.
void Replay(const Case& c)
{
    core::LiveLinkChoice choice;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        // Only the right and middle kinds map to their own buttons. All other kinds pass the left
        // button, which only the mouse calls use.
        const Qt::MouseButton button =
            s.kind == RightPress || s.kind == RightRelease     ? Qt::RightButton
            : s.kind == MiddlePress || s.kind == MiddleRelease ? Qt::MiddleButton
                                                               : Qt::LeftButton;
        switch (s.kind) {
        case Press:
        case RightPress:
        case MiddlePress:
            choice.Pressed(button, QUrl(s.url), s.at);
            break;
        case Release:
        case RightRelease:
        case MiddleRelease:
            choice.Released(button, QUrl(s.url), s.at);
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

// Only the link of a real left click goes out, once, shortly after.
TEST(LiveLinks, OnlyTheLinkTheUserClickedGoesOut)
{
    // The click is used up by its navigation, so the same target at 150 is refused. A navigation
    // to another target does not use it up, so the clicked link's own navigation still opens
    // afterwards. The time limit runs from the release: a navigation kValidMs + 1 after the
    // release at 10 is refused, while one 50 ms after a release held for 3000 ms opens. Press and
    // release must be on the same link, and a navigation between them is refused.
    const Case cases[] = {
        {"a click on a link to another host opens it once",
         {{Press, 0, kOut},
          {Release, 80, kOut},
          {Navigate, 100, kOut, LiveLink::OpenOutside},
          {Navigate, 150, kOut}}},
        {"a script with no click", {{Navigate, 5000, kOut}}},
        {"a script right after a click on no link",
         {{Press, 0, ""}, {Release, 50, ""}, {Navigate, 60, kOther}}},
        {"a script right after a click on another link, then that link's own navigation",
         {{Press, 0, kOut},
          {Release, 10, kOut},
          {Navigate, 20, kOther},
          {Navigate, 30, kOut, LiveLink::OpenOutside}}},
        {"too long after the click",
         {{Press, 0, kOut},
          {Release, 10, kOut},
          {Navigate, core::LiveLinkChoice::kValidMs + 11, kOut}}},
        {"a button held long: the release counts",
         {{Press, 0, kOut}, {Release, 3000, kOut}, {Navigate, 3050, kOut, LiveLink::OpenOutside}}},
        {"a press alone: a script on the press goes nowhere, the click's own link goes out",
         {{Press, 0, kOut},
          {Navigate, 10, kOut},
          {Release, 50, kOut},
          {Navigate, 60, kOut, LiveLink::OpenOutside}}},
        {"pressed on one link, released on another",
         {{Press, 0, kOut}, {Release, 50, kThird}, {Navigate, 60, kOut}, {Navigate, 70, kThird}}},
        {"a release without a press", {{Release, 0, kOut}, {Navigate, 10, kOut}}},
        {"the server's own pages load without a click",
         {{Navigate, 9999, "http://127.0.0.1:8025/second.html", LiveLink::Load}}},
    };
    for (const Case& c : cases)
        Replay(c);
}

// Another button than the left makes no choice, and spoils a left click under way.
TEST(LiveLinks, OtherButtonsOpenNothing)
{
    // A right or middle press never makes a click. A right press during a left click cancels it,
    // so the left release at 40 lets nothing out.
    const Case cases[] = {
        {"a right click on a link whose menu script goes there",
         {{RightPress, 0, kOut},
          {Navigate, 10, kOut},
          {RightRelease, 50, kOut},
          {Navigate, 60, kOut}}},
        {"a right press while the left is down",
         {{Press, 0, kOut}, {RightPress, 20, kOut}, {Release, 40, kOut}, {Navigate, 50, kOut}}},
        {"a middle click on a link",
         {{MiddlePress, 0, kOut}, {MiddleRelease, 50, kOut}, {Navigate, 60, kOut}}},
    };
    for (const Case& c : cases)
        Replay(c);
}

// Enter lets out the link that had the focus, whether its navigation comes before or after
// the page says which link that was.
TEST(LiveLinks, EnterLetsOutOnlyTheFocusedLink)
{
    // A navigation that comes before the focused link is held and refused. FocusedLink returns it
    // once the focused link matches, and the same navigation afterwards is refused, so it goes out
    // once. FocusedLink returns an empty address when nothing held matches. The report at kValidMs
    // + 1 is only kValidMs - 9 after the held navigation, yet it is late, so the window counts
    // from the Enter at 0. A press after Enter drops the Enter.
    const Case cases[] = {
        {"Enter on a link known before its navigation",
         {{Enter, 0, ""}, {Focused, 10, kOut}, {Navigate, 20, kOut, LiveLink::OpenOutside}}},
        {"Enter on a link whose navigation comes first: held, then let out",
         {{Enter, 0, ""},
          {Navigate, 10, kOut},
          {Focused, 20, kOut, LiveLink::Refuse, kOut},
          {Navigate, 30, kOut}}},
        {"Enter on no link while a script goes out",
         {{Enter, 0, ""}, {Navigate, 10, kOther}, {Focused, 20, ""}}},
        {"Enter on one link while a script goes to another",
         {{Enter, 0, ""}, {Navigate, 10, kOther}, {Focused, 20, kOut}}},
        {"a focused link that comes too late",
         {{Enter, 0, ""},
          {Navigate, 10, kOut},
          {Focused, core::LiveLinkChoice::kValidMs + 1, kOut}}},
        {"a press after the Enter takes its place",
         {{Enter, 0, ""},
          {Navigate, 10, kOut},
          {Press, 15, ""},
          {Focused, 20, kOut},
          {Navigate, 30, kOut}}},
    };
    for (const Case& c : cases)
        Replay(c);
}

} // namespace
