#include "journal/NewBetPage.h"

namespace journal {

NewBetPage::NewBetPage(core::BetsDatabase& bets, db::Connection& main, shell::Services& owner,
                       QWidget* parent)
    : QWidget(parent), m_bets(bets), m_main(main), m_owner(owner)
{
    setObjectName("TabSheet2");
}

void NewBetPage::FillLists(const QString&, const QString&, const QString&, const QString&) {}

void NewBetPage::SetCaptions() {}

void NewBetPage::ReloadBookmakers() {}

void NewBetPage::LoadCombo() {}

} // namespace journal
