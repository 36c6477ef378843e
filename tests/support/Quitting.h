#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <functional>

namespace testsupport {

// QCoreApplication::exit() while none of the application's own loop runs (as in a test)
// leaves the application quitting: every event loop started afterwards ends at once. Only a
// run of the application's loop clears that.

inline bool Quitting()
{
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
    return probe.exec() != 1;
}

// Runs the application's loop for one turn, which ends the quitting. Not from inside a loop.
inline void EndQuitting()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Runs the events of `ms` milliseconds, also while the application is quitting.
inline void ProcessEventsFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

// Runs events until `done`, for at most `ms` milliseconds; whether it came.
inline bool ProcessEventsUntil(const std::function<bool()>& done, int ms = 10000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return done();
}

} // namespace testsupport
