#pragma once

#include <QString>

class QAbstractItemView;
class QLabel;
class QWidget;

// Texts from the data (names above all) cut to what a control can show before it lays them
// out: an update may set a name to a megabyte, and laying that out takes a second a paint.
namespace widgets {

// The most pixels a line of `widget` can show: the width of the desktop it is on. The same
// text is cut the same way wherever the widget stands on that desktop.
int LineRoom(const QWidget* widget);

// `text` cut to a line of `widget` (core::CutToWidth): for its label, tooltip, window title
// or menu entry.
QString Shown(const QWidget* widget, const QString& text);

// Sets the label's text on one line (core::OneLine), cut to a line of the label.
void SetShownText(QLabel* label, const QString& text);

// Sets a name into a label of fixed width (core::FittedName): a name too long for the label
// shows from its start and ends in an ellipsis, also where the label centres it.
void SetShownName(QLabel* label, const QString& name);
// The same for a label that takes its text's width, up to `room` pixels.
void SetShownName(QLabel* label, const QString& name, int room);

// A text from the data as the caption of a button, check box or menu entry: on one line, and
// "&" shows as itself, never as the underline of a shortcut key.
QString DataCaption(const QString& text);

// The items of `view` are painted and measured on one line, cut to a line of it; their data
// stay whole.
void CutLongItems(QAbstractItemView* view);

} // namespace widgets
