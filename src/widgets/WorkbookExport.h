#pragma once

class QWidget;

namespace core {
class LanguageTable;
}
namespace platform {
struct Workbook;
}

namespace widgets {

// Writes an export into the cache folder, whole or not at all, and opens it in the desktop's
// spreadsheet program. When nothing could be written the user is told so (entry 468); when
// the file was written but nothing opens it, where it lies (entry 467 and the path). True
// when the file was written.
bool SaveAndOpenWorkbook(QWidget* parent, const platform::Workbook& book,
                         const core::LanguageTable& texts);

} // namespace widgets
