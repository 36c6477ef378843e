#pragma once

#include <array>

class QWidget;
namespace core {
struct BoardCounts;
} // namespace core
namespace widgets {
class TBoard;
class TSmallBoard;
} // namespace widgets

namespace services {
struct MainWindowState;
} // namespace services

namespace shell {

// The score boards below the grid and the match-count board beside the cards. They are made
// once the settings are read, since their colours and captions come from there; the boards
// are children of the window and live as long as it does.
class ScoreBoards
{
  public:
    // Makes the boards once; a second call does nothing.
    void Create(QWidget* parent, const services::MainWindowState& state, int dpiY);
    bool Exist() const { return AllBoard != nullptr; }
    // The colours of the settings again, after the options changed them.
    void ApplyColors(const services::MainWindowState& state);
    // The boards below the grid; the match-count board is shown by ShowMatchCount only.
    void SetVisible(bool visible);
    // The counts of the shown list; nullptr sets every board to 0.
    void ShowCounts(const core::BoardCounts* counts);
    void ShowMatchCount(int records);
    // The row below the grid, from its left edge on.
    void PlaceRow(int left, int top);

    widgets::TBoard* AllBoard = nullptr;
    std::array<widgets::TBoard*, 5> SeasonBoards{};
    widgets::TBoard* QuarterFinalBoard = nullptr;
    widgets::TBoard* SemiFinalBoard = nullptr;
    widgets::TBoard* FinalBoard = nullptr;
    widgets::TBoard* WorldChampionshipBoard = nullptr;
    widgets::TBoard* DeciderBoard = nullptr;
    widgets::TSmallBoard* MatchCountBoard = nullptr;
};

} // namespace shell
