#pragma once

#include <QString>

#include <stdexcept>

namespace db {
class Connection;
}

// The database service of the options dialog: compacting the main database and copying
// the user's category marks into it.
namespace core {

// Why a compaction stopped; the database file is then where it was. The text names the
// step and the reason, never the password.
class CompactionError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

struct CompactionResult
{
    QString backupPath; // the file as it was before, "<name>.bak" beside it
    qint64 sizeBefore = 0;
    qint64 sizeAfter = 0;
};

// Compacts the database file `path`, which must be closed by every connection: a compacted
// copy is written beside it and checked (integrity, and that it opens with `password`);
// then the file is kept as "<name>.bak" as well, replacing an older one (whatever the case
// of its name), and the copy takes the file's name in one rename. Whenever the work stops,
// the file's name holds the old file or the compacted one. Throws CompactionError.
CompactionResult CompactDatabase(const QString& path, const QString& password);

enum class CompactionRecovery {
    Nothing,    // no compaction was interrupted
    Cleaned,    // the file was in place; what the compaction left beside it is removed
    Finished,   // the file was missing: a complete, checked compacted copy took its place
    RolledBack, // the file was missing: its backup took its place again
};

// At start-up, before the database file `path` is opened: sets right what a compaction
// that was stopped (the program killed, the machine off) left behind. Fails silently: what
// cannot be set right is left as it is and the opening reports it.
CompactionRecovery RecoverInterruptedCompaction(const QString& path, const QString& password);

// The points of the work at which a test stops it, as a kill would.
enum class CompactionStep { CopyChecked, BackupKept };
void SetCompactionStepHookForTesting(void (*hook)(CompactionStep));

// Copies the marks of table player_categories (user database: id_p, cat0 to cat9) into
// cat0 to cat9 of the same players in the main database, in one transaction; a NULL mark
// is off, a row without a player changes nothing. Returns the rows read. Throws db::Error,
// and then nothing is changed.
int CopyUserCategories(db::Connection& user, db::Connection& main);

} // namespace core
