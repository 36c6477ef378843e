/*
 * Keeps the view's navigation state, with back and forward histories held as fixed-size arrays
 * whose front is the most recent entry. Going back or forward first saves the current view on the
 * opposite list. It then restores the front of the source list, removes that entry and updates the
 * source's enabled flag.
 */
#include "core/ViewState.h"

#include <algorithm>

namespace core {

ViewHistoryEntry ViewState::CurrentEntry() const
{
    ViewHistoryEntry entry;
    entry.FocusedPlayer = FocusedPlayer;
    entry.PairPlayer1 = PairPlayer1;
    entry.PairPlayer2 = PairPlayer2;
    entry.CurrentTourId = CurrentTourId;
    entry.ViewMode = ViewMode;
    entry.Filter = ActiveFilter;
    return entry;
}

void ViewState::PushViewHistory(bool forwardList)
{
    History& list = forwardList ? ForwardHistory : BackHistory;
    // Shifts every entry one place back; the oldest, at the end, is dropped.
    std::move_backward(list.begin(), list.end() - 1, list.end());
    list.front() = CurrentEntry();
    (forwardList ? forwEnabled : backEnabled) = true;
}

int ViewState::GoHistory(bool forward)
{
    History& source = forward ? ForwardHistory : BackHistory;
    // An empty front means the list is empty, since entries are added only at the front and
    // cleared only from the back.
    if (source.front().IsEmpty())
        return NoViewMode;

    // Saved before restoring, so the view being left can be reached again in the other direction.
    PushViewHistory(!forward);

    const ViewHistoryEntry& restored = source.front();
    FocusedPlayer = restored.FocusedPlayer;
    PairPlayer1 = restored.PairPlayer1;
    PairPlayer2 = restored.PairPlayer2;
    CurrentTourId = restored.CurrentTourId;
    ViewMode = restored.ViewMode;
    ActiveFilter = restored.Filter;

    std::move(source.begin() + 1, source.end(), source.begin());
    source.back() = ViewHistoryEntry();
    (forward ? forwEnabled : backEnabled) = !source.front().IsEmpty();

    // Any restored mode other than the three views reports NoViewMode, though the state is already
    // restored by then.
    switch (ViewMode) {
    case PlayerViewMode:
    case TourViewMode:
    case HeadToHeadViewMode:
        return ViewMode;
    default:
        return NoViewMode;
    }
}

bool ViewState::BeginPlayerView(bool resetFilters)
{
    if (FocusedPlayer.isEmpty())
        return false;
    ViewMode = PlayerViewMode;
    if (resetFilters)
        ActiveFilter.Reset();
    return true;
}

bool ViewState::BeginTourView()
{
    if (CurrentTourId == 0)
        return false;
    ViewMode = TourViewMode;
    return true;
}

bool ViewState::BeginHeadToHeadView()
{
    // Both names must be set, and a pair of the same player twice is refused.
    if (PairPlayer1.isEmpty() || PairPlayer2.isEmpty() || PairPlayer1 == PairPlayer2)
        return false;
    ViewMode = HeadToHeadViewMode;
    return true;
}

const QString& ViewState::ReferencePlayer() const
{
    return ViewMode == PlayerViewMode ? FocusedPlayer : PairPlayer1;
}

} // namespace core
