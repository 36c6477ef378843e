#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace widgets {

// The JPEG photo at `path`, made smaller (smoothly, in proportion) when it is larger than
// `most` in either direction; an invalid `most` leaves it at its size. A null pixmap when the
// file is missing or unreadable. Windows that open again and again show the same photos: a
// photo is read once while its file stays as it was (same time of change and size).
QPixmap FittedPhoto(const QString& path, QSize most = QSize());

} // namespace widgets
