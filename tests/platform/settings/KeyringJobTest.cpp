#include "platform/KeyringJob.h"

#include "support/Quitting.h"

#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Stands in for a keyring job (the desktop's keyring is never reached from tests): it ends
// when the test says so, and until then, like a keychain job, holds no error.
class StandInJob : public QObject
{
    Q_OBJECT
  public:
    void setAutoDelete(bool on) { autoDelete = on; }
    void start() { started = true; }
    void Finish(bool withError)
    {
        failed = withError;
        emit finished(this);
        if (autoDelete)
            deleteLater();
    }

    bool started = false;
    bool autoDelete = false;
    bool failed = false;

  signals:
    void finished(StandInJob* job);
};

bool Succeeded(const StandInJob& job)
{
    return !job.failed;
}

void DeleteLaterObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(KeyringJob, GivesWhatTheJobCameToAndTheJobGoes)
{
    for (const bool withError : {false, true}) {
        SCOPED_TRACE(withError ? "failed" : "succeeded");
        auto* job = new StandInJob;
        const QPointer<StandInJob> alive(job);
        QTimer::singleShot(0, job, [job, withError] { job->Finish(withError); });
        const std::optional<bool> outcome = platform::RunKeyringJob(job, &Succeeded);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, !withError);
        DeleteLaterObjects();
        EXPECT_FALSE(alive);
    }
}

// The exit ends the wait before the job ends: no outcome, above all no success, and the job
// that ends later finds no caller and still deletes itself.
TEST(KeyringJob, TheProgramsExitEndsTheWaitWithoutAnOutcome)
{
    auto* job = new StandInJob;
    const QPointer<StandInJob> alive(job);
    QCoreApplication::exit(0);
    const std::optional<bool> outcome = platform::RunKeyringJob(job, &Succeeded);
    testsupport::EndQuitting();
    EXPECT_TRUE(job->started);
    EXPECT_FALSE(outcome.has_value());

    ASSERT_TRUE(alive);
    job->Finish(false);
    DeleteLaterObjects();
    EXPECT_FALSE(alive);
}

} // namespace

#include "KeyringJobTest.moc"
