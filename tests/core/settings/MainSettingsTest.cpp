/*
 * Checks how main settings are read from a registry-style file. Values are read in a fixed order,
 * and reading stops with platform::SettingsError at the first missing number or at any value of
 * the wrong kind. Later positions keep their start values. A missing text reads as empty, names
 * match in any case, the proxy password comes from the keyring, and the recent-players list keeps
 * eight names.
 */
#include "core/MainSettings.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QFile>

namespace {

// Writes a settings file in one go; `broken` is the position to leave out
// (missing) or to give the other kind (mistyped), -1 for none.
QString WriteFile(const QString& path, int broken, bool missing)
{
    QString text = "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale]\n";
    // Values are written in reading order. Numbers are k + 1 in eight hex digits, so position 0 is
    // dword:00000001 and position 15 is dword:00000010, and texts are "text" followed by the
    // position.
    for (int k = 0; k < core::SettingsReadCount(); ++k) {
        bool asText = core::SettingsReadIsText(k);
        if (k == broken) {
            if (missing)
                continue;
            asText = !asText;
        }
        // Every value differs from its start value, so loaded and untouched can be told apart.
        text += asText ? QStringLiteral("\"%1\"=\"text%2\"\n").arg(core::SettingsReadName(k)).arg(k)
                       : QStringLiteral("\"%1\"=dword:%2\n")
                             .arg(core::SettingsReadName(k))
                             .arg(k + 1, 8, 16, QChar('0'));
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

} // namespace

TEST(ReadSettings, StopsAtTheFirstMissingOrMistypedValue)
{
    QTemporaryDir dir;
    const core::MainSettings untouched;
    core::MainSettings full;
    // A complete file gives the value each position holds when reading succeeds, for comparison
    // with the partial reads below.
    core::ReadSettings(platform::Settings(WriteFile(dir.filePath("full.reg"), -1, false)), full);
    for (int k = 0; k < core::SettingsReadCount(); ++k) {
        SCOPED_TRACE(core::SettingsReadName(k).toStdString());
        for (bool missing : {true, false}) {
            if (core::SettingsReadIsText(k) && missing)
                continue; // a missing text reads as empty and the reading goes on
            const platform::Settings broken(WriteFile(
                dir.filePath(QStringLiteral("s%1-%2.reg").arg(k).arg(missing)), k, missing));
            core::MainSettings read;
            EXPECT_THROW(core::ReadSettings(broken, read), platform::SettingsError);
            // Positions before the broken one hold the full file's values, and the rest, the
            // broken one included, keep their start values, so a failed value is never assigned.
            for (int j = 0; j < core::SettingsReadCount(); ++j)
                EXPECT_EQ(core::SettingsCopyAt(read, j),
                          core::SettingsCopyAt(j < k ? full : untouched, j))
                    << "position " << j;
        }
    }
}

TEST(ReadSettings, MissingTextReadsEmptyAndNamesIgnoreCase)
{
    QTemporaryDir dir;
    platform::Settings s(WriteFile(dir.filePath("s.reg"), -1, false));
    s.WriteString("ProxyAddr", "");
    s.WriteInteger("R05Col", 0x123456); // written as the options dialog spells it
    core::MainSettings read;
    core::ReadSettings(s, read);
    EXPECT_EQ(read.ProxyAddr, "");
    // RoundColors[4] is filled from "R05Col" although that name was written in a different case
    // from the one read, and the other values still load, as ShowHints shows.
    EXPECT_EQ(read.RoundColors[4], 0x123456);
    EXPECT_TRUE(read.ShowHints);
}

TEST(ReadSettings, TheProxyPasswordComesFromTheKeyring)
{
    QTemporaryDir dir;
    platform::Settings s(WriteFile(dir.filePath("s.reg"), -1, false));
    s.WriteString("ProxyPassword", "");
    platform::MemoryKeyring keyring;
    keyring.Secrets.insert("ProxyPassword", "from the keyring");
    // The memory keyring replaces the real one; the scope guard puts nullptr back when the test
    // leaves, so later tests do not see it.
    platform::SecretStore::SetKeyringForTesting(&keyring);
    const auto noKeyring =
        qScopeGuard([] { platform::SecretStore::SetKeyringForTesting(nullptr); });
    core::MainSettings read;
    core::ReadSettings(s, read);
    EXPECT_EQ(read.ProxyPassword, "from the keyring");
}

TEST(RecentPlayers, NewNamesGoFirstKnownNamesStay)
{
    std::array<QString, 8> list{"A", "B", "C", "D", "E", "F", "G", "H"};
    // A name already in the list returns false and leaves the order unchanged; a new one goes to
    // the front, shifts the rest down and drops the eighth.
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
    // All eight entries, Players_m1 to Players_m8, are written, with unused ones stored as empty
    // strings.
    core::SaveRecentPlayers(s, partial);
    EXPECT_EQ(s.ReadString("Players_m1"), "X");
    EXPECT_TRUE(s.ValueExists("Players_m8"));
    EXPECT_EQ(s.ReadString("Players_m8"), "");
}
