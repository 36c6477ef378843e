#include "widgets/DialogKeys.h"

#include "widgets/HelpViewer.h"

#include <QDialog>
#include <QKeyEvent>

namespace widgets {

bool CancelOrHelpKey(QDialog& window, const QKeyEvent& key, const QString& helpTopic)
{
    if (key.key() == Qt::Key_Escape) {
        window.reject();
        return true;
    }
    if (key.key() == Qt::Key_F1) {
        Help::ShowTopic(helpTopic);
        return true;
    }
    return false;
}

} // namespace widgets
