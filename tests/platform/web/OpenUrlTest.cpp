/*
 * Checks platform::OpenUrl against a recording opener that appends each URL it is given and
 * reports success, covering which addresses are handed on, in what form, and which mailto fields
 * survive. Each test installs the opener first and clears it with an empty function at the end,
 * because the lambda holds a reference to a local list.
 */
#include "platform/OpenUrl.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenUrl, OpensOnlyWebAndMailAddresses)
{
    QList<QUrl> opened;
    platform::SetUrlOpenerForTesting([&opened](const QUrl& url) {
        opened.append(url);
        // Always succeeding, so a false result in the table can only come from OpenUrl turning the
        // address down.
        return true;
    });

    struct Case
    {
        const char* address;
        bool opens;
    };
    // Passes are http, https and mailto in any letter case, with surrounding blanks allowed.
    // Host-less, file, bare path, drive path, javascript, ftp and scheme-less addresses must never
    // reach the opener.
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
            // The handed-on URL must equal the trimmed text parsed by QUrl, so the blanks of the
            // fourth case are gone.
            EXPECT_EQ(opened.front(), QUrl(QString(c.address).trimmed()));
        }
    }
    platform::SetUrlOpenerForTesting({});
}

TEST(OpenUrl, MailAddressesKeepOnlyTheFieldsOfAMessage)
{
    QList<QUrl> opened;
    platform::SetUrlOpenerForTesting([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    // Attachment-like keys are dropped in any case or spelling, even percent-encoded. Other fields
    // keep their case and order, and an encoded & inside a body does not start a new field.
    const struct
    {
        const char* address;
        const char* handedOn;
    } cases[] = {
        {"mailto:x@example.org?attach=/etc/passwd", "mailto:x@example.org"},
        {"mailto:x@example.org?subject=Hi&attachment=%2Fetc%2Fpasswd&body=A%20b",
         "mailto:x@example.org?subject=Hi&body=A%20b"},
        {"mailto:x@example.org?ATTACH=a&Attachments=b&file=c&att%61ch=d&cc=y@example.org",
         "mailto:x@example.org?cc=y@example.org"},
        {"mailto:x@example.org?Subject=S&BCC=z@example.org&to=w@example.org",
         "mailto:x@example.org?Subject=S&BCC=z@example.org&to=w@example.org"},
        {"mailto:x@example.org?body=a%26attach%3D%2Fetc%2Fpasswd",
         "mailto:x@example.org?body=a%26attach%3D%2Fetc%2Fpasswd"},
        {"mailto:x@example.org", "mailto:x@example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        EXPECT_TRUE(platform::OpenUrl(c.address));
        ASSERT_EQ(opened.size(), 1);
        // Compared fully encoded, so the kept fields' percent escapes are checked too.
        EXPECT_EQ(opened.front().toString(QUrl::FullyEncoded).toStdString(), c.handedOn);
    }
    platform::SetUrlOpenerForTesting({});
}

} // namespace
