#pragma once

#include <QString>
#include <QTemporaryDir>

namespace bench {

// Copies a file and waits until the copy is on the disk: the system would otherwise write it
// back while a row is timed (hundreds of megabytes for the ten-times database, and the
// first commit on a copied file waits for all of it). Throws when it cannot copy.
void CopyToDisk(const QString& from, const QString& to);

// A program folder for the benchmark: a copy of the databases of `dataFolder` (the
// program changes the main file at start-up), the English language file and the
// installation's default settings from `sourceFolder`, and a settings file of its own.
// The program folder override and TORVALE_SETTINGS point at it while the object lives.
class ProgramCopy
{
  public:
    ProgramCopy(const QString& dataFolder, const QString& sourceFolder);
    ~ProgramCopy();
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    // Copies the program into the folder, so that it runs on these files; returns its path.
    QString InstallProgram(const QString& executable) const;
    // The program folder itself.
    QString Folder() const { return m_dir.path(); }
    // A folder of the copy that only the user may enter, for the programs' runtime files.
    QString RuntimeFolder() const;

  private:
    QString Path(const QString& name) const;

    QTemporaryDir m_dir;
};

} // namespace bench
