#include "platform/db/JetSql.h"

#include "platform/db/Error.h"

#include <QDate>
#include <QHash>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace db {

namespace {

enum class Kind { Space, Word, QuotedName, Number, Text, Param, Punct };

struct Token
{
    Kind kind;
    QString text; // already in SQLite spelling
};

using Tokens = std::vector<Token>;

bool IsWordStart(QChar c)
{
    return c.isLetter() || c == '_' || c.unicode() >= 0x80;
}

bool IsWordChar(QChar c)
{
    return IsWordStart(c) || c.isDigit() || c == '$';
}

QString QuoteName(const QString& name)
{
    QString quoted = name;
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

QString QuoteText(const QString& text)
{
    QString quoted = text;
    quoted.replace('\'', QStringLiteral("''"));
    return '\'' + quoted + '\'';
}

[[noreturn]] void SyntaxError(const char* what)
{
    throw Error(QStringLiteral("Syntax error in %1 in query expression.")
                    .arg(QLatin1String(what))
                    .toStdString());
}

// Reads a literal delimited by `quote`, where a doubled quote stands for one.
QString ReadQuoted(const QString& sql, qsizetype& i, QChar quote, const char* what)
{
    QString value;
    ++i;
    while (true) {
        if (i >= sql.size())
            SyntaxError(what);
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                value += quote;
                i += 2;
                continue;
            }
            ++i;
            return value;
        }
        value += sql[i++];
    }
}

// Reads "[name]" or "#date#" from i; returns the text between the delimiters.
QString ReadDelimited(const QString& sql, qsizetype& i, QChar close, const char* what)
{
    const qsizetype end = sql.indexOf(close, i + 1);
    if (end < 0)
        SyntaxError(what);
    const QString inside = sql.mid(i + 1, end - i - 1);
    i = end + 1;
    return inside;
}

// The digits of text[from, from + count), or -1 when one is no digit.
int DigitsAt(const QString& text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype k = from; k < from + count; ++k) {
        const char16_t c = text[k].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// #m/d/yyyy#, #yyyy-m-d#, each optionally followed by h:mm[:ss].
QString JetDateToIso(const QString& literal)
{
    // mm/dd/yyyy, the form of every line of an update file, read without splitting.
    if (literal.size() == 10 && literal[2] == QChar('/') && literal[5] == QChar('/')) {
        const int month = DigitsAt(literal, 0, 2);
        const int day = DigitsAt(literal, 3, 2);
        const int year = DigitsAt(literal, 6, 4);
        if (month >= 0 && day >= 0 && year >= 0 && QDate(year, month, day).isValid()) {
            char iso[16];
            std::snprintf(iso, sizeof iso, "'%04d-%02d-%02d'", year, month, day);
            return QString::fromLatin1(iso);
        }
    }
    const QStringList parts = literal.simplified().split(' ');
    if (parts.isEmpty() || parts.size() > 2)
        SyntaxError("date");
    QDate date;
    const QString& d = parts[0];
    if (d.contains('/')) {
        const QStringList f = d.split('/');
        if (f.size() == 3 && f[2].size() == 4)
            date = QDate(f[2].toInt(), f[0].toInt(), f[1].toInt());
    } else {
        const QStringList f = d.split('-');
        if (f.size() == 3 && f[0].size() == 4)
            date = QDate(f[0].toInt(), f[1].toInt(), f[2].toInt());
    }
    if (!date.isValid())
        SyntaxError("date");
    QString iso = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (parts.size() == 2) {
        const QStringList f = parts[1].split(':');
        QTime time;
        if (f.size() == 2 || f.size() == 3)
            time = QTime(f[0].toInt(), f[1].toInt(), f.size() == 3 ? f[2].toInt() : 0);
        if (!time.isValid())
            SyntaxError("date");
        iso += ' ' + time.toString(QStringLiteral("hh:mm:ss"));
    }
    return QuoteText(iso);
}

bool IsKeyword(const Token& t, const char* keyword)
{
    return t.kind == Kind::Word && t.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool IsAnyKeyword(const Token& t, std::initializer_list<const char*> keywords)
{
    for (const char* keyword : keywords) {
        if (IsKeyword(t, keyword))
            return true;
    }
    return false;
}

bool IsPunct(const Token& t, const char* punct)
{
    return t.kind == Kind::Punct && t.text == QLatin1String(punct);
}

// sql.mid(start, length), where the commonest single characters share a constant text: a
// long run of update lines is mostly commas, blanks and digits.
QString Piece(const QString& sql, qsizetype start, qsizetype length)
{
    if (length == 1) {
        switch (sql[start].unicode()) {
        case ' ':
            return QStringLiteral(" ");
        case ',':
            return QStringLiteral(",");
        case '(':
            return QStringLiteral("(");
        case ')':
            return QStringLiteral(")");
        case '.':
            return QStringLiteral(".");
        case '=':
            return QStringLiteral("=");
        case '0':
            return QStringLiteral("0");
        case '1':
            return QStringLiteral("1");
        default:
            break;
        }
    }
    return sql.mid(start, length);
}

// Where the number that starts at i ends: digits and points, then an exponent when digits
// follow its "e".
qsizetype NumberEnd(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    while (i < n && (sql[i].isDigit() || sql[i] == '.'))
        ++i;
    if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (sql[j] == '+' || sql[j] == '-'))
            ++j;
        if (j < n && sql[j].isDigit()) {
            i = j;
            while (i < n && sql[i].isDigit())
                ++i;
        }
    }
    return i;
}

// Reads the operator of one or two characters at i.
void PushPunct(Tokens& tokens, const QString& sql, qsizetype& i)
{
    // Compared in place: an update file has a few commas on each of its many lines.
    static const char* const pairs[] = {"<>", "<=", ">=", "!=", "||", "=="};
    const QStringView two = QStringView(sql).mid(i, 2);
    qsizetype length = 1;
    for (const char* pair : pairs) {
        if (two == QLatin1String(pair)) {
            length = 2;
            break;
        }
    }
    QString punct = Piece(sql, i, length);
    i += length;
    // "--" and "/*" open comments in SQLite, not in Jet.
    if (!tokens.empty() && tokens.back().kind == Kind::Punct &&
        ((punct == QChar('-') && tokens.back().text == QChar('-')) ||
         (punct == QChar('*') && tokens.back().text == QChar('/'))))
        tokens.push_back({Kind::Space, QStringLiteral(" ")});
    tokens.push_back({Kind::Punct, punct});
}

// True and False are keywords only where they are not part of a qualified name.
void BooleansToNumbers(Tokens& tokens)
{
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        const bool isTrue = IsKeyword(t, "true");
        if (!isTrue && !IsKeyword(t, "false"))
            continue;
        const bool qualified = (k > 0 && IsPunct(tokens[k - 1], ".")) ||
                               (k + 1 < tokens.size() && IsPunct(tokens[k + 1], "."));
        if (!qualified)
            t = {Kind::Number, isTrue ? QStringLiteral("1") : QStringLiteral("0")};
    }
}

// Reads the Jet text and converts every token that is spelled differently in SQLite.
Tokens Tokenize(const QString& sql)
{
    Tokens tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            tokens.push_back({Kind::Space, Piece(sql, start, i - start)});
        } else if (IsWordStart(c)) {
            while (i < n && IsWordChar(sql[i]))
                ++i;
            tokens.push_back({Kind::Word, sql.mid(start, i - start)});
        } else if (c.isDigit() || (c == '.' && i + 1 < n && sql[i + 1].isDigit())) {
            i = NumberEnd(sql, i);
            tokens.push_back({Kind::Number, Piece(sql, start, i - start)});
        } else if (c == '\'') {
            tokens.push_back({Kind::Text, QuoteText(ReadQuoted(sql, i, c, "string"))});
        } else if (c == '"') {
            // Jet reads double quotes as a text literal, SQLite as a name.
            tokens.push_back({Kind::Text, QuoteText(ReadQuoted(sql, i, c, "string"))});
        } else if (c == '[') {
            tokens.push_back({Kind::QuotedName, QuoteName(ReadDelimited(sql, i, ']', "name"))});
        } else if (c == '#') {
            tokens.push_back({Kind::Text, JetDateToIso(ReadDelimited(sql, i, '#', "date"))});
        } else if (c == ':' && i + 1 < n && sql[i + 1].isDigit()) {
            ++i;
            while (i < n && sql[i].isDigit())
                ++i;
            tokens.push_back({Kind::Param, '?' + sql.mid(start + 1, i - start - 1)});
        } else if (c == '&') {
            ++i;
            tokens.push_back({Kind::Punct, QStringLiteral("||")});
        } else {
            PushPunct(tokens, sql, i);
        }
    }
    BooleansToNumbers(tokens);
    return tokens;
}

QString Join(const Tokens& tokens, size_t from = 0, size_t to = SIZE_MAX)
{
    qsizetype length = 0;
    for (size_t k = from; k < tokens.size() && k < to; ++k)
        length += tokens[k].text.size();
    QString text;
    text.reserve(length);
    for (size_t k = from; k < tokens.size() && k < to; ++k)
        text += tokens[k].text;
    return text;
}

// Paren depth of every token; a ")" has the depth of its "(".
std::vector<int> Depths(const Tokens& tokens)
{
    std::vector<int> depths(tokens.size());
    int depth = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (IsPunct(tokens[k], ")"))
            --depth;
        depths[k] = depth;
        if (IsPunct(tokens[k], "("))
            ++depth;
    }
    return depths;
}

// The first token from k that is not a blank; tokens.size() when there is none (also when k
// is already past the end, so that a look-ahead never yields an index beyond it).
size_t SkipSpace(const Tokens& tokens, size_t k)
{
    k = std::min(k, tokens.size());
    while (k < tokens.size() && tokens[k].kind == Kind::Space)
        ++k;
    return k;
}

size_t MatchingParen(const Tokens& tokens, const std::vector<int>& depths, size_t open)
{
    for (size_t k = open + 1; k < tokens.size(); ++k) {
        if (IsPunct(tokens[k], ")") && depths[k] == depths[open])
            return k;
    }
    SyntaxError("parentheses");
}

bool IsNameToken(const Token& t)
{
    return t.kind == Kind::Word || t.kind == Kind::QuotedName;
}

QString NameOf(const Token& t)
{
    if (t.kind != Kind::QuotedName)
        return t.text;
    QString name = t.text.mid(1, t.text.size() - 2);
    name.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return name;
}

// INNER/LEFT/RIGHT/FULL/CROSS/NATURAL [OUTER] JOIN, or JOIN, starting at k (and not
// the functions Left() and Right()).
bool IsJoinStart(const Tokens& tokens, size_t k)
{
    if (IsKeyword(tokens[k], "join"))
        return true;
    if (!IsAnyKeyword(tokens[k], {"inner", "left", "right", "full", "cross", "natural"}))
        return false;
    size_t next = SkipSpace(tokens, k + 1);
    if (next < tokens.size() && IsKeyword(tokens[next], "outer"))
        next = SkipSpace(tokens, next + 1);
    return next < tokens.size() && IsKeyword(tokens[next], "join");
}

bool EndsSelect(const Token& t)
{
    return IsAnyKeyword(t, {"union", "except", "intersect"}) || IsPunct(t, ";");
}

bool EndsFromClause(const Token& t)
{
    return IsAnyKeyword(t, {"where", "group", "order", "having", "limit"}) || EndsSelect(t);
}

// Words that cannot be a table alias.
bool IsClauseKeyword(const Token& t)
{
    return EndsFromClause(t) ||
           IsAnyKeyword(t, {"on", "inner", "left", "right", "full", "cross", "outer", "join",
                            "from", "as", "natural", "select"});
}

// Skips "name [AS] [alias]" or "( ... ) [AS] [alias]" from k; returns the index after it.
size_t SkipOperand(const Tokens& tokens, const std::vector<int>& depths, size_t k)
{
    k = SkipSpace(tokens, k);
    if (k >= tokens.size())
        SyntaxError("JOIN operation");
    if (IsPunct(tokens[k], "("))
        k = MatchingParen(tokens, depths, k) + 1;
    else if (IsNameToken(tokens[k]))
        ++k;
    else
        SyntaxError("JOIN operation");
    size_t next = SkipSpace(tokens, k);
    if (next < tokens.size() && IsKeyword(tokens[next], "as"))
        next = SkipSpace(tokens, next + 1);
    if (next < tokens.size() && IsNameToken(tokens[next]) && !IsClauseKeyword(tokens[next]))
        return next + 1;
    return k;
}

Tokens Trimmed(const Tokens& tokens, size_t from, size_t to)
{
    while (from < to && tokens[from].kind == Kind::Space)
        ++from;
    while (to > from && tokens[to - 1].kind == Kind::Space)
        --to;
    return Tokens(tokens.begin() + static_cast<std::ptrdiff_t>(from),
                  tokens.begin() + static_cast<std::ptrdiff_t>(to));
}

void Append(Tokens& out, const Tokens& part)
{
    out.insert(out.end(), part.begin(), part.end());
}

// "a RIGHT JOIN b ON c" -> "b LEFT JOIN a ON c". SQLite runs a RIGHT JOIN by building
// the whole right side first, which is far too slow on the match table; the LEFT JOIN
// form lets it start from the indexed condition. Returns false when there is none left.
bool RewriteOneRightJoin(Tokens& tokens)
{
    const std::vector<int> depths = Depths(tokens);
    size_t right = 0;
    while (right < tokens.size() &&
           !(IsKeyword(tokens[right], "right") && IsJoinStart(tokens, right)))
        ++right;
    if (right == tokens.size())
        return false;
    const int depth = depths[right];

    size_t join = SkipSpace(tokens, right + 1);
    if (IsKeyword(tokens[join], "outer"))
        join = SkipSpace(tokens, join + 1);

    // The left side: everything of this join chain before RIGHT.
    size_t leftStart = right;
    while (leftStart > 0) {
        const Token& t = tokens[leftStart - 1];
        const int d = depths[leftStart - 1];
        if (d < depth || (d == depth && (IsKeyword(t, "from") || IsPunct(t, ","))))
            break;
        --leftStart;
    }

    const size_t rightEnd = SkipOperand(tokens, depths, join + 1);
    const size_t on = SkipSpace(tokens, rightEnd);
    if (on >= tokens.size() || !IsKeyword(tokens[on], "on"))
        SyntaxError("JOIN operation");
    size_t condEnd = on + 1;
    for (; condEnd < tokens.size(); ++condEnd) {
        const Token& t = tokens[condEnd];
        const int d = depths[condEnd];
        if (d < depth)
            break;
        if (d == depth && (IsPunct(t, ",") || EndsFromClause(t) || IsJoinStart(tokens, condEnd)))
            break;
    }

    const Tokens left = Trimmed(tokens, leftStart, right);
    bool leftIsJoin = false;
    const std::vector<int> leftDepths = Depths(left);
    for (size_t k = 0; k < left.size(); ++k)
        leftIsJoin = leftIsJoin || (leftDepths[k] == 0 && IsKeyword(left[k], "join"));

    const Token space{Kind::Space, QStringLiteral(" ")};
    const size_t leftBegin = SkipSpace(tokens, leftStart);
    Tokens out(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(leftBegin));
    Append(out, Trimmed(tokens, join + 1, rightEnd));
    out.push_back(space);
    out.push_back({Kind::Word, QStringLiteral("LEFT")});
    out.push_back(space);
    out.push_back({Kind::Word, QStringLiteral("JOIN")});
    out.push_back(space);
    if (leftIsJoin)
        out.push_back({Kind::Punct, QStringLiteral("(")});
    Append(out, left);
    if (leftIsJoin)
        out.push_back({Kind::Punct, QStringLiteral(")")});
    out.push_back(space);
    out.push_back(tokens[on]);
    out.push_back(space);
    Append(out, Trimmed(tokens, on + 1, condEnd));
    if (condEnd < tokens.size() && tokens[condEnd - 1].kind == Kind::Space)
        out.push_back(space);
    out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(condEnd), tokens.end());
    tokens = std::move(out);
    return true;
}

// "SELECT [DISTINCT] TOP n ..." -> "SELECT [DISTINCT] ... LIMIT n", for every select.
void RewriteTop(Tokens& tokens)
{
    for (size_t s = tokens.size(); s-- > 0;) {
        if (!IsKeyword(tokens[s], "select"))
            continue;
        size_t k = SkipSpace(tokens, s + 1);
        if (k < tokens.size() && IsAnyKeyword(tokens[k], {"distinct", "all"}))
            k = SkipSpace(tokens, k + 1);
        if (k >= tokens.size() || !IsKeyword(tokens[k], "top"))
            continue;
        const size_t count = SkipSpace(tokens, k + 1);
        if (count >= tokens.size() || tokens[count].kind != Kind::Number)
            SyntaxError("TOP clause");
        const QString limit = tokens[count].text;
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(k),
                     tokens.begin() + static_cast<std::ptrdiff_t>(SkipSpace(tokens, count + 1)));

        const std::vector<int> depths = Depths(tokens);
        const int depth = depths[s];
        size_t end = s + 1;
        for (; end < tokens.size(); ++end) {
            const Token& t = tokens[end];
            if (depths[end] < depth)
                break;
            if (depths[end] == depth && EndsSelect(t))
                break;
        }
        while (end > s + 1 && tokens[end - 1].kind == Kind::Space)
            --end;
        const Tokens tail{{Kind::Space, QStringLiteral(" ")},
                          {Kind::Word, QStringLiteral("LIMIT")},
                          {Kind::Space, QStringLiteral(" ")},
                          {Kind::Number, limit}};
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(end), tail.begin(), tail.end());
    }
}

struct Source
{
    QString table;
    QString alias; // as written; the table name when there is none
};

// The tables of a FROM clause in the order they are written; false when a source is
// not a plain table (a subquery).
bool FromSources(const Tokens& tokens, const std::vector<int>& depths, size_t from,
                 std::vector<Source>& sources)
{
    const int depth = depths[from];
    bool inCondition = false;
    int conditionDepth = 0;
    bool expectOperand = true;
    for (size_t k = from + 1; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        const int d = depths[k];
        if (d < depth || (d == depth && EndsFromClause(t)))
            break;
        if (t.kind == Kind::Space)
            continue;
        if (inCondition) {
            if (d < conditionDepth ||
                (d == conditionDepth && (IsJoinStart(tokens, k) || IsPunct(t, ","))))
                inCondition = false;
            else
                continue;
        }
        if (IsKeyword(t, "on")) {
            inCondition = true;
            conditionDepth = d;
        } else if (IsKeyword(t, "join") || IsPunct(t, ",")) {
            expectOperand = true;
        } else if (expectOperand && IsPunct(t, "(")) {
            const size_t next = SkipSpace(tokens, k + 1);
            if (next < tokens.size() && IsKeyword(tokens[next], "select"))
                return false;
        } else if (expectOperand && IsNameToken(t)) {
            Source source{NameOf(t), NameOf(t)};
            size_t next = SkipSpace(tokens, k + 1);
            if (next < tokens.size() && IsKeyword(tokens[next], "as"))
                next = SkipSpace(tokens, next + 1);
            if (next < tokens.size() && IsNameToken(tokens[next]) &&
                !IsClauseKeyword(tokens[next])) {
                source.alias = NameOf(tokens[next]);
                k = next;
            }
            sources.push_back(source);
            expectOperand = false;
        }
    }
    return true;
}

Tokens NamedColumn(const QString& qualifier, const QString& column, bool quoteParts)
{
    const Token space{Kind::Space, QStringLiteral(" ")};
    Tokens out;
    if (quoteParts) {
        out.push_back({Kind::QuotedName, QuoteName(qualifier)});
        out.push_back({Kind::Punct, QStringLiteral(".")});
        out.push_back({Kind::QuotedName, QuoteName(column)});
    }
    out.push_back(space);
    out.push_back({Kind::Word, QStringLiteral("AS")});
    out.push_back(space);
    out.push_back({Kind::QuotedName, QuoteName(qualifier + '.' + column)});
    return out;
}

// The first item of the outermost select list, past DISTINCT, ALL and TOP n; the end of the
// tokens when there is no outermost select.
size_t SelectListStart(const Tokens& tokens, const std::vector<int>& depths)
{
    size_t select = 0;
    while (select < tokens.size() && !(IsKeyword(tokens[select], "select") && depths[select] == 0))
        ++select;
    if (select == tokens.size())
        return select;
    size_t k = SkipSpace(tokens, select + 1);
    if (k < tokens.size() && IsAnyKeyword(tokens[k], {"distinct", "all"}))
        k = SkipSpace(tokens, k + 1);
    if (k < tokens.size() && IsKeyword(tokens[k], "top")) {
        // The count; RewriteTop reports a missing one.
        k = SkipSpace(tokens, k + 1);
        if (k < tokens.size())
            k = SkipSpace(tokens, k + 1);
    }
    return k;
}

// The items of a select list as token ranges, and where its FROM stands (the end of the
// tokens when it has none).
struct SelectList
{
    std::vector<std::pair<size_t, size_t>> items;
    size_t from;
};

SelectList SplitSelectList(const Tokens& tokens, const std::vector<int>& depths, size_t start)
{
    SelectList list{{}, tokens.size()};
    size_t itemStart = start;
    size_t k = start;
    for (; k < tokens.size(); ++k) {
        if (depths[k] != 0)
            continue;
        if (IsAnyKeyword(tokens[k], {"from", "order"}) || EndsSelect(tokens[k])) {
            if (IsKeyword(tokens[k], "from"))
                list.from = k;
            break;
        }
        if (IsPunct(tokens[k], ",")) {
            list.items.emplace_back(itemStart, k);
            itemStart = k + 1;
        }
    }
    list.items.emplace_back(itemStart, k);
    return list;
}

// Appends every column of `source`, each named "alias.column"; false when its columns are
// unknown.
bool ExpandColumns(const Source& source, const ColumnLookup& columnsOf, Tokens& out)
{
    const QStringList columns = columnsOf(source.table);
    if (columns.isEmpty())
        return false;
    for (const QString& column : columns) {
        if (!out.empty())
            out.push_back({Kind::Punct, QStringLiteral(", ")});
        Append(out, NamedColumn(source.alias, column, true));
    }
    return true;
}

// What a select item becomes: alias.column named as such, and * or alias.* spelled out when
// the columns of `sources` are known. Nothing when the item stays as written.
std::optional<Tokens> NamedItem(const Tokens& item, const std::vector<Source>& sources,
                                const ColumnLookup& columnsOf)
{
    const bool qualified = item.size() == 3 && IsNameToken(item[0]) && IsPunct(item[1], ".");
    if (qualified && IsNameToken(item[2])) {
        Tokens named = item;
        Append(named, NamedColumn(NameOf(item[0]), NameOf(item[2]), false));
        return named;
    }
    std::vector<const Source*> expand;
    if (item.size() == 1 && IsPunct(item[0], "*") && sources.size() > 1) {
        for (const Source& source : sources)
            expand.push_back(&source);
    } else if (qualified && IsPunct(item[2], "*")) {
        const auto source = std::find_if(sources.begin(), sources.end(), [&](const Source& s) {
            return s.alias.compare(NameOf(item[0]), Qt::CaseInsensitive) == 0;
        });
        if (source != sources.end())
            expand.push_back(&*source);
    }
    if (expand.empty())
        return std::nullopt;
    Tokens expanded;
    for (const Source* source : expand) {
        if (!ExpandColumns(*source, columnsOf, expanded))
            return std::nullopt;
    }
    return expanded;
}

// Appends `replacement` in the place of tokens [begin, end), keeping the blanks around them
// as written.
void AppendInPlace(Tokens& out, const Tokens& tokens, size_t begin, size_t end,
                   const Tokens& replacement)
{
    size_t lead = begin;
    while (lead < end && tokens[lead].kind == Kind::Space)
        out.push_back(tokens[lead++]);
    Append(out, replacement);
    size_t trail = end;
    while (trail > lead && tokens[trail - 1].kind == Kind::Space)
        --trail;
    out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(trail),
               tokens.begin() + static_cast<std::ptrdiff_t>(end));
}

// Gives each alias.column of the outermost select list the name "alias.column", and
// spells out * and alias.* when the tables' columns are known.
void NameSelectList(Tokens& tokens, const ColumnLookup& columnsOf)
{
    const std::vector<int> depths = Depths(tokens);
    const size_t start = SelectListStart(tokens, depths);
    if (start == tokens.size())
        return;
    const SelectList list = SplitSelectList(tokens, depths, start);

    std::vector<Source> sources;
    if (!columnsOf || list.from == tokens.size() ||
        !FromSources(tokens, depths, list.from, sources))
        sources.clear(); // their columns are unknown: * and alias.* stay as written

    const auto at = [&](size_t k) { return tokens.begin() + static_cast<std::ptrdiff_t>(k); };
    Tokens out(tokens.begin(), at(list.items.front().first));
    for (size_t i = 0; i < list.items.size(); ++i) {
        const auto [begin, end] = list.items[i];
        if (i > 0)
            out.push_back(tokens[begin - 1]); // the comma
        const std::optional<Tokens> named =
            NamedItem(Trimmed(tokens, begin, end), sources, columnsOf);
        if (named)
            AppendInPlace(out, tokens, begin, end, *named);
        else
            out.insert(out.end(), at(begin), at(end));
    }
    out.insert(out.end(), at(list.items.back().second), tokens.end());
    tokens = std::move(out);
}

bool IsPlainName(const QString& text)
{
    if (text.isEmpty() || !IsWordStart(text[0]))
        return false;
    for (QChar c : text) {
        if (!IsWordChar(c))
            return false;
    }
    return true;
}

// The bare column of "alias.column", or an empty text for any other name.
QString BareColumn(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0)
        return QString();
    const QString column = name.mid(dot + 1);
    return IsPlainName(column) && IsPlainName(name.left(dot)) ? column : QString();
}

// The type a select item casts its value to: `cast(<value> as <type>)`, named or not; empty
// for any other item.
QString CastTypeOf(const Tokens& item)
{
    if (item.empty() || !IsKeyword(item[0], "cast"))
        return QString();
    const size_t open = SkipSpace(item, 1);
    if (open == item.size() || !IsPunct(item[open], "("))
        return QString();
    const std::vector<int> depths = Depths(item);
    const size_t close = MatchingParen(item, depths, open);
    size_t k = SkipSpace(item, close + 1);
    if (k < item.size() && IsKeyword(item[k], "as"))
        k = SkipSpace(item, k + 1);
    // A name the translation quoted reads as a text literal again.
    if (k < item.size() && (IsNameToken(item[k]) || item[k].kind == Kind::Text))
        k = SkipSpace(item, k + 1);
    if (k < item.size())
        return QString(); // the cast is only a part of the item
    for (size_t as = close; --as > open;) {
        if (depths[as] == depths[open] + 1 && IsKeyword(item[as], "as"))
            return Join(item, as + 1, close).trimmed();
    }
    return QString();
}

bool IsStarItem(const Tokens& item)
{
    return !item.empty() && IsPunct(item.back(), "*");
}

} // namespace

QString TranslateJetSql(const QString& jetSql, const ColumnLookup& columnsOf)
{
    Tokens tokens = Tokenize(jetSql);
    NameSelectList(tokens, columnsOf);
    while (RewriteOneRightJoin(tokens)) {
    }
    RewriteTop(tokens);
    return Join(tokens);
}

QStringList CastTypes(const QString& sqliteSql, int columnCount)
{
    QStringList types(columnCount);
    try {
        const Tokens tokens = Tokenize(sqliteSql);
        const std::vector<int> depths = Depths(tokens);
        const size_t start = SelectListStart(tokens, depths);
        if (start == tokens.size())
            return types;
        std::vector<Tokens> items;
        for (const auto& [begin, end] : SplitSelectList(tokens, depths, start).items)
            items.push_back(Trimmed(tokens, begin, end));
        // Items before the first * stand at their own places, those after the last * count
        // from the end; between two of them the places are unknown.
        const auto firstStar = std::find_if(items.begin(), items.end(), IsStarItem);
        const qsizetype before = firstStar - items.begin();
        qsizetype after = 0;
        if (firstStar != items.end())
            after = std::find_if(items.rbegin(), items.rend(), IsStarItem) - items.rbegin();
        // A * gives one column at least.
        if (firstStar == items.end() ? before != columnCount : before + after >= columnCount)
            return types; // not this statement's select list
        for (qsizetype i = 0; i < before; ++i)
            types[i] = CastTypeOf(items[size_t(i)]);
        for (qsizetype i = 0; i < after; ++i)
            types[columnCount - 1 - i] = CastTypeOf(items[items.size() - 1 - size_t(i)]);
    } catch (const Error&) {
        // Not a select list the translator reads: no column is cast.
    }
    return types;
}

QStringList JetFieldNames(const QStringList& sqliteNames)
{
    QHash<QString, int> counts;
    QStringList bare;
    bare.reserve(sqliteNames.size());
    for (const QString& name : sqliteNames) {
        const QString column = BareColumn(name);
        bare.append(column.isEmpty() ? name : column);
        ++counts[bare.back().toLower()];
    }
    QStringList names;
    names.reserve(sqliteNames.size());
    for (qsizetype i = 0; i < sqliteNames.size(); ++i)
        names.append(counts.value(bare[i].toLower()) == 1 ? bare[i] : sqliteNames[i]);
    return names;
}

} // namespace db
