#pragma once

#include "core/MatchFilter.h"

#include <QString>

#include <array>

namespace core {

// Values of ViewState::ViewMode.
enum ViewModeValue : int {
    NoViewMode = 0, // no view shown since start
    PlayerViewMode = 1,
    TourViewMode = 2,
    HeadToHeadViewMode = 3,
};

// The key of a tournament's note in the notes database (a player's note uses his id).
constexpr int TourNoteKey(int tourId)
{
    return tourId + 200000;
}

// One saved view of the Back or Forward list; ViewMode 0 marks an empty entry.
struct ViewHistoryEntry
{
    QString FocusedPlayer;
    QString PairPlayer1;
    QString PairPlayer2;
    int CurrentTourId = 0;
    int ViewMode = NoViewMode;
    MatchFilter Filter; // the active filter at the time the entry was saved

    bool IsEmpty() const { return ViewMode == NoViewMode; }
    bool operator==(const ViewHistoryEntry&) const = default;
};

// Which view the main window shows, with which filter, and the Back/Forward lists.
// The window writes the members, calls the methods below for the state changes and
// then shows the view they name.
struct ViewState
{
    static constexpr int HistoryLength = 20;
    using History = std::array<ViewHistoryEntry, HistoryLength>; // index 0 the newest

    int ViewMode = NoViewMode;
    QString FocusedPlayer;
    QString PairPlayer1; // the reference side of the head-to-head view
    QString PairPlayer2;
    std::array<int, 2> PairPlayerIds{};
    int CurrentTourId = 0; // 0: none
    int PrevEditionTourId = 0;
    int NoteKey = 0;
    MatchFilter ActiveFilter;  // the start state is set by the main window at start-up
    MatchFilter PendingFilter; // written by the player picker
    History BackHistory;
    History ForwardHistory;

    // Saves the current view as the newest entry of one list (the oldest of 20 is
    // lost) and enables that list's button.
    void PushViewHistory(bool forwardList);
    // One step Forward (true) or Back (false): the current view goes onto the other
    // list and the newest entry of this one becomes the current view and filter.
    // Returns the ViewMode the window must now show (its player view without a
    // filter reset), or NoViewMode when the list is empty and nothing changed.
    int GoHistory(bool forward);

    bool BackButtonEnabled() const { return backEnabled; }
    bool ForwButtonEnabled() const { return forwEnabled; }

    // The Player command after the picker: the pending filter becomes the active one.
    void ApplyPendingFilter() { ActiveFilter = PendingFilter; }

    // The first steps of the three views. Each returns false, changing nothing, when
    // the view cannot be shown; otherwise it sets ViewMode (the player view also
    // resets the active filter on request) and the window goes on with the view.
    bool BeginPlayerView(bool resetFilters);
    bool BeginTourView();
    bool BeginHeadToHeadView();

    // The player the boards, the name colours and the frame difference count for.
    const QString& ReferencePlayer() const;

  private:
    ViewHistoryEntry CurrentEntry() const;

    bool backEnabled = false;
    bool forwEnabled = false;
};

} // namespace core
