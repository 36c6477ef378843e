#include "core/UpdateStatus.h"
#include "platform/Convert.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using core::UpdateStatus;

// The status word must match exactly, with letter case and trailing blanks counted, and only the
// spelling "depricated" is recognised. Lines past the end read as empty, and bytes that are not
// valid UTF-8 read as Windows-1252.
TEST(UpdateStatusAnswer, ReadsTheWordAndTheLines)
{
    struct Case
    {
        const char* name;
        QByteArray body;
        UpdateStatus status;
        QStringList lines; // lines 0 to 7
    };
    const Case cases[] = {
        {"white, CR LF",
         "white\r\n125\r\nhttp://files.example/up/\r\n2.8\r\n\r\n\r\n12.12.2026\r\n3 files",
         UpdateStatus::White,
         {"white", "125", "http://files.example/up/", "2.8", "", "", "12.12.2026", "3 files"}},
        {"lone CR and LF",
         "noupdate\r120\n\n2.9",
         UpdateStatus::NoUpdate,
         {"noupdate", "120", "", "2.9", "", "", "", ""}},
        {"depricated as the server spells it",
         "depricated",
         UpdateStatus::Depricated,
         {"depricated", "", "", "", "", "", "", ""}},
        {"later", "later\n", UpdateStatus::Later, {"later", "", "", "", "", "", "", ""}},
        {"mailed", "mailed", UpdateStatus::Mailed, {"mailed", "", "", "", "", "", "", ""}},
        {"correct spelling is unknown",
         "deprecated",
         UpdateStatus::Unknown,
         {"deprecated", "", "", "", "", "", "", ""}},
        {"case counts", "White\n5", UpdateStatus::Unknown, {"White", "5", "", "", "", "", "", ""}},
        {"trailing blank counts",
         "white \n5",
         UpdateStatus::Unknown,
         {"white ", "5", "", "", "", "", "", ""}},
        {"empty answer", "", UpdateStatus::Unknown, {"", "", "", "", "", "", "", ""}},
        {"Windows-1252 text",
         "white\n1\n\n\n\n\nJos\xe9",
         UpdateStatus::White,
         {"white", "1", "", "", "", "", QString::fromUtf8("Jos\xc3\xa9"), ""}},
    };
    for (const Case& c : cases) {
        const core::UpdateStatusAnswer answer(c.body);
        EXPECT_EQ(answer.Status(), c.status) << c.name;
        QStringList lines;
        for (int n = 0; n < 8; ++n)
            lines << answer.Line(n);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(UpdateStatusAnswer, NewestFileIsAStrictInteger)
{
    EXPECT_EQ(core::UpdateStatusAnswer("white\n125").NewestFile(), 125);
    // A missing line, letters, blanks and a number beyond the int range all throw ConvertError
    // instead of giving a number.
    for (const char* body : {"white", "white\n12a", "white\n 1 ", "white\n99999999999"})
        EXPECT_THROW(core::UpdateStatusAnswer(body).NewestFile(), platform::ConvertError) << body;
}

TEST(UpdateStatusUrl, SendsTheFourValuesEncodedInTheirOrder)
{
    // The values go out as p1, p2, p4 and p5, with no p3; p5 is "mail" when the last argument is
    // true and "www" otherwise.
    const QUrl plain = core::UpdateStatusUrl("http://127.0.0.1:8025/update.php", "120",
                                             "01.12.2026", "2.8", false);
    EXPECT_EQ(plain.toString(),
              "http://127.0.0.1:8025/update.php?p1=120&p2=01.12.2026&p4=2.8&p5=www");
    EXPECT_EQ(core::UpdateStatusUrl("http://h/u", "120", "", "2.8", true).toString(),
              "http://h/u?p1=120&p2=&p4=2.8&p5=mail");

    // A value cannot add a parameter of its own or end the query.
    const QUrl odd = core::UpdateStatusUrl("http://h/u", "1&p5=mail", "a b#c", "2.8", false);
    const QUrlQuery query(odd);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{
                  {"p1", "1&p5=mail"}, {"p2", "a b#c"}, {"p4", "2.8"}, {"p5", "www"}}));
    EXPECT_TRUE(odd.fragment().isEmpty());
}

// Only http and https with a host are accepted, and the scheme comes back in lower case. The file
// name is appended as plain text, so a base without a final slash gives "upup0007.tvl" and a query
// base gets the name as its value.
TEST(UpdateFileUrl, OnlyWebAddressesWithAHost)
{
    struct Case
    {
        const char* base;
        const char* expected; // empty: refused
    };
    const Case cases[] = {
        {"http://files.example/up/", "http://files.example/up/up0007.tvl"},
        {"https://files.example/get?f=", "https://files.example/get?f=up0007.tvl"},
        {"HTTP://files.example/", "http://files.example/up0007.tvl"},
        {"http://files.example/up", "http://files.example/upup0007.tvl"},
        {"file:///etc/", ""},
        {"ftp://files.example/", ""},
        {"", ""},
        {"files.example/", ""},
        {"http:///nohost/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::UpdateFileUrl(c.base, 7).toString(), QString(c.expected)) << c.base;
}

} // namespace
