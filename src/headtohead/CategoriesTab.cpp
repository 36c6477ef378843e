#include "headtohead/CategoriesTab.h"

namespace headtohead {

CategoriesTab::CategoriesTab(const shell::Services& main) : m_main(main)
{
    setObjectName("TabSheet4");
}

void CategoriesTab::DrawBiorhythms(const QString& /*birth1*/, const QString& /*birth2*/) {}

void CategoriesTab::Fill() {}

} // namespace headtohead
