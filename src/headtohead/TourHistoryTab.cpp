#include "headtohead/TourHistoryTab.h"

namespace headtohead {

TourHistoryTab::TourHistoryTab(const shell::Services& main) : m_main(main)
{
    setObjectName("TabSheet3");
}

void TourHistoryTab::Fill(int /*player1Id*/, int /*player2Id*/) {}

} // namespace headtohead
