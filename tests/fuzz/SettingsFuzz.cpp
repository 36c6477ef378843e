// The settings reader and writer: the file is the user's, and other programs may have
// written it. Input: a mode byte (bit 0: write an integer), the name and the value to
// write (each a length byte and its bytes), then the file as found.
#include "FuzzSupport.h"

#include "platform/Settings.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringList>

#include <optional>
#include <utility>

using platform::Settings;
using platform::SettingsError;

namespace {

const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Miravent\\Torvale");

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a value reads as, comparable across two files.
QString Reading(const Settings& settings, const QString& name)
{
    if (!settings.ValueExists(name))
        return QStringLiteral("missing");
    try {
        return QStringLiteral("text:") + settings.ReadString(name);
    } catch (const SettingsError&) {
    }
    try {
        return QStringLiteral("int:") + QString::number(settings.ReadInteger(name));
    } catch (const SettingsError&) {
    }
    return QStringLiteral("other");
}

// Every name the text seems to give a value, unescaped as the file escapes it.
QStringList NamesIn(const QByteArray& bytes)
{
    static const QRegularExpression named(QStringLiteral(R"re("((?:[^"\\]|\\.)*)"\s*=)re"));
    QStringList names;
    for (const QRegularExpressionMatch& m : named.globalMatch(QString::fromUtf8(bytes))) {
        QString name = m.captured(1);
        name.replace(QLatin1String("\\\""), QLatin1String("\""))
            .replace(QLatin1String("\\\\"), QLatin1String("\\"));
        names << name;
    }
    return names;
}

// The readings of the names, or nothing when the file is unreadable.
std::optional<QStringList> Read(const QString& path, const QStringList& names)
{
    try {
        const Settings settings(path);
        QStringList readings{settings.KeyExists() ? QStringLiteral("key")
                                                  : QStringLiteral("no key")};
        for (const QString& name : names)
            readings << name + QLatin1Char('=') + Reading(settings, name);
        return readings;
    } catch (const SettingsError&) {
        return std::nullopt;
    }
}

// For a file of blank lines, comments, section lines and plain values only, what each
// value of the key must read; nothing for any other file.
std::optional<QHash<QString, QString>> PlainFileValues(const QByteArray& bytes)
{
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u < 0x20 && c != '\n' && c != '\r' && c != '\t'))
            return std::nullopt;
    }
    static const QRegularExpression text(QStringLiteral(R"re(^"([A-Za-z0-9_ ]+)"="([^"\\]*)"$)re"));
    static const QRegularExpression dword(
        QStringLiteral(R"re(^"([A-Za-z0-9_ ]+)"=dword:([0-9a-f]{1,8})$)re"));
    QHash<QString, QString> values;
    bool inKey = false;
    bool first = true;
    for (const QString& raw : QString::fromLatin1(bytes).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const bool isFirst = std::exchange(first, false);
        if (isFirst && (line == QLatin1String("Windows Registry Editor Version 5.00") ||
                        line == QLatin1String("REGEDIT4")))
            continue;
        if (line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inKey = line.mid(1, line.size() - 2).trimmed().compare(kKey, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (const QRegularExpressionMatch m = text.match(line); m.hasMatch()) {
            if (inKey)
                values[m.captured(1).toLower()] = QStringLiteral("text:") + m.captured(2);
            continue;
        }
        if (const QRegularExpressionMatch m = dword.match(line); m.hasMatch()) {
            if (inKey)
                values[m.captured(1).toLower()] =
                    QStringLiteral("int:") +
                    QString::number(int(m.captured(2).toUInt(nullptr, 16)));
            continue;
        }
        return std::nullopt;
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    const bool writeInteger = input.Byte() & 1;
    // The program's value names are its own plain words.
    QString name;
    for (const char c : input.Field()) {
        static const char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_ ";
        name += QLatin1Char(kLetters[static_cast<unsigned char>(c) % (sizeof kLetters - 1)]);
    }
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Value");
    const QByteArray valueBytes = input.Field();
    const QString textValue = QString::fromUtf8(valueBytes);
    const int intValue = valueBytes.toInt();
    const QByteArray content = input.Rest();

    const QString path = fuzz::ScratchFile(QStringLiteral("fuzz.reg"), content);
    const QStringList names = NamesIn(content) << name;
    const std::optional<QStringList> before = Read(path, names);

    // A line break at the end changes nothing (files of other encodings aside).
    const auto encoding = QStringConverter::encodingForData(content);
    if (!encoding || *encoding == QStringConverter::Utf8) {
        const QString withBreak =
            fuzz::ScratchFile(QStringLiteral("fuzz-break.reg"), content + '\n');
        fuzz::Check(Read(withBreak, names) == before, "a final line break changes nothing",
                    QString::fromUtf8(content));
    }

    if (const auto expected = PlainFileValues(content); expected && before) {
        const Settings settings(path);
        for (auto it = expected->cbegin(); it != expected->cend(); ++it)
            fuzz::Check(Reading(settings, it.key()) == it.value(), "a plain value reads as written",
                        it.key() + QLatin1Char('\n') + QString::fromUtf8(content));
    }
    if (!before)
        return 0;

    // A write reads back, and leaves every other value as it was. A file of other text is
    // the user's: it stays as it is, whether or not the write says so.
    {
        Settings settings(path);
        const bool unusable = settings.UnusableFile();
        try {
            if (writeInteger)
                settings.WriteInteger(name, intValue);
            else
                settings.WriteString(name, textValue);
            fuzz::Check(!unusable || FileBytes(path) == content,
                        "a file of other text is left as it is", QString::fromUtf8(content));
        } catch (const SettingsError&) {
            fuzz::Check(unusable && FileBytes(path) == content,
                        "only a file of other text refuses a write", QString::fromUtf8(content));
        }
        if (unusable)
            return 0;
    }
    const QString wanted = writeInteger ? QStringLiteral("int:") + QString::number(intValue)
                                        : QStringLiteral("text:") + textValue;
    fuzz::Check(Reading(Settings(path), name) == wanted, "a written value reads back",
                name + QLatin1Char('=') + wanted);
    const std::optional<QStringList> afterReadings = Read(path, names);
    fuzz::Check(afterReadings.has_value(), "a written file stays readable");
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qsizetype at = i + 1; // after the key's reading
        if (names[i].compare(name, Qt::CaseInsensitive) != 0)
            fuzz::Check((*afterReadings)[at] == (*before)[at], "a write leaves the other values",
                        (*before)[at] + QLatin1String(" became ") + (*afterReadings)[at]);
    }
    return 0;
}
