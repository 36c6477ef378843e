/*
 * Builds the live page's address from the update address setting.
 */
#include "core/LivePage.h"

#include "core/MainSettings.h"
#include "core/MatchFiles.h"

namespace core {

QUrl LivePageUrl(const MainSettings& settings)
{
    return WebServerUrl(settings.UpdateURL25, QStringLiteral("/live.html"));
}

} // namespace core
