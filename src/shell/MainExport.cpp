// The shown view exported to a spreadsheet that the desktop opens.
#include "shell/ContextPanel.h"

#include "services/Services.h"

#include "core/MatchRecordReader.h"
#include "core/ViewExport.h"
#include "platform/Workbook.h"
#include "widgets/WorkbookExport.h"

namespace shell {

void ContextPanel::ExcelButtonClick()
{
    const int records = ADODataSet1.RecordCount();
    if (records == 0)
        return;
    // A record that cannot be read stops the export before anything is written; the
    // failure reaches the application's report.
    std::vector<core::MatchRecord> list;
    list.reserve(records);
    const core::MatchRecordReader reader(ADODataSet1);
    ADODataSet1.First();
    for (int i = 0; i < records; ++i, ADODataSet1.Next())
        list.push_back(reader.Read());
    const platform::Workbook book =
        core::ViewWorkbook(m_state, m_state, m_state.LanguageTable, list);

    widgets::SaveAndOpenWorkbook(m_main.Window(), book, m_state.LanguageTable);
}

} // namespace shell
