/*
 * Turns update files from bytes into statements. The bytes are decoded as UTF-8 or Windows-1252
 * and split into lines, and each line has its compact tokens replaced by their full SQL text. The
 * replacements are applied one token at a time in a fixed order, each over the whole result of the
 * previous one, so the NULL runs are expanded before the statement heads. File names are built and
 * recognised with the same upNNNN.tvl pattern.
 */
#include "core/UpdateScript.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringMatcher>

#include <array>
#include <utility>

namespace core {

namespace {

// For example, 3 gives "NULL,NULL,NULL"; zero or less gives empty text.
QString Nulls(int count)
{
    QStringList nulls;
    for (int i = 0; i < count; ++i)
        nulls << QStringLiteral("NULL");
    return nulls.join(',');
}

struct Replacement
{
    QStringMatcher token;
    QString expansion;
};

// The matchers are built once: an update run expands tens of thousands of lines.
const std::vector<Replacement>& Replacements()
{
    // Built on first use; a function-local static is initialised only once.
    static const std::vector<Replacement> replacements = [] {
        std::vector<Replacement> list;
        // Longest run first: "12NU" ends in "2NU".
        for (int count = 12; count >= 2; --count)
            list.push_back({QStringMatcher(QStringLiteral("%1NU").arg(count)), Nulls(count)});
        const std::pair<const char*, const char*> heads[] = {
            {"im (", "insert into matches values ("},
            {"it (", "insert into tours values ("},
            {"id (", "insert into today values ("},
            {"ir (", "insert into ratings values ("},
            {"is (", "insert into stats values ("},
            {"ip (", "insert into players values ("},
            {"ud (", "update today set "},
            {"up (", "update players set "},
            {"ut (", "update tours set "},
            {"um (", "update matches set "},
        };
        for (const auto& [token, expansion] : heads)
            list.push_back(
                {QStringMatcher(QString::fromLatin1(token)), QString::fromLatin1(expansion)});
        return list;
    }();
    return replacements;
}

// Every occurrence, left to right without overlap.
void ReplaceAll(QString& text, const Replacement& replacement)
{
    // Returns early without building a copy when the token is absent, which is the usual case for
    // most of the 21 tokens.
    qsizetype found = replacement.token.indexIn(text);
    if (found < 0)
        return;
    const qsizetype length = replacement.token.pattern().size();
    QString result;
    qsizetype done = 0;
    for (; found >= 0; found = replacement.token.indexIn(text, done)) {
        result += QStringView(text).mid(done, found - done);
        result += replacement.expansion;
        // The expansion goes into result and the search resumes after the token in the original
        // text, so a token inside an expansion is never replaced by this same pass.
        done = found + length;
    }
    result += QStringView(text).mid(done);
    text = result;
}

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unassigned bytes there
// stay the control characters of the same value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(const QByteArray& bytes)
{
    // Both mappings give one output character per byte, so the size is known up front.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(kCp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

} // namespace

QString ExpandUpdateScript(const QString& line)
{
    QString text = line;
    for (const Replacement& replacement : Replacements())
        ReplaceAll(text, replacement);
    return text;
}

QString UpdateFileName(int number)
{
    return QString::asprintf("up%04d.tvl", number);
}

QString DecodeUpdateText(const QByteArray& bytes)
{
    // One decode covers the whole buffer; a single invalid sequence sends the whole text to
    // Windows-1252, not just that part.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return FromWindows1252(bytes);
}

QStringList SplitUpdateLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << text.mid(start, i - start);
        // CR LF is taken as one break, so "a\r\nb" gives two lines, not three.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A trailing break leaves start at the text's size, so no empty last line is added; empty text
    // gives no lines at all.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

std::map<int, QString> FindUpdateFiles(const QStringList& fileNames)
{
    static const QRegularExpression pattern(QStringLiteral("^up([0-9]{4})\\.tvl$"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::map<int, QString> files;
    for (const QString& name : fileNames) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            files[match.captured(1).toInt()] = name;
    }
    return files;
}

} // namespace core
