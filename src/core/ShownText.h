#pragma once

#include <QString>

namespace core {

// The ellipsis that ends a text cut short.
constexpr QChar kEllipsis(0x2026);

// A text as far as a place `pixels` wide can show it, cut before anything lays it out: no
// character is narrower than a pixel, so a longer text keeps its first `pixels` characters
// and ends in an ellipsis; a place of no width shows nothing. Laying out a name of a
// megabyte takes a second at every paint, while a screen shows a few thousand characters.
// A character of two UTF-16 units is kept whole or left out.
QString CutToWidth(const QString& text, int pixels);

} // namespace core
