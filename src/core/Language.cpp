#include "core/Language.h"

#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

namespace core {

LanguageTable::LanguageTable()
{
    m_texts.resize(kSize);
}

void LanguageTable::Load(const QString& languageFile)
{
    const platform::IniFile ini(languageFile);
    const QString section = QStringLiteral("Strings");
    m_loadProblem.clear();
    if (!ini.ErrorString().isEmpty())
        m_loadProblem = QStringLiteral("The language file '%1' cannot be read (%2)")
                            .arg(languageFile, ini.ErrorString());
    else if (!ini.HasSection(section))
        m_loadProblem = QStringLiteral("The language file '%1' holds no section [%2]")
                            .arg(languageFile, section);
    if (!m_loadProblem.isEmpty())
        m_loadProblem += QStringLiteral(", so the program's texts show as \"0\".");
    for (int n = 0; n < kSize; ++n) {
        QString text = ini.ReadString(section, QString::number(40000 + n), QStringLiteral("0"));
        text.replace(QStringLiteral("||"), QStringLiteral("\n"));
        m_texts[n] = text;
    }
}

const QString& LanguageTable::operator[](int n) const
{
    static const QString empty;
    if (n < 0 || n >= kSize)
        return empty;
    return m_texts[n];
}

QString LanguageTable::WithLoadProblem(const QString& message) const
{
    return m_loadProblem.isEmpty() ? message : message + QStringLiteral("\n\n") + m_loadProblem;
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

QString LanguageFilePath(const QString& languageName)
{
    return platform::ProgramFile(QStringLiteral("lang/") + languageName + QStringLiteral(".lng"));
}

} // namespace core
