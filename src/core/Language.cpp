#include "core/Language.h"

#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

#include <QFileInfo>

namespace core {

LanguageTable::LanguageTable()
{
    m_texts.resize(kSize);
}

void LanguageTable::Load(const QString& languageFile)
{
    const platform::IniFile ini(languageFile);
    const QString section = QStringLiteral("Strings");
    int found = 0;
    for (int n = 0; n < kSize; ++n) {
        const QString key = QString::number(40000 + n);
        if (ini.HasKey(section, key))
            ++found;
        QString text = ini.ReadString(section, key, QStringLiteral("0"));
        text.replace(QStringLiteral("||"), QStringLiteral("\n"));
        m_texts[n] = text;
    }
    m_loadProblem = LoadProblemOf(ini, languageFile, found);
}

QString LanguageTable::LoadProblemOf(const platform::IniFile& ini, const QString& languageFile,
                                     int found)
{
    // A few missing entries show as "0" each; a file without a single one is not a
    // language file at all.
    const QString section = QStringLiteral("Strings");
    QString problem;
    if (!ini.ErrorString().isEmpty())
        problem = QStringLiteral("cannot be read (%1)").arg(ini.ErrorString());
    else if (QFileInfo(languageFile).size() == 0)
        problem = QStringLiteral("is empty");
    else if (!ini.HasSection(section))
        problem = QStringLiteral("holds no section [%1]").arg(section);
    else if (found == 0)
        problem =
            QStringLiteral("holds none of the program's texts in its section [%1]").arg(section);
    else
        return QString();
    return QStringLiteral("The language file '%1' %2, so the program's texts show as \"0\".")
        .arg(languageFile, problem);
}

const QString& LanguageTable::operator[](int n) const
{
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
