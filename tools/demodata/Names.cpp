/*
 * Invents player names, town names and place names for the demo world, and picks each player's
 * country. A country code selects a Style, and each style joins fragments drawn from fixed tables,
 * so names look alike within a country group. All draws come from the caller's Random in a fixed
 * order, so the same stream yields the same names; Join and the separate statements in
 * MakePlayerName preserve that order. Codes that StyleOf does not list fall to the Continental
 * style.
 */
#include "demodata/Names.h"

namespace demo {

namespace {

enum class Style { British, Scottish, Irish, Welsh, Chinese, Thai, Continental, SouthAsian };

// A country code and its relative weight in PickCountry.
struct CountryWeight
{
    const char* code;
    int weight;
};

// Codes of the program's country table only, so that every player shows a known country.
constexpr CountryWeight kCountries[] = {
    {"ENG", 300}, {"SCO", 80}, {"WAL", 65}, {"CHN", 140}, {"THA", 50}, {"NIR", 30}, {"IRL", 30},
    {"HKG", 20},  {"AUS", 20}, {"MAS", 15}, {"BEL", 18},  {"GER", 15}, {"IND", 18}, {"PAK", 14},
    {"MLT", 10},  {"CAN", 12}, {"NED", 8},  {"POL", 12},  {"IRI", 8},  {"NZL", 6},  {"SUI", 5},
    {"FIN", 4},   {"NOR", 4},  {"CYP", 4},  {"ISR", 4},   {"UAE", 3},  {"SIN", 3},  {"TPE", 4},
    {"BUL", 3},   {"LAT", 3},  {"USA", 4},  {"RUS", 3},   {"ESP", 3},  {"FRA", 3},  {"AUT", 3},
    {"SWE", 3},   {"CZE", 2},  {"HUN", 2},  {"ITA", 2},   {"RSA", 4},  {"MAL", 2},
};

// Maps a code to its naming style. Any code not named here, for example BEL or POL, is
// Continental.
Style StyleOf(const QString& country)
{
    if (country == "SCO")
        return Style::Scottish;
    if (country == "IRL" || country == "NIR")
        return Style::Irish;
    if (country == "WAL")
        return Style::Welsh;
    if (country == "CHN" || country == "HKG" || country == "TPE" || country == "SIN" ||
        country == "MAS")
        return Style::Chinese;
    if (country == "THA")
        return Style::Thai;
    if (country == "IND" || country == "PAK" || country == "IRI" || country == "UAE")
        return Style::SouthAsian;
    // Every code in this list uses the British tables.
    for (const char* code : {"ENG", "AUS", "NZL", "CAN", "USA", "RSA", "MLT", "MAL", "CYP", "ISR"})
        if (country == code)
            return Style::British;
    return Style::Continental;
}

// Upper-cases only the first character; an empty string comes back unchanged.
QString Cap(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// --- British and Irish ------------------------------------------------------------------

constexpr const char* kFirstOnsets[] = {"Al",  "Bre", "Cor", "Dar", "El",   "Fen", "Gar", "Hal",
                                        "Jor", "Kel", "Lor", "Mar", "Nor",  "Os",  "Per", "Ros",
                                        "Tam", "Val", "Wes", "Ty",  "Bran", "Cal", "Der", "Ed",
                                        "Har", "Lan", "Mor", "Ren", "Sil",  "Tor"};
constexpr const char* kFirstEndings[] = {"an", "ric", "vin",  "ton", "en",  "ley", "by",  "o",
                                         "is", "ath", "mond", "wyn", "dal", "ett", "ock", "iel"};
constexpr const char* kSurnameFronts[] = {
    "Ash",  "Brack", "Cald", "Dray", "Eld",   "Fenn", "Garr", "Hask",  "Ivel",  "Kers", "Lom",
    "Morr", "Nask",  "Orm",  "Pell", "Quill", "Rook", "Stav", "Thorn", "Ulver", "Vell", "Wick",
    "Yarr", "Brom",  "Dunn", "Holl", "Lind",  "Penn", "Sall", "Trev",  "Cobb",  "Fald"};
constexpr const char* kSurnameBacks[] = {"ock",   "wyn",   "vane",  "ley",   "by",   "ford",
                                         "ton",   "wick",  "more",  "ridge", "ham",  "dale",
                                         "worth", "ett",   "ard",   "iss",   "ow",   "en",
                                         "ling",  "field", "stone", "cote",  "shaw", "combe"};
constexpr const char* kGaelic[] = {"Tarr", "Drum", "Kenn", "Lach", "Bry",  "Corr", "Dree", "Call",
                                   "Fenn", "Gill", "Harr", "Keel", "Lorr", "Mull", "Nev",  "Rann"};
// The empty ending lets a Gaelic stem stand bare, as in Drum.
constexpr const char* kGaelicEndings[] = {"in", "an", "ie", "en", "och", "ey", "on", ""};
constexpr const char* kWelshEndings[] = {"wyn", "ydd", "arth", "en", "ows", "ant", "elyn", "og"};

// Two parts drawn in order (the order of operands of + is unspecified).
template <class Fronts, class Backs>
QString Join(Random& r, const Fronts& fronts, const Backs& backs)
{
    QString text = r.Pick(fronts);
    text += r.Pick(backs);
    return text;
}

QString BritishFirst(Random& r)
{
    return Join(r, kFirstOnsets, kFirstEndings);
}

QString BritishSurname(Random& r)
{
    return Join(r, kSurnameFronts, kSurnameBacks);
}

QString GaelicStem(Random& r)
{
    return Join(r, kGaelic, kGaelicEndings);
}

// --- Chinese ------------------------------------------------------------------------------

constexpr const char* kFamilies[] = {"Qiao", "Rong", "Meng", "Ning", "Kuai", "Shen",
                                     "Tong", "Qu",   "Mo",   "Fei",  "Lan",  "Ruan",
                                     "Ou",   "Jian", "Hua",  "Bao",  "Dou",  "Geng"};
// Used for Chinese given names, towns and places.
constexpr const char* kGivenSyllables[] = {"ze",  "yun", "hao",  "lin",  "rui",  "kang",
                                           "bo",  "xin", "tao",  "feng", "jie",  "qi",
                                           "wen", "mu",  "shan", "yi",   "chen", "ruo"};

// --- Thai -----------------------------------------------------------------------------------

constexpr const char* kThaiSyllables[] = {"kit", "ti",  "pong", "wa",  "rin", "sak", "da",  "chai",
                                          "ton", "pra", "sert", "nop", "pa",  "kul", "som", "wong",
                                          "rat", "ta",  "na",   "pan", "tha", "wut", "ya",  "suk"};

// --- Continental ----------------------------------------------------------------------------

constexpr const char* kContinentalFirsts[] = {"Jor", "Mat", "Sve", "Kas", "Lu",  "Ren",
                                              "Til", "Ard", "Bas", "Fre", "Dir", "Emi",
                                              "Hen", "Lau", "Nik", "Ot"};
constexpr const char* kContinentalFirstEndings[] = {"en",  "is", "o",  "as", "ek",
                                                    "ian", "ko", "ar", "el"};
constexpr const char* kContinentalFronts[] = {"Van",  "Brek", "Hol", "Dra", "Vel", "Kor",
                                              "Ster", "Walm", "Mer", "Ros", "Tal", "Grev",
                                              "Lin",  "Bor",  "Fal", "Zel"};

// Chooses a surname ending by country group. Codes outside the four groups take the last list.
QString ContinentalEnding(Random& r, const QString& country)
{
    if (country == "BEL" || country == "NED")
        return r.Pick({"aert", "ens", "ink", "man", "dijk", "hout"});
    if (country == "GER" || country == "AUT" || country == "SUI")
        return r.Pick({"mann", "ler", "berg", "hof", "bach", "stein"});
    if (country == "POL" || country == "CZE" || country == "BUL" || country == "RUS")
        return r.Pick({"ski", "czyk", "ak", "ov", "enko", "ic"});
    if (country == "FIN" || country == "NOR" || country == "SWE")
        return r.Pick({"sen", "stad", "lund", "nen", "berg", "dal"});
    return r.Pick({"ini", "ez", "ot", "ara", "elli", "ac"});
}

// --- South Asian ----------------------------------------------------------------------------

constexpr const char* kAsianFirstFronts[] = {"Ar", "Ra", "Vi", "Sa", "Ka",
                                             "Ha", "Ta", "Na", "Fa", "Za"};
constexpr const char* kAsianFirstBacks[] = {"jit", "van",  "ndeep", "shan", "mir",
                                            "ran", "deep", "hil",   "reed", "nav"};
constexpr const char* kAsianFamilyFronts[] = {"Vara", "Kesh", "Dhan", "Mal", "Sud",
                                              "Ran",  "Tal",  "Baho", "Qadi"};
constexpr const char* kAsianFamilyBacks[] = {"wal", "ani", "endra", "ath", "ur", "ik", "ri", "dar"};

// Concatenates count Thai syllables and capitalises the result: kit, ti and pong give Kittipong.
QString Syllables(Random& r, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += r.Pick(kThaiSyllables);
    return Cap(text);
}

} // namespace

// The weights follow the order of kCountries, so the index Weighted returns points back into that
// table. ENG carries 300 of the 939 total weight.
QString PickCountry(Random& random)
{
    std::vector<int> weights;
    for (const CountryWeight& country : kCountries)
        weights.push_back(country.weight);
    return kCountries[random.Weighted(weights)].code;
}

// Every part is drawn in its own statement: the order of the draws decides the data.
QString MakePlayerName(Random& r, const QString& country)
{
    const Style style = StyleOf(country);
    QString first;
    QString family;
    switch (style) {
    case Style::British:
        first = BritishFirst(r);
        family = BritishSurname(r);
        break;
    case Style::Scottish:
        first = BritishFirst(r);
        // About four Scottish surnames in ten take a Mac or Mc prefix before a Gaelic stem; the
        // rest use the British surname tables.
        if (r.Chance(0.4)) {
            family = r.Pick({"Mac", "Mc"});
            family += GaelicStem(r);
        } else {
            family = BritishSurname(r);
        }
        break;
    case Style::Irish:
        first = BritishFirst(r);
        // About 35% of Irish surnames are O' plus a stem; the rest are a stem with one more ending
        // from three choices.
        if (r.Chance(0.35)) {
            family = "O'" + GaelicStem(r);
        } else {
            family = GaelicStem(r);
            family += r.Pick({"an", "ey", "ahan"});
        }
        break;
    case Style::Welsh:
        first = BritishFirst(r);
        family = r.Pick(kSurnameFronts);
        family += r.Pick(kWelshEndings);
        break;
    case Style::Chinese:
        // Family name first.
        first = r.Pick(kFamilies);
        // Here family holds the given name: one capitalised syllable, with a second lower-case
        // syllable about 70% of the time, as in Yun or Yunhao.
        family = Cap(r.Pick(kGivenSyllables));
        if (r.Chance(0.7))
            family += r.Pick(kGivenSyllables);
        break;
    case Style::Thai:
        // Thai given names take 2 or 3 syllables, and family names 3 or 4.
        first = Syllables(r, r.Between(2, 3));
        family = Syllables(r, r.Between(3, 4));
        break;
    case Style::Continental:
        first = r.Pick(kContinentalFirsts);
        first += r.Pick(kContinentalFirstEndings);
        family = r.Pick(kContinentalFronts);
        // The Continental surname ending depends on the exact country, not only on the style.
        family += ContinentalEnding(r, country);
        break;
    case Style::SouthAsian:
        first = r.Pick(kAsianFirstFronts);
        first += r.Pick(kAsianFirstBacks);
        family = r.Pick(kAsianFamilyFronts);
        family += r.Pick(kAsianFamilyBacks);
        break;
    }
    return first + ' ' + family;
}

// Chinese and Thai towns are built from syllables alone. Scottish and Irish towns put a prefix
// before a lower-cased Gaelic stem, as in Kil plus tarrin giving Kiltarrin. Every other style uses
// MakePlaceName.
QString MakeTownName(Random& r, const QString& country)
{
    switch (StyleOf(country)) {
    case Style::Chinese:
        // Cap is needed because both syllables come from a lower-case table.
        return Cap(Join(r, kGivenSyllables, kGivenSyllables));
    case Style::Thai:
        return Syllables(r, 3);
    case Style::Scottish:
    case Style::Irish: {
        QString town = r.Pick({"Kil", "Bally", "Dun", "Inver", "Glen"});
        town += GaelicStem(r).toLower();
        return town;
    }
    default:
        return MakePlaceName(r, country);
    }
}

// Chinese and Thai places add a suffix to syllables; all other styles join a surname front with a
// suffix, as in Ash plus ford giving Ashford. When called from MakeTownName only the last branch
// runs, because MakeTownName handles Chinese and Thai itself.
QString MakePlaceName(Random& r, const QString& country)
{
    if (StyleOf(country) == Style::Chinese) {
        QString place = Cap(r.Pick(kGivenSyllables));
        place += r.Pick({"he", "lou", "zhou", "ning", "an"});
        return place;
    }
    if (StyleOf(country) == Style::Thai) {
        QString place = Syllables(r, 2);
        place += r.Pick({"buri", "nakhon", "pur"});
        return place;
    }
    QString place = r.Pick(kSurnameFronts);
    place += r.Pick({"ford", "ham", "moor", "bridge", "wick", "dale", "port", "field"});
    return place;
}

} // namespace demo
