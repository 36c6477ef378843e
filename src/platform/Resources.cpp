#include "platform/Resources.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>

namespace platform {

namespace {

// Path of a name in the compiled resources; empty for a name that cannot be one
// (codes come from the database, so a path separator must not reach other resources).
QString ResourcePath(const QString& name)
{
    if (name.isEmpty() || name.contains('/') || name.contains('\\'))
        return {};
    return ":/res/" + name.toLower();
}

// The names carry no file type. Most pictures are PNG: naming the format spares asking every
// image plugin, which loads them all; the others are found by their contents, and a name
// without a picture is not looked for by either.
template <typename Picture> bool LoadPicture(Picture& picture, const QString& path)
{
    return QFile::exists(path) && (picture.load(path, "PNG") || picture.load(path));
}

} // namespace

bool Resources::Exists(const QString& name)
{
    const QString path = ResourcePath(name);
    return !path.isEmpty() && QFile::exists(path);
}

QPixmap Resources::Bitmap(const QString& name)
{
    const QString path = ResourcePath(name);
    if (path.isEmpty())
        return {};
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    // A name without a picture is kept too, as a null pixmap: looking for the missing file
    // costs more than loading one (a flag for every country code without one, at each view).
    if (!LoadPicture(pixmap, path))
        pixmap = QPixmap();
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}

QImage Resources::Image(const QString& name)
{
    const QString path = ResourcePath(name);
    QImage image;
    if (!path.isEmpty() && !LoadPicture(image, path))
        image = QImage();
    return image;
}

QIcon Resources::Icon(const QString& name)
{
    QIcon icon;
    for (const QString& variant : {name, name + "@32", name + "@48"}) {
        const QPixmap pixmap = Bitmap(variant);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

QByteArray Resources::RawData(const QString& name)
{
    QFile file(ResourcePath(name));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace platform
