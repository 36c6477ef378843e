/*
 * Turns Jet-dialect command text into a bound SQLite statement and steps it. Unless the connection
 * is restricted, the constructor first takes a statement from the connection's cache, keyed by the
 * untranslated text. On a miss it translates the text, prepares it and rejects anything after the
 * first statement. It marks the result to go back to the cache only when it is read-only and no *
 * was spelled out from table columns. Parameters are then bound by position, and Step and Fail
 * turn SQLite's result codes into a bool or a db::Error carrying the connection's last message.
 */
#include "platform/db/Statement.h"

#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

namespace db {

namespace {

// True when every byte in [text, end) is a space, tab, CR, LF or semicolon, so trailing separators
// after the one statement pass; an empty range is true as well.
bool OnlyBlanks(const char* text, const char* end)
{
    for (; text < end; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n' && *text != ';')
            return false;
    }
    return true;
}

QString DateTimeText(const QDateTime& value)
{
    // Date-only text for midnight, as dates are stored, so that comparisons with
    // stored dates hold.
    if (value.time() == QTime(0, 0))
        return value.date().toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

int BindText(sqlite3_stmt* statement, int index, const QString& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed as
    // soon as this returns.
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(statement, index, utf8.constData(), static_cast<int>(utf8.size()),
                             SQLITE_TRANSIENT);
}

int Bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // Both an invalid and a null variant bind NULL; every integer type below binds as a 64-bit
    // integer.
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index,
                                  static_cast<sqlite3_int64>(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    // Dates and times bind as text shaped like the translated date literals, so they compare as
    // text with stored dates.
    case QMetaType::QDate:
        return BindText(statement, index, value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QDateTime:
        return BindText(statement, index, DateTimeText(value.toDateTime()));
    case QMetaType::QTime:
        return BindText(statement, index, value.toTime().toString(QStringLiteral("hh:mm:ss")));
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(),
                                 static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    default:
        // Any other type, QString included, binds its QVariant::toString() text.
        return BindText(statement, index, value.toString());
    }
}

} // namespace

void FinalizeStatement::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

StatementHandle Prepare(sqlite3* handle, const char* sql, const char** tail)
{
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(handle, sql, -1, &statement, tail);
    // The statement is owned before rc is checked, so whatever prepare left behind is finalised
    // when the throw below unwinds.
    StatementHandle owned(statement);
    if (rc != SQLITE_OK)
        throw Error(sqlite3_errmsg(handle));
    return owned;
}

Statement::Statement(Connection& connection, const QString& jetSql, const QVariantList& params)
{
    // Blank text is rejected before any cache lookup or translation.
    if (jetSql.trimmed().isEmpty())
        throw Error("Command text was not set for the command object.");
    m_db = connection.Handle();
    // Text under a restriction never meets a statement prepared without it, nor leaves one
    // behind for others.
    const bool restricted = connection.Restricted();
    if (!restricted)
        m_statement = connection.Statements().Take(jetSql);
    if (!m_statement) {
        bool readsColumns = false;
        const QString sql =
            TranslateJetSql(jetSql, [&connection, &readsColumns](const QString& table) {
                // The flag records that the translation asked for a table's columns, i.e. that a *
                // was spelled out from them.
                readsColumns = true;
                return connection.TableColumns(table);
            });
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        m_statement =
            connection.PrepareStatement(utf8.constData(), SQLITE_PREPARE_PERSISTENT, &tail);
        // An empty handle means the text held no statement to run, which is reported the same way
        // as blank text.
        if (!m_statement)
            throw Error("Command text was not set for the command object.");
        // Jet runs exactly one statement; anything after it (also past a NUL) is an error,
        // never run or dropped silently.
        if (tail && !OnlyBlanks(tail, utf8.constData() + utf8.size()))
            throw Error("Characters found after end of SQL statement.");
        // Windows read with the same few statements again and again; changes are mostly
        // one-off texts. A * spelled out from the tables' columns would not follow a change
        // of the tables.
        if (!restricted && sqlite3_stmt_readonly(m_statement.Handle()) && !readsColumns)
            m_statement.KeepIn(connection.Statements(), jetSql);
    }
    sqlite3_stmt* handle = m_statement.Handle();
    const int count = sqlite3_bind_parameter_count(handle);
    for (int index = 1; index <= count; ++index) {
        // Missing values bind NULL and surplus ones are ignored; with params {a, b} and ?1 ?2 ?3,
        // ?3 is NULL.
        const QVariant value = index <= params.size() ? params[index - 1] : QVariant();
        if (Bind(handle, index, value) != SQLITE_OK)
            Fail();
    }
}

bool Statement::Step()
{
    const int rc = sqlite3_step(m_statement.Handle());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other code throws, an interruption asked for through RunLimits included.
    Fail();
}

void Statement::Fail() const
{
    throw Error(sqlite3_errmsg(m_db));
}

} // namespace db
