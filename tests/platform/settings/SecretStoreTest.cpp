#include "platform/SecretStore.h"

#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The keyring of each test; the tests' usual state is "no keyring answers".
class SecretStoreTest : public ::testing::Test
{
  protected:
    void TearDown() override { platform::SecretStore::SetKeyringForTesting(nullptr); }

    QTemporaryDir dir;
    platform::Settings key{dir.filePath("settings.reg")};
};

} // namespace

TEST_F(SecretStoreTest, AKeyringKeepsTheSecretAndTheFileOnlyAnEmptyValue)
{
    platform::MemoryKeyring keyring;
    platform::SecretStore::SetKeyringForTesting(&keyring);
    platform::SecretStore::Write(key, "ProxyPassword", "s3cret");

    EXPECT_EQ(keyring.Secrets.value("ProxyPassword"), "s3cret");
    const platform::Settings file(key.FilePath());
    EXPECT_TRUE(file.ValueExists("ProxyPassword"));
    EXPECT_EQ(file.ReadString("ProxyPassword"), "");
    QFile raw(key.FilePath());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("s3cret"));
    EXPECT_EQ(platform::SecretStore::Read(file, "ProxyPassword"), "s3cret");
}

TEST_F(SecretStoreTest, WithoutAKeyringTheOwnerOnlyFileKeepsItAndItWinsAfterwards)
{
    platform::SecretStore::Write(key, "ProxyPassword", "s3cret");
    const platform::Settings file(key.FilePath());
    EXPECT_EQ(file.ReadString("ProxyPassword"), "s3cret");
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(key.FilePath()) & others);

    // A keyring that comes later holds an older secret: the file's is the newer one.
    platform::MemoryKeyring keyring;
    keyring.Secrets.insert("ProxyPassword", "older");
    platform::SecretStore::SetKeyringForTesting(&keyring);
    EXPECT_EQ(platform::SecretStore::Read(file, "ProxyPassword"), "s3cret");
    platform::SecretStore::Write(key, "ProxyPassword", "newest");
    EXPECT_EQ(platform::SecretStore::Read(platform::Settings(key.FilePath()), "ProxyPassword"),
              "newest");
}

// The program's exit ends the wait for the keyring: the file keeps what it held, an empty value
// beside a keyring or the secret written while none answered, and never gets the new secret.
TEST_F(SecretStoreTest, AWriteThatTheExitCutShortLeavesTheSecretWhereItWas)
{
    platform::MemoryKeyring keyring;
    platform::SecretStore::SetKeyringForTesting(&keyring);
    for (const QString& before : {QString(), QStringLiteral("old")}) {
        SCOPED_TRACE(before.isEmpty() ? "in the keyring" : "in the file");
        key.WriteString("ProxyPassword", before);
        keyring.Secrets.insert("ProxyPassword", "old");
        keyring.Answers = false;
        platform::SecretStore::Write(key, "ProxyPassword", "new");

        EXPECT_EQ(platform::Settings(key.FilePath()).ReadString("ProxyPassword").toStdString(),
                  before.toStdString());
        QFile raw(key.FilePath());
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_FALSE(raw.readAll().contains("new"));
        EXPECT_EQ(platform::SecretStore::Read(platform::Settings(key.FilePath()), "ProxyPassword")
                      .toStdString(),
                  "old");
        keyring.Answers = true;
    }
}
