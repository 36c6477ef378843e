// The INI reader, which reads the language files, and the language table on top of it.
#include "FuzzSupport.h"

#include "core/Language.h"
#include "platform/IniFile.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = fuzz::ScratchFile(QStringLiteral("fuzz.lng"), bytes);
    const platform::IniFile ini(path);

    // Every section and key the text seems to name, read back.
    const QString missing = QStringLiteral("\u0001missing");
    QString section;
    for (const QString& raw : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString value = ini.ReadString(section, line.left(equals), missing);
        fuzz::Check(value.size() <= 2047, "values are cut to 2047 characters", line);
        fuzz::Check(ini.HasKey(section, line.left(equals)) == (value != missing),
                    "a key is there exactly when it reads", line);
    }
    fuzz::Check(ini.ReadString(QStringLiteral("\u0001none"), QStringLiteral("k"), missing) ==
                    missing,
                "a missing section gives the default");

    core::LanguageTable table;
    table.Load(path);
    fuzz::Check(table.Texts().size() == core::LanguageTable::kSize, "the table keeps its size");
    // A file is told as giving no text only when it gives none.
    if (!table.LoadProblem().isEmpty())
        fuzz::Check(table.Texts() == QStringList(core::LanguageTable::kSize, QStringLiteral("0")),
                    "a file told as giving no text gives none");
    return 0;
}
