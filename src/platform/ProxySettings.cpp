/*
 * Lays the non-empty form values over a base; the password goes only together with a user, so an
 * empty user keeps the base's credentials as they were.
 */
#include "platform/ProxySettings.h"

#include "platform/Convert.h"

namespace platform {

ProxySettings MakeProxy(bool useProxy, const QString& addr, const QString& portText,
                        const QString& user, const QString& password, const ProxySettings& base)
{
    ProxySettings proxy = base;
    if (!useProxy)
        return proxy;
    if (!addr.isEmpty())
        proxy.host = addr;
    if (!portText.isEmpty())
        proxy.port = StrToInt(portText);
    if (!user.isEmpty()) {
        proxy.user = user;
        proxy.password = password;
    }
    return proxy;
}

} // namespace platform
