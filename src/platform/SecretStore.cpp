#include "platform/SecretStore.h"

#include "platform/Settings.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {

const QString kService = QStringLiteral("Torvale");

// Waits for a keyring job. The keyring may ask the user to unlock it, so there is no
// time limit; input to the program's windows waits meanwhile.
void Run(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The desktop's keyring through the secret service.
class DesktopKeyring : public Keyring
{
  public:
    std::optional<QString> Read(const QString& name) override
    {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(name);
        Run(job);
        if (job.error() != QKeychain::NoError)
            return std::nullopt;
        return job.textData();
    }

    bool Write(const QString& name, const QString& secret) override
    {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(name);
        job.setTextData(secret);
        Run(job);
        return job.error() == QKeychain::NoError;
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

bool MemoryKeyring::Write(const QString& name, const QString& secret)
{
    Secrets.insert(name, secret);
    return true;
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
    const bool inKeyring = keyring && keyring->Write(name, secret);
    settings.WriteString(name, inKeyring ? QString() : secret);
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
