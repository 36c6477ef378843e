#pragma once

#include "platform/OpenFile.h"
#include "platform/OpenUrl.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace testsupport {

// Hands files to a list instead of the desktop, answering `opens`.
struct DesktopStandIn
{
    explicit DesktopStandIn(bool opens)
    {
        platform::SetFileOpenerForTesting([this, opens](const QString& path) {
            opened << path;
            return opens;
        });
    }
    ~DesktopStandIn() { platform::SetFileOpenerForTesting({}); }
    DesktopStandIn(const DesktopStandIn&) = delete;
    DesktopStandIn& operator=(const DesktopStandIn&) = delete;
    QStringList opened;
};

// Hands addresses to a list instead of the browser; each one opens.
struct BrowserStandIn
{
    BrowserStandIn()
    {
        platform::SetUrlOpenerForTesting([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    ~BrowserStandIn() { platform::SetUrlOpenerForTesting({}); }
    BrowserStandIn(const BrowserStandIn&) = delete;
    BrowserStandIn& operator=(const BrowserStandIn&) = delete;

    QStringList Texts() const
    {
        QStringList texts;
        for (const QUrl& url : opened)
            texts << url.toString();
        return texts;
    }

    QList<QUrl> opened;
};

} // namespace testsupport
