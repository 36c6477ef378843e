#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace platform {

class SaveFileError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// Who may read a file written as a unit besides its owner.
enum class FileReaders {
    AsBefore,  // the replaced file's permissions; a new file gets the default ones
    OwnerOnly, // the replaced file's owner permissions alone; a new file 0600
};

// Writes `data` to `path` (through a symbolic link, to its target) as a unit: into a file
// beside it (readable by its owner only until the rename when it replaces a file), every
// write and the sync checked, then renamed over it. The new file keeps the owner and group
// of the file it replaces; where the owner cannot be kept (another user's file), the file is
// not replaced. On any failure the file at `path` stays as it was and nothing is left beside
// it. Throws SaveFileError, its text the reason (the caller names the file).
//
// Only a kill before the rename leaves the file written aside, hidden and named as nothing
// else is: ".<name>.torvale-save-" and six letters or digits.
void WriteFileAsUnit(const QString& path, const QByteArray& data,
                     FileReaders readers = FileReaders::AsBefore);

// Removes what saves to `path` left beside it when the program was killed before the
// rename: files named as WriteFileAsUnit names them, of this process's user, and older
// than a minute (a save takes milliseconds; a younger one may be a save under way in a
// process that the single-instance lock does not reach). Returns how many it removed.
int RemoveLeftoverSaves(const QString& path);

// Test hook: while one lives, every WriteFileAsUnit in this thread fails at its flush with
// `reason`, as on a full disk.
class FailFileWritesForTesting
{
  public:
    explicit FailFileWritesForTesting(const QString& reason);
    ~FailFileWritesForTesting();
    FailFileWritesForTesting(const FailFileWritesForTesting&) = delete;
    FailFileWritesForTesting& operator=(const FailFileWritesForTesting&) = delete;

  private:
    QString m_previous;
};

} // namespace platform
