/*
 * Hands a local path to the desktop's handler, unless a test has installed an opener; the hook is
 * one function-local static that both functions share.
 */
#include "platform/OpenFile.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {
std::function<bool(const QString&)>& TestOpener()
{
    static std::function<bool(const QString&)> opener;
    return opener;
}
} // namespace

void SetFileOpenerForTesting(std::function<bool(const QString&)> opener)
{
    TestOpener() = std::move(opener);
}

bool OpenFile(const QString& path)
{
    if (TestOpener())
        return TestOpener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
