/*
 * Routes the keys and hints of a dialog's controls through the dialog itself. WatchKeysAndHints
 * installs the dialog as event filter on a widget tree; KeyedDialog does this at its first
 * showing, then in its filter drops hints while they are switched off and passes each key to
 * FormKeyDown before any US-layout retyping.
 */
#include "widgets/DialogKeys.h"

#include "widgets/HelpViewer.h"
#include "widgets/UsLayoutKeys.h"

#include <QKeyEvent>

#include <utility>

namespace widgets {

bool CancelOrHelpKey(QDialog& window, const QKeyEvent& key, const QString& helpTopic)
{
    if (key.key() == Qt::Key_Escape) {
        window.reject();
        return true;
    }
    if (key.key() == Qt::Key_F1) {
        Help::ShowTopic(helpTopic, &window);
        return true;
    }
    return false;
}

void WatchKeysAndHints(QWidget* root, QObject* window)
{
    root->installEventFilter(window);
    // findChildren searches the whole tree, so nested controls are watched too, but only those
    // that exist now.
    for (QWidget* child : root->findChildren<QWidget*>())
        child->installEventFilter(window);
}

KeyedDialog::KeyedDialog(QWidget* parent, std::function<QString()> helpTopic,
                         std::function<bool()> showHints, std::function<bool()> usLayout,
                         Qt::WindowFlags flags)
    : QDialog(parent, flags), m_helpTopic(std::move(helpTopic)), m_showHints(std::move(showHints)),
      m_usLayout(std::move(usLayout))
{
}

bool KeyedDialog::FormKeyDown(QKeyEvent* event)
{
    return CancelOrHelpKey(*this, *event, m_helpTopic());
}

bool KeyedDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events of widgets in another window pass on untouched.
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::ToolTip && !m_showHints())
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Window keys come first, so Esc and F1 are never retyped.
        if (FormKeyDown(key))
            return true;
        // An empty usLayout function stands for no retyping and is not called.
        if (m_usLayout && m_usLayout() && RetypeInUsLayout(watched, *key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool KeyedDialog::event(QEvent* event)
{
    // Built by the first showing: a window need not remember to pass its controls' keys
    // through itself, and one that handles its showing itself still has them.
    if (event->type() == QEvent::Show && !m_watching) {
        m_watching = true;
        WatchKeysAndHints(this, this);
    }
    return QDialog::event(event);
}

void KeyedDialog::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void KeyedDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

} // namespace widgets
