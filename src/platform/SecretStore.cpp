#include "platform/SecretStore.h"

#include "platform/KeyringJob.h"
#include "platform/Settings.h"

#include <qt6keychain/keychain.h>

namespace platform {

namespace {

const QString kService = QStringLiteral("Torvale");

std::optional<QString> SecretOf(const QKeychain::ReadPasswordJob& ended)
{
    if (ended.error() != QKeychain::NoError)
        return std::nullopt;
    return ended.textData();
}

bool Succeeded(const QKeychain::Job& ended)
{
    return ended.error() == QKeychain::NoError;
}

// The desktop's keyring through the secret service. A job that the program's exit leaves
// unfinished is no answer: nothing read, nothing written.
class DesktopKeyring : public Keyring
{
  public:
    std::optional<QString> Read(const QString& name) override
    {
        auto* job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(name);
        return RunKeyringJob(job, &SecretOf).value_or(std::nullopt);
    }

    KeyringWrite Write(const QString& name, const QString& secret) override
    {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setKey(name);
        job->setTextData(secret);
        const std::optional<bool> stored = RunKeyringJob(job, &Succeeded);
        if (!stored)
            return KeyringWrite::NoAnswer;
        return *stored ? KeyringWrite::Stored : KeyringWrite::NoKeyring;
    }
};

struct Hook
{
    bool overridden = false;
    Keyring* keyring = nullptr;
};

Hook& TheHook()
{
    static Hook hook;
    return hook;
}

Keyring* CurrentKeyring()
{
    if (TheHook().overridden)
        return TheHook().keyring;
    static DesktopKeyring desktop;
    return &desktop;
}

} // namespace

std::optional<QString> MemoryKeyring::Read(const QString& name)
{
    const auto found = Secrets.constFind(name);
    if (found == Secrets.cend())
        return std::nullopt;
    return *found;
}

KeyringWrite MemoryKeyring::Write(const QString& name, const QString& secret)
{
    if (!Answers)
        return KeyringWrite::NoAnswer;
    Secrets.insert(name, secret);
    return KeyringWrite::Stored;
}

namespace SecretStore {

QString Read(const Settings& settings, const QString& name)
{
    // Read first: a value of the wrong kind fails as every other settings read does. A
    // value in the file was written while no keyring answered, so it is the newer one.
    const QString stored = settings.ReadString(name);
    if (!stored.isEmpty())
        return stored;
    if (Keyring* keyring = CurrentKeyring())
        if (std::optional<QString> secret = keyring->Read(name))
            return *secret;
    return stored;
}

void Write(Settings& settings, const QString& name, const QString& secret)
{
    Keyring* keyring = CurrentKeyring();
    const KeyringWrite outcome = keyring ? keyring->Write(name, secret) : KeyringWrite::NoKeyring;
    // The file is no place for a secret that a keyring may have taken after all.
    if (outcome == KeyringWrite::NoAnswer)
        return;
    settings.WriteString(name, outcome == KeyringWrite::Stored ? QString() : secret);
}

void SetKeyringForTesting(Keyring* keyring)
{
    TheHook() = {true, keyring};
}

void ResetForTesting()
{
    TheHook() = {};
}

} // namespace SecretStore

} // namespace platform
