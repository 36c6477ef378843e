#pragma once

#include "live/LiveNavigator.h"

#include <QList>
#include <QUrl>

namespace testsupport {

// The live page window's browser without a web engine: it notes every page it is asked for,
// and counts the times it was left in `leaves` when given one.
class FakeLiveNavigator : public LiveNavigator
{
  public:
    explicit FakeLiveNavigator(QList<QUrl>& loads, int* leaves = nullptr)
        : m_loads(loads), m_leaves(leaves)
    {
    }
    void Navigate(const QUrl& page) override { m_loads << page; }
    void Leave() override
    {
        if (m_leaves)
            ++*m_leaves;
    }
    QWidget* Widget() override { return nullptr; }

  private:
    QList<QUrl>& m_loads;
    int* m_leaves;
};

} // namespace testsupport
