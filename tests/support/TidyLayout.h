#pragma once

class QWidget;

namespace testsupport {

// Fails the test where a shown control of `window` is cut: a caption narrower than its text,
// a control outside its parent or the window, or two controls of one parent on top of each
// other (the letter keys share their borders by design).
void ExpectTidyLayout(QWidget* window);

} // namespace testsupport
