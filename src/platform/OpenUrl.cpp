/*
 * Checks a text address before handing it to the desktop or to a test hook: it must parse, and be
 * either http or https with a host, or mailto, whose query is cut down to the fields of a message.
 */
#include "platform/OpenUrl.h"

#include <QDesktopServices>
#include <QStringList>

namespace platform {

namespace {
std::function<bool(const QUrl&)>& TestOpener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

// A mail program may honour fields that attach local files (attach=/etc/passwd); only the
// fields of an ordinary message are handed on.
QUrl WithMessageFieldsOnly(QUrl address)
{
    if (!address.hasQuery())
        return address;
    QStringList kept;
    // Fields are split on the raw '&' of the fully encoded query, so an encoded %26 stays inside
    // its field; only the name is decoded and folded, so "%53ubject=x" is kept as subject.
    for (const QString& field : address.query(QUrl::FullyEncoded).split(u'&')) {
        const QString name =
            QUrl::fromPercentEncoding(field.section(u'=', 0, 0).toUtf8()).trimmed().toLower();
        if (name == u"subject" || name == u"body" || name == u"cc" || name == u"bcc" ||
            name == u"to")
            kept.append(field);
    }
    // With no field kept, the query is removed altogether rather than left as an empty '?'.
    if (kept.isEmpty())
        address.setQuery(QString());
    else
        address.setQuery(kept.join(u'&'), QUrl::TolerantMode);
    return address;
}
} // namespace

void SetUrlOpenerForTesting(std::function<bool(const QUrl&)> opener)
{
    TestOpener() = std::move(opener);
}

bool OpenUrl(const QString& url)
{
    QUrl address(url.trimmed());
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                     !address.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto");
    if (!web && !mail)
        return false;
    if (mail)
        address = WithMessageFieldsOnly(address);
    if (TestOpener())
        return TestOpener()(address);
    return QDesktopServices::openUrl(address);
}

} // namespace platform
