#include "headtohead/StatsComparisonTab.h"

namespace headtohead {

StatsComparisonTab::StatsComparisonTab(const shell::Services& main) : m_main(main)
{
    setObjectName("TabSheet7");
}

void StatsComparisonTab::SetTexts() {}

} // namespace headtohead
