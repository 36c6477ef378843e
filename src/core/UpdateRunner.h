#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace db {
class Connection;
}

namespace core {

// The main database's tables that update files may read and change.
const QStringList& UpdateTables();

// The line of an update file that failed: its number counted from 0 (-1 when the file as a
// whole failed) and its text as it stands in the file. what() says why.
class UpdateLineError : public std::runtime_error
{
  public:
    UpdateLineError(int line, const QString& text, const std::string& reason);
    int Line() const { return m_line; }
    const QString& Text() const { return m_text; }

  private:
    int m_line;
    QString m_text;
};

// The user stopped the file while it ran; it is rolled back.
class UpdateCancelled : public std::runtime_error
{
  public:
    UpdateCancelled();
};

// Sizes beyond which update data are refused.
constexpr qsizetype kMaxUpdateFileBytes = 64 * 1024 * 1024;
constexpr int kMaxUpdateValueBytes = 1024 * 1024;
// A download of the update that brings nothing for this long has stalled.
constexpr int kUpdateStallLimitMs = 30000;
// A statement of an update file that runs longer fails its file; real files' statements take
// milliseconds.
constexpr int kUpdateStatementBudgetMs = 5000;

// What bounds the run of one update file.
struct UpdateLimits
{
    int statementBudgetMs = kUpdateStatementBudgetMs;
    int maxValueBytes = kMaxUpdateValueBytes;
    // Asked every few tens of milliseconds while the file runs, between statements and inside
    // a long one; it may let the window breathe. True stops the file: UpdateCancelled.
    std::function<bool()> stopRequested;
};

// Applies the lines of update file `number` in one transaction (a savepoint when one is
// already open): each line is expanded and run as one statement, restricted to the rows of
// UpdateTables() and to `limits`. The file must leave the data version at its own number;
// a file that does not (one cut off before its last line) is refused. The first line that
// fails or is refused rolls the file back and throws UpdateLineError; a file without lines
// fails as a whole.
void ApplyUpdateFile(db::Connection& connection, int number, const QStringList& lines,
                     const UpdateLimits& limits = {});

// `ver` and `dat` of the version table as the main window keeps them.
struct DatabaseVersion
{
    QString version;
    QString date;
};
DatabaseVersion ReadDatabaseVersion(db::Connection& connection);

// A line of an update file as a message shows it: at most its first 200 characters, and when
// it is longer, how long it is.
QString LineForMessage(const QString& line);

} // namespace core
