#pragma once

#include <stdexcept>

namespace db {

// A failure of the data layer. The message is meant for the user, as the windows show
// it unchanged; it never carries a password.
class Error : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

} // namespace db
