#pragma once

#include "PictureSet.h"

namespace resgen {

// The score-board cells: "DIG0".."DIG9", "DIG-", "DIGA", "DIGD" and "SPACE", 15 x 20 each,
// a dot-matrix face of 7 x 10 grey dots with the character's dots lit.
void AddBoardPictures(PictureSet& set);

} // namespace resgen
