#pragma once

class QProcess;

namespace bench {

// Makes the process that `process` starts next end with this one, however this one ends: an
// error, Google Benchmark's own exit, Ctrl+C, SIGTERM or kill -9. The local servers and the
// processes of the first showings would otherwise be left running.
void EndWithThisProcess(QProcess& process);

} // namespace bench
