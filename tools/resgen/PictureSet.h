#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace resgen {

// The pictures of one run: named images (saved as PNG) and raw files (kept byte for
// byte), written into a folder together with the .qrc that lists them.
class PictureSet
{
  public:
    void AddImage(const QString& name, const QImage& image);
    void AddRaw(const QString& name, const QByteArray& data, const QString& suffix);

    // Writes every picture and "<folder>/resources.qrc"; aliases are the lower-case
    // names under the prefix "/res", which is what the program looks up.
    // Returns an error text, empty on success.
    QString Write(const QString& folder) const;

    QStringList Names() const;

  private:
    struct Entry
    {
        QString name;
        QImage image;
        QByteArray raw;
        QString suffix;
    };
    std::vector<Entry> m_entries;
};

} // namespace resgen
