// Small services of the main window that other windows use.
#include "shell/Main.h"

#include "core/Countries.h"
#include "core/ServerTime.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/OpenUrl.h"
#include "widgets/Flags.h"

#include <QLocale>

namespace {
// The ten category names are copied into the list form that both the country name lookup and the
// flag loader take.
QStringList CategoryList(const std::array<QString, 10>& names)
{
    return QStringList(names.begin(), names.end());
}
} // namespace

QString TMainForm::CountryName(const QString& code) const
{
    // The country name and the flag are given the same language texts and categories.
    return core::CountryName(code, LanguageTable.Texts(), CategoryList(CategoryNames));
}

void TMainForm::LoadFlagImage(QLabel* image, const QString& code) const
{
    widgets::LoadFlagImage(image, code, LanguageTable.Texts(), CategoryList(CategoryNames));
}

bool TMainForm::OpenUrl(const QString& url) const
{
    return platform::OpenUrl(url);
}

void TMainForm::ApplyProxySettings(platform::HttpClient& client) const
{
    // The proxy is built from the five stored proxy settings, and the client's current proxy is
    // passed along as the last argument.
    client.SetProxy(platform::MakeProxy(UseProxy, ProxyAddr, ProxyPort, ProxyUserID, ProxyPassword,
                                        client.Proxy()));
}

QString TMainForm::ServerTimeToLocal(const QString& serverTime) const
{
    // The server time is converted using both the machine's local zone and the stored Tz setting.
    return core::ServerTimeToLocal(serverTime, platform::Clock::LocalZone(), Tz);
}

QString TMainForm::LocalizeDecimalPoint(const QString& text) const
{
    // Odds are shown with the user's own decimal separator.
    return core::LocalizeDecimalPoint(text, QLocale::system().decimalPoint().at(0));
}
