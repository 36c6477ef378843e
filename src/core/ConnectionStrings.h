#pragma once

#include <QString>

namespace core {

// The connection strings every window copies. The main database password is a
// setting, never a literal of the program.
QString MainConnectionString(const QString& password);
// The main database's file name in the program folder, as the connection names it.
QString MainDatabaseFile();
QString UserConnectionString();
// Notes, links and bets files are opened without a password.
QString PlainConnectionString(const QString& file);

} // namespace core
