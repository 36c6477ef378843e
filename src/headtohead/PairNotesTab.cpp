#include "headtohead/PairNotesTab.h"

namespace headtohead {

PairNotesTab::PairNotesTab(const shell::Services& main) : m_main(main)
{
    setObjectName("TabSheet6");
}

void PairNotesTab::Prepare() {}

void PairNotesTab::SetCaptions() {}

void PairNotesTab::OpenNotes(int /*player1Id*/, int /*player2Id*/) {}

} // namespace headtohead
