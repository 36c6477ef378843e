#include "core/LivePage.h"

#include "core/MainSettings.h"
#include "core/MatchFiles.h"

namespace core {

namespace {

int PortOf(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool IsWeb(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

bool SameServer(const QUrl& a, const QUrl& b)
{
    return IsWeb(a) && a.scheme() == b.scheme() && !a.host().isEmpty()
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && PortOf(a) == PortOf(b);
}

} // namespace

QUrl LivePageUrl(const MainSettings& settings)
{
    return WebServerUrl(settings.UpdateURL25, QStringLiteral("/live.html"));
}

LiveLink ClassifyLiveLink(const QUrl& target, const QUrl& page, bool userClicked)
{
    if (SameServer(target, page))
        return LiveLink::Load;
    const bool openable = IsWeb(target) || target.scheme() == QLatin1String("mailto");
    return userClicked && openable ? LiveLink::OpenOutside : LiveLink::Refuse;
}

} // namespace core
