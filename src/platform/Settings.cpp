#include "platform/Settings.h"

#include "platform/ProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace platform {

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale");
const QString kDefaultsFile = QStringLiteral("torvale-defaults.reg");

// Reads a "..." token with \\ and \" escapes starting at `pos` (on the opening quote);
// leaves `pos` after the closing quote. Returns false when the quote is not closed.
bool ParseQuoted(const QString& s, qsizetype& pos, QString& out)
{
    out.clear();
    for (qsizetype i = pos + 1; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"'))
            ++i;
        out += s[i];
    }
    return false;
}

QString Quote(const QString& s)
{
    QString escaped = s;
    escaped.replace('\\', QLatin1String("\\\\")).replace('"', QLatin1String("\\\""));
    return '"' + escaped + '"';
}

bool HasControlCharacters(const QString& s)
{
    for (QChar c : s) {
        if (c.unicode() < 0x20)
            return true;
    }
    return false;
}

// A text with line breaks cannot stand between quotes on one line; .reg files
// then carry it as hex(1): its UTF-16LE bytes with a terminating zero.
QString HexText(const QString& s)
{
    QStringList bytes;
    for (QChar c : s + QChar(0)) {
        bytes << QString::asprintf("%02x", c.unicode() & 0xFF)
              << QString::asprintf("%02x", c.unicode() >> 8);
    }
    return QStringLiteral("hex(1):") + bytes.join(',');
}

bool ParseHexText(const QString& data, QString& out)
{
    const QStringList bytes = data.split(',', Qt::SkipEmptyParts);
    if (bytes.size() % 2 != 0)
        return false;
    out.clear();
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        bool okLow = false, okHigh = false;
        const uint low = bytes[i].trimmed().toUInt(&okLow, 16);
        const uint high = bytes[i + 1].trimmed().toUInt(&okHigh, 16);
        if (!okLow || !okHigh || low > 0xFF || high > 0xFF)
            return false;
        out += QChar(char16_t(low | (high << 8)));
    }
    while (out.endsWith(QChar(0)))
        out.chop(1);
    return true;
}

bool IsKeySection(const QString& trimmedLine)
{
    return trimmedLine.startsWith('[') && trimmedLine.endsWith(']')
           && trimmedLine.mid(1, trimmedLine.size() - 2).trimmed().compare(kKey, Qt::CaseInsensitive) == 0;
}

} // namespace

QString Settings::DefaultFilePath()
{
    const QString fromEnvironment = qEnvironmentVariable("TORVALE_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Torvale/torvale.reg");
}

Settings::Settings(const QString& file)
    : m_path(file)
{
    Load();
}

bool Settings::Open(Access access)
{
    Load();
    if (access == Access::ReadOnlyNoCreate)
        return m_keyExists;
    EnsureCreated();
    return true;
}

bool Settings::KeyExists() const
{
    return m_keyExists;
}

bool Settings::ValueExists(const QString& name) const
{
    return Find(name) != nullptr;
}

QString Settings::ReadString(const QString& name) const
{
    const Line* line = Find(name);
    if (!line)
        return QString();
    if (line->kind != Kind::Text)
        InvalidType(name);
    return line->text;
}

int Settings::ReadInteger(const QString& name) const
{
    const Line* line = Find(name);
    if (!line || line->kind != Kind::Dword)
        InvalidType(name);
    return static_cast<int>(line->dword);
}

bool Settings::ReadBool(const QString& name) const
{
    return ReadInteger(name) != 0;
}

void Settings::WriteString(const QString& name, const QString& value)
{
    Write(name, Kind::Text, value, 0);
}

void Settings::WriteInteger(const QString& name, int value)
{
    Write(name, Kind::Dword, QString(), static_cast<quint32>(value));
}

void Settings::WriteBool(const QString& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void Settings::Flush()
{
    if (!m_dirty)
        return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    bool ok = file.open(QIODevice::WriteOnly);
    // Owner only: the file can hold the proxy password.
    ok = ok && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ok = ok && file.write(Serialize().toUtf8()) >= 0;
    ok = ok && file.commit();
    if (!ok)
        throw SettingsError(QStringLiteral("Cannot save the settings file '%1': %2")
                                .arg(m_path, file.errorString())
                                .toStdString());
    m_fileExists = true;
    m_dirty = false;
}

void Settings::Load()
{
    m_lines.clear();
    m_index.clear();
    m_keyExists = false;
    m_dirty = false;
    m_fileExists = QFileInfo::exists(m_path);
    if (!m_fileExists) {
        // Until the user's file exists, the installation's values are the key.
        QFile defaults(ProgramFile(kDefaultsFile));
        if (defaults.open(QIODevice::ReadOnly))
            Parse(defaults.readAll());
        return;
    }
    QFile file(m_path);
    // Unreadable is not missing: creating the file anew would lose the user's settings.
    if (!file.open(QIODevice::ReadOnly))
        throw SettingsError(QStringLiteral("Cannot read the settings file '%1': %2")
                                .arg(m_path, file.errorString())
                                .toStdString());
    Parse(file.readAll());
}

void Settings::Parse(const QByteArray& content)
{
    // Files exported by regedit are UTF-16 with a byte order mark; ours are UTF-8.
    const auto encoding = QStringConverter::encodingForData(content).value_or(QStringConverter::Utf8);
    QStringList physical = QString(QStringDecoder(encoding).decode(content)).split('\n');
    if (!physical.isEmpty() && physical.last().isEmpty())
        physical.removeLast();

    bool inKey = false;
    bool headerSeen = false;
    for (qsizetype i = 0; i < physical.size(); ++i) {
        // Long hex values continue over lines that end with a backslash.
        QString raw = physical[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        QString logical = raw.trimmed();
        while (logical.endsWith('\\') && i + 1 < physical.size()) {
            QString next = physical[++i];
            if (next.endsWith('\r'))
                next.chop(1);
            raw += '\n' + next;
            logical.chop(1);
            logical += next.trimmed();
        }

        if (!headerSeen && !logical.isEmpty()) {
            headerSeen = true;
            if (logical == kHeader || logical == QLatin1String("REGEDIT4"))
                continue;
        }
        Line line;
        line.raw = raw;
        if (logical.startsWith('[')) {
            inKey = IsKeySection(logical);
            m_keyExists = m_keyExists || inKey;
        } else if (inKey) {
            ParseValue(logical, line);
        }
        if (line.isValue) {
            // A name given twice: the later value wins and one entry stays.
            const auto found = m_index.constFind(line.name.toLower());
            if (found != m_index.cend()) {
                Line& first = m_lines[*found];
                first.kind = line.kind;
                first.text = line.text;
                first.dword = line.dword;
                first.raw = line.kind == Kind::Other ? line.raw : QString();
                continue;
            }
            m_index.insert(line.name.toLower(), m_lines.size());
        }
        m_lines.push_back(line);
    }
}

// `"Name"=<data>`; other kinds than text and dword stay values of kind Other,
// kept as read. A deletion entry ("Name"=-) is no value.
void Settings::ParseValue(const QString& logical, Line& line)
{
    qsizetype pos = 0;
    if (!logical.startsWith('"') || !ParseQuoted(logical, pos, line.name))
        return;
    const QString rest = logical.mid(pos).trimmed();
    if (!rest.startsWith('='))
        return;
    const QString data = rest.mid(1).trimmed();
    if (data == QLatin1String("-"))
        return;
    line.isValue = true;
    qsizetype end = 0;
    bool ok = false;
    if (data.startsWith('"') && ParseQuoted(data, end, line.text) && end == data.size()) {
        line.kind = Kind::Text;
    } else if (data.startsWith(QLatin1String("hex(1):"), Qt::CaseInsensitive)
               && ParseHexText(data.mid(7), line.text)) {
        line.kind = Kind::Text;
    } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive) && data.size() <= 6 + 8) {
        line.dword = data.mid(6).toUInt(&ok, 16);
        line.kind = ok ? Kind::Dword : Kind::Other;
    }
    if (line.kind == Kind::Other)
        line.text.clear();
}

QString Settings::Serialize() const
{
    QString out = kHeader + '\n';
    for (const Line& line : m_lines) {
        if (!line.raw.isEmpty() || !line.isValue) {
            out += line.raw;
        } else if (line.kind == Kind::Dword) {
            out += Quote(line.name) + QStringLiteral("=dword:")
                   + QStringLiteral("%1").arg(line.dword, 8, 16, QChar('0'));
        } else {
            out += Quote(line.name) + '='
                   + (HasControlCharacters(line.text) ? HexText(line.text) : Quote(line.text));
        }
        out += '\n';
    }
    return out;
}

void Settings::EnsureCreated()
{
    m_dirty = m_dirty || !m_fileExists; // Load() took the installation's values
    if (!m_keyExists) {
        Line blank, section;
        section.raw = '[' + kKey + ']';
        m_lines.push_back(blank);
        m_lines.push_back(section);
        m_keyExists = true;
        m_dirty = true;
    }
    Flush();
}

const Settings::Line* Settings::Find(const QString& name) const
{
    const auto found = m_index.constFind(name.toLower());
    return found == m_index.cend() ? nullptr : &m_lines[*found];
}

void Settings::Write(const QString& name, Kind kind, const QString& text, quint32 dword)
{
    // Start from the file as it is now: another Settings object may have written since.
    Load();
    EnsureCreated();
    const QString key = name.toLower();
    auto found = m_index.find(key);
    if (found == m_index.end()) {
        // New values go to the end of the key's section, before blank lines.
        size_t section = 0;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            if (IsKeySection(m_lines[i].raw.trimmed()))
                section = i;
        }
        size_t at = section + 1;
        for (size_t i = at; i < m_lines.size() && !m_lines[i].raw.trimmed().startsWith('['); ++i) {
            if (m_lines[i].isValue || !m_lines[i].raw.trimmed().isEmpty())
                at = i + 1;
        }
        Line line;
        line.isValue = true;
        line.name = name;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        for (auto& index : m_index) {
            if (index >= at)
                ++index;
        }
        found = m_index.insert(key, at);
    }
    Line& line = m_lines[*found];
    line.raw.clear();
    line.kind = kind;
    line.text = text;
    line.dword = dword;
    m_dirty = true;
    Flush();
}

void Settings::InvalidType(const QString& name)
{
    throw SettingsError(QStringLiteral("Invalid data type for '%1'").arg(name).toStdString());
}

} // namespace platform
