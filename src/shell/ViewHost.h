#pragma once

#include <functional>

namespace core {
struct BoardCounts;
}

namespace shell {

// What the view parts ask of the rest of the main window: its score boards, its layout,
// the tray and the grid search belong to other parts of it.
struct ViewHost
{
    std::function<void(bool visible)> SetBoardsVisible;
    // The counts of the shown list; nullptr sets every board to 0.
    std::function<void(const core::BoardCounts* counts)> ShowBoardCounts;
    std::function<void(int records)> ShowMatchCount;
    std::function<void()> FormResize;
    // While a long list fills, the context panel is hidden.
    std::function<void()> HideContextPanel;
    // A view brings the window back from the tray.
    std::function<void()> RestoreFromTray;
    std::function<void()> ClearSearch;
};

} // namespace shell
