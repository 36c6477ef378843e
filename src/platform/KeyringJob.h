#pragma once

#include "platform/LocalWait.h"

#include <QObject>

#include <optional>
#include <type_traits>

namespace platform {

// Starts a keyring job and waits for its end; `take` reads what it came to. The keyring may
// ask the user to unlock it, so there is no time limit; input to the program's windows waits
// meanwhile. Nothing when the application's exit ends the wait first: the job then runs on
// to its end and deletes itself, and its late outcome reaches no caller. `Job` is a keychain
// job, or a stand-in with start(), setAutoDelete() and the signal finished.
template <typename Job, typename Take>
auto RunKeyringJob(Job* job, Take take) -> std::optional<std::invoke_result_t<Take, Job&>>
{
    LocalWait<std::invoke_result_t<Take, Job&>> wait;
    job->setAutoDelete(true);
    QObject::connect(job, &Job::finished, job,
                     [job, take, done = wait.Handler()] { done(take(*job)); });
    job->start();
    return wait.Wait(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform
