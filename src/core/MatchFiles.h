#pragma once

#include "core/MatchHeader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <limits>

namespace db {
class DataSet;
}
namespace platform {
struct HttpResponse;
}

namespace core {

// The header of the match a main-window match list stands on (player 1 is the winner).
MatchHeader ReadMatchHeader(const db::DataSet& matches);

// "id1-id2-idt-idr.txt", the ids as their columns give them; swapped exchanges the players.
QString MatchFileName(const MatchHeader& match, bool swapped = false);

// The product's web server shares the host of the update address: scheme, host and port of
// `updateUrl` with `path` ("/odds/name.txt", "/live.html"). Invalid when the update address
// names no web host.
QUrl WebServerUrl(const QString& updateUrl, const QString& path);

// A real match file holds a few KB. A larger answer is refused; of a file a window takes at
// most so many lines, and of a line what a cell can show.
inline constexpr qint64 kMatchFileMaxBytes = 1024 * 1024;
inline constexpr qsizetype kMatchFileMaxLines = 5000;
inline constexpr qsizetype kMatchFileMaxCellChars = 300;

// The lines of a body split at CR, LF or CR LF; a break at the very end adds no line, a blank
// line inside stays. The body is UTF-8. At most `maxLines` are taken; `more` tells whether
// the body holds more.
QStringList SplitLines(const QByteArray& body,
                       qsizetype maxLines = std::numeric_limits<qsizetype>::max(),
                       bool* more = nullptr);

// The text cut to what a cell can show, so that no layout or paint ever sees all of it.
QString CellText(const QString& text);

// What one load of a match file comes to, from the status codes of its answers (0: none).
enum class MatchFileOutcome { AskSwappedName, Loaded, NotFound, Failed };
MatchFileOutcome FirstAnswer(int status);
MatchFileOutcome SwappedAnswer(int status);

// Why an answer brought no file, in plain words: the failure of the request, or what its
// status means. Empty for a 200 answer.
QString MatchFileFailure(const platform::HttpResponse& response);
// A status entry followed by its reason as a sentence: "Failed. Time out." after a full
// stop, else "Failed: Time out."; the entry alone without a reason.
QString WithReason(const QString& status, const QString& reason);

// The status once a file's lines went into a window's grid: `done` (a "Done." entry), with
// a word when only the first `lines` of a longer file (`more`) were taken; when lines came
// but none of them gave a row (`shown`), that instead. A file without lines is done.
QString LoadedStatus(const QString& done, qsizetype lines, qsizetype shown, bool more);

} // namespace core
