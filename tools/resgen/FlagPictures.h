#pragma once

#include "PictureSet.h"

namespace resgen {

// The flags by three-letter code, "OOO" for a code without a flag, and the pictures of
// the opponent filter's group codes "TP0".."TP9" and "CT0".."CT9".
// `flagFolder` is the root of the ISO flag package (/usr/share/iso-flags-svg).
// Returns an error text, empty on success.
QString AddFlagPictures(PictureSet& set, const QString& flagFolder);

} // namespace resgen
