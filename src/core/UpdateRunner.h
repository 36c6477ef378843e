#pragma once

#include <QString>
#include <QStringList>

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
    int Line() const { return line_; }
    const QString& Text() const { return text_; }

  private:
    int line_;
    QString text_;
};

// Applies the lines of one update file in one transaction (a savepoint when one is already
// open): each line is expanded and run as one statement, restricted to the rows of
// UpdateTables(). The first line that fails or is refused rolls the file back and throws
// UpdateLineError; a file without lines fails as a whole.
void ApplyUpdateFile(db::Connection& connection, const QStringList& lines);

// `ver` and `dat` of the version table as the main window keeps them.
struct DatabaseVersion
{
    QString version;
    QString date;
};
DatabaseVersion ReadDatabaseVersion(db::Connection& connection);

} // namespace core
