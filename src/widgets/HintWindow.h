#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QPoint;

namespace widgets {

// The program's own hint window: white, a one-pixel black frame, the small picture "HINT"
// at its left and the text beside it. One shows at a time, for up to 30 seconds.
class TMyHintWindow : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kDisplayTime = 30000; // milliseconds

    explicit TMyHintWindow(QWidget* owner = nullptr);

    // Shows `text` (already padded) below `globalPos` and starts the display time anew.
    void ActivateHint(const QPoint& globalPos, const QString& text, const QWidget* shownFor);
    const QString& Text() const { return m_text; }
    const QWidget* ShownFor() const { return m_shownFor; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString m_text;
    QPointer<const QWidget> m_shownFor;
    QTimer m_displayTime;
};

// A hint's text as the hint window shows it: six blanks before a non-empty text and one
// after, which keep it clear of the picture. An empty text stays empty.
QString PaddedHint(const QString& text);

// The hint switch of a top-level window, on unless set: while it is off no hint of the
// window's controls shows.
void SetHintSwitch(QWidget* window, bool on);
bool HintSwitch(const QWidget* window);

// Shows `text` as the hint of `widget` now, when the switch of its window is on; an empty
// text shows nothing.
void ShowHint(const QPoint& globalPos, const QString& text, QWidget* widget);
void HideHint();
// The padded text of the hint on screen, empty when none shows.
QString ShownHint();

// The application's hint handler: the hint of every control of every window passes here
// and shows in the program's hint window, unless the window's switch is off. Lives as long
// as the main window that installs it.
class HintHandler : public QObject
{
    Q_OBJECT

  public:
    explicit HintHandler(QObject* parent = nullptr);
    ~HintHandler() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace widgets
