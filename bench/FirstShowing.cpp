/*
 * Times a row's first showing in fresh child processes and reads the times back from their output.
 * The parent starts this program again with --first NAME, waits for each child, finds its report
 * line and takes the median. The child sets the flag with SetFirstShowingProcess, then
 * ReportFirstRun runs BeforeOurs untimed, times one run of ours and prints the line. Each child is
 * tied to this process's lifetime through EndWithThisProcess.
 */
#include "FirstShowing.h"
#include "Callgrind.h"
#include "ChildProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// Set once at startup in a child and read by the benches to skip their checking runs.
bool firstShowingProcess = false;

constexpr char kReport[] = "first showing ms: ";

} // namespace

bool InFirstShowingProcess()
{
    return firstShowingProcess;
}

void SetFirstShowingProcess()
{
    firstShowingProcess = true;
}

void ReportFirstRun(const SummaryRow& row)
{
    if (row.BeforeOurs)
        row.BeforeOurs();
    // Under callgrind (--collect-atstart=no) only the first showing is counted.
    QElapsedTimer timer;
    timer.start();
    // The toggles bracket only RunOurs, so under callgrind just the showing is counted.
    CALLGRIND_TOGGLE_COLLECT;
    row.RunOurs();
    CALLGRIND_TOGGLE_COLLECT;
    // Nanoseconds over 1e6 gives milliseconds; for example 12,345,678 ns prints as 12.346.
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%s%.3f\n", kReport, ms);
    // Flushing makes the line reach the pipe even if the child's exit skips the usual stream
    // cleanup.
    std::fflush(stdout);
}

double MedianFirstShowing(const std::string& name, const QStringList& arguments, int samples)
{
    std::vector<double> times;
    for (int i = 0; i < samples; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // It ends with this process, and its servers with it.
        EndWithThisProcess(child);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{"--first", QString::fromStdString(name)} + arguments);
        // Waits up to 600,000 ms, that is ten minutes; a time-out, a crash or a nonzero exit code
        // throws.
        if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0)
            throw std::runtime_error("the first showing of " + name + " failed");
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        const auto report = std::find_if(lines.begin(), lines.end(), [](const QByteArray& line) {
            return line.startsWith(kReport);
        });
        if (report == lines.end())
            throw std::runtime_error("the first showing of " + name + " reported no time");
        // sizeof counts the terminating null, so subtracting one gives the 18 characters of the
        // prefix to skip.
        times.push_back(report->mid(int(sizeof kReport) - 1).trimmed().toDouble());
    }
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    // With at least one sample: an odd count takes the middle time, for example 5 of [4, 5, 9]; an
    // even count averages the two middle ones, for example 5.5 of [4, 5, 6, 9].
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

} // namespace bench
