#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Reads the entries of a zip file (stored or deflated, no zip64), enough to look inside
// the .xlsx files the program writes (and to check them once written).
class ZipReader
{
  public:
    explicit ZipReader(const QString& path);

    bool IsValid() const { return m_valid; }
    QStringList Names() const;
    // The entry's contents, or a null array when there is no such entry or it cannot be read.
    QByteArray Read(const QString& name) const;

  private:
    struct Entry
    {
        QString name;
        int method = 0;
        quint32 compressedSize = 0;
        quint32 size = 0;
        quint32 localOffset = 0;
    };
    QByteArray m_data;
    QList<Entry> m_entries;
    bool m_valid = false;
};

} // namespace platform
