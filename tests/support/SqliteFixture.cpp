/*
 * Builds a throwaway SQLite database for tests. The constructor points the program folder override
 * at a temporary directory, opens the file there and runs the schema script; the destructor closes
 * the handle and clears the override. Exec runs plain SQL through sqlite3_exec and turns an error
 * into a non-fatal test failure that carries the message and the statement. ConnectionString names
 * only the file, so it resolves to the fixture's database only while the override set by the
 * constructor holds.
 */
#include "support/SqliteFixture.h"

#include "platform/ProgramDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testsupport {

namespace {

// The script creates five tables and four indexes on matches and stats. Text columns use nocase
// collation, so comparisons against them in queries ignore ASCII case.
const char* const kSchema = R"(
create table players (id_p integer primary key, name_p text collate nocase, country_p text collate nocase,
  date_p date, rank_p integer, point_p integer, progress_p integer, prize_p integer, pro_p integer,
  pin_p text collate nocase, hmb_p integer, lives_p text collate nocase,
  cat0 boolean, cat1 boolean, cat2 boolean, cat3 boolean, cat4 boolean,
  cat5 boolean, cat6 boolean, cat7 boolean, cat8 boolean, cat9 boolean);
create table matches (id1_g integer, id2_g integer, id_t_g integer, id_r_g integer, result_g text collate nocase,
  date_g date, odd1 real, oddx real, odd2 real);
create table stats (id1_s integer, id2_s integer, idt_s integer, stat1_s text collate nocase,
  stat2_s text collate nocase);
create table tours (id_t integer primary key, name_t text collate nocase, rank_t integer, bdate_t date,
  edate_t date, country_t text collate nocase, link_t integer, prize_t text collate nocase,
  url_t text collate nocase);
create table rounds (id_r integer primary key, name_r text collate nocase);
create index matches_id1 on matches(id1_g);
create index matches_id2 on matches(id2_g);
create index matches_tour on matches(id_t_g);
create index stats_match on stats(id1_s, id2_s, idt_s);
)";

} // namespace

SqliteFixture::SqliteFixture(const QString& fileName) : m_fileName(fileName)
{
    EXPECT_TRUE(m_dir.isValid());
    platform::SetProgramFolderOverride(m_dir.path());
    // The override must be set before this step, since FilePath and ConnectionString both depend
    // on the temporary directory.
    EXPECT_EQ(sqlite3_open(QFile::encodeName(FilePath()).constData(), &m_handle), SQLITE_OK);
    Exec(QString::fromLatin1(kSchema));
}

SqliteFixture::~SqliteFixture()
{
    sqlite3_close_v2(m_handle);
    platform::SetProgramFolderOverride(QString());
}

QString SqliteFixture::Folder() const
{
    return m_dir.path();
}

QString SqliteFixture::FilePath() const
{
    return m_dir.filePath(m_fileName);
}

QString SqliteFixture::ConnectionString(const QString& password) const
{
    return QStringLiteral(
               "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=%1;"
               "Mode=Share Deny None;Jet OLEDB:Database Password=%2;Jet OLEDB:Engine Type=5")
        .arg(m_fileName, password);
}

void SqliteFixture::Exec(const QString& sql)
{
    char* message = nullptr;
    // sqlite3_exec allocates the error message only on failure; it is copied into the failure text
    // first and freed after.
    if (sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << "fixture SQL failed: " << (message ? message : "") << "\n"
                      << sql.toStdString();
        sqlite3_free(message);
    }
}

} // namespace testsupport
