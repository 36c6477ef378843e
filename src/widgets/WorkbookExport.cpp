/*
 * Saves a workbook into the cache folder and opens it, reporting each failure with a
 * language-table text under caption entry 1.
 */
#include "widgets/WorkbookExport.h"

#include "core/Language.h"
#include "platform/OpenFile.h"
#include "platform/Workbook.h"
#include "widgets/Dialogs.h"

#include <QDir>

namespace widgets {

bool SaveAndOpenWorkbook(QWidget* parent, const platform::Workbook& book,
                         const core::LanguageTable& texts)
{
    QString path;
    try {
        path = platform::SaveInCacheFolder(book, platform::kExportStem);
    } catch (const platform::WorkbookError&) {
        dialogs::ShowError(parent, texts[468], texts[1]);
        return false;
    }
    // When opening fails the result is still true, because the file was written; its native path
    // is shown so the user can find it.
    if (!platform::OpenFile(path))
        dialogs::ShowError(parent, texts[467] + QLatin1Char('\n') + QDir::toNativeSeparators(path),
                           texts[1]);
    return true;
}

} // namespace widgets
