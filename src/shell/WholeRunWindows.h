#pragma once

#include <memory>

class TGamesForm;
class TLiveForm;
class TOddsForm;
class TScoringForm;
namespace widgets {
class TWaitForm;
} // namespace widgets

namespace services {
class Services;
} // namespace services

namespace shell {

// The windows that live for the whole run, created right after the main window (they read
// its state) and kept hidden until something shows them; the main window holds them. Two of
// them may come a moment later (CreateLater, after the first paint): the wait window and the
// filter window, which only a long fill and the Filters command show, and whose users look
// for them. A window not made yet is null. The odds, live-score and live-page windows have no
// parent window, so that they take input beside the today window while it holds the main
// window; they are owned here all the same.
enum class Later { None, WaitAndFilterWindows };

class WholeRunWindows
{
  public:
    WholeRunWindows();
    ~WholeRunWindows();
    WholeRunWindows(const WholeRunWindows&) = delete;
    WholeRunWindows& operator=(const WholeRunWindows&) = delete;

    void Create(services::Services& main, Later later = Later::None);
    void CreateLater(services::Services& main); // those of the two not made yet
    void Destroy();

    TGamesForm* Games() const { return m_games.get(); }
    TOddsForm* Odds() const { return m_odds.get(); }
    TScoringForm* Scoring() const { return m_scoring.get(); }
    TLiveForm* Live() const { return m_live.get(); }
    // What the today window asks of the odds, live-score and live-page windows (see
    // services::Services).
    void ShowTodayMatchOdds() const;
    void ShowTodayMatchScoring() const;
    void ReloadTodayMatchWindows() const;
    void ShowLivePage() const;
    widgets::TWaitForm* Wait() const { return m_wait.get(); }

  private:
    std::unique_ptr<widgets::TWaitForm> m_wait;
    std::unique_ptr<TGamesForm> m_games;
    std::unique_ptr<TOddsForm> m_odds;
    std::unique_ptr<TScoringForm> m_scoring;
    std::unique_ptr<TLiveForm> m_live;
};

} // namespace shell
