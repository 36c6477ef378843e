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
// objects never undo each other's writes. A file that is not text (bytes that
// are no UTF-8, a character cut short), or one over 1 MB, is unreadable: it is
// reported, never overwritten. Lines that are not values of our key are kept as
// they are.
class Settings
{
  public:
    enum class Access { ReadOnlyNoCreate, CreateAllowed };

    // One save for the several writes of one user action. While a Batch on a file
    // lives, the writes of every Settings object on that file (in this thread) are
    // held back, and the outermost batch saves them at once, re-reading the file
    // first as every save does. Objects loaded meanwhile read the held-back values.
    class Batch
    {
      public:
        explicit Batch(const QString& file = DefaultFilePath());
        // Saves what is still held back; a failure here goes unreported, so the
        // normal path calls Commit().
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Ends this batch; the outermost one saves now (throws SettingsError).
        void Commit();

      private:
        void End();

        QString m_key;
        bool m_open = true;
    };

    // While one lives, nothing is saved to the file: the start found it holding no settings
    // (empty, or other text), and the user's file stays as it was found. Each object's
    // writes then read back from that object only.
    class LeftAsFound
    {
      public:
        explicit LeftAsFound(const QString& file = DefaultFilePath());
        ~LeftAsFound();
        LeftAsFound(const LeftAsFound&) = delete;
        LeftAsFound& operator=(const LeftAsFound&) = delete;

      private:
        QString m_key;
    };

    // $TORVALE_SETTINGS when set, else ~/.config/Torvale/torvale.reg.
    static QString DefaultFilePath();
    // Makes a relative $TORVALE_SETTINGS absolute against the current folder, for the rest
    // of the run: the start moves into the program folder afterwards.
    static void FixDefaultFilePath();
    // How many times this process has saved a settings file; a test hook.
    static int SaveCount();
    // How many times this process has parsed a settings file's text; a test hook.
    static int ParseCount();

    explicit Settings(const QString& file = DefaultFilePath());
    const QString& FilePath() const { return m_path; }

    // Re-reads the file. ReadOnlyNoCreate never writes and returns false when
    // the key does not exist; reads then behave as on a missing key.
    // CreateAllowed creates the user's file when needed.
    bool Open(Access access);
    bool KeyExists() const;
    // Why the key is missing, in a sentence that names the file read (empty, or without
    // the key's section), or both files when neither exists; empty when the key exists.
    QString MissingKeyProblem() const;
    bool ValueExists(const QString& name) const;

    QString ReadString(const QString& name) const; // missing -> ""
    int ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const; // nonzero = on

    // A name that cannot stand between quotes on one line (control characters)
    // throws. Texts of any content read back as written.
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);

    // Saves atomically with owner-only permissions (the file can hold the
    // proxy password). The Write* calls already save, unless a Batch holds
    // them back.
    void Flush();

  private:
    enum class Kind { Text, Dword, Other };
    struct Change
    {
        QString name;
        Kind kind;
        QString text;
        quint32 dword;
    };
    struct HeldBack
    {
        int depth = 0;
        bool create = false;
        std::vector<Change> changes;
    };
    struct Line
    {
        QString raw; // lines that are not values of our key, kept as read
        bool isValue = false;
        QString name; // spelled as first written
        Kind kind = Kind::Other;
        QString text;
        quint32 dword = 0;
    };

    struct Parsed
    {
        QByteArray content;
        std::vector<Line> lines;
        QHash<QString, size_t> index;
        bool keyExists = false;
    };

    static QHash<QString, HeldBack>& HeldBackWrites(); // by absolute path
    static QHash<QString, int>& FilesLeftAsFound();    // by absolute path
    HeldBack* HeldBackHere() const;

    void Load();
    void UseParsed(const QByteArray& content, const QString& path);
    void Parse(const QByteArray& content, const QString& path);
    static void ParseValue(const QString& logical, Line& line);
    QString Serialize() const;
    bool AddKey();
    void Store(const std::vector<Change>& changes);
    const Line* Find(const QString& name) const;
    void Apply(const Change& change);
    void Write(const QString& name, Kind kind, const QString& text, quint32 dword);
    void Save();
    [[noreturn]] static void InvalidType(const QString& name);

    QString m_path;
    QString m_key; // absolute path: what a Batch holds writes back for
    std::vector<Line> m_lines;
    QHash<QString, size_t> m_index; // lower-case name -> value line
    bool m_fileExists = false;
    bool m_keyExists = false;
    bool m_dirty = false;
};

} // namespace platform
