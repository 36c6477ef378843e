#pragma once

#include <QString>

namespace platform {

// The HTTP proxy a client goes through; no host means a direct connection.
struct ProxySettings
{
    QString host;
    int port = 0;
    QString user;
    QString password; // never logged or put into a message

    bool operator==(const ProxySettings&) const = default;
};

// The proxy settings on top of `base`: with useProxy off nothing changes; otherwise a
// non-empty address sets the host, a non-empty port text sets the port (StrToInt, so a
// bad port throws ConvertError), and a non-empty user sets the user and the password
// (also an empty password). Empty values keep what `base` held.
ProxySettings MakeProxy(bool useProxy, const QString& addr, const QString& portText,
                        const QString& user, const QString& password,
                        const ProxySettings& base = {});

} // namespace platform
