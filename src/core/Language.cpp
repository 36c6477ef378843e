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
    for (int n = 0; n < kSize; ++n) {
        QString text = ini.ReadString(QStringLiteral("Strings"), QString::number(40000 + n),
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
