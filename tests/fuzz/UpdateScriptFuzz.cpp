// Update files: their bytes come from the update server or a folder. The text is read,
// split into lines and each line expanded from the shorthand; the names of a folder's files
// are sorted out the same way.
#include "FuzzSupport.h"

#include "core/UpdateScript.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = core::DecodeUpdateText(bytes);
    fuzz::Check(text.size() <= bytes.size(), "no byte becomes more than one character");

    const QStringList lines = core::SplitUpdateLines(text);
    QString joined = text;
    joined.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    if (joined.endsWith('\n'))
        joined.chop(1);
    fuzz::Check(lines.join('\n') == joined, "the lines are the text without its line breaks", text);

    for (const QString& line : lines) {
        const QString expanded = core::ExpandUpdateScript(line);
        fuzz::Check(expanded.size() >= line.size(), "an expansion is never shorter", line);
        if (!line.contains(QLatin1String("NU")) && !line.contains(QLatin1String(" (")))
            fuzz::Check(expanded == line, "a line without tokens stays as it is", line);
    }

    static const QRegularExpression updateName(QStringLiteral("^up[0-9]{4}\\.tvl$"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const auto& [number, name] : core::FindUpdateFiles(lines)) {
        fuzz::Check(updateName.match(name).hasMatch() && number >= 0 && number <= 9999,
                    "only update files' names count", name);
    }
    return 0;
}
