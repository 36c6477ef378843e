#pragma once

#include <functional>

struct sqlite3;

namespace db {

class Connection;

// Bounds for statements whose text comes from outside, for the life of the scope: a text or
// blob value may be at most `maxValueBytes` long, and `interrupt` is asked every thousand steps
// of a running statement whether to stop it (it then fails as interrupted). The
// connection's length limit comes back when the scope ends; end the scope before a rollback,
// so that the rollback itself is never interrupted.
class RunLimits
{
  public:
    RunLimits(Connection& connection, int maxValueBytes, std::function<bool()> interrupt);
    ~RunLimits();
    RunLimits(const RunLimits&) = delete;
    RunLimits& operator=(const RunLimits&) = delete;

  private:
    static int Progress(void* self);

    sqlite3* m_handle;
    int m_oldLength;
    std::function<bool()> m_interrupt;
};

} // namespace db
