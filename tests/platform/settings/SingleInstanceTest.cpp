/*
 * Checks that only the first SingleInstance under a name counts as first, that a later one can
 * make the first emit ShowRequested, and that nobody answers when no instance runs. It also checks
 * how a lock file left behind is judged. The lock of a process that has ended is taken over, while
 * the lock of a running process is kept.
 */
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QUuid>
#include <gtest/gtest.h>

using platform::SingleInstance;

namespace {

// A fresh random name keeps each test's instances apart from other tests and from earlier runs.
QString UniqueName()
{
    return "test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TEST(SingleInstanceTest, SecondStartAsksTheFirstToShow)
{
    const QString name = UniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.IsFirst());
    int shown = 0;
    QObject::connect(&first, &SingleInstance::ShowRequested, [&shown] { ++shown; });

    SingleInstance second(name);
    EXPECT_FALSE(second.IsFirst());
    EXPECT_TRUE(second.AskFirstToShow());
    // The signal arrives through the event loop, so events are processed in turns of 50 ms until
    // it comes or 5 seconds pass.
    for (QDeadlineTimer deadline(5000); shown == 0 && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(shown, 1);
}

TEST(SingleInstanceTest, NobodyAnswersWhenNoInstanceRuns)
{
    SingleInstance alone(UniqueName());
    // Under a fresh name no first instance is listening, so the request reaches nobody and returns
    // false.
    EXPECT_FALSE(alone.AskFirstToShow());
}

void WriteLockFile(const QString& name, qint64 pid)
{
    QFile lock(SingleInstance::LockFilePath(name));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Writes the process id, this application's name and the host name, one per line, in the form
    // a running instance's lock takes.
    lock.write(QByteArray::number(pid) + "\n" + QCoreApplication::applicationName().toUtf8() +
               "\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}

TEST(SingleInstanceTest, LockOfADeadProcessIsTakenOver)
{
    // A finished child's id stands for a run that crashed while holding the lock.
    QProcess child;
    // The child exits at once, and after waiting for it to finish its id belongs to a process that
    // no longer runs.
    child.start("true", {});
    ASSERT_TRUE(child.waitForStarted());
    const qint64 deadPid = child.processId();
    ASSERT_TRUE(child.waitForFinished());

    const QString crashed = UniqueName();
    WriteLockFile(crashed, deadPid);
    EXPECT_TRUE(SingleInstance(crashed).IsFirst());

    const QString running = UniqueName();
    // The test's own id is of a live process, with this application's name and this host, so the
    // new instance is not first.
    WriteLockFile(running, QCoreApplication::applicationPid());
    EXPECT_FALSE(SingleInstance(running).IsFirst());
    // The test wrote this lock itself and no instance took it over, so the test removes it.
    QFile::remove(SingleInstance::LockFilePath(running));
}

} // namespace
