#include "journal/BookmakersPage.h"

namespace journal {

BookmakersPage::BookmakersPage(core::BetsDatabase& bets, shell::Services& owner, QWidget* parent)
    : QWidget(parent), m_bets(bets), m_owner(owner)
{
    setObjectName("TabSheet3");
}

void BookmakersPage::LoadBookmakers() {}

void BookmakersPage::SetCaptions() {}

} // namespace journal
