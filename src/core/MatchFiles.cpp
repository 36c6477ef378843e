/*
 * Serves the loading of a match's odds or live-score file from the web server. ReadMatchHeader
 * takes the ids and names from the data set's current row. MatchFileName builds the file name from
 * them, and WebServerUrl builds the address. FirstAnswer decides whether the name with the players
 * swapped is asked for next, and SwappedAnswer judges that second answer. SplitLines and CellText
 * cut the body down to what a window shows, and MatchFileFailure, WithReason and LoadedStatus word
 * the status entry. The functions share no state.
 */
#include "core/MatchFiles.h"

#include "platform/HttpClient.h"
#include "platform/db/DataSet.h"

namespace core {

MatchHeader ReadMatchHeader(const db::DataSet& matches)
{
    auto text = [&](const char* name) {
        return matches.FieldByName(QLatin1String(name)).AsString();
    };
    MatchHeader match;
    match.Player1Id = text("player1.id_p");
    match.Player2Id = text("player2.id_p");
    match.Player1Name = text("player1.name_p");
    match.Player2Name = text("player2.name_p");
    match.TourId = text("id_t");
    match.RoundId = text("id_r_g");
    match.Player1Country = text("player1.country_p");
    match.Player2Country = text("player2.country_p");
    match.CentreText = text("result_g");
    return match;
}

QString MatchFileName(const MatchHeader& match, bool swapped)
{
    // Only the two player ids trade places; tournament and round stay put, so "12-34-5-7.txt"
    // swapped becomes "34-12-5-7.txt".
    const QString& first = swapped ? match.Player2Id : match.Player1Id;
    const QString& second = swapped ? match.Player1Id : match.Player2Id;
    return first + QChar('-') + second + QChar('-') + match.TourId + QChar('-') + match.RoundId +
           QStringLiteral(".txt");
}

QUrl WebServerUrl(const QString& updateUrl, const QString& path)
{
    // An address without a port gives port -1, and setPort(-1) leaves the new address without one
    // too.
    const QUrl update(updateUrl.trimmed());
    if (!update.isValid() || update.host().isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(update.scheme());
    url.setHost(update.host());
    url.setPort(update.port());
    url.setPath(path);
    return url;
}

QStringList SplitLines(const QByteArray& body, qsizetype maxLines, bool* more)
{
    // CR and LF never occur inside a UTF-8 sequence: the bytes are split first, and only the
    // lines taken are decoded.
    QStringList lines;
    const char* const data = body.constData();
    const qsizetype n = body.size();
    qsizetype start = 0;
    // Once maxLines lines are held, take refuses the next line; that refusal ends the loop and is
    // what sets `more`.
    const auto take = [&](qsizetype end) {
        if (lines.size() == maxLines)
            return false;
        lines.append(QString::fromUtf8(data + start, end - start));
        return true;
    };
    bool taken = true;
    for (qsizetype i = 0; i < n && taken; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        taken = take(i);
        // A CR directly followed by LF is one break, while "a\r\rb" gives "a", a blank line and
        // "b".
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break is a line of its own. For "a\nb\nc" with maxLines 2, "a" and "b"
    // are taken, this take of "c" is refused, and `more` becomes true. For "a\nb\n" nothing is
    // left here and `more` stays false.
    if (taken && start < n)
        taken = take(n);
    if (more)
        *more = !taken;
    return lines;
}

QString CellText(const QString& text)
{
    if (text.size() <= kMatchFileMaxCellChars)
        return text;
    // Half a surrogate pair would paint as a box.
    const qsizetype length = text[kMatchFileMaxCellChars - 1].isHighSurrogate()
                                 ? kMatchFileMaxCellChars - 1
                                 : kMatchFileMaxCellChars;
    return text.left(length);
}

MatchFileOutcome FirstAnswer(int status)
{
    // A status of 0 (no answer) falls through to Failed, so only a real 404 leads to the swapped
    // name.
    if (status == 404)
        return MatchFileOutcome::AskSwappedName;
    return status == 200 ? MatchFileOutcome::Loaded : MatchFileOutcome::Failed;
}

MatchFileOutcome SwappedAnswer(int status)
{
    // No answer at all is a failure, not "not found".
    if (status == 404)
        return MatchFileOutcome::NotFound;
    return status == 200 ? MatchFileOutcome::Loaded : MatchFileOutcome::Failed;
}

QString MatchFileFailure(const platform::HttpResponse& response)
{
    // A 2xx answer other than 200 carries no error text of its own, so it is worded here rather
    // than by FailureText.
    if (response.error.isEmpty() && response.status != 200 && response.status / 100 == 2)
        return QStringLiteral("The server answered without the file (HTTP %1).")
            .arg(response.status);
    return platform::FailureText(response);
}

QString WithReason(const QString& status, const QString& reason)
{
    if (reason.isEmpty())
        return status;
    const auto sentence = [](const QString& text) {
        return text.endsWith(QChar('.')) || text.endsWith(QChar('!')) || text.endsWith(QChar('?'));
    };
    // Qt words some failures without a full stop ("Connection closed").
    const QString because = sentence(reason) ? reason : reason + QChar('.');
    const QString trimmed = status.trimmed();
    // "Failed." with "Time out" gives "Failed. Time out.", while "Failed" gives "Failed: Time
    // out.".
    return trimmed + (sentence(trimmed) ? QStringLiteral(" ") : QStringLiteral(": ")) + because;
}

QString LoadedStatus(const QString& done, qsizetype lines, qsizetype shown, bool more)
{
    // Lines came but none became a row, so the text reports that in place of `done`.
    if (lines > 0 && shown == 0) {
        if (more)
            return QStringLiteral("None of the first %1 lines of the file could be read.")
                .arg(lines);
        return lines == 1 ? QStringLiteral("The file's one line could not be read.")
                          : QStringLiteral("None of the file's %1 lines could be read.").arg(lines);
    }
    if (more)
        return WithReason(
            done, QStringLiteral("Only the first %1 lines of the file are shown.").arg(lines));
    return done;
}

} // namespace core
