#include "core/ListedName.h"

namespace core {

QString ListedNameOf(const QString& column)
{
    return QStringLiteral("substr(%1, 1, %2)").arg(column).arg(kListedNameLength);
}

QString ListedNameColumn(const char* table)
{
    const QString column = QLatin1String(table) + QStringLiteral(".name_p");
    return ListedNameOf(column) + QStringLiteral(" as [") + column + QLatin1Char(']');
}

} // namespace core
