#pragma once

#include <QString>
#include <QTemporaryDir>

struct sqlite3;

namespace testsupport {

// A temporary program folder holding one SQLite database with the main tables
// (players, matches, stats, tours, rounds) in their stored column order. The program
// folder points at it while the fixture lives.
class SqliteFixture
{
  public:
    explicit SqliteFixture(const QString& fileName = QStringLiteral("viveded.mdb"));
    ~SqliteFixture();
    SqliteFixture(const SqliteFixture&) = delete;
    SqliteFixture& operator=(const SqliteFixture&) = delete;

    QString Folder() const;
    QString FilePath() const;
    // A Jet-style connection string naming the file relative to the program folder.
    QString ConnectionString(const QString& password = QString()) const;

    sqlite3* Handle() { return m_handle; }
    void Exec(const QString& sql); // plain SQLite, for setting up; fails the test on error

  private:
    QTemporaryDir m_dir;
    QString m_fileName;
    sqlite3* m_handle = nullptr;
};

} // namespace testsupport
