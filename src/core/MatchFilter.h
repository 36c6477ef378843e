#pragma once

#include <QDate>
#include <QString>

#include <array>

namespace core {

// The filter of the player view. A default-constructed filter has every flag off,
// no dates and empty codes: the state of the pending filter before the player
// picker first writes it.
struct MatchFilter
{
    static constexpr int SeasonCount = 7;   // [0] before 2019/20, [1..6] 2019/20 .. 2024/25
    static constexpr int CategoryCount = 4; // rank_t 3, 2, 1, 0 in this order

    std::array<bool, SeasonCount> SeasonFlags{};
    std::array<bool, CategoryCount> CategoryFlags{};
    bool QualifyingFlag = false;
    // First day of a date range on the tournament start date; a null date means no
    // range and the season flags apply.
    QDate DateFrom;
    QDate DateTo; // exclusive; read only with a range
    // One choice of four; each is tested on its own when the query is built.
    bool ResultWin = false;
    bool ResultLoss = false;
    bool ResultRetired = false;
    bool ResultAll = false;
    QString OpponentCode;
    QString TourCountryCode;

    // Every flag on, all results, no dates, both codes "ALL".
    static MatchFilter ResetState();
    // The reset state without the seasons before 2019/20: the active filter after start-up.
    static MatchFilter StartState();
    void Reset() { *this = ResetState(); }

    bool HasDateRange() const { return !DateFrom.isNull(); }

    bool operator==(const MatchFilter&) const = default;
};

} // namespace core
