/*
 * Compares and matches UTF-8 text with case ignored and registers this into SQLite as a collation
 * and as both forms of like(). Next decodes one character at a time, and bytes that start no valid
 * sequence come back as values above the code-point range. Fold maps ASCII letters by arithmetic
 * and every other code point by Qt's simple case folding. CompareIgnoringCase and LikeIgnoringCase
 * walk their texts one decoded character at a time. The SQLite callbacks only turn SQLite values
 * into string views and hand them on.
 */
#include "platform/db/TextCase.h"

#include <QChar>

#include <sqlite3.h>

namespace db {

namespace {

using Byte = unsigned char;

// A byte that does not start a well-formed UTF-8 character stands for itself, above every
// code point.
constexpr char32_t kRawByte = 0x110000;

// Declared ahead so the inline ASCII path of Next can fall through to it.
char32_t NextMultiByte(const Byte*& p, const Byte* end);

// The next character from p, which must be before end; p moves past it.
inline char32_t Next(const Byte*& p, const Byte* end)
{
    if (*p < 0x80)
        return *p++;
    return NextMultiByte(p, end);
}

char32_t NextMultiByte(const Byte*& p, const Byte* end)
{
    const Byte lead = *p++;
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        // Continuation bytes (0x80-0xBF) and 0xF8-0xFF start no character; each comes back as
        // itself, e.g. a lone 0xFF becomes 0x1100FF and sorts after every code point.
        return kRawByte + lead;
    }
    // A sequence cut off by the end yields only its lead byte; the bytes after it are then read
    // again as characters of their own.
    if (end - p < extra)
        return kRawByte + lead;
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return kRawByte + lead;
        c = (c << 6) | (p[i] & 0x3F);
    }
    // Overlong forms (C0 80 gives 0, below the least 0x80), values past 0x10FFFF and surrogates
    // are refused the same way.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kRawByte + lead;
    // p passes the continuation bytes only once the whole sequence proved valid.
    p += extra;
    return c;
}

inline char32_t Fold(char32_t c)
{
    if (c < 0x80)
        return c - 'A' < 26u ? c + ('a' - 'A') : c;
    // Raw bytes are not folded, so they stay distinct from every character and from each other.
    return c < kRawByte ? QChar::toCaseFolded(c) : c;
}

const Byte* Begin(std::string_view text)
{
    return reinterpret_cast<const Byte*>(text.data());
}

const Byte* End(std::string_view text)
{
    return Begin(text) + text.size();
}

std::string_view Text(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // A NULL value gives an empty view; the byte count is read after the text, so it counts the
    // UTF-8 form.
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value)))
                : std::string_view();
}

int Collate(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return CompareIgnoringCase(
        std::string_view(static_cast<const char*>(a), static_cast<size_t>(lengthA)),
        std::string_view(static_cast<const char*>(b), static_cast<size_t>(lengthB)));
}

// like(pattern, text) and like(pattern, text, escape): NULL when any of them is NULL, as
// SQLite's own.
void Like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;
    const std::string_view pattern = Text(argv[0]);
    // Passing -1 reads the connection's current limit without changing it.
    const int limit =
        sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
    if (pattern.size() > static_cast<size_t>(limit)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        // A NULL escape makes the result NULL, as a NULL pattern or text does.
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL)
            return;
        const std::string_view text = Text(argv[2]);
        const Byte* p = Begin(text);
        if (!text.empty())
            escape = Next(p, End(text));
        // The escape must be exactly one decoded character: "ab" leaves p before 'b' and fails,
        // while a two-byte "é" passes.
        if (text.empty() || p != End(text)) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    // For "x LIKE y" SQLite calls like(y, x), so argv[0] holds the pattern and argv[1] the text.
    sqlite3_result_int(context, LikeIgnoringCase(pattern, Text(argv[1]), escape) ? 1 : 0);
}

} // namespace

int CompareIgnoringCase(std::string_view a, std::string_view b)
{
    const Byte* pa = Begin(a);
    const Byte* pb = Begin(b);
    const Byte* const endA = End(a);
    const Byte* const endB = End(b);
    while (pa < endA && pb < endB) {
        const char32_t ca = Fold(Next(pa, endA));
        const char32_t cb = Fold(Next(pb, endB));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With an equal common prefix the shorter text sorts first: "ab" against "ABc" gives 0 - 1 =
    // -1.
    return static_cast<int>(pa < endA) - static_cast<int>(pb < endB);
}

// Matches from left to right; on a mismatch the last '%' takes one more character and the
// rest is tried again from there. That is enough for '%' and '_': the time stays within
// pattern length times text length, whatever the pattern.
bool LikeIgnoringCase(std::string_view pattern, std::string_view text, char32_t escape)
{
    const Byte* p = Begin(pattern);
    const Byte* t = Begin(text);
    const Byte* const patternEnd = End(pattern);
    const Byte* const textEnd = End(text);
    const Byte* afterPercent = nullptr; // the pattern after the last '%'
    const Byte* percentTaken = nullptr; // the text where that '%' stopped taking characters
    while (true) {
        if (p < patternEnd) {
            const Byte* q = p;
            char32_t c = Next(q, patternEnd);
            bool literal = false;
            // An escaped '%' or '_' is then compared as an ordinary character.
            if (escape != 0 && c == escape) {
                if (q == patternEnd)
                    return false; // an escape with nothing after it matches nothing
                c = Next(q, patternEnd);
                literal = true;
            }
            if (!literal && c == '%') {
                // A trailing '%' matches whatever text is left.
                if (q == patternEnd)
                    return true;
                afterPercent = q;
                percentTaken = t;
                p = q;
                continue;
            }
            if (t < textEnd) {
                const Byte* u = t;
                const char32_t d = Next(u, textEnd);
                // '_' consumes one decoded character, so a multi-byte character counts as one.
                if ((!literal && c == '_') || Fold(c) == Fold(d)) {
                    p = q;
                    t = u;
                    continue;
                }
            }
        } else if (t == textEnd) {
            return true;
        }
        // Worked through, "a%c" against "abcx": after 'a', '%' records "c" and "bcx". 'c' fails on
        // 'b', so '%' takes 'b'. 'c' then matches, but "x" remains, so '%' takes 'c' and then 'x'
        // and the result is false.
        if (!afterPercent || percentTaken == textEnd)
            return false;
        Next(percentTaken, textEnd);
        t = percentTaken;
        p = afterPercent;
    }
}

int RegisterTextCase(sqlite3* handle)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc =
        sqlite3_create_collation_v2(handle, kUnicodeNoCase, SQLITE_UTF8, nullptr, Collate, nullptr);
    for (const int arguments : {2, 3}) {
        // Registration stops at the first failing call and returns that call's code.
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(handle, "like", arguments, flags, nullptr, Like,
                                            nullptr, nullptr, nullptr);
    }
    return rc;
}

} // namespace db
