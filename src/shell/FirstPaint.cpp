#include "shell/FirstPaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace shell {

namespace {

// Started when the program is loaded, before main() runs.
const QElapsedTimer kLoaded = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
}();

// Calls `then` with the window in the message loop's next pass after its first paint.
class FirstPaintWatch : public QObject
{
  public:
    FirstPaintWatch(QWidget* window, std::function<void(QWidget*)> then)
        : QObject(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            auto* window = static_cast<QWidget*>(watched);
            // The window's children paint in the same pass; this runs after it.
            QTimer::singleShot(0, window, [window, then = m_then] { then(window); });
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void(QWidget*)> m_then;
};

} // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> work)
{
    new FirstPaintWatch(window, [work = std::move(work)](QWidget*) { work(); });
}

void QuitAtFirstPaintWhenAsked(QWidget* window)
{
    if (!qEnvironmentVariableIsSet("TORVALE_FIRST_PAINT_EXIT"))
        return;
    new FirstPaintWatch(window, [](QWidget* painted) {
        std::printf("first paint %dx%d after %lld ms\n", painted->width(), painted->height(),
                    static_cast<long long>(kLoaded.elapsed()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace shell
