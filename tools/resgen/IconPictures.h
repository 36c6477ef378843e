#pragma once

#include "PictureSet.h"

namespace resgen {

// The small pictures of the windows: the letter key face "keybrd", the program icon
// "trayico", the note indicators, the hint window's pictures, the bet and update
// states, the filter window's glyphs, "star" and "scores".
void AddIconPictures(PictureSet& set);

// The twelve zodiac pictures "zodiak00".."zodiak11" (95 x 64 JPEG), index 0 the sign
// from 20 January, in calendar order from there.
QString AddZodiacPictures(PictureSet& set);

} // namespace resgen
