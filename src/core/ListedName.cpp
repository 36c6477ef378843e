#include "core/ListedName.h"

namespace core {

QString ListedNameColumn(const char* table)
{
    return QStringLiteral("substr(%1.name_p, 1, %2) as [%1.name_p]")
        .arg(QLatin1String(table))
        .arg(kListedNameLength);
}

} // namespace core
