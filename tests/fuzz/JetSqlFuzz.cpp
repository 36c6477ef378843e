// The SQL translator: statements come from downloaded update lines and stored queries.
// Every text must translate or fail with the translator's own error.
#include "FuzzSupport.h"

#include "platform/db/Error.h"
#include "platform/db/JetSql.h"

namespace {

// Two known tables, so that the spelling out of * runs too.
QStringList ColumnsOf(const QString& table)
{
    const QString name = table.toLower();
    if (name == QLatin1String("t"))
        return {QStringLiteral("a"), QStringLiteral("b")};
    if (name == QLatin1String("u"))
        return {QStringLiteral("a"), QStringLiteral("c")};
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = fuzz::Text(data, size);
    for (const db::ColumnLookup& lookup : {db::ColumnLookup(), db::ColumnLookup(ColumnsOf)}) {
        try {
            const QString translated = db::TranslateJetSql(sql, lookup);
            // The types of the columns, for however many the statement turns out to have.
            for (int columns : {0, 1, 3})
                fuzz::Check(db::CastTypes(translated, columns).size() == columns,
                            "one cast type per column", translated);
        } catch (const db::Error&) {
        }
    }

    const QStringList names = sql.split(QLatin1Char(','));
    fuzz::Check(db::JetFieldNames(names).size() == names.size(), "one field name per column", sql);
    return 0;
}
