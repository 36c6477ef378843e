#include "shell/TrayClicks.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <optional>
#include <tuple>

namespace shell {

namespace {

struct Button
{
    bool pressed = true; // else released
    quint32 window = 0;
    quint32 button = 0;
    quint32 time = 0;
};

// The X input extension's number on this display, or none.
std::optional<uint8_t> InputExtension()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    const xcb_query_extension_reply_t* input =
        xcb_get_extension_data(x11->connection(), &xcb_input_id);
    if (!input || !input->present)
        return std::nullopt;
    return input->major_opcode;
}

// A button pressed or released, as the core protocol or the input extension (which Qt uses
// where it can) reports it.
std::optional<Button> ButtonEvent(const xcb_generic_event_t* event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
        const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
        return Button{type == XCB_BUTTON_PRESS, button->event, button->detail, button->time};
    }
    if (type != XCB_GE_GENERIC)
        return std::nullopt;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->event_type != XCB_INPUT_BUTTON_PRESS &&
        generic->event_type != XCB_INPUT_BUTTON_RELEASE)
        return std::nullopt;
    static const std::optional<uint8_t> input = InputExtension();
    if (!input || generic->extension != *input)
        return std::nullopt;
    const auto* button = reinterpret_cast<const xcb_input_button_press_event_t*>(event);
    return Button{generic->event_type == XCB_INPUT_BUTTON_PRESS, button->event, button->detail,
                  button->time};
}

} // namespace

TrayClicks::TrayClicks(std::function<QRect()> iconArea, Handler clicked)
    : m_iconArea(std::move(iconArea)), m_clicked(std::move(clicked))
{
}

bool TrayClicks::OnIcon(quint32 windowId) const
{
    const QRect area = m_iconArea();
    if (area.isEmpty())
        return false;
    const auto windows = QGuiApplication::allWindows();
    for (const QWindow* window : windows) {
        if (window->handle() && quint32(window->winId()) == windowId)
            return QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) == area;
    }
    return false;
}

bool TrayClicks::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Without a modal window the icon takes its clicks itself.
    if (eventType != "xcb_generic_event_t" || !QGuiApplication::modalWindow())
        return false;
    const std::optional<Button> event = ButtonEvent(static_cast<xcb_generic_event_t*>(message));
    if (!event || !OnIcon(event->window))
        return false;
    // The input extension reports each one for the pointer and again for the device under
    // it; it is answered once.
    const auto seen = std::tie(event->pressed, event->button, event->time);
    if (seen == std::tie(m_last.pressed, m_last.button, m_last.time))
        return true;
    m_last = {event->pressed, event->button, event->time};
    // The menu opens when the right button is released, so that the release does not reach
    // the menu and close it.
    if (!event->pressed && event->button == XCB_BUTTON_INDEX_3) {
        m_leftPressed = false;
        m_clicked(QSystemTrayIcon::Context);
    } else if (event->pressed && event->button == XCB_BUTTON_INDEX_1) {
        const auto interval = quint32(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const bool second = m_leftPressed && event->time - m_lastLeftPress <= interval;
        m_leftPressed = !second;
        m_lastLeftPress = event->time;
        m_clicked(second ? QSystemTrayIcon::DoubleClick : QSystemTrayIcon::Trigger);
    }
    return true; // the blocked icon would drop it anyway
}

} // namespace shell
