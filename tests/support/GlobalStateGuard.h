#pragma once

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

// Fails a test that leaves the program's global state other than it found it (a decimal
// separator, a set clock, the current directory, an application still quitting...): the
// tests after it would run in another program than their own, and pass or fail by order.
class GlobalStateGuard : public ::testing::EmptyTestEventListener
{
  public:
    using Probe = std::function<QString()>;

    // The guard with the probes of the platform and the core; a program adds its own.
    GlobalStateGuard();
    void Watch(const char* name, Probe probe);

  private:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    QStringList Read() const;

    std::vector<std::pair<const char*, Probe>> m_probes;
    QStringList m_before;
};

} // namespace testsupport
