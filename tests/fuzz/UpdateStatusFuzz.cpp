// The update server's answer to the status request, and the addresses built from it.
#include "FuzzSupport.h"

#include "core/UpdateStatus.h"
#include "platform/Convert.h"

#include <QUrlQuery>

// Feeds any bytes to the status answer and checks three things: how the first line sets the
// status, what address the newest file may come from, and the status request's query.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const core::UpdateStatusAnswer answer(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const core::UpdateStatus status = answer.Status();
    // The comparison is exact, so a known word that differs in case or has a trailing blank must
    // give Unknown.
    fuzz::Check((status == core::UpdateStatus::Unknown) ==
                    (answer.Line(0) != "depricated" && answer.Line(0) != "later" &&
                     answer.Line(0) != "noupdate" && answer.Line(0) != "mailed" &&
                     answer.Line(0) != "white"),
                "only the listed words are known", answer.Line(0));

    // If NewestFile throws ConvertError, newest stays 0, so an address is still built and checked
    // for an answer whose number does not parse.
    int newest = 0;
    try {
        newest = answer.NewestFile();
    } catch (const platform::ConvertError&) {
    }
    const QUrl file = core::UpdateFileUrl(answer.FilesBaseUrl(), newest);
    const QString scheme = file.scheme();
    // An empty address passes; any other must use http or https and have a host.
    fuzz::Check(file.isEmpty() ||
                    ((scheme == "http" || scheme == "https") && !file.host().isEmpty()),
                "files come only from web addresses", file.toString());

    // Whatever the values, the request carries exactly its four parameters.
    const QUrl request =
        core::UpdateStatusUrl(QStringLiteral("http://127.0.0.1:8025/update.php"), answer.Line(0),
                              answer.Line(1), answer.Line(3), size % 2 == 1);
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("p1"), answer.Line(0)},
        {QStringLiteral("p2"), answer.Line(1)},
        {QStringLiteral("p4"), answer.Line(3)},
        {QStringLiteral("p5"), size % 2 == 1 ? QStringLiteral("mail") : QStringLiteral("www")}};
    // FullyDecoded undoes the percent-encoding, so characters such as &, = or # in a line must
    // come back unchanged.
    fuzz::Check(QUrlQuery(request).queryItems(QUrl::FullyDecoded) == expected,
                "the request's values arrive as they are", request.toString());
    return 0;
}
