/*
 * Builds the code table once, on first use. It holds 14 tour-country codes starting with ALL, then
 * TP0 to TP9 and CT0 to CT9, 34 in all, which matches Count. Lookups are by exact, case-sensitive
 * text.
 */
#include "core/FilterCodes.h"

namespace core {

const QStringList& FilterCodes::All()
{
    static const QStringList codes = [] {
        QStringList list{"ALL", "ENG", "SCO", "WAL", "NIR", "IRL", "THA",
                         "CHN", "MAL", "AUS", "NED", "CAN", "IND", "BEL"};
        for (int i = 0; i <= 9; ++i)
            list << QStringLiteral("TP%1").arg(i);
        for (int i = 0; i <= 9; ++i)
            list << QStringLiteral("CT%1").arg(i);
        return list;
    }();
    return codes;
}

QString FilterCodes::Code(int index)
{
    if (index < 0 || index >= Count)
        return QString();
    return All().at(index);
}

int FilterCodes::IndexOf(const QString& code)
{
    return static_cast<int>(All().indexOf(code));
}

bool FilterCodes::IsTourCountryCode(const QString& code)
{
    const int index = IndexOf(code);
    // Only the first 14 codes, ALL included, pass; TP and CT codes serve only as opponents.
    return index >= 0 && index < TourCountryCount;
}

} // namespace core
