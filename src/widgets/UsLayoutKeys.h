#pragma once

#include <QChar>
#include <Qt>

class QKeyEvent;
class QObject;

namespace widgets {

// Keys read by their place on the keyboard, as a US keyboard labels them: the letters, the
// digits of the main row, the apostrophe and the "/?" key, from the scan code. With the US
// keyboard setting on, windows read letters and shortcuts so, whatever layout is active.

// The US key at the place of `event`'s key (Qt::Key_A to Key_Z, Key_0 to Key_9, Key_Apostrophe,
// Key_Slash); Qt::Key_unknown for every other key, the numeric pad included, and on platforms
// that give no scan codes.
Qt::Key UsLayoutKey(const QKeyEvent& event);

// The character that the key of `event` types on a US keyboard, for the letter keys and the
// apostrophe key; a null QChar for every other key. Upper case follows the typed text's case
// (Shift or Caps Lock), or Shift when the key typed no letter.
QChar UsLayoutCharacter(const QKeyEvent& event);

// When the key typed something else than its US character (another layout is active),
// `receiver` gets the same key press with the US character instead, and the original press
// must be dropped (returns true). Presses with Ctrl, Alt or Meta are left alone.
bool RetypeInUsLayout(QObject* receiver, const QKeyEvent& event);

} // namespace widgets
