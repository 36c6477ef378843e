#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace core {

// More files than this in one answer is no plausible update: the answer is refused.
constexpr int kMaxPendingFiles = 10000;
// The status answer is a few short lines; a longer one is refused.
constexpr qint64 kMaxStatusAnswerBytes = 64 * 1024;

// The status words of the update server, as it spells them.
enum class UpdateStatus { Depricated, Later, NoUpdate, Mailed, White, Unknown };

// The update server's answer to the status request. Its lines, counted from 0:
// 0 status word, 1 number of the newest update file, 2 base address of the files,
// 3 newest program version, 6 and 7 texts for the status bar. A missing line reads as
// empty text.
class UpdateStatusAnswer
{
  public:
    UpdateStatusAnswer() = default;
    explicit UpdateStatusAnswer(const QByteArray& body);

    const QString& Text() const { return m_text; }
    QString Line(int n) const { return m_lines.value(n); }

    // Line 0 compared as it stands; anything else, empty included, is Unknown.
    UpdateStatus Status() const;
    // Line 1 read as an integer; throws platform::ConvertError when it is none.
    int NewestFile() const;
    QString FilesBaseUrl() const { return Line(2); }
    QString NewestProgramVersion() const { return Line(3); }

  private:
    QString m_text;
    QStringList m_lines;
};

// The status request: the address, then p1 the database version, p2 its date, p4 the
// program version and p5 "mail" or "www", each value URL-encoded.
QUrl UpdateStatusUrl(const QString& address, const QString& dbVersion, const QString& dbDate,
                     const QString& programVersion, bool mail);

// Where update file `number` lies: the base address directly followed by the file's name.
// An empty URL unless the result is an http or https address with a host.
QUrl UpdateFileUrl(const QString& filesBaseUrl, int number);

} // namespace core
