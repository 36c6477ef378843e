#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The name shown for a country or group code: the fixed English country table, then
// the opponent filter's groups ("TP0".."TP9": language table entries 100 to 109,
// "CT0".."CT9": the user's category names 0 to 9), else "Unknown". Codes are compared
// exactly, so "eng" is unknown. Missing entries of the two lists give an empty name.
QString CountryName(const QString& code, const QStringList& languageTable,
                    const QStringList& categoryNames);

inline constexpr const char* kUnknownCountry = "Unknown";
inline constexpr int kRankGroupFirstEntry = 100;

// The codes of the fixed country table, in its order.
QStringList CountryCodes();

} // namespace core
