#include "platform/db/Connection.h"

#include "platform/ProgramDir.h"
#include "platform/db/Statement.h"
#include "platform/db/TextCase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <sqlite3.h>

#include <string>
#include <utility>

namespace db {

namespace {

// SQLite counts every allocation under a global mutex, for statistics nothing here reads; it
// can be switched off only before the library starts, that is before the first connection
// (when something opened one earlier the call fails and changes nothing).
void ConfigureSqliteOnce()
{
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

// "key=value;" pairs; keys without regard to case. A value in double or single quotes holds
// any text, the quote itself doubled; other values are trimmed and end at ';'.
QHash<QString, QString> ParseConnectionString(const QString& text)
{
    QHash<QString, QString> pairs;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype equals = text.indexOf('=', i);
        if (equals < 0)
            break;
        const QString key = text.mid(i, equals - i).trimmed().toLower();
        qsizetype j = equals + 1;
        while (j < text.size() && text[j] == ' ')
            ++j;
        QString value;
        if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
            const QChar quote = text[j++];
            for (; j < text.size(); ++j) {
                if (text[j] == quote) {
                    if (j + 1 < text.size() && text[j + 1] == quote)
                        ++j;
                    else
                        break;
                }
                value += text[j];
            }
            const qsizetype semicolon = text.indexOf(';', j);
            i = semicolon < 0 ? text.size() : semicolon + 1;
        } else {
            const qsizetype semicolon = text.indexOf(';', j);
            const qsizetype end = semicolon < 0 ? text.size() : semicolon;
            value = text.mid(j, end - j).trimmed();
            i = end + 1;
        }
        if (!key.isEmpty())
            pairs.insert(key, value);
    }
    return pairs;
}

QString PasswordHash(const QString& salt, const QString& password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool HasTable(sqlite3* handle, const char* table)
{
    const StatementHandle statement =
        Prepare(handle, "select 1 from sqlite_master where type='table' and name=?1");
    sqlite3_bind_text(statement.get(), 1, table, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw Error(sqlite3_errmsg(handle));
    return rc == SQLITE_ROW;
}

void CheckPassword(sqlite3* handle, const QString& password)
{
    if (!HasTable(handle, "db_password"))
        return;
    const StatementHandle statement = Prepare(handle, "select salt, hash from db_password");
    bool valid = true;
    if (sqlite3_step(statement.get()) == SQLITE_ROW) {
        const auto text = [&](int column) {
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column)));
        };
        valid = PasswordHash(text(0), password).compare(text(1), Qt::CaseInsensitive) == 0;
    }
    if (!valid)
        throw Error("Not a valid password.");
}

void Exec(sqlite3* handle, const char* sql)
{
    if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errmsg(handle));
}

const char* ActionName(int action)
{
    switch (action) {
    case SQLITE_ATTACH:
        return "ATTACH";
    case SQLITE_DETACH:
        return "DETACH";
    case SQLITE_PRAGMA:
        return "PRAGMA";
    case SQLITE_TRANSACTION:
        return "transaction control";
    case SQLITE_SAVEPOINT:
        return "SAVEPOINT";
    case SQLITE_ANALYZE:
        return "ANALYZE";
    case SQLITE_REINDEX:
        return "REINDEX";
    case SQLITE_ALTER_TABLE:
        return "ALTER TABLE";
    case SQLITE_RECURSIVE:
        return "a recursive query";
    case SQLITE_INSERT:
        return "inserting into";
    case SQLITE_UPDATE:
        return "updating";
    case SQLITE_DELETE:
        return "deleting from";
    case SQLITE_READ:
        return "reading";
    default:
        return "changing the schema";
    }
}

// What a schema change does to the object it names; null for other actions.
const char* SchemaChangeName(int action)
{
    switch (action) {
    case SQLITE_CREATE_TABLE:
        return "creating the table";
    case SQLITE_CREATE_TEMP_TABLE:
        return "creating the temporary table";
    case SQLITE_DROP_TABLE:
        return "dropping the table";
    case SQLITE_DROP_TEMP_TABLE:
        return "dropping the temporary table";
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
        return "creating the index";
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
        return "dropping the index";
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
        return "creating the view";
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
        return "dropping the view";
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
        return "creating the trigger";
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
        return "dropping the trigger";
    case SQLITE_CREATE_VTABLE:
        return "creating the virtual table";
    case SQLITE_DROP_VTABLE:
        return "dropping the virtual table";
    default:
        return nullptr;
    }
}

bool IsMainSchemaTable(const QString& name)
{
    return name.compare(QLatin1String("sqlite_master"), Qt::CaseInsensitive) == 0;
}

bool IsSchemaTable(const QString& name)
{
    return IsMainSchemaTable(name) ||
           name.compare(QLatin1String("sqlite_temp_master"), Qt::CaseInsensitive) == 0;
}

// SQLite's words for a table or column that the file lacks ("no such table: main.Matches",
// "no such column: p.name_p") leave the user guessing which file is meant: the message names
// the file and the bare name instead. Any other failure keeps SQLite's words.
std::string PrepareFailure(sqlite3* handle, const QString& path)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    const std::pair<QLatin1String, const char*> missing[] = {
        {QLatin1String("no such table: "), "holds no table"},
        {QLatin1String("no such column: "), "lacks the column"}};
    for (const auto& [words, lacks] : missing) {
        if (!message.startsWith(words))
            continue;
        const QString qualified = message.mid(words.size());
        return QStringLiteral("The database file '%1' %2 %3: it is damaged, or another file "
                              "took its name.")
            .arg(QDir::toNativeSeparators(path), QLatin1String(lacks),
                 qualified.mid(qualified.lastIndexOf('.') + 1))
            .toStdString();
    }
    return message.toStdString();
}

} // namespace

struct Connection::Restriction
{
    QSet<QString> tables; // lower case
    bool sawRows = false; // the statement reads or changes rows
    QString refusal;      // why the statement was refused
    // The refusal stands for a step let through so that the next one names the object.
    bool provisional = false;
    // SQLite declares the columns of a table-valued function (pragma_table_info, json_each)
    // on its first use by building, and never running, a write of the schema table. That is
    // let through, so that the statement is refused for the function it names.
    bool declaringFunction = false;

    void Reset()
    {
        sawRows = false;
        refusal.clear();
        provisional = false;
        declaringFunction = false;
    }

    int Refuse(const QString& why)
    {
        if (refusal.isEmpty() || provisional)
            refusal = why;
        provisional = false;
        return SQLITE_DENY;
    }

    int Decide(int action, const char* first, const char* second, const char* database)
    {
        const QString name = QString::fromUtf8(first);
        // A statement's own write of the schema table is refused before it gets here.
        const bool schemaTable = qstrcmp(database, "main") == 0 && IsMainSchemaTable(name);
        if (schemaTable && action == SQLITE_UPDATE) {
            declaringFunction = true;
            return SQLITE_IGNORE;
        }
        if (schemaTable && action == SQLITE_READ && declaringFunction) {
            declaringFunction = false;
            return SQLITE_IGNORE;
        }
        declaringFunction = false;
        // A schema change writes the schema table before it names its object. That write
        // is let through so that the next step, refused, names the table; the refusal
        // noted here refuses the statement even if no step follows.
        if (IsSchemaTable(name) && (action == SQLITE_INSERT || action == SQLITE_DELETE)) {
            Refuse(QStringLiteral("%1 the table %2").arg(ActionName(action), name));
            provisional = true;
            return SQLITE_OK;
        }
        switch (action) {
        case SQLITE_SELECT:
            sawRows = true;
            return SQLITE_OK;
        case SQLITE_FUNCTION: {
            const QString function = QString::fromUtf8(second).toLower();
            if (function == QLatin1String("load_extension") ||
                function == QLatin1String("fts3_tokenizer"))
                return Refuse(QStringLiteral("the function %1").arg(function));
            return SQLITE_OK;
        }
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            sawRows = true;
            [[fallthrough]];
        case SQLITE_READ:
            // count(*) reads a table without naming its database; no other can be attached.
            if ((!database || qstrcmp(database, "main") == 0) && tables.contains(name.toLower()))
                return SQLITE_OK;
            if (name.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive))
                return Refuse(QStringLiteral("the pragma function %1").arg(name));
            return Refuse(QStringLiteral("%1 the table %2").arg(ActionName(action), name));
        default:
            if (const char* change = SchemaChangeName(action))
                return Refuse(QStringLiteral("%1 %2").arg(QLatin1String(change), name));
            return Refuse(QString::fromLatin1(ActionName(action)));
        }
    }

    static int Authorize(void* self, int action, const char* first, const char* second,
                         const char* database, const char* /*trigger*/)
    {
        return static_cast<Restriction*>(self)->Decide(action, first, second, database);
    }
};

class Connection::Unrestricted
{
  public:
    explicit Unrestricted(Connection& connection) : m_connection(connection)
    {
        sqlite3_set_authorizer(m_connection.Handle(), nullptr, nullptr);
    }
    ~Unrestricted() { m_connection.InstallRestriction(); }
    Unrestricted(const Unrestricted&) = delete;
    Unrestricted& operator=(const Unrestricted&) = delete;

  private:
    Connection& m_connection;
};

Connection::Connection() = default;

Connection::Connection(const QString& connectionString) : m_connectionString(connectionString) {}

Connection::~Connection()
{
    Close();
}

void Connection::SetConnectionString(const QString& connectionString)
{
    Close();
    m_connectionString = connectionString;
}

QString Connection::ConnectionString() const
{
    return m_connectionString;
}

QString Connection::FilePath() const
{
    const QString source =
        ParseConnectionString(m_connectionString).value(QStringLiteral("data source"));
    return source.isEmpty() ? QString() : DataSourcePath(source);
}

void Connection::Open()
{
    if (m_handle)
        return;
    const QHash<QString, QString> options = ParseConnectionString(m_connectionString);
    const QString source = options.value(QStringLiteral("data source"));
    if (source.isEmpty())
        throw Error("The connection names no data source.");
    const QString path = DataSourcePath(source);
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("Could not find file '%1'.")
                        .arg(QDir::toNativeSeparators(path))
                        .toStdString());

    ConfigureSqliteOnce();
    sqlite3* handle = nullptr;
    // A connection is used by one thread at a time, so SQLite need not lock it on every
    // call; reading a long list makes hundreds of thousands of calls.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (rc != SQLITE_OK)
            throw Error(handle ? sqlite3_errmsg(handle) : "Out of memory.");
        sqlite3_busy_timeout(handle, 2000);
        if (RegisterTextCase(handle) != SQLITE_OK)
            throw Error(sqlite3_errmsg(handle));
        // The default cache of 2 MB is smaller than one long match list touches, so every
        // list would be read from the file again; the cache fills only as pages are read.
        Exec(handle, "PRAGMA cache_size=-16384");
        // A long list is sorted in memory: on a file the sort of a player's whole list
        // writes and reads it back once more.
        Exec(handle, "PRAGMA temp_store=MEMORY");
        // Pages are read from a mapping of the file rather than copied into the cache: the
        // first long list in a process otherwise fills megabytes of fresh cache memory, and
        // the faults of that memory cost more than reading the pages does.
        Exec(handle, "PRAGMA mmap_size=1073741824");
        CheckPassword(handle, options.value(QStringLiteral("jet oledb:database password")));
    } catch (...) {
        sqlite3_close_v2(handle);
        throw;
    }
    m_handle = handle;
    m_transactionDepth = 0;
    InstallRestriction();
}

void Connection::Close()
{
    if (!m_handle)
        return;
    m_statements.Clear();
    sqlite3_close_v2(m_handle); // rolls back an open transaction
    m_handle = nullptr;
    m_transactionDepth = 0;
}

bool Connection::Connected() const
{
    return m_handle != nullptr;
}

sqlite3* Connection::Handle()
{
    Open();
    return m_handle;
}

int Connection::Execute(const QString& jetSql, const QVariantList& params)
{
    Statement statement(*this, jetSql, params);
    while (statement.Step()) {
    }
    return sqlite3_stmt_readonly(statement.Handle()) ? 0 : sqlite3_changes(m_handle);
}

void Connection::Run(const char* sql)
{
    const Unrestricted unrestricted(*this);
    Exec(Handle(), sql);
}

void Connection::BeginTrans()
{
    Run(m_transactionDepth == 0 ? "begin" : "savepoint nested");
    ++m_transactionDepth;
}

void Connection::CommitTrans()
{
    if (m_transactionDepth == 0)
        throw Error("No transaction is active.");
    Run(m_transactionDepth == 1 ? "commit" : "release nested");
    --m_transactionDepth;
}

void Connection::RollbackTrans()
{
    if (m_transactionDepth == 0)
        throw Error("No transaction is active.");
    --m_transactionDepth;
    if (!m_handle || sqlite3_get_autocommit(m_handle)) {
        // SQLite has already rolled the whole transaction back after an error.
        m_transactionDepth = 0;
        return;
    }
    Run(m_transactionDepth == 0 ? "rollback" : "rollback to nested; release nested");
}

bool Connection::InTransaction() const
{
    return m_transactionDepth > 0;
}

QStringList Connection::TableColumns(const QString& table)
{
    QStringList columns;
    const Unrestricted unrestricted(*this);
    const StatementHandle statement = Prepare(Handle(), "select name from pragma_table_info(?1)");
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(statement.get(), 1, name.constData(), static_cast<int>(name.size()),
                      SQLITE_STATIC);
    while (sqlite3_step(statement.get()) == SQLITE_ROW)
        columns.append(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0))));
    return columns;
}

void Connection::RestrictToTables(const QStringList& tables)
{
    if (tables.isEmpty()) {
        m_restriction.reset();
    } else {
        m_restriction = std::make_unique<Restriction>();
        for (const QString& table : tables)
            m_restriction->tables.insert(table.toLower());
    }
    InstallRestriction();
}

void Connection::InstallRestriction()
{
    if (!m_handle)
        return;
    if (m_restriction)
        sqlite3_set_authorizer(m_handle, &Restriction::Authorize, m_restriction.get());
    else
        sqlite3_set_authorizer(m_handle, nullptr, nullptr);
}

PreparedStatement Connection::PrepareStatement(const char* sql, unsigned flags, const char** tail)
{
    sqlite3* handle = Handle();
    if (m_restriction)
        m_restriction->Reset();
    sqlite3_stmt* prepared = nullptr;
    const int rc = sqlite3_prepare_v3(handle, sql, -1, flags, &prepared, tail);
    PreparedStatement statement(prepared);
    // A refusal stops the statement also where its step was let through.
    if (m_restriction && !m_restriction->refusal.isEmpty())
        throw Error(("Not authorized: " + m_restriction->refusal + '.').toStdString());
    // Text from outside that names what is not there is its own fault, not the file's.
    if (rc != SQLITE_OK)
        throw Error(m_restriction ? std::string(sqlite3_errmsg(handle))
                                  : PrepareFailure(handle, FilePath()));
    if (statement && m_restriction && !m_restriction->sawRows)
        throw Error("Not authorized: the statement neither reads nor changes rows.");
    return statement;
}

TableRestriction::TableRestriction(Connection& connection, const QStringList& tables)
    : m_connection(connection)
{
    m_connection.RestrictToTables(tables);
}

TableRestriction::~TableRestriction()
{
    m_connection.RestrictToTables({});
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.BeginTrans();
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_connection.RollbackTrans();
    } catch (const Error&) {
        // The connection is gone or already rolled back; nothing is left to undo.
    }
}

void Transaction::Commit()
{
    m_connection.CommitTrans();
    m_done = true;
}

QString QuoteConnectionValue(const QString& value)
{
    const bool plain = !value.contains(';') && !value.contains('"') && !value.contains('\'') &&
                       value.trimmed() == value;
    if (plain)
        return value;
    QString quoted = value;
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

// The search without regard to case lists the folder, which costs more than the rest of
// opening a small file; a name spelled as on disk needs no search, and the search would
// find it first too.
QString DataSourcePath(const QString& source)
{
    if (QDir::isAbsolutePath(source))
        return source;
    QString name = source;
    name.replace('\\', '/');
    const QString spelled = QDir(platform::ProgramFolder()).absoluteFilePath(name);
    return QFileInfo::exists(spelled) ? spelled : platform::ProgramFile(source);
}

void SetDatabasePassword(sqlite3* handle, const QString& password)
{
    if (password.isEmpty()) {
        Exec(handle, "drop table if exists db_password");
        return;
    }
    const QString salt = QString::number(QRandomGenerator::system()->generate64(), 16);
    Exec(handle, "savepoint password");
    Exec(handle, "create table if not exists db_password(salt TEXT NOT NULL, hash TEXT NOT NULL)");
    Exec(handle, "delete from db_password");
    StatementHandle statement =
        Prepare(handle, "insert into db_password(salt, hash) values (?1, ?2)");
    const QByteArray saltText = salt.toUtf8();
    const QByteArray hashText = PasswordHash(salt, password).toUtf8();
    sqlite3_bind_text(statement.get(), 1, saltText.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(statement.get(), 2, hashText.constData(), -1, SQLITE_STATIC);
    const int rc = sqlite3_step(statement.get());
    statement.reset();
    if (rc != SQLITE_DONE) {
        const Error error(sqlite3_errmsg(handle));
        sqlite3_exec(handle, "rollback to password; release password", nullptr, nullptr, nullptr);
        throw error;
    }
    Exec(handle, "release password");
}

} // namespace db
