#include "ChildProcess.h"

#include <QProcess>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace bench {

void EndWithThisProcess(QProcess& process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // This process may have ended before the child asked to follow it.
        if (::getppid() != parent)
            ::_exit(1);
    });
}

} // namespace bench
