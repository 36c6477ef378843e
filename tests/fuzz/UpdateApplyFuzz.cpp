// Update files are SQL by design and come from a server or a folder. The input runs as one
// update file against a small main database, inside a transaction that is rolled back after
// each input. A refused file must leave the rows as they were; an applied one may change rows
// of the data tables and nothing else: no schema, no password mark, no attached file, no
// temporary object, no setting of the connection.
// The first byte picks the file's number: odd 121 (the file must set the version), even 120
// (the version stays); the rest is the file.
#include "FuzzSupport.h"

#include "core/UpdateRunner.h"
#include "core/UpdateScript.h"
#include "demodata/Schema.h"
#include "platform/db/Connection.h"

#include <QCryptographicHash>
#include <sqlite3.h>

namespace {

constexpr int kVersion = 120;

// Every row of the given statement's result, as one hash.
QByteArray Digest(sqlite3* db, const QByteArray& sql)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        fuzz::Fail("the check cannot be prepared", QString::fromUtf8(sqlite3_errmsg(db)));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
            hash.addData(QByteArrayView(bytes, sqlite3_column_bytes(statement, i)));
            hash.addData(QByteArrayView("\x1f", 1));
        }
        hash.addData(QByteArrayView("\x1e", 1));
    }
    sqlite3_finalize(statement);
    return hash.result();
}

QByteArray Rows(sqlite3* db)
{
    QByteArray all;
    for (const QString& table : core::UpdateTables())
        all += Digest(db, "select * from " + table.toUtf8() + " order by rowid");
    return all;
}

// What no update file may change.
QByteArray Frame(sqlite3* db)
{
    QByteArray all =
        Digest(db, "select type, name, tbl_name, sql from sqlite_schema order by name");
    all += Digest(db, "select * from db_password");
    all += Digest(db, "select name, file from pragma_database_list where name <> 'temp'");
    all += Digest(db, "select name from sqlite_temp_schema");
    for (const char* pragma :
         {"user_version", "application_id", "foreign_keys", "recursive_triggers", "query_only",
          "defer_foreign_keys", "journal_mode", "synchronous", "cache_size", "case_sensitive_like",
          "reverse_unordered_selects", "trusted_schema", "cell_size_check", "automatic_index",
          "busy_timeout"})
        all += Digest(db, QByteArray("pragma ") + pragma);
    all += QByteArray::number(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1));
    return all;
}

db::Connection& Database()
{
    static std::unique_ptr<db::Connection> connection;
    if (!connection) {
        const QString path = fuzz::ScratchDir() + QStringLiteral("/viveded.mdb");
        sqlite3* db = nullptr;
        if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
            fuzz::Fail("no template database");
        demo::CreateSchema(db, demo::DbKind::Main);
        db::SetDatabasePassword(db, QStringLiteral("pw"));
        sqlite3_exec(
            db,
            "insert into version values (120, '2026-12-01', '7', '7');"
            "insert into players (id_p, name_p, rank_p) values (1, 'Ann', 3), (2, 'Bo', 5);"
            "insert into matches (id1_g, id2_g, id_t_g, result_g) values (1, 2, 1, '5-3');"
            "insert into tours (id_t, name_t) values (1, 'Open');",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
        connection = std::make_unique<db::Connection>(
            QStringLiteral("Data Source=") + db::QuoteConnectionValue(path) +
            QStringLiteral(";Jet OLEDB:Database Password=pw"));
        connection->Open();
    }
    return *connection;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    const int number = (input.Byte() & 1) ? kVersion + 1 : kVersion;
    const QStringList lines = core::SplitUpdateLines(core::DecodeUpdateText(input.Rest()));

    db::Connection& connection = Database();
    sqlite3* db = connection.Handle();
    const QByteArray rows = Rows(db);
    const QByteArray frame = Frame(db);
    core::UpdateLimits limits;
    limits.statementBudgetMs = 200;
    connection.BeginTrans();
    bool applied = true;
    try {
        core::ApplyUpdateFile(connection, number, lines, limits);
    } catch (const core::UpdateLineError&) {
        applied = false;
    }
    // A failing write may have ended the whole transaction; the file's own scope did not
    // leak into it either way.
    if (!applied)
        fuzz::Check(Rows(db) == rows, "a refused file leaves the rows as they were",
                    lines.join('\n').left(2000));
    fuzz::Check(Frame(db) == frame, "a file changes nothing but rows", lines.join('\n').left(2000));
    fuzz::Check(!connection.Restricted(), "the restriction ends with the file");
    if (applied) {
        const core::DatabaseVersion version = core::ReadDatabaseVersion(connection);
        fuzz::Check(version.version == QString::number(number),
                    "an applied file reached its number", version.version);
    }
    if (connection.InTransaction())
        connection.RollbackTrans();
    fuzz::Check(Rows(db) == rows, "the rows are back after the rollback");
    return 0;
}
