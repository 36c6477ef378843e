#include "platform/Settings.h"

#include "platform/ProgramDir.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStringDecoder>

#include <atomic>

namespace platform {

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale");
const QString kDefaultsFile = QStringLiteral("torvale-defaults.reg");
const QString kWayOut = QStringLiteral("The program leaves it as it is; rename or remove it, and "
                                       "the next start begins from the installation's settings.");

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

std::atomic<int> g_saveCount{0};
std::atomic<int> g_parseCount{0};

constexpr qint64 kMaxFileSize = 1024 * 1024;
// The user's file and the installation's, and a few more in tests.
constexpr qsizetype kParsedFilesKept = 8;

// The size of a file too large to read, as far as it is known (a pipe has none).
QString FileSize(const QFile& file)
{
    const auto text = [](qint64 size) {
        return QLocale::c().formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat);
    };
    if (file.size() > kMaxFileSize)
        return text(file.size());
    return QStringLiteral("more than ") + text(kMaxFileSize);
}

// Texts that cannot stand between quotes on one UTF-8 line: line breaks and other
// control characters, and UTF-16 halves that UTF-8 cannot carry.
bool NeedsHex(const QString& s)
{
    for (QChar c : s) {
        if (c.unicode() < 0x20)
            return true;
    }
    return !s.isValidUtf16();
}

// .reg files carry such a text as hex(1): its UTF-16LE bytes with a terminating zero.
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
    // Only the terminator goes: a text may end in zeros of its own.
    if (out.endsWith(QChar(0)))
        out.chop(1);
    return true;
}

// `"Name"=hex:...` or `@=hex(n):...`: the only values whose lines continue.
bool IsHexValue(const QString& logical)
{
    qsizetype pos = 0;
    QString name;
    if (logical.startsWith('@'))
        pos = 1; // the key's default value
    else if (!logical.startsWith('"') || !ParseQuoted(logical, pos, name))
        return false;
    const QString rest = logical.mid(pos).trimmed();
    if (!rest.startsWith('='))
        return false;
    const QString data = rest.mid(1).trimmed();
    return data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive) ||
           data.startsWith(QLatin1String("hex("), Qt::CaseInsensitive);
}

// A continuation line holds hex bytes, commas and blanks, and maybe the next backslash.
bool IsHexContinuation(const QString& trimmed)
{
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        const bool hexDigit =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        const bool finalBackslash = c == '\\' && i == trimmed.size() - 1;
        if (!hexDigit && c != ',' && c != ' ' && c != '\t' && !finalBackslash)
            return false;
    }
    return true;
}

bool IsKeySection(const QString& trimmedLine)
{
    return trimmedLine.startsWith('[') && trimmedLine.endsWith(']') &&
           trimmedLine.mid(1, trimmedLine.size() - 2)
                   .trimmed()
                   .compare(kKey, Qt::CaseInsensitive) == 0;
}

// A character that does not decode would be lost or changed by the next save, so
// the file is unreadable instead. Names the first line that does not decode.
QString DecodeText(const QByteArray& content, const QString& path)
{
    // Files exported by regedit are UTF-16 with a byte order mark; ours are UTF-8.
    const auto encoding =
        QStringConverter::encodingForData(content).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(content);
    QString name = QStringLiteral("UTF-8");
    qsizetype unit = 1; // the decoder lets an odd last byte of UTF-16 pass
    if (encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE) {
        name = QStringLiteral("UTF-16");
        unit = 2;
    } else if (encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE) {
        name = QStringLiteral("UTF-32");
        unit = 4;
    }
    if (!decoder.hasError() && content.size() % unit == 0)
        return text;

    QString reason = QStringLiteral("it is not %1 text").arg(name);
    if (unit == 1) {
        const QList<QByteArray> lines = content.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QStringDecoder line(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QString decoded = line.decode(lines[i]); // decodes on conversion
            if (line.hasError()) {
                reason = QStringLiteral("line %1 is not UTF-8 text").arg(i + 1);
                break;
            }
        }
    }
    throw SettingsError(
        QStringLiteral("Cannot read the settings file '%1': %2.").arg(path, reason).toStdString());
}

// The file's text, refused when it is far larger than settings ever are.
QByteArray ReadLimited(QFile& file, const QString& path)
{
    // Settings take a few KB; a file far larger is another file, and reading it whole would
    // hold the start for seconds.
    const QByteArray content = file.read(kMaxFileSize + 1);
    if (content.size() > kMaxFileSize)
        throw SettingsError(QStringLiteral("Cannot read the settings file '%1': it holds %2, "
                                           "where settings take a few KB.")
                                .arg(path, FileSize(file))
                                .toStdString());
    return content;
}

} // namespace

QString Settings::DefaultFilePath()
{
    const QString fromEnvironment = qEnvironmentVariable("TORVALE_SETTINGS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Torvale/torvale.reg");
}

void Settings::FixDefaultFilePath()
{
    const QString fromEnvironment = qEnvironmentVariable("TORVALE_SETTINGS");
    if (!fromEnvironment.isEmpty() && QFileInfo(fromEnvironment).isRelative())
        qputenv("TORVALE_SETTINGS",
                QFile::encodeName(QFileInfo(fromEnvironment).absoluteFilePath()));
}

int Settings::SaveCount()
{
    return g_saveCount.load();
}

int Settings::ParseCount()
{
    return g_parseCount.load();
}

Settings::Batch::Batch(const QString& file) : m_key(QFileInfo(file).absoluteFilePath())
{
    ++HeldBackWrites()[m_key].depth;
}

Settings::Batch::~Batch()
{
    if (!m_open)
        return;
    try {
        End();
    } catch (const std::exception&) {
        // Unwinding from another failure, or Commit() was skipped: nothing to tell.
    }
}

void Settings::Batch::Commit()
{
    if (m_open)
        End();
}

void Settings::Batch::End()
{
    m_open = false;
    auto& all = HeldBackWrites();
    const auto found = all.find(m_key);
    if (--found->depth > 0)
        return;
    const HeldBack held = std::move(*found);
    all.erase(found);
    if (!held.create && held.changes.empty())
        return;
    Settings(m_key).Store(held.changes); // on the file as it is now
}

Settings::Run::Run(const QString& file) : m_key(QFileInfo(file).absoluteFilePath())
{
    ++Runs()[m_key].runs;
}

Settings::Run::~Run()
{
    RunOnFile& run = Runs()[m_key];
    run.told -= m_told ? 1 : 0;
    if (--run.runs == 0)
        Runs().remove(m_key);
}

void Settings::Run::Told()
{
    if (!m_told)
        ++Runs()[m_key].told;
    m_told = true;
}

QHash<QString, Settings::RunOnFile>& Settings::Runs()
{
    static QHash<QString, RunOnFile> runs;
    return runs;
}

QHash<QString, Settings::HeldBack>& Settings::HeldBackWrites()
{
    // Per thread: a batch holds back the writes of the action that opened it.
    thread_local QHash<QString, HeldBack> held;
    return held;
}

Settings::HeldBack* Settings::HeldBackHere() const
{
    auto& all = HeldBackWrites();
    if (all.isEmpty())
        return nullptr;
    const auto found = all.find(m_key);
    return found == all.end() ? nullptr : &*found;
}

Settings::Settings(const QString& file) : m_path(file), m_key(QFileInfo(file).absoluteFilePath())
{
    Load();
}

bool Settings::Open(Access access)
{
    HeldBack* held = access == Access::CreateAllowed ? HeldBackHere() : nullptr;
    if (held)
        held->create = true; // the batch creates the file when it saves
    Load();
    if (access == Access::ReadOnlyNoCreate)
        return m_keyExists;
    if (!held)
        Store({});
    return true;
}

bool Settings::KeyExists() const
{
    return m_keyExists;
}

QString Settings::MissingKeyProblem() const
{
    if (!m_problem.isEmpty())
        return m_problem;
    if (m_keyExists)
        return QString();
    // The user's file is missing or empty: the installation's file is the one read.
    const QString defaults = ProgramFile(kDefaultsFile);
    if (!QFileInfo::exists(defaults)) {
        if (QFileInfo::exists(m_path))
            return QStringLiteral("The settings file '%1' is empty, and the installation's "
                                  "settings file '%2' does not exist.")
                .arg(m_path, defaults);
        return QStringLiteral("Neither the settings file '%1' nor the installation's settings "
                              "file '%2' exists.")
            .arg(m_path, defaults);
    }
    const QString what = QStringLiteral("The installation's settings file '%1'").arg(defaults);
    if (QFileInfo(defaults).size() == 0)
        return what + QStringLiteral(" is empty: it holds no settings.");
    return what + QStringLiteral(" holds no settings: it has no section [%1].").arg(kKey);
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
    if (!m_dirty || HeldBackHere())
        return;
    Save();
}

void Settings::Save()
{
    if (UnusableFile()) {
        m_dirty = false;
        return;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    try {
        // Owner only: the file can hold the proxy password.
        WriteFileAsUnit(m_path, Serialize().toUtf8(), FileReaders::OwnerOnly);
    } catch (const SaveFileError& error) {
        throw SettingsError(QStringLiteral("Cannot save the settings file '%1': %2. It stays as "
                                           "it was.")
                                .arg(m_path, QString::fromUtf8(error.what()))
                                .toStdString());
    }
    ++g_saveCount;
    m_fileExists = true;
    m_dirty = false;
}

void Settings::Load()
{
    m_lines.clear();
    m_index.clear();
    m_keyExists = false;
    m_dirty = false;
    m_problem.clear();
    m_fileExists = QFileInfo::exists(m_path);
    if (m_fileExists)
        LoadUserFile();
    // Until the user's file holds something, the installation's values are the key.
    if (!m_fileExists)
        LoadDefaults();
    if (const HeldBack* held = HeldBackHere()) {
        if (held->create || !held->changes.empty())
            AddKey();
        for (const Change& change : held->changes)
            Apply(change);
    }
}

void Settings::LoadUserFile()
{
    try {
        QFile file(m_path);
        // Unreadable is not missing: creating the file anew would lose the user's settings.
        if (!file.open(QIODevice::ReadOnly))
            throw SettingsError(QStringLiteral("Cannot read the settings file '%1': %2.")
                                    .arg(m_path, file.errorString())
                                    .toStdString());
        const QByteArray content = ReadLimited(file, m_path);
        if (content.isEmpty() && QFileInfo(m_path).isFile()) {
            m_fileExists = false; // nothing in it to keep
            return;
        }
        UseParsed(content, m_path);
        if (!m_keyExists)
            m_problem = QStringLiteral("The settings file '%1' holds no settings: it has no "
                                       "section [%2]. ")
                            .arg(m_path, kKey) +
                        kWayOut;
    } catch (const SettingsError& error) {
        const QString problem = QString::fromUtf8(error.what()) + ' ' + kWayOut;
        if (Runs().value(m_key).told == 0)
            throw SettingsError(problem.toStdString());
        // Told already: the run goes on as without settings.
        m_lines.clear();
        m_index.clear();
        m_keyExists = false;
        m_problem = problem;
    }
}

void Settings::LoadDefaults()
{
    const QString path = ProgramFile(kDefaultsFile);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        UseParsed(ReadLimited(file, path), path);
}

// Every window reads the settings anew; the text of a file is parsed once while it stays
// the same.
void Settings::UseParsed(const QByteArray& content, const QString& path)
{
    thread_local QHash<QString, Parsed> parsed; // by absolute path
    const QString key = QFileInfo(path).absoluteFilePath();
    const auto found = parsed.constFind(key);
    if (found != parsed.cend() && found->content == content) {
        m_lines = found->lines;
        m_index = found->index;
        m_keyExists = found->keyExists;
        return;
    }
    Parse(content, path);
    ++g_parseCount;
    if (parsed.size() >= kParsedFilesKept)
        parsed.clear();
    parsed.insert(key, Parsed{content, m_lines, m_index, m_keyExists});
}

void Settings::Parse(const QByteArray& content, const QString& path)
{
    QStringList physical = DecodeText(content, path).split('\n');
    if (!physical.isEmpty() && physical.last().isEmpty())
        physical.removeLast();

    bool inKey = false;
    bool headerSeen = false;
    for (qsizetype i = 0; i < physical.size(); ++i) {
        QString raw = physical[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        QString logical = raw.trimmed();
        // Long hex values continue over lines that end with a backslash; nothing else
        // does, so a comment or text ending in one never swallows the next line.
        if (logical.endsWith('\\') && IsHexValue(logical)) {
            while (logical.endsWith('\\') && i + 1 < physical.size()) {
                QString next = physical[i + 1];
                if (next.endsWith('\r'))
                    next.chop(1);
                if (!IsHexContinuation(next.trimmed()))
                    break;
                ++i;
                raw += '\n' + next;
                logical.chop(1);
                logical += next.trimmed();
            }
            // A continuation that never came must not join whatever line ends up after
            // this one when the file is written again.
            if (logical.endsWith('\\')) {
                logical.chop(1);
                while (!raw.isEmpty() && raw.back().isSpace())
                    raw.chop(1);
                raw.chop(1);
            }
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
    } else if (data.startsWith(QLatin1String("hex(1):"), Qt::CaseInsensitive) &&
               ParseHexText(data.mid(7), line.text)) {
        line.kind = Kind::Text;
    } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive) &&
               data.size() <= 6 + 8) {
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
            out += Quote(line.name) + QStringLiteral("=dword:") +
                   QStringLiteral("%1").arg(line.dword, 8, 16, QChar('0'));
        } else {
            out += Quote(line.name) + '=' +
                   (NeedsHex(line.text) ? HexText(line.text) : Quote(line.text));
        }
        out += '\n';
    }
    return out;
}

// Adds an empty key section in memory when the file has none; returns whether it did.
bool Settings::AddKey()
{
    if (m_keyExists)
        return false;
    Line blank, section;
    section.raw = '[' + kKey + ']';
    m_lines.push_back(blank);
    m_lines.push_back(section);
    m_keyExists = true;
    return true;
}

// Puts the changes on the values as loaded, with the key created, and saves when that
// changes the file. A missing or empty file is written as on a first start: the installation's
// values that Load() read, with every value written while a Run lives.
void Settings::Store(const std::vector<Change>& changes)
{
    if (UnusableFile()) {
        LeaveAsFound(changes);
        return;
    }
    m_dirty = !changes.empty() || !m_fileExists;
    m_dirty = AddKey() || m_dirty;
    if (!m_fileExists) {
        for (const Change& change : Runs().value(m_key).written)
            Apply(change);
    }
    for (const Change& change : changes)
        Apply(change);
    Flush();
}

// The user's file holds nothing the program can use: it stays as it is, the writes stay with
// this object, and the first save of a Run that finds it so says it (every save, outside one).
void Settings::LeaveAsFound(const std::vector<Change>& changes)
{
    AddKey();
    for (const Change& change : changes)
        Apply(change);
    m_dirty = false;
    const auto run = Runs().find(m_key);
    const bool inRun = run != Runs().end();
    if (changes.empty() || (inRun && run->told > 0))
        return;
    if (inRun)
        ++run->told; // for the rest of the run
    throw SettingsError(m_problem.toStdString());
}

const Settings::Line* Settings::Find(const QString& name) const
{
    const auto found = m_index.constFind(name.toLower());
    return found == m_index.cend() ? nullptr : &m_lines[*found];
}

void Settings::Apply(const Change& change)
{
    const QString key = change.name.toLower();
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
        line.name = change.name;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        for (auto& index : m_index) {
            if (index >= at)
                ++index;
        }
        found = m_index.insert(key, at);
    }
    Line& line = m_lines[*found];
    line.raw.clear();
    line.kind = change.kind;
    line.text = change.text;
    line.dword = change.dword;
}

void Settings::Write(const QString& name, Kind kind, const QString& text, quint32 dword)
{
    // A name must stand between quotes on one line.
    if (NeedsHex(name))
        throw SettingsError(QStringLiteral("Invalid value name '%1'").arg(name).toStdString());
    const Change change{name, kind, text, dword};
    if (const auto run = Runs().find(m_key); run != Runs().end()) {
        std::erase_if(run->written, [&name](const Change& done) {
            return done.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        run->written.push_back(change);
    }
    if (HeldBack* held = HeldBackHere()) {
        held->changes.push_back(change);
        AddKey();
        Apply(change);
        return;
    }
    // Start from the file as it is now: another Settings object may have written since.
    Load();
    Store({change});
}

void Settings::InvalidType(const QString& name)
{
    throw SettingsError(QStringLiteral("Invalid data type for '%1'").arg(name).toStdString());
}

} // namespace platform
