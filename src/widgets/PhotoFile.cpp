/*
 * Loads a JPEG scaled down to fit a box and keeps it in QPixmapCache under a key made of the path,
 * the modification time, the file size and the box, so a changed file or another box finds no
 * stale entry.
 */
#include "widgets/PhotoFile.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmapCache>

namespace widgets {

QPixmap FittedPhoto(const QString& path, QSize most)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    const QString key = QStringLiteral("Photo/%1/%2/%3/%4x%5")
                            .arg(path)
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size())
                            .arg(most.width())
                            .arg(most.height());
    QPixmap photo;
    if (QPixmapCache::find(key, &photo))
        return photo;
    QImage image;
    if (!image.load(path, "JPEG"))
        return {};
    // An 800 by 600 photo with `most` 200 by 200 becomes 200 by 150; smaller photos keep their
    // size.
    if (most.isValid() && (image.width() > most.width() || image.height() > most.height()))
        image = image.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    photo = QPixmap::fromImage(image);
    QPixmapCache::insert(key, photo);
    return photo;
}

} // namespace widgets
