#pragma once

#include <QString>

namespace testsupport {

// SQL that fills a table with the rows `first` to `last`: (n, '<prefix> n').
inline QString NumberedRows(const char* table, const char* prefix, int first, int last)
{
    QString sql;
    for (int n = first; n <= last; ++n)
        sql += QStringLiteral("insert into %1 values (%2, '%3 %2');")
                   .arg(QLatin1String(table))
                   .arg(n)
                   .arg(QLatin1String(prefix));
    return sql;
}

// Every round of the main database, 1 to 19, named "Round 1" to "Round 19".
inline QString NumberedRounds()
{
    return NumberedRows("rounds", "Round", 1, 19);
}

// The ten user categories, named "Category 1" to "Category 10".
inline QString NumberedCategories()
{
    return NumberedRows("categories", "Category", 1, 10);
}

} // namespace testsupport
