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
// with its values. An empty user file holds nothing to keep and counts as none.
// Open(CreateAllowed) and every Write* create the user's file from the
// installation's values (with all of the Run's values, see Run). Each write
// re-reads the file first and saves at once, so two Settings objects never undo
// each other's writes. Lines that are not values of our key are kept as they are.
//
// A user's file that the program cannot use is never written: one that cannot be
// read, is not text (bytes that are no UTF-8, a character cut short) or is over
// 1 MB throws, naming the way out; one of other text (no section of our key)
// reads as a missing key, and a save that finds it throws so (the first of a Run).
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

    // The program's run on the file. While one lives, every value written to the file is
    // remembered: a save that finds the file missing or empty writes them all on the
    // installation's values, as the run would have left the file of a first start.
    class Run
    {
      public:
        explicit Run(const QString& file = DefaultFilePath());
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        // The start has told the user that the file cannot be used. For the rest of the run
        // a file that cannot be read reads as a missing key instead of throwing, and saves
        // leave a file that the program cannot use as it is, without another word.
        void Told();

      private:
        QString m_key;
        bool m_told = false;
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
    // The user's file is there, and the program cannot use it: it holds other text, or it
    // could not be read after the user was told (Run::Told).
    bool UnusableFile() const { return !m_problem.isEmpty(); }
    // Why the key is missing, in sentences that name the file read (empty, or without
    // the key's section) and, for the user's file, the way out, or both files when neither
    // exists; empty when the key exists.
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

    // Saves atomically, keeping the file's owner; only the owner may read it (it
    // can hold the proxy password). The Write* calls already save, unless a Batch
    // holds them back.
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

    // Kept while a Run lives.
    struct RunOnFile
    {
        int runs = 0;
        int told = 0;                // the user knows that the file cannot be used
        std::vector<Change> written; // the last value of each name
    };

    static QHash<QString, HeldBack>& HeldBackWrites(); // by absolute path
    static QHash<QString, RunOnFile>& Runs();          // by absolute path
    HeldBack* HeldBackHere() const;

    void Load();
    void LoadUserFile();
    void LoadDefaults();
    void UseParsed(const QByteArray& content, const QString& path);
    void Parse(const QByteArray& content, const QString& path);
    static void ParseValue(const QString& logical, Line& line);
    QString Serialize() const;
    bool AddKey();
    void Store(const std::vector<Change>& changes);
    void LeaveAsFound(const std::vector<Change>& changes);
    const Line* Find(const QString& name) const;
    void Apply(const Change& change);
    void Write(const QString& name, Kind kind, const QString& text, quint32 dword);
    void Save();
    [[noreturn]] static void InvalidType(const QString& name);

    QString m_path;
    QString m_key; // absolute path: what a Batch holds writes back for
    std::vector<Line> m_lines;
    QHash<QString, size_t> m_index; // lower-case name -> value line
    bool m_fileExists = false;      // an empty user's file counts as none
    QString m_problem;              // why the user's file cannot be used; empty when it can
    bool m_keyExists = false;
    bool m_dirty = false;
};

} // namespace platform
