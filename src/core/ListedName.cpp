#include "core/ListedName.h"

namespace core {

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

} // namespace core
