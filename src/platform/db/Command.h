#pragma once

#include "platform/db/JetCommand.h"

namespace db {

class Connection;

// A statement that returns no records (insert, update, delete).
class Command : public JetCommand
{
  public:
    explicit Command(Connection* connection = nullptr);

    void SetConnection(Connection* connection);
    int Execute(); // rows changed; throws db::Error

  private:
    Connection* m_connection;
};

} // namespace db
