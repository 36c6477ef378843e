#include "platform/OpenUrl.h"

#include <QDesktopServices>

namespace platform {

namespace {
std::function<bool(const QUrl&)>& TestOpener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}
} // namespace

void SetUrlOpenerForTests(std::function<bool(const QUrl&)> opener)
{
    TestOpener() = std::move(opener);
}

bool OpenUrl(const QString& url)
{
    const QUrl address(url.trimmed());
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                     !address.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto");
    if (!web && !mail)
        return false;
    if (TestOpener())
        return TestOpener()(address);
    return QDesktopServices::openUrl(address);
}

} // namespace platform
