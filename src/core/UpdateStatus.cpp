/*
 * Reads the update server's status answer and builds the addresses of the status request and of
 * each update file. The answer is decoded and split into lines once, in the constructor. Each
 * accessor then reads one line by its index.
 */
#include "core/UpdateStatus.h"

#include "core/UpdateScript.h"
#include "platform/Convert.h"

namespace core {

UpdateStatusAnswer::UpdateStatusAnswer(const QByteArray& body)
    : m_text(DecodeUpdateText(body)), m_lines(SplitUpdateLines(m_text))
{
}

UpdateStatus UpdateStatusAnswer::Status() const
{
    // The comparison is exact: a different letter case or surrounding spaces make the word
    // Unknown.
    const QString word = Line(0);
    // "depricated" is how the server spells it.
    if (word == QLatin1String("depricated"))
        return UpdateStatus::Depricated;
    if (word == QLatin1String("later"))
        return UpdateStatus::Later;
    if (word == QLatin1String("noupdate"))
        return UpdateStatus::NoUpdate;
    if (word == QLatin1String("mailed"))
        return UpdateStatus::Mailed;
    if (word == QLatin1String("white"))
        return UpdateStatus::White;
    return UpdateStatus::Unknown;
}

int UpdateStatusAnswer::NewestFile() const
{
    return platform::StrToInt(Line(1));
}

QUrl UpdateStatusUrl(const QString& address, const QString& dbVersion, const QString& dbDate,
                     const QString& programVersion, bool mail)
{
    // Percent-encodes every character outside the unreserved set, so a value cannot add or end
    // query parameters.
    const auto encoded = [](const QString& value) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    const QString text = address + QStringLiteral("?p1=") + encoded(dbVersion) +
                         QStringLiteral("&p2=") + encoded(dbDate) + QStringLiteral("&p4=") +
                         encoded(programVersion) + QStringLiteral("&p5=") +
                         (mail ? QStringLiteral("mail") : QStringLiteral("www"));
    return QUrl(text);
}

QUrl UpdateFileUrl(const QString& filesBaseUrl, int number)
{
    const QUrl url(filesBaseUrl + UpdateFileName(number));
    const QString scheme = url.scheme().toLower();
    // Rejects other schemes and any result without a host, such as a relative address.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

} // namespace core
