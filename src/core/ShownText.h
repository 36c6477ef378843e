#pragma once

#include <QString>

#include <functional>

namespace core {

// The ellipsis that ends a text cut short.
constexpr QChar kEllipsis(0x2026);

// A text as far as a place `pixels` wide can show it, cut before anything lays it out: no
// character is narrower than a pixel, so a longer text keeps its first `pixels` characters
// and ends in an ellipsis; a place of no width shows nothing. Laying out a name of a
// megabyte takes a second at every paint, while a screen shows a few thousand characters.
// A character of two UTF-16 units is kept whole or left out.
QString CutToWidth(const QString& text, int pixels);

// A text from the data on one line, as the grids draw it: each tab and line break is a
// blank. A name spelled over two lines would otherwise run over what stands below it.
QString OneLine(QString text);

// A name on one line as a place `room` pixels wide shows it, `width` measuring a text in the
// place's font: from its start, and a name as wide as the room or wider ends in an ellipsis
// and loses characters before it until it fits, each whole as it is drawn (an emoji, a letter
// with its accent).
QString FittedName(const QString& name, int room, const std::function<int(const QString&)>& width);

// The most characters of a name that a message quotes.
constexpr int kQuotedNameLength = 60;

// A name as a message quotes it: on one line and cut to kQuotedNameLength characters, so
// that the box stays narrower than the screen.
QString QuotedName(const QString& name);

} // namespace core
