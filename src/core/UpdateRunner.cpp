#include "core/UpdateRunner.h"

#include "core/UpdateScript.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace core {

const QStringList& UpdateTables()
{
    static const QStringList tables = {
        QStringLiteral("players"), QStringLiteral("matches"), QStringLiteral("stats"),
        QStringLiteral("tours"),   QStringLiteral("rounds"),  QStringLiteral("ratings"),
        QStringLiteral("version"), QStringLiteral("url"),     QStringLiteral("today"),
        QStringLiteral("points"),  QStringLiteral("events"),  QStringLiteral("records"),
        QStringLiteral("links")};
    return tables;
}

UpdateLineError::UpdateLineError(int line, const QString& text, const std::string& reason)
    : std::runtime_error(reason), line_(line), text_(text)
{
}

void ApplyUpdateFile(db::Connection& connection, const QStringList& lines)
{
    if (lines.isEmpty())
        throw UpdateLineError(-1, QString(), "The update file holds no lines.");
    db::Transaction transaction(connection);
    {
        const db::TableRestriction restriction(connection, UpdateTables());
        for (int j = 0; j < lines.size(); ++j) {
            try {
                connection.Execute(ExpandUpdateScript(lines[j]));
            } catch (const std::exception& error) {
                throw UpdateLineError(j, lines[j], error.what());
            }
        }
    }
    transaction.Commit();
}

DatabaseVersion ReadDatabaseVersion(db::Connection& connection)
{
    db::DataSet version(&connection);
    version.SetCommandText(QStringLiteral("select * from version"));
    version.Open();
    return {version.FieldByName(QStringLiteral("VER")).AsString(),
            version.FieldByName(QStringLiteral("DAT")).AsString()};
}

} // namespace core
