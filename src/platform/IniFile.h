#pragma once

#include <QHash>
#include <QString>

namespace platform {

// A Windows INI file read with the rules of the system's profile functions:
// section and key names without regard to case, blanks around names and values
// dropped, one pair of enclosing quotes ("..." or '...') removed, values cut to
// 2047 characters, lines starting with ';' ignored. A missing file, section or
// key gives the default. The file is read once; look-ups are hashed.
class IniFile
{
  public:
    explicit IniFile(const QString& path);

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    bool HasSection(const QString& section) const;
    bool HasKey(const QString& section, const QString& key) const;
    // Why the file could not be read; empty when it was.
    const QString& ErrorString() const { return m_error; }

  private:
    QHash<QString, QHash<QString, QString>> m_sections; // lower-case names
    QString m_error;
};

} // namespace platform
