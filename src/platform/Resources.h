#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace platform {

// The program's pictures by name (flags, board cells, icons, zodiac pictures), compiled
// into the program. Names are looked up without regard to case ("eng" finds "ENG").
// A name that has no picture gives a null pixmap, image or icon and empty data.
class Resources
{
  public:
    // Decoded picture; kept in a cache, so repeated look-ups are cheap. GUI thread only.
    static QPixmap Bitmap(const QString& name);
    // The same picture as an image, usable off the GUI thread.
    static QImage Image(const QString& name);
    // The picture with its larger variants ("<name>@32", "<name>@48") when there are any.
    static QIcon Icon(const QString& name);
    // The stored bytes, as for the JPEG zodiac pictures.
    static QByteArray RawData(const QString& name);
    static bool Exists(const QString& name);
};

} // namespace platform
