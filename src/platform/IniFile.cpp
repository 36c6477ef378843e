/*
 * Reads the whole INI file once, in the constructor, into a two-level hash of section and key
 * names that are trimmed and lower-cased; the look-up methods fold their arguments the same way,
 * so "Main" and " KEY " find main and key. The bytes are decoded by their byte-order mark, or else
 * as UTF-8, or as Latin-1 when UTF-8 fails. A file that cannot be opened leaves the hash empty and
 * sets the error text, so every look-up then gives its default.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QStringDecoder>

namespace platform {

namespace {

constexpr qsizetype kMaxValueLength = 2047; // profile reads fill a 2048-character buffer

QString Decode(const QByteArray& bytes)
{
    if (const auto bom = QStringConverter::encodingForData(bytes))
        return QStringDecoder(*bom).decode(bytes);
    QStringDecoder utf8(QStringConverter::Utf8);
    // hasError is checked after the whole buffer is decoded, so a single invalid UTF-8 byte
    // anywhere sends the whole file to Latin-1.
    const QString text = utf8.decode(bytes);
    // Older language files are in a single-byte code page.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString Unquote(const QString& value)
{
    // Only one matching pair is removed: "\"a\"" gives a, "\"a'" stays as it is, and a lone quote
    // (size 1) is kept.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return;
    }
    // The text is split on '\n' only; the '\r' that CRLF endings leave is dropped by the trimmed()
    // below.
    const QStringList lines = Decode(file.readAll()).split('\n');

    QString section;
    bool reading = false; // keys before any section belong nowhere
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            // A header without ']' takes the rest of the line as its name: "[Main" gives main, and
            // "[Main]" gives mid(1, 4), which is Main, then main.
            section = line.mid(1, end < 0 ? -1 : end - 1).trimmed().toLower();
            // A section given twice: its first occurrence is the one that is read.
            reading = !m_sections.contains(section);
            if (reading)
                m_sections.insert(section, {});
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // A line with no '=', or one that starts with it, has no key and is skipped, as are pairs
        // under a repeated section.
        if (!reading || equals <= 0)
            continue;
        QHash<QString, QString>& keys = m_sections[section];
        const QString key = line.left(equals).trimmed().toLower();
        // The first value given for a key wins. The cut to 2047 comes after unquoting, so the
        // quotes do not count toward it.
        if (!key.isEmpty() && !keys.contains(key))
            keys.insert(key, Unquote(line.mid(equals + 1).trimmed()).left(kMaxValueLength));
    }
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    const auto foundSection = m_sections.constFind(section.trimmed().toLower());
    if (foundSection == m_sections.cend())
        return defaultValue;
    return foundSection->value(key.trimmed().toLower(), defaultValue);
}

bool IniFile::HasSection(const QString& section) const
{
    return m_sections.contains(section.trimmed().toLower());
}

bool IniFile::HasKey(const QString& section, const QString& key) const
{
    const auto foundSection = m_sections.constFind(section.trimmed().toLower());
    return foundSection != m_sections.cend() && foundSection->contains(key.trimmed().toLower());
}

} // namespace platform
