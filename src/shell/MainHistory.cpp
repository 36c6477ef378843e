// Back and Forward through the earlier views, and hiding the shown view.
#include "shell/Main.h"

#include "browser/Games.h"
#include "widgets/Display.h"
#include "widgets/StringGrid.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

void TMainForm::UpdateHistoryButtons()
{
    BackButton->setEnabled(BackButtonEnabled());
    ForwButton->setEnabled(ForwButtonEnabled());
}

void TMainForm::PushViewHistory(bool forwardList)
{
    core::ViewState::PushViewHistory(forwardList);
    UpdateHistoryButtons();
}

void TMainForm::GoHistory(bool forward)
{
    const int mode = core::ViewState::GoHistory(forward);
    UpdateHistoryButtons();
    if (mode == core::NoViewMode)
        return;
    const TGamesForm::RefreshScope refreshing(Windows.Games());
    switch (mode) {
    case core::PlayerViewMode:
        ShowPlayerView(false); // the restored filter stays as it was saved
        break;
    case core::TourViewMode:
        ShowTourView();
        break;
    case core::HeadToHeadViewMode:
        ShowHeadToHeadView();
        break;
    default:
        break;
    }
}

void TMainForm::BackButtonClick()
{
    TodayTourName.clear();
    GoHistory(false);
}

void TMainForm::ForwButtonClick()
{
    TodayTourName.clear();
    GoHistory(true);
}

// Hides the shown view while the data under it may change (the update dialogs call
// it); the view state and the history stay, so Back or a new view shows it again.
void TMainForm::SwitchSexExecute()
{
    ResetListPosition();
    HideShownView();
}
