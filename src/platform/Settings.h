#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace platform {

class SettingsError : public std::runtime_error
{
public:
    using runtime_error::runtime_error;
};

// The program's settings key "Software\Miravent\Torvale": named text and 32-bit
// integer values kept in a per-user file in .reg export syntax. Value names
// compare without regard to case. A missing or mistyped integer/boolean, or a
// text read of an integer, throws "Invalid data type for '<name>'", the text
// callers and users know from registry reads.
//
// Until the user's file exists, the installation's torvale-defaults.reg in the
// program folder stands for the key, read-only: a fresh installation starts
// with its values. Open(CreateAllowed) and every Write* create the user's file
// from it. The key is missing only when neither file holds it. An unreadable
// user file throws: treating it as missing would replace it by the defaults.
// Each write re-reads the file first and saves at once, so two Settings
// objects never undo each other's writes.
class Settings
{
public:
    enum class Access { ReadOnlyNoCreate, CreateAllowed };

    // $TORVALE_SETTINGS when set, else ~/.config/Torvale/torvale.reg.
    static QString DefaultFilePath();

    explicit Settings(const QString& file = DefaultFilePath());

    // Re-reads the file. ReadOnlyNoCreate never writes and returns false when
    // the key does not exist; reads then behave as on a missing key.
    // CreateAllowed creates the user's file when needed.
    bool Open(Access access);
    bool KeyExists() const;
    bool ValueExists(const QString& name) const;

    QString ReadString(const QString& name) const; // missing -> ""
    int ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const; // nonzero = on

    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);

    // Saves atomically with owner-only permissions (the file can hold the
    // proxy password). The Write* calls already save.
    void Flush();

private:
    enum class Kind { Text, Dword, Other };
    struct Line
    {
        QString raw;  // lines that are not values of our key, kept as read
        bool isValue = false;
        QString name; // spelled as first written
        Kind kind = Kind::Other;
        QString text;
        quint32 dword = 0;
    };

    void Load();
    void Parse(const QByteArray& content);
    static void ParseValue(const QString& logical, Line& line);
    QString Serialize() const;
    void EnsureCreated();
    const Line* Find(const QString& name) const;
    void Write(const QString& name, Kind kind, const QString& text, quint32 dword);
    [[noreturn]] static void InvalidType(const QString& name);

    QString m_path;
    std::vector<Line> m_lines;
    QHash<QString, size_t> m_index; // lower-case name -> value line
    bool m_fileExists = false;
    bool m_keyExists = false;
    bool m_dirty = false;
};

} // namespace platform
