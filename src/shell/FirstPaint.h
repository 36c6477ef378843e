#pragma once

class QWidget;

namespace shell {

// A hook for timing start-up from outside: when the environment variable
// TORVALE_FIRST_PAINT_EXIT is set, the program prints "first paint WxH after N ms" on its
// standard output once `window` has been painted for the first time (N counts from the
// loading of the program) and leaves its message loop. Without the variable it does nothing.
void QuitAtFirstPaintWhenAsked(QWidget* window);

} // namespace shell
