#pragma once

class QWidget;

namespace testsupport {

// Checks every named control a window shows: captions not cut, each inside its parent and
// the window, no two siblings on top of each other (the letter keys share their borders by
// design). Failures are reported as non-fatal test failures naming the controls.
void ExpectTidyLayout(QWidget* window);

} // namespace testsupport
