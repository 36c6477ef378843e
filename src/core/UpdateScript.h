#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace core {

// One line of an update file in its compact form turned back into the statement it stands
// for: runs of NULL ("12NU" to "2NU") and the heads of the usual inserts and updates
// ("im (", "up (", ...) are written out. Tokens are found anywhere, quoted text included,
// with their letter case as written; the runs go from the longest down, so "12NU" is always
// twelve. Never fails.
QString ExpandUpdateScript(const QString& line);

// "up0001.tvl": the number with at least four digits.
QString UpdateFileName(int number);

// The text of an update file or of the server's answer: UTF-8 when the bytes are valid
// UTF-8 (a byte order mark is dropped), otherwise Windows-1252.
QString DecodeUpdateText(const QByteArray& bytes);

// The lines of a text; CR LF, a lone CR and a lone LF each end a line. A text that ends
// with a line break has no empty line after it; every other line counts, empty ones too.
QStringList SplitUpdateLines(const QString& text);

// The update files among the names of a folder's files, by number: only names of the form
// "upNNNN.tvl", in any letter case, count.
std::map<int, QString> FindUpdateFiles(const QStringList& fileNames);

} // namespace core
