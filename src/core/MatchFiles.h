#pragma once

#include "core/MatchHeader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace db {
class DataSet;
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

// The lines of a body split at CR, LF or CR LF; a break at the very end adds no line, a blank
// line inside stays. The body is UTF-8.
QStringList SplitLines(const QByteArray& body);

// What one load of a match file comes to, from the status codes of its answers (0: none).
enum class MatchFileOutcome { AskSwappedName, Loaded, NotFound, Failed };
MatchFileOutcome FirstAnswer(int status);
MatchFileOutcome SwappedAnswer(int status);

} // namespace core
