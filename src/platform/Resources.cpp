#include "platform/Resources.h"

#include <QFile>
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
    if (!pixmap.load(path))
        pixmap = QPixmap();
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}

QImage Resources::Image(const QString& name)
{
    const QString path = ResourcePath(name);
    return path.isEmpty() ? QImage() : QImage(path);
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
