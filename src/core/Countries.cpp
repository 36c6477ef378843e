/*
 * Turns a three-letter code into the name shown for it. The fixed table of country codes is
 * searched first; then a "TP" code with a digit is named from the language table, a "CT" code with
 * a digit from the user's category names, and any other code gets the unknown-country text.
 * CountryCodes lists only the table's codes, in the table's order, without the group codes.
 */
#include "core/Countries.h"

namespace core {

namespace {

struct Country
{
    const char* code;
    const char* name;
};

// CountryCodes keeps this order, so the home nations come first in its list. "MLT" and "MAL" both
// give "Malta", so a name does not lead back to one code.
constexpr Country kCountries[] = {
    {"ENG", "England"},
    {"SCO", "Scotland"},
    {"WAL", "Wales"},
    {"NIR", "Northern Ireland"},
    {"AHO", "Netherlands Antilles"},
    {"ALB", "Albania"},
    {"AUS", "Australia"},
    {"AUT", "Austria"},
    {"BEL", "Belgium"},
    {"BIH", "Bosnia and Herzegovina"},
    {"BUL", "Bulgaria"},
    {"CAN", "Canada"},
    {"CHN", "China"},
    {"CRO", "Croatia"},
    {"CYP", "Cyprus"},
    {"CZE", "Czech Republic"},
    {"DEN", "Denmark"},
    {"ESP", "Spain"},
    {"EST", "Estonia"},
    {"FIN", "Finland"},
    {"FRA", "France"},
    {"GBR", "Great Britain"},
    {"GER", "Germany"},
    {"GRE", "Greece"},
    {"HKG", "Hong Kong"},
    {"HUN", "Hungary"},
    {"INA", "Indonesia"},
    {"IND", "India"},
    {"IRI", "Iran"},
    {"IRL", "Ireland"},
    {"ISL", "Iceland"},
    {"ISR", "Israel"},
    {"ITA", "Italy"},
    {"JPN", "Japan"},
    {"KOR", "Korea"},
    {"LAT", "Latvia"},
    {"LIE", "Liechtenstein"},
    {"LTU", "Lithuania"},
    {"LUX", "Luxembourg"},
    {"MAS", "Malaysia"},
    {"MKD", "Macedonia"},
    {"MLT", "Malta"},
    {"MAL", "Malta"},
    {"MON", "Monaco"},
    {"NED", "Netherlands"},
    {"NOR", "Norway"},
    {"NZL", "New Zealand"},
    {"PAK", "Pakistan"},
    {"PHI", "Philippines"},
    {"POL", "Poland"},
    {"POR", "Portugal"},
    {"PRK", "North Korea"},
    {"ROM", "Romania"},
    {"RSA", "South Africa"},
    {"RUS", "Russia"},
    {"SIN", "Singapore"},
    {"SLO", "Slovenia"},
    {"SMR", "San Marino"},
    {"SRI", "Sri Lanka"},
    {"SUI", "Switzerland"},
    {"SVK", "Slovakia"},
    {"SWE", "Sweden"},
    {"THA", "Thailand"},
    {"TPE", "Chinese Taipei"},
    {"TUR", "Turkey"},
    {"UAE", "United Arab Emirates"},
    {"USA", "United States"},
    {"YUG", "Yugoslavia"},
};

// "TP0".."TP9" or "CT0".."CT9" with that prefix: the digit, else -1.
int GroupIndex(const QString& code, const char* prefix)
{
    // The length test turns "TP10" away, and the prefix is compared with case, so "tp3" is no
    // group code either.
    if (code.size() != 3 || !code.startsWith(QLatin1String(prefix)))
        return -1;
    const QChar digit = code[2];
    // Only the ASCII digits count; a digit of another script gives -1.
    return (digit >= '0' && digit <= '9') ? digit.unicode() - '0' : -1;
}

} // namespace

QString CountryName(const QString& code, const QStringList& languageTable,
                    const QStringList& categoryNames)
{
    // Because the table is searched first, "TPE" gives "Chinese Taipei"; GroupIndex would turn it
    // away anyway, as 'E' is no digit.
    for (const Country& country : kCountries) {
        if (code == QLatin1String(country.code))
            return QString::fromLatin1(country.name);
    }
    // "TP3" reads entry kRankGroupFirstEntry + 3; an index past the end of the list gives an empty
    // name rather than a failure.
    if (const int rank = GroupIndex(code, "TP"); rank >= 0)
        return languageTable.value(kRankGroupFirstEntry + rank);
    // "CT7" gives categoryNames[7], and a list shorter than that gives an empty name.
    if (const int category = GroupIndex(code, "CT"); category >= 0)
        return categoryNames.value(category);
    // Reached by any other code, an empty one included.
    return QString::fromLatin1(kUnknownCountry);
}

QStringList CountryCodes()
{
    QStringList codes;
    for (const Country& country : kCountries)
        codes << QString::fromLatin1(country.code);
    return codes;
}

} // namespace core
