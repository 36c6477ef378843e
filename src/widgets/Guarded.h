#pragma once

#include "widgets/Dialogs.h"

#include <exception>

namespace widgets {

// Runs a window's handler from a signal: a failure must not escape into the event loop, so it
// is shown as the application shows every failure that escapes a handler.
template <typename Handler> void Guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        dialogs::ReportException(error);
    }
}

} // namespace widgets
