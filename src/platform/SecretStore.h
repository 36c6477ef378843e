#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace platform {

class Settings;

// What became of a secret given to a keyring.
enum class KeyringWrite {
    Stored,
    NoKeyring, // there is none, or it refused the secret
    NoAnswer,  // the program's exit ended the wait: the secret may or may not be there
};

// A keyring that secrets can be kept in. Read gives nothing when the keyring does not
// answer or holds no such entry.
class Keyring
{
  public:
    virtual ~Keyring() = default;
    virtual std::optional<QString> Read(const QString& name) = 0;
    virtual KeyringWrite Write(const QString& name, const QString& secret) = 0;
};

// A keyring in memory, for tests. Without an answer it stands for one whose write the
// program's exit cut short.
class MemoryKeyring : public Keyring
{
  public:
    std::optional<QString> Read(const QString& name) override;
    KeyringWrite Write(const QString& name, const QString& secret) override;

    QHash<QString, QString> Secrets;
    bool Answers = true;
};

// Secrets such as the proxy password: in the desktop's keyring when one answers, with the
// settings value of the same name kept empty; otherwise in the settings file, which only
// its owner can read. A secret is never logged or put into an error text.
namespace SecretStore {

// The settings value when it is not empty (it was written while no keyring answered),
// else the keyring's entry when there is one. Throws SettingsError as ReadString does.
QString Read(const Settings& settings, const QString& name);
// A keyring that gives no answer leaves the secret where it was. Throws SettingsError when
// the settings file cannot be written.
void Write(Settings& settings, const QString& name, const QString& secret);

// Test hook: `keyring` stands for the desktop's keyring until the reset; nullptr stands
// for a desktop without one. The caller keeps `keyring` alive.
void SetKeyringForTesting(Keyring* keyring);
void ResetForTesting();

} // namespace SecretStore

} // namespace platform
