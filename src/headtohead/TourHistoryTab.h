#pragma once

#include <QWidget>

namespace shell {
class Services;
}

namespace headtohead {

// The pair at the editions of the today tournament and in its country; shown as a tab only
// when the today window chose the pair.
class TourHistoryTab : public QWidget
{
  public:
    explicit TourHistoryTab(const shell::Services& main);
    // The tournament of the today window with its editions and its country, at the end of
    // the window's making, also while the tab is hidden.
    void Fill(int player1Id, int player2Id);

  private:
    const shell::Services& m_main;
};

} // namespace headtohead
