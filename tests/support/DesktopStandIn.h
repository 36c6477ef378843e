#pragma once

#include "platform/OpenFile.h"

#include <QStringList>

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

} // namespace testsupport
