#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QKeyEvent;

namespace widgets {

// The keys a picker takes before its controls: Esc closes the window as a cancel, F1 opens the
// window's help topic. True when the key was one of them.
bool CancelOrHelpKey(QDialog& window, const QKeyEvent& key, const QString& helpTopic);

// Lets `window` filter the events of `root` and of all the controls in it.
void WatchKeysAndHints(QWidget* root, QObject* window);

// A window that sees every key and hint of its controls first (those it has when it is first
// shown; a page built later is watched with WatchKeysAndHints): hints are dropped while its
// hint switch is off, a key goes to FormKeyDown, and with the US keyboard setting letters are
// typed as a US keyboard labels them. Each showing fills the window first (FormShow), and a
// resize lays its controls out again (FormResize).
class KeyedDialog : public QDialog
{
    Q_OBJECT
  public:
    // Esc cancels and F1 opens the help topic; a window adds its own keys. True when the key
    // was handled here.
    virtual bool FormKeyDown(QKeyEvent* event);
    // Shows the window's texts as they are now; each time it shows, before it is painted.
    virtual void FormShow() {}
    // Lays the controls out for the window's size.
    virtual void FormResize() {}

  protected:
    // What differs between the windows is read when it is needed, as the language and the
    // switches may change while a window is open: the help topic, whether hints show, and
    // whether letters are typed as on a US keyboard (none: as they are typed).
    KeyedDialog(QWidget* parent, std::function<QString()> helpTopic,
                std::function<bool()> showHints, std::function<bool()> usLayout = {},
                Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::function<QString()> m_helpTopic;
    std::function<bool()> m_showHints;
    std::function<bool()> m_usLayout;
    bool m_watching = false;
};

} // namespace widgets
