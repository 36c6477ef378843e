/*
 * Checks that core::LivePageUrl puts /live.html on the scheme, host and port of the settings'
 * UpdateURL25, lower-casing the host and dropping the old path and query. The alternative update
 * address is not used, even when UseAltUpdateURL is set. Unlike the engine's bypass entry, the
 * https default port is not written out.
 */
#include "core/LivePage.h"
#include "core/MainSettings.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace
