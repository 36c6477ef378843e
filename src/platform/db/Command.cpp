/*
 * Runs its text and parameters through a connection given at construction or later; executing
 * without one throws instead of touching the database.
 */
#include "platform/db/Command.h"

#include "platform/db/Connection.h"

namespace db {

Command::Command(Connection* connection) : m_connection(connection) {}

void Command::SetConnection(Connection* connection)
{
    m_connection = connection;
}

int Command::Execute()
{
    if (!m_connection)
        throw Error("The command has no connection.");
    return m_connection->Execute(CommandText(), Parameters());
}

} // namespace db
