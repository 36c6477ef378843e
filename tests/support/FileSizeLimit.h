#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

// Files this process writes cannot grow past `bytes` while the object lives: a write beyond
// fails (EFBIG) as on a full disk, for any user and on any file system. The signal that
// would end the process is ignored meanwhile.
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t bytes) : m_oldSignal(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_old{};
    void (*m_oldSignal)(int);
};

} // namespace testsupport
