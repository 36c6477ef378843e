#include "core/LiveLinks.h"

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

bool Openable(const QUrl& url)
{
    return IsWeb(url) || url.scheme() == QLatin1String("mailto");
}

} // namespace

bool OnLiveServer(const QUrl& request, const QUrl& page)
{
    return IsWeb(request) && request.scheme() == page.scheme() && !request.host().isEmpty() &&
           request.host().compare(page.host(), Qt::CaseInsensitive) == 0 &&
           PortOf(request) == PortOf(page);
}

void LiveLinkChoice::Pressed(const QUrl& hovered, qint64 now)
{
    Forget();
    at_ = now;
    linkKnown_ = true;
    link_ = hovered;
}

void LiveLinkChoice::Released(qint64 now)
{
    if (at_ >= 0)
        at_ = now;
}

void LiveLinkChoice::EnterPressed(qint64 now)
{
    Forget();
    at_ = now;
}

QUrl LiveLinkChoice::FocusedLink(const QUrl& link, qint64 now)
{
    if (at_ < 0 || linkKnown_)
        return {}; // a newer press came first, or the choice is spent
    linkKnown_ = true;
    link_ = link;
    const QUrl held = held_;
    held_.clear();
    if (held.isEmpty() || !Fresh(now) || link.isEmpty() || held != link)
        return {};
    Forget();
    return held;
}

LiveLink LiveLinkChoice::Navigation(const QUrl& target, const QUrl& page, qint64 now)
{
    if (OnLiveServer(target, page))
        return LiveLink::Load;
    if (!Openable(target) || !Fresh(now))
        return LiveLink::Refuse;
    if (!linkKnown_) {
        held_ = target;
        return LiveLink::Refuse;
    }
    if (link_.isEmpty() || target != link_)
        return LiveLink::Refuse;
    Forget();
    return LiveLink::OpenOutside;
}

bool LiveLinkChoice::Fresh(qint64 now) const
{
    return at_ >= 0 && now >= at_ && now - at_ <= kValidMs;
}

void LiveLinkChoice::Forget()
{
    at_ = -1;
    linkKnown_ = false;
    link_.clear();
    held_.clear();
}

} // namespace core
