#pragma once

#include "core/MatchHeader.h"

#include <QString>

namespace core {

// What the today window leaves on the main window for the head-to-head window
// and for its own next opening.
struct TodayContext
{
    QString TodayTourName; // emptied by the main window's own navigations
    QString TodayRoundName;
    bool TodayPairChosen = false;
    int TodayListIndex = 0;
    int TodayGridRow = 0;
    // The tournament of TodayListIndex: the list is found again by it when it has changed.
    int TodayTourId = 0;
    // The today window's selected match, read by the odds and live-score windows.
    MatchHeader TodayMatch;

    // Hiding the shown view forgets where the today window stood.
    void ResetListPosition()
    {
        TodayListIndex = 0;
        TodayGridRow = 0;
        TodayTourId = 0;
    }
};

} // namespace core
