// Back and Forward through the earlier views.
#include "shell/ContextPanel.h"

#include "browser/Games.h"
#include "services/Services.h"
#include "shell/WholeRunWindows.h"

#include <QToolButton>

namespace shell {

// After each push or move, the buttons follow what the shared state allows.
void ContextPanel::UpdateHistoryButtons()
{
    BackButton->setEnabled(m_state.BackButtonEnabled());
    ForwButton->setEnabled(m_state.ForwButtonEnabled());
}

void ContextPanel::PushViewHistory(bool forwardList)
{
    m_state.PushViewHistory(forwardList);
    UpdateHistoryButtons();
}

// The state moves along its history and returns the view mode to show. The buttons are refreshed
// even when the mode is NoViewMode and nothing is shown.
void ContextPanel::GoHistory(bool forward)
{
    const int mode = m_state.GoHistory(forward);
    UpdateHistoryButtons();
    if (mode == core::NoViewMode)
        return;
    // The games window stays in refresh mode while the restored view is rebuilt.
    const TGamesForm::RefreshScope refreshing(m_windows.Games());
    switch (mode) {
    case core::PlayerViewMode:
        m_main.ShowPlayerView(false); // the restored filter stays as it was saved
        break;
    case core::TourViewMode:
        m_main.ShowTourView();
        break;
    case core::HeadToHeadViewMode:
        m_main.ShowHeadToHeadView();
        break;
    default:
        break;
    }
}

void ContextPanel::BackButtonClick()
{
    // The today tour name is cleared before the move, as the pickers do before showing a new view.
    m_state.TodayTourName.clear();
    GoHistory(false);
}

void ContextPanel::ForwButtonClick()
{
    m_state.TodayTourName.clear();
    GoHistory(true);
}

} // namespace shell
