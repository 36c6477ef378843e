/*
 * Collects named pictures in the order they are added and writes them into a folder, together with
 * a Qt resource list. Images are kept as QImage and encoded to PNG only when Write runs, while raw
 * bytes are written unchanged. Write stops at the first problem and returns its text, so files
 * written before that point stay on disk.
 */
#include "PictureSet.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <QSet>

namespace resgen {

void PictureSet::AddImage(const QString& name, const QImage& image)
{
    m_entries.push_back({name, image, {}, "png"});
}

void PictureSet::AddRaw(const QString& name, const QByteArray& data, const QString& suffix)
{
    m_entries.push_back({name, {}, data, suffix});
}

QStringList PictureSet::Names() const
{
    QStringList names;
    for (const Entry& e : m_entries)
        names << e.name;
    return names;
}

namespace {

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves no partial file.
bool WriteFile(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(data);
    return file.commit();
}

QByteArray EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

QString PictureSet::Write(const QString& folder) const
{
    if (!QDir().mkpath(folder))
        return QString("cannot create %1").arg(folder);

    QSet<QString> seen;
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/res\">\n";
    for (const Entry& e : m_entries) {
        // Names that differ only in case share one alias and one file, so "Star" after "star"
        // fails as a duplicate.
        const QString alias = e.name.toLower();
        if (seen.contains(alias))
            return QString("picture %1 is made twice").arg(e.name);
        seen.insert(alias);
        if (e.raw.isEmpty() && e.image.isNull())
            return QString("picture %1 is empty").arg(e.name);

        const QString file = alias + "." + e.suffix;
        // Raw bytes take precedence over the image, and an image that fails to encode yields empty
        // bytes, reported below as a write error.
        const QByteArray data = e.raw.isEmpty() ? EncodePng(e.image) : e.raw;
        if (data.isEmpty() || !WriteFile(folder + "/" + file, data))
            return QString("cannot write %1/%2").arg(folder, file);
        qrc += "  <file alias=\"" + alias.toUtf8() + "\">" + file.toUtf8() + "</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    if (!WriteFile(folder + "/resources.qrc", qrc))
        return QString("cannot write %1/resources.qrc").arg(folder);
    return {};
}

} // namespace resgen
