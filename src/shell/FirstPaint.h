#pragma once

#include <functional>

class QWidget;

namespace shell {

// Runs `work` once `window` has been painted for the first time, in the next pass of the
// message loop: what the first look of the window does not need waits until it is shown.
// Call it before QuitAtFirstPaintWhenAsked, so that the timing hook reports first.
void AfterFirstPaint(QWidget* window, std::function<void()> work);

// A hook for timing start-up from outside: when the environment variable
// TORVALE_FIRST_PAINT_EXIT is set, the program prints "first paint WxH after N ms" on its
// standard output once `window` has been painted for the first time (N counts from the
// loading of the program) and leaves its message loop. Without the variable it does nothing.
void QuitAtFirstPaintWhenAsked(QWidget* window);

} // namespace shell
