#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The fixed table of filter codes. List and menu positions in the pickers and the
// filter window are indexes into it: the opponent choice takes any row, the
// tournament-country choice only the first TourCountryCount rows.
class FilterCodes
{
  public:
    static constexpr int Count = 34;
    static constexpr int TourCountryCount = 14;

    static const QStringList& All();
    // The code at a list position; an empty text for a position outside the table.
    static QString Code(int index);
    // The position of a code, -1 when it is not in the table.
    static int IndexOf(const QString& code);
    static bool IsOpponentCode(const QString& code) { return IndexOf(code) >= 0; }
    static bool IsTourCountryCode(const QString& code);
};

} // namespace core
