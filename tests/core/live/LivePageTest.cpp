#include "core/LivePage.h"
#include "core/MainSettings.h"

#include <gtest/gtest.h>

namespace {

using core::LiveLink;

TEST(LivePage, AddressOnTheServerOfTheUpdateAddressSetting)
{
    struct Case
    {
        const char* update;
        const char* alt;
        bool useAlt;
        const char* page;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8025/update.php", "http://127.0.0.1:8026/u.php", false,
         "http://127.0.0.1:8025/live.html"},
        // The other update address serves updates only.
        {"http://127.0.0.1:8025/update.php", "http://10.1.2.3:8026/u.php", true,
         "http://127.0.0.1:8025/live.html"},
        {"https://Server.Example/a/update.php?x=1", "", false, "https://server.example/live.html"},
    };
    for (const Case& c : cases) {
        core::MainSettings settings;
        settings.UpdateURL25 = c.update;
        settings.AltUpdateURL25 = c.alt;
        settings.UseAltUpdateURL = c.useAlt;
        EXPECT_EQ(core::LivePageUrl(settings).toString(), c.page) << c.update;
    }
}

TEST(LivePage, NavigationStaysOnThePagesServer)
{
    const QUrl page("http://127.0.0.1:8025/live.html");
    struct Case
    {
        const char* target;
        bool clicked;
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
    for (const Case& c : cases)
        EXPECT_EQ(core::ClassifyLiveLink(QUrl(c.target), page, c.clicked), c.expected) << c.target;
    // The default port counts as written.
    EXPECT_EQ(core::ClassifyLiveLink(QUrl("http://host.example:80/a"), QUrl("http://host.example/live.html"), false),
              LiveLink::Load);
}

} // namespace
