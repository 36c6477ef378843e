#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The 800 texts of the user's language, entry n being key 40000 + n of section
// "Strings" in lang/<name>.lng; "||" stands for a line break; a missing file or
// key gives "0".
class LanguageTable
{
  public:
    static constexpr int kSize = 800;

    LanguageTable();
    void Load(const QString& languageFile);
    const QString& operator[](int n) const;
    void Set(int n, const QString& text); // for tests and fixtures
    const QStringList& Texts() const { return m_texts; }

    // Why the last load gave every text as "0" (the file, the reason, in English): the
    // file cannot be read, or holds not one of the texts. Empty when it gave any text.
    const QString& LoadProblem() const { return m_loadProblem; }

  private:
    QStringList m_texts;
    QString m_loadProblem;
};

// Why the texts show as "0" when the settings name no language, naming their file.
QString NoLanguageProblem(const QString& settingsFile);

// "r" for exactly "Russian" (case matters), else "e".
QString LanguageLetterFor(const QString& languageName);

// Full path of the language file: <program folder>/lang/<name>.lng, found
// without regard to case.
QString LanguageFilePath(const QString& languageName);

} // namespace core
