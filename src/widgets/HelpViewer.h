#pragma once

#include <QWidget>

class QKeyEvent;
class QTextBrowser;
class QUrl;

namespace widgets {

// The help window: one non-modal window, reused for every topic.
class HelpViewer : public QWidget
{
    Q_OBJECT
  public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Loads "help/html/<topic>.html" from the program folder; a missing page shows a short
    // message instead.
    void ShowTopic(const QString& topic);
    QTextBrowser* Browser() const { return m_browser; }

    // Places the window in the middle of `window`, on its screen.
    void PlaceOver(const QWidget* window);

    // A modal dialog blocks the input of every window but its own: the help that stands over
    // `dialog` becomes one of its own, so that it scrolls, follows links and closes with Esc
    // while the dialog waits as the user left it. Without a dialog the window stands alone.
    void StandOver(const QWidget* dialog);

  protected:
    // Esc closes it, as it closes the program's other windows; without a window manager
    // nothing else could.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FollowLink(const QUrl& url);

    QTextBrowser* m_browser;
};

} // namespace widgets

namespace Help {

// Opens a topic ("work1e": topic name followed by the language letter) in the help window;
// a window that opens stands over `askedBy`'s window.
void ShowTopic(const QString& topic, const QWidget* askedBy);

// Test hook.
QString LastTopic();
widgets::HelpViewer* Viewer(); // the window, once a topic was shown
void ResetForTesting();        // closes the window and forgets the last topic

} // namespace Help
