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

class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            auto* window = static_cast<QWidget*>(watched);
            // The window's children paint in the same pass; the message comes after it.
            QTimer::singleShot(0, window, [window] {
                std::printf("first paint %dx%d after %lld ms\n", window->width(), window->height(),
                            static_cast<long long>(kLoaded.elapsed()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
};

} // namespace

void QuitAtFirstPaintWhenAsked(QWidget* window)
{
    if (qEnvironmentVariableIsSet("TORVALE_FIRST_PAINT_EXIT"))
        window->installEventFilter(new FirstPaintWatch(window));
}

} // namespace shell
