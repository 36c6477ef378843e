/*
 * Keeps a statement's text and its parameter values in a list numbered from one, which grows as
 * higher numbers are set.
 */
#include "platform/db/JetCommand.h"

#include "platform/db/Error.h"

namespace db {

void JetCommand::SetCommandText(const QString& jetSql)
{
    m_commandText = jetSql;
    m_parameters.clear();
}

void JetCommand::SetParameter(int number, const QVariant& value)
{
    if (number < 1)
        throw Error("Parameter numbers start at 1.");
    // Setting number 3 on an empty list first adds null values, so parameters 1 and 2 stay null
    // until they are set.
    while (m_parameters.size() < number)
        m_parameters.append(QVariant());
    m_parameters[number - 1] = value;
}

} // namespace db
