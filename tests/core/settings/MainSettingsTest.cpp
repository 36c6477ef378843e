#include "core/MainSettings.h"
#include "platform/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A settings file where every value differs from its start value, so that a
// loaded value and an untouched one can be told apart.
void WriteAll(platform::Settings& s)
{
    for (int k = 0; k < core::SettingsReadCount(); ++k) {
        if (core::SettingsReadIsText(k))
            s.WriteString(core::SettingsReadName(k), QStringLiteral("text%1").arg(k));
        else
            s.WriteInteger(core::SettingsReadName(k), k + 1);
    }
}

} // namespace

TEST(ReadSettings, StopsAtTheFirstMissingOrMistypedValue)
{
    QTemporaryDir dir;
    const core::MainSettings untouched;
    for (int k = 0; k < core::SettingsReadCount(); ++k) {
        SCOPED_TRACE(core::SettingsReadName(k).toStdString());
        const bool text = core::SettingsReadIsText(k);
        for (bool missing : {true, false}) {
            if (text && missing)
                continue; // a missing text reads as empty and the reading goes on
            const QString file = dir.filePath(QStringLiteral("s%1-%2.reg").arg(k).arg(missing));
            platform::Settings s(file);
            WriteAll(s);
            core::MainSettings full;
            core::ReadSettings(s, full);
            // Break value k: remove it (by a fresh file without it) or give it the other kind.
            platform::Settings broken(file + ".b");
            for (int j = 0; j < core::SettingsReadCount(); ++j) {
                const QString name = core::SettingsReadName(j);
                if (j == k) {
                    if (missing)
                        continue;
                    if (text)
                        broken.WriteInteger(name, 7);
                    else
                        broken.WriteString(name, "7");
                } else if (core::SettingsReadIsText(j)) {
                    broken.WriteString(name, s.ReadString(name));
                } else {
                    broken.WriteInteger(name, s.ReadInteger(name));
                }
            }
            core::MainSettings read;
            EXPECT_THROW(core::ReadSettings(broken, read), platform::SettingsError);
            for (int j = 0; j < core::SettingsReadCount(); ++j) {
                const QVariant expected =
                    core::SettingsCopyAt(j < k ? full : untouched, j);
                EXPECT_EQ(core::SettingsCopyAt(read, j), expected) << "position " << j;
            }
        }
    }
}

TEST(ReadSettings, MissingTextReadsEmptyAndNamesIgnoreCase)
{
    QTemporaryDir dir;
    platform::Settings s(dir.filePath("s.reg"));
    WriteAll(s);
    s.WriteString("ProxyAddr", "");
    s.WriteInteger("R05Col", 0x123456); // written as the options dialog spells it
    core::MainSettings read;
    core::ReadSettings(s, read);
    EXPECT_EQ(read.ProxyAddr, "");
    EXPECT_EQ(read.RoundColors[4], 0x123456);
    EXPECT_TRUE(read.ShowHints);
}

TEST(RecentPlayers, NewNamesGoFirstKnownNamesStay)
{
    std::array<QString, 8> list{"A", "B", "C", "D", "E", "F", "G", "H"};
    EXPECT_FALSE(core::AddRecentPlayer(list, "E"));
    EXPECT_EQ(list[0], "A");
    EXPECT_EQ(list[4], "E");
    EXPECT_TRUE(core::AddRecentPlayer(list, "Z"));
    EXPECT_EQ(list[0], "Z");
    EXPECT_EQ(list[1], "A");
    EXPECT_EQ(list[7], "G"); // "H" dropped out

    QTemporaryDir dir;
    platform::Settings s(dir.filePath("r.reg"));
    std::array<QString, 8> partial{"X"};
    core::SaveRecentPlayers(s, partial);
    EXPECT_EQ(s.ReadString("Players_m1"), "X");
    EXPECT_TRUE(s.ValueExists("Players_m8"));
    EXPECT_EQ(s.ReadString("Players_m8"), "");
}
