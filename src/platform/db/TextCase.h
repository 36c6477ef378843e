#pragma once

#include <string_view>

struct sqlite3;

namespace db {

// Text comparisons that ignore case in every alphabet, as Jet's did, where SQLite's NOCASE
// and LIKE fold only A-Z. They work on UTF-8 and fold each character by Unicode's simple case
// folding (Ö and ö, Σ, σ and ς, ẞ and ß are equal; accents still count).
//
// They are registered on every connection instead of being stored in the files: the tables
// keep the built-in NOCASE, so the sqlite3 tool reads and checks the files as they are.

// The collation for comparing names in queries: "name_p = :1 COLLATE unicode_nocase".
inline constexpr const char* kUnicodeNoCase = "unicode_nocase";

// <0, 0 or >0 as `a` sorts before, with or after `b` when case is ignored. Bytes that are not
// UTF-8 count each as a character of their own.
int CompareIgnoringCase(std::string_view a, std::string_view b);

// SQL's LIKE: '%' matches any run of characters, '_' one character, `escape` (when not 0)
// makes the next pattern character literal; case is ignored.
bool LikeIgnoringCase(std::string_view pattern, std::string_view text, char32_t escape = 0);

// Registers the collation and replaces SQLite's like() (both its forms) on `handle`.
// Returns an SQLite result code.
int RegisterTextCase(sqlite3* handle);

} // namespace db
