#include <QStringList>
#include <gtest/gtest.h>

// A failing comparison of Qt's strings names the texts, not their bytes.
TEST(TestPrinters, QtStringsPrintAsText)
{
    EXPECT_EQ(::testing::PrintToString(QString("Qu Feng lin")), "\"Qu Feng lin\"");
    EXPECT_EQ(::testing::PrintToString(QString::fromUtf8("Ёж \"x\"\n\t\x01")),
              "\"Ёж \\\"x\\\"\\n\\t\\x01\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{"a", "b"}), "{ \"a\", \"b\" }");
}
