#pragma once

#include <QString>
#include <QStringView>

namespace core {

// A player's own lists carry his name in every row, and SQLite sorts the rows with it: a name
// of a megabyte made a list of three thousand matches take seconds and gigabytes. The long
// lists read names only as far as any window can show them, and a name from such a row is
// compared with a whole name as far as the row reaches.
//
// The length is in characters as SQLite counts them, not in UTF-16 units: a character outside
// the Basic Multilingual Plane is one, and a cut never splits its surrogate pair.
constexpr int kListedNameLength = 4096;

// The SQL expression of a name column as the long lists read it.
QString ListedNameOf(const QString& column);

// The select-list item for the name of `table` (an alias of players), cut to the listed
// length, read as text and named "<table>.name_p" as the uncut column would be.
QString ListedNameColumn(const char* table);

// `name` as far as the long lists spell it.
QStringView ListedPart(QStringView name);

// Whether `name` may have been cut by a long list: a lookup then also takes the name it starts.
bool MayBeListedName(QStringView name);

// Whether a name read from a long list names the same player as `name` spelled whole.
bool IsListedName(QStringView listed, QStringView name);

// `name` as the long lists spell it.
inline QString ListedName(const QString& name)
{
    const QStringView part = ListedPart(name);
    return part.size() == name.size() ? name : part.toString();
}

} // namespace core
