// The user's own web engine switches (an environment variable) and what the live page's
// engine keeps of them. Input: the variable's text.
#include "FuzzSupport.h"

#include "core/LiveLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The page and the engine's own switches for it are built once and shared by every run of the
    // target.
    static const QUrl page(QStringLiteral("http://127.0.0.1:8025/live.html"));
    static const QStringList ours = core::LiveEngineSwitches(page);
    static const QStringList setAside = {
        QStringLiteral("proxy-server"),    QStringLiteral("proxy-bypass-list"),
        QStringLiteral("no-proxy-server"), QStringLiteral("proxy-auto-detect"),
        QStringLiteral("proxy-pac-url"),   QStringLiteral("ssl-key-log-file"),
    };
    const QString inherited = fuzz::Text(data, size);
    const QStringList given = core::SplitEngineSwitches(inherited);
    const QString variable = core::LiveEngineVariable(inherited, page);
    const QStringList read = core::SplitEngineSwitches(variable);
    // The engine's own switches must end the variable, whole and in order; everything before them
    // is what was kept of the user's.
    fuzz::Check(read.size() >= ours.size() && read.mid(read.size() - ours.size()) == ours,
                "ours come last, whole", variable);
    // Each kept word is searched for from just past the previous match, so kept words must be the
    // user's words in their order, and a repeated word needs its own occurrence.
    qsizetype from = 0;
    for (const QString& word : read.first(read.size() - ours.size())) {
        fuzz::Check(word != QLatin1String("--"), "no lone -- is kept", variable);
        // A switch begins with two dashes or one.
        const QString name = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1);
        // Only words starting with a dash are checked, and only the name before any '=', so
        // "--proxy-server=h:1" is tested as "proxy-server".
        fuzz::Check(!word.startsWith('-') || !setAside.contains(name.section('=', 0, 0)),
                    "no proxy or key log switch of the user's is kept", word);
        from = given.indexOf(word, from);
        fuzz::Check(from >= 0, "the user's words are kept as they were, in order", word);
        ++from;
    }
    return 0;
}
