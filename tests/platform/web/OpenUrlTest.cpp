#include "platform/OpenUrl.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenUrl, OpensOnlyWebAndMailAddresses)
{
    QList<QUrl> opened;
    platform::SetUrlOpenerForTests([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });

    struct Case
    {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"http://example.org/page?a=1", true},
        {"HTTPS://example.org", true},
        {"mailto:someone@example.org?subject=Hi&body=Text", true},
        {" https://example.org/ ", true},
        {"", false},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"/etc/passwd", false},
        {"C:\\Windows\\notepad.exe", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"example.org", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        EXPECT_EQ(platform::OpenUrl(c.address), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(opened.front(), QUrl(QString(c.address).trimmed()));
        }
    }
    platform::SetUrlOpenerForTests({});
}

} // namespace
