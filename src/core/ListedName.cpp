#include "core/ListedName.h"

#include <algorithm>

namespace core {

namespace {

struct Characters
{
    qsizetype count = 0;
    qsizetype end = 0; // in UTF-16 units
};

// The first `most` characters of `text` as SQLite counts them in the stored UTF-8: a surrogate
// pair is one character, and so is a lone half (stored as U+FFFD).
Characters FirstCharacters(QStringView text, qsizetype most)
{
    // Most names hold no surrogate, and a megabyte one is compared with every row of his list.
    const QStringView head = text.first(std::min(text.size(), most));
    const char16_t* units = head.utf16();
    unsigned surrogates = 0; // without an early exit, the loop is vectorized
    for (qsizetype k = 0; k < head.size(); ++k)
        surrogates |= unsigned((units[k] & 0xF800) == 0xD800);
    if (surrogates == 0)
        return {head.size(), head.size()};
    Characters found;
    while (found.count < most && found.end < text.size()) {
        const bool pair = text[found.end].isHighSurrogate() && found.end + 1 < text.size() &&
                          text[found.end + 1].isLowSurrogate();
        found.end += pair ? 2 : 1;
        ++found.count;
    }
    return found;
}

} // namespace

QString ListedNameOf(const QString& column)
{
    return QStringLiteral("substr(%1, 1, %2)").arg(column).arg(kListedNameLength);
}

QString ListedNameColumn(const char* table)
{
    const QString column = QLatin1String(table) + QStringLiteral(".name_p");
    // Cast, so that a name that reads as a date is still read as a name.
    return QStringLiteral("cast(%1 as text) as [%2]").arg(ListedNameOf(column), column);
}

QStringView ListedPart(QStringView name)
{
    if (name.size() <= kListedNameLength) // no more characters than units
        return name;
    return name.first(FirstCharacters(name, kListedNameLength).end);
}

bool MayBeListedName(QStringView name)
{
    // A character takes one or two units.
    if (name.size() < kListedNameLength || name.size() > 2 * kListedNameLength)
        return false;
    return FirstCharacters(name, kListedNameLength + 1).count == kListedNameLength;
}

bool IsListedName(QStringView listed, QStringView name)
{
    // The rows of other players are told apart at once, before the name is counted.
    return name.startsWith(listed) && ListedPart(name).size() == listed.size();
}

} // namespace core
