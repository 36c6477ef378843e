#pragma once

#include <QString>

class QLineEdit;

namespace widgets {

// The longest text a one-line box of the program takes: the query dialog's, by design.
inline constexpr int kMostBoxCharacters = 250;

// Keeps a box's text at `most` characters by refusing, whole, an edit that would make it
// longer (typing, pasting, dropping) where a maximum length would cut it without a word.
// The refusal shows `message` in an error box captioned `caption`, once the box has undone
// the edit; several refusals before it shows make one box.
void RefuseLongText(QLineEdit* box, int most, const QString& message, const QString& caption);

} // namespace widgets
