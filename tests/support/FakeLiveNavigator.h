#pragma once

#include "live/LiveNavigator.h"

#include <QList>
#include <QUrl>

namespace testsupport {

// The live page window's browser without a web engine: it notes every page it is asked for.
class FakeLiveNavigator : public LiveNavigator
{
  public:
    explicit FakeLiveNavigator(QList<QUrl>& loads) : m_loads(loads) {}
    void Navigate(const QUrl& page) override { m_loads << page; }
    QWidget* Widget() override { return nullptr; }

  private:
    QList<QUrl>& m_loads;
};

} // namespace testsupport
