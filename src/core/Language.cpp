/*
 * Loads the program's texts from a language file into a table of kSize strings and explains, in
 * English, why a load left them all as "0". Load reads every key whether it is present or not,
 * counting the present ones; LoadProblemOf then turns the reader's error, the file size, the
 * section and that count into a message. The free functions give the language letter, the message
 * for a missing language setting and the file's path.
 */
#include "core/Language.h"

#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

#include <QFileInfo>

namespace core {

namespace {

const QString kSection = QStringLiteral("Strings");

// A few missing entries show as "0" each; a file without a single one is not a language
// file at all.
QString LoadProblemOf(const platform::IniFile& ini, const QString& languageFile, int found)
{
    QString problem;
    // The checks run in this order, so a read error is reported before the size, the section or
    // the count are looked at.
    if (!ini.ErrorString().isEmpty())
        problem = QStringLiteral("cannot be read (%1)").arg(ini.ErrorString());
    else if (QFileInfo(languageFile).size() == 0)
        problem = QStringLiteral("is empty");
    else if (!ini.HasSection(kSection))
        problem = QStringLiteral("holds no section [%1]").arg(kSection);
    else if (found == 0)
        problem =
            QStringLiteral("holds none of the program's texts in its section [%1]").arg(kSection);
    else
        return QString();
    return QStringLiteral("The language file '%1' %2, so the program's texts show as \"0\".")
        .arg(languageFile, problem);
}

} // namespace

LanguageTable::LanguageTable()
{
    // Sizing the list here lets operator[] and Set index it before any load.
    m_texts.resize(kSize);
}

void LanguageTable::Load(const QString& languageFile)
{
    const platform::IniFile ini(languageFile);
    int found = 0;
    for (int n = 0; n < kSize; ++n) {
        // Entry 5, for example, is key "40005".
        const QString key = QString::number(40000 + n);
        if (ini.HasKey(kSection, key))
            ++found;
        QString text = ini.ReadString(kSection, key, QStringLiteral("0"));
        // A value "a||b" becomes the two lines "a" and "b".
        text.replace(QStringLiteral("||"), QStringLiteral("\n"));
        m_texts[n] = text;
    }
    m_loadProblem = LoadProblemOf(ini, languageFile, found);
}

const QString& LanguageTable::operator[](int n) const
{
    // An index outside 0..799 gives this empty text instead of reading past the list.
    static const QString empty;
    if (n < 0 || n >= kSize)
        return empty;
    return m_texts[n];
}

void LanguageTable::Set(int n, const QString& text)
{
    if (n >= 0 && n < kSize)
        m_texts[n] = text;
}

QString LanguageLetterFor(const QString& languageName)
{
    return languageName == QLatin1String("Russian") ? QStringLiteral("r") : QStringLiteral("e");
}

QString NoLanguageProblem(const QString& settingsFile)
{
    return QStringLiteral("The settings file '%1' names no language (Lang_ID), so the program's "
                          "texts show as \"0\".")
        .arg(settingsFile);
}

QString LanguageFilePath(const QString& languageName)
{
    return platform::ProgramFile(QStringLiteral("lang/") + languageName + QStringLiteral(".lng"));
}

} // namespace core
