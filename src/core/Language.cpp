#include "core/Language.h"

#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

namespace core {

LanguageTable::LanguageTable()
{
    texts_.resize(kSize);
}

void LanguageTable::Load(const QString& languageFile)
{
    const platform::IniFile ini(languageFile);
    const QString section = QStringLiteral("Strings");
    loadProblem_.clear();
    if (!ini.ErrorString().isEmpty())
        loadProblem_ = QStringLiteral("The language file '%1' cannot be read (%2)")
                           .arg(languageFile, ini.ErrorString());
    else if (!ini.HasSection(section))
        loadProblem_ = QStringLiteral("The language file '%1' holds no section [%2]")
                           .arg(languageFile, section);
    if (!loadProblem_.isEmpty())
        loadProblem_ += QStringLiteral(", so the program's texts show as \"0\".");
    for (int n = 0; n < kSize; ++n) {
        QString text = ini.ReadString(section, QString::number(40000 + n),
                                      QStringLiteral("0"));
        text.replace(QStringLiteral("||"), QStringLiteral("\n"));
        texts_[n] = text;
    }
}

const QString& LanguageTable::operator[](int n) const
{
    static const QString empty;
    if (n < 0 || n >= kSize)
        return empty;
    return texts_[n];
}

QString LanguageTable::WithLoadProblem(const QString& message) const
{
    return loadProblem_.isEmpty() ? message : message + QStringLiteral("\n\n") + loadProblem_;
}

void LanguageTable::Set(int n, const QString& text)
{
    if (n >= 0 && n < kSize)
        texts_[n] = text;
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
