#pragma once

#include "demodata/Schema.h"

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

namespace testsupport {

// A program folder in a temp dir with its own settings file, the English
// language file and whatever databases a test writes into it. The program
// folder override and TORVALE_SETTINGS point at it while the object lives; the current
// directory, which the main window moves into the program folder, comes back with its end.
class ProgramFolder
{
  public:
    // withSettings false: no settings file and no installation defaults.
    explicit ProgramFolder(bool withSettings = true);
    ~ProgramFolder();

    QString Path(const QString& name = QString()) const;
    QString SettingsFile() const;
    // Runs SQL on a database file of the folder (created when missing).
    void Exec(const QString& file, const QString& sql) const;
    // Each kind's database file under its own name, with every table and index and no rows.
    void CreateDatabases(std::initializer_list<demo::DbKind> kinds) const;
    void SetPassword(const QString& file, const QString& password) const;
    // The small main and user databases most window tests start from.
    void WriteStandardDatabases(const QString& password = "Rp4zWn7cKe2yTs9") const;

  private:
    QTemporaryDir m_dir;
    QByteArray m_oldSettings;
    QString m_oldCurrent;
};

} // namespace testsupport
