/*
 * Checks a database file against what the program expects of it, and turns the first fault found
 * into one sentence that names the file. DataFileProblem takes the connection's path and passes it
 * to WhatIsWrong. WhatIsWrong tests, in order, that the file exists, is no folder, is a regular
 * file, can be read, is not empty and starts with the SQLite header, and only then opens the
 * connection. MissingParts then compares the kind's tables and columns with those the connection
 * reports. CheckDataFile throws that sentence as db::Error.
 */
#include "core/DataFile.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {

// Column names are matched without regard to case, so "note" in the file satisfies "Note" here.
const DataFileKind kMainDatabaseFile = {
    "The main database's file",
    "it holds none of the main database's tables",
    "the main database",
    {{"version", {"ver", "dat", "last_r", "new_r"}},
     {"rounds", {"id_r", "name_r"}},
     {"ratings", {"id_p_r", "date_r", "rank_r", "total_r", "pm_r"}},
     {"players", {"id_p", "rank_p", "point_p", "progress_p"}}},
};

const DataFileKind kUserDatabaseFile = {
    "The user database's file",
    "it holds none of the user database's tables",
    "the user database",
    {{"categories", {"id_cat", "name_cat"}}},
};

const DataFileKind kNotesFile = {
    "The notes file",
    "it holds no table of notes",
    "a notes file",
    {{"notes", {"id", "Note"}}},
};

const DataFileKind kMatchNotesFile = {
    "The match notes file",
    "it holds no table of notes",
    "a match notes file",
    {{"notes", {"id1_p", "id2_p", "id_t", "id_r", "Note"}}},
};

namespace {

// A reason from elsewhere ends the sentence; its own full stop would double it.
QString Reason(const QString& text)
{
    // For example, "Permission denied." becomes "Permission denied", and the caller adds the
    // single final stop.
    return text.endsWith('.') ? text.chopped(1) : text;
}

// What the file's tables lack: its missing tables, else its missing columns.
QString MissingParts(db::Connection& connection, const DataFileKind& kind)
{
    QStringList missingTables, missingColumns;
    for (const auto& [table, columns] : kind.tables) {
        const QStringList present = connection.TableColumns(QLatin1String(table));
        // A table that reports no columns counts as absent.
        if (present.isEmpty()) {
            missingTables << QLatin1String(table);
            continue;
        }
        for (const char* column : columns)
            if (!present.contains(QLatin1String(column), Qt::CaseInsensitive))
                missingColumns << QLatin1String(column);
    }
    const QString notIt =
        QStringLiteral(": it is not %1, or it is damaged.").arg(QLatin1String(kind.isNot));
    // Missing tables take precedence, so columns are reported only when every table is present.
    // For example, a notes table without Note gives "lacks the column Note: it is not a notes
    // file, or it is damaged."
    if (!missingTables.isEmpty())
        return "holds no table " + missingTables.join(QStringLiteral(", ")) + notIt;
    if (!missingColumns.isEmpty())
        return "lacks the column " + missingColumns.join(QStringLiteral(", ")) + notIt;
    return QString();
}

// Each test assumes the earlier ones passed, and the header is checked before the connection
// opens, so a file that is not a database never reaches SQLite.
QString WhatIsWrong(db::Connection& connection, const DataFileKind& kind, const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("is missing.");
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("is a folder, not a database file.");
    // Opening a pipe waits for a writer that never comes: such a file is judged unopened.
    if (!info.isFile())
        return QStringLiteral("is not a regular file: a pipe, a device or a socket took its name.");
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read: %1.").arg(Reason(file.errorString()));
    // The empty test comes before the header read, which would find nothing to compare.
    if (file.size() == 0)
        return QStringLiteral("is empty: %1.").arg(QLatin1String(kind.empty));
    // Every SQLite file starts so.
    if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("is not a database: it is damaged, or another file took its name.");
    // The read handle is released before the connection opens the same path.
    file.close();
    // Any exception from Open or from the column lookups is reported as "cannot be opened",
    // followed by its own text.
    try {
        connection.Open();
        return MissingParts(connection, kind);
    } catch (const std::exception& error) {
        return QStringLiteral("cannot be opened: %1.").arg(Reason(QString::fromUtf8(error.what())));
    }
}

} // namespace

QString DataFileProblem(db::Connection& connection, const DataFileKind& kind)
{
    const QString path = connection.FilePath();
    if (path.isEmpty())
        return QString();
    const QString problem = WhatIsWrong(connection, kind, path);
    if (problem.isEmpty())
        return QString();
    // The result reads, for example, "The notes file '<path>' is missing.", with the path in
    // native separators.
    return QStringLiteral("%1 '%2' %3")
        .arg(QLatin1String(kind.title), QDir::toNativeSeparators(path), problem);
}

void CheckDataFile(db::Connection& connection, const DataFileKind& kind)
{
    // With no path there is nothing to name, so Open's own error reports that the connection names
    // no file.
    if (connection.FilePath().isEmpty()) {
        connection.Open(); // says that the connection names no file
        return;
    }
    const QString problem = DataFileProblem(connection, kind);
    if (!problem.isEmpty())
        throw db::Error(problem.toStdString());
}

} // namespace core
