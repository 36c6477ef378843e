#pragma once

#include <QAbstractNativeEventFilter>
#include <QRect>
#include <QSystemTrayIcon>

#include <functional>

namespace shell {

// Where no StatusNotifier host runs, the tray icon is one of the program's own X11 windows
// docked in the notification area, and a modal window blocks it like any other: a click on
// it never reaches the icon. This filter takes the clicks on that window while a modal window
// is open and hands them on as the icon's own would be, so that the tray icon and its menu
// stay usable then; every other window stays blocked.
class TrayClicks : public QAbstractNativeEventFilter
{
  public:
    using Handler = std::function<void(QSystemTrayIcon::ActivationReason)>;

    // `iconArea`: where the icon shows on the screen, empty when it does not.
    TrayClicks(std::function<QRect()> iconArea, Handler clicked);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    bool OnIcon(quint32 windowId) const;

    std::function<QRect()> m_iconArea;
    Handler m_clicked;
    struct Last
    {
        bool pressed = false;
        quint32 button = 0;
        quint32 time = 0; // the X server's
    };
    Last m_last;                 // the last button event on the icon
    quint32 m_lastLeftPress = 0; // the time of the last left press
    bool m_leftPressed = false;
};

} // namespace shell
