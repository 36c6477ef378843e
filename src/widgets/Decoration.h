#pragma once

#include <QPixmap>
#include <QSize>

namespace widgets {

// The pickers' decoration: the program's emblem on green cloth.
QPixmap EmblemOnCloth(QSize size);

} // namespace widgets
