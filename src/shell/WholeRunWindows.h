#pragma once

#include <memory>

class TGamesForm;
class TLiveForm;
class TOddsForm;
class TScoringForm;
namespace widgets {
class TWaitForm;
} // namespace widgets

namespace shell {

class Services;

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

    void Create(Services& main, Later later = Later::None);
    void CreateLater(Services& main); // those of the two not made yet
    void Destroy();

    TGamesForm* Games() const { return games_.get(); }
    TOddsForm* Odds() const { return odds_.get(); }
    TScoringForm* Scoring() const { return scoring_.get(); }
    TLiveForm* Live() const { return live_.get(); }
    widgets::TWaitForm* Wait() const { return wait_.get(); }

  private:
    std::unique_ptr<widgets::TWaitForm> wait_;
    std::unique_ptr<TGamesForm> games_;
    std::unique_ptr<TOddsForm> odds_;
    std::unique_ptr<TScoringForm> scoring_;
    std::unique_ptr<TLiveForm> live_;
};

} // namespace shell
