#pragma once

class QLabel;
class QString;
class QWidget;

namespace testsupport {

// Fails the test where a shown control of `window` is cut: a caption narrower than its text,
// a control outside its parent or the window, or two controls of one parent on top of each
// other (the letter keys share their borders by design).
void ExpectTidyLayout(QWidget* window);

// Fails the test unless `label` shows a name too long for it from `start` on, ending in an
// ellipsis, on one line and inside the room its frame and margins leave (a flag on the label
// stands outside that room).
void ExpectCutName(const QLabel* label, const QString& start);

} // namespace testsupport
