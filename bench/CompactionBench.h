#pragma once

#include "Summary.h"

#include <QString>
#include <QTemporaryDir>

namespace bench {

// The compaction of the main database, on a copy of its own (it replaces the file), timed
// beside a bare VACUUM INTO of the same file.
class CompactionBench
{
  public:
    // Copies the main database of the program folder; the password is its setting.
    CompactionBench();
    CompactionBench(const CompactionBench&) = delete;
    CompactionBench& operator=(const CompactionBench&) = delete;

    SummaryRow Register() const;

  private:
    QTemporaryDir m_dir;
    QString m_file;
    QString m_password;
};

} // namespace bench
