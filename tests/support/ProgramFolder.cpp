/*
 * Sets up a program folder for a test and tears it down. The constructor saves the
 * TORVALE_SETTINGS variable and the current directory, points the variable at a settings file in
 * the folder, and makes the platform use the folder. It then copies in the English language file
 * and, on request, the default settings. The destructor restores the saved values. Exec,
 * CreateDatabases and SetPassword each open their own SQLite connection to a file of the folder,
 * and WriteStandardDatabases uses them to build two fixture databases.
 */
#include "support/ProgramFolder.h"

#include "platform/ProgramDir.h"
#include "platform/db/Connection.h"
#include "support/FixtureRows.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace testsupport {

namespace {

// An open connection to a file of the folder that closes with the object.
class Handle
{
  public:
    explicit Handle(const QString& path)
    {
        // sqlite3_open can return a connection even when it fails, so it is closed before the
        // throw.
        if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK) {
            sqlite3_close(m_db);
            throw std::runtime_error("cannot open fixture database");
        }
    }
    ~Handle() { sqlite3_close(m_db); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    sqlite3* get() const { return m_db; }

  private:
    sqlite3* m_db = nullptr;
};

} // namespace

ProgramFolder::ProgramFolder(bool withSettings)
{
    m_oldSettings = qgetenv("TORVALE_SETTINGS");
    m_oldCurrent = QDir::currentPath();
    qputenv("TORVALE_SETTINGS", SettingsFile().toUtf8());
    platform::SetProgramFolderOverride(m_dir.path());
    QDir(m_dir.path()).mkpath("lang");
    QFile::copy(QStringLiteral(TORVALE_SOURCE_DIR) + "/resources/lang/English.lng",
                Path("lang/English.lng"));
    if (withSettings)
        QFile::copy(QStringLiteral(TORVALE_SOURCE_DIR) + "/resources/settings/torvale-defaults.reg",
                    Path("torvale-defaults.reg"));
}

ProgramFolder::~ProgramFolder()
{
    QDir::setCurrent(m_oldCurrent);
    platform::SetProgramFolderOverride(QString());
    // An empty saved value unsets the variable, so one that was set but empty comes back unset.
    if (m_oldSettings.isEmpty())
        qunsetenv("TORVALE_SETTINGS");
    else
        qputenv("TORVALE_SETTINGS", m_oldSettings);
}

QString ProgramFolder::Path(const QString& name) const
{
    return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
}

QString ProgramFolder::SettingsFile() const
{
    return m_dir.filePath("user-settings.reg");
}

void ProgramFolder::Exec(const QString& file, const QString& sql) const
{
    // The connection lasts for this call only; SQLite creates a missing file, and the text may
    // hold several statements, run in order.
    const Handle db(Path(file));
    char* error = nullptr;
    const int rc = sqlite3_exec(db.get(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        throw std::runtime_error("fixture SQL failed: " + message);
}

void ProgramFolder::CreateDatabases(std::initializer_list<demo::DbKind> kinds) const
{
    // The temporary Handle lives to the end of the full expression, so the connection stays open
    // for the whole call.
    for (demo::DbKind kind : kinds)
        demo::CreateSchema(Handle(Path(demo::FileName(kind))).get(), kind);
}

void ProgramFolder::SetPassword(const QString& file, const QString& password) const
{
    db::SetDatabasePassword(Handle(Path(file)).get(), password);
}

void ProgramFolder::WriteStandardDatabases(const QString& password) const
{
    Exec("viveded.mdb", R"(
        create table version (ver integer, dat datetime, new_r text collate nocase, last_r text collate nocase);
        insert into version values (120, '2026-12-01', '7', '7');
        create table rounds (id_r integer primary key, name_r text collate nocase);
        create table players (id_p integer primary key, name_p text collate nocase, country_p text collate nocase,
            date_p datetime, rank_p integer, point_p integer, progress_p integer, prize_p integer, pro_p integer,
            pin_p text, hmb_p integer, lives_p text, cat0 boolean, cat1 boolean, cat2 boolean, cat3 boolean,
            cat4 boolean, cat5 boolean, cat6 boolean, cat7 boolean, cat8 boolean, cat9 boolean);
        create table ratings (id_p_r integer, date_r integer, rank_r integer, total_r integer, pm_r integer,
            start_r integer, prev_r integer, this_r integer);
    )");
    Exec("viveded.mdb", NumberedRounds());
    // The password goes on only after the schema and rows are written.
    if (!password.isEmpty())
        SetPassword("viveded.mdb", password);
    Exec("MyData.mdb", R"(
        create table categories (id_cat integer, name_cat text collate nocase);
    )");
    Exec("MyData.mdb", NumberedCategories());
}

} // namespace testsupport
