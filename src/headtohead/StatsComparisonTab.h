#pragma once

#include <QWidget>

namespace shell {
class Services;
}

namespace headtohead {

// The statistics of the two players side by side over a chosen set of matches.
class StatsComparisonTab : public QWidget
{
  public:
    explicit StatsComparisonTab(const shell::Services& main);
    void SetTexts();

  private:
    const shell::Services& m_main;
};

} // namespace headtohead
