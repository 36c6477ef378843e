#pragma once

#include <QWidget>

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

  private:
    void FollowLink(const QUrl& url);

    QTextBrowser* m_browser;
};

} // namespace widgets

namespace Help {

// Opens a topic ("work1e": topic name followed by the language letter) in the help window.
void ShowTopic(const QString& topic);

// Test hook.
QString LastTopic();
widgets::HelpViewer* Viewer(); // the window, once a topic was shown
void ResetForTesting();        // closes the window and forgets the last topic

} // namespace Help
