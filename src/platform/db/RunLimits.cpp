#include "platform/db/RunLimits.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

namespace db {

namespace {

// Steps of the virtual machine between two questions: a few microseconds of work.
constexpr int kStepsPerCheck = 1000;

} // namespace

RunLimits::RunLimits(Connection& connection, int maxValueBytes, std::function<bool()> interrupt)
    : m_handle(connection.Handle()),
      m_oldLength(sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, maxValueBytes)),
      m_interrupt(std::move(interrupt))
{
    if (m_interrupt)
        sqlite3_progress_handler(m_handle, kStepsPerCheck, &RunLimits::Progress, this);
}

RunLimits::~RunLimits()
{
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, m_oldLength);
}

int RunLimits::Progress(void* self)
{
    return static_cast<RunLimits*>(self)->m_interrupt() ? 1 : 0;
}

} // namespace db
