#pragma once

#include <QString>

class QDialog;
class QKeyEvent;

namespace widgets {

// The keys a picker takes before its controls: Esc closes the window as a cancel, F1 opens the
// window's help topic. True when the key was one of them.
bool CancelOrHelpKey(QDialog& window, const QKeyEvent& key, const QString& helpTopic);

} // namespace widgets
