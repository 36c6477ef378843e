#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <stdexcept>

namespace platform {

class SaveFileError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// Writes `data` to `path` as a unit: into a file beside it, every write and the flush
// checked (a buffered write fails only at the flush, and a commit after it would still
// rename an empty or cut file over the old one), then renamed over it. On any failure the
// file at `path` stays as it was and nothing is left beside it. Empty `permissions` keep
// Qt's default for a new file. Throws SaveFileError, its text the reason (the caller
// names the file).
void WriteFileAsUnit(const QString& path, const QByteArray& data,
                     QFileDevice::Permissions permissions = {});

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
