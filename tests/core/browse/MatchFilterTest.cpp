/*
 * Checks the states a MatchFilter starts from and the FilterCodes table that its two code fields
 * use. A default-constructed filter has every flag off and empty codes. ResetState turns every
 * flag on, with ResultAll as the only result choice and both codes at "ALL". StartState and Reset
 * are defined relative to ResetState.
 */
#include "core/MatchFilter.h"
#include "core/FilterCodes.h"

#include <gtest/gtest.h>

using core::FilterCodes;
using core::MatchFilter;

TEST(MatchFilter, ResetStateHasEverythingOnAndNoRestriction)
{
    const MatchFilter reset = MatchFilter::ResetState();
    for (bool flag : reset.SeasonFlags)
        EXPECT_TRUE(flag);
    for (bool flag : reset.CategoryFlags)
        EXPECT_TRUE(flag);
    EXPECT_TRUE(reset.QualifyingFlag);
    EXPECT_TRUE(reset.ResultAll);
    EXPECT_FALSE(reset.ResultWin || reset.ResultLoss || reset.ResultRetired);
    EXPECT_FALSE(reset.HasDateRange());
    EXPECT_TRUE(reset.DateTo.isNull());
    EXPECT_EQ(reset.OpponentCode, "ALL");
    EXPECT_EQ(reset.TourCountryCode, "ALL");
}

TEST(MatchFilter, StartStateDropsOnlyTheSeasonsBefore2019)
{
    MatchFilter expected = MatchFilter::ResetState();
    // StartState differs from the reset state in this one flag and in nothing else.
    expected.SeasonFlags[0] = false;
    EXPECT_EQ(MatchFilter::StartState(), expected);
}

TEST(MatchFilter, PendingStateIsAllOffAndResetRestoresAFilteredOne)
{
    MatchFilter filter;
    for (bool flag : filter.SeasonFlags)
        EXPECT_FALSE(flag);
    EXPECT_FALSE(filter.QualifyingFlag || filter.ResultAll || filter.ResultWin);
    EXPECT_TRUE(filter.OpponentCode.isEmpty());
    EXPECT_TRUE(filter.TourCountryCode.isEmpty());

    // With both dates set HasDateRange is true; Reset must clear them along with the opponent
    // code.
    filter.DateFrom = QDate(2020, 1, 1);
    filter.DateTo = QDate(2021, 1, 1);
    filter.OpponentCode = "TP3";
    EXPECT_TRUE(filter.HasDateRange());
    filter.Reset();
    EXPECT_EQ(filter, MatchFilter::ResetState());
}

// Index 0 is "ALL", followed by 13 country codes, TP0 to TP9 at 14 to 23 and CT0 to CT9 at 24 to
// 33. Code returns an empty string outside 0 to 33. IndexOf inverts Code and gives -1 for a code
// not in the table.
TEST(FilterCodes, TableOrderAndLookups)
{
    const QStringList& codes = FilterCodes::All();
    ASSERT_EQ(codes.size(), FilterCodes::Count);
    EXPECT_EQ(codes.mid(0, 14), QStringList({"ALL", "ENG", "SCO", "WAL", "NIR", "IRL", "THA", "CHN",
                                             "MAL", "AUS", "NED", "CAN", "IND", "BEL"}));
    EXPECT_EQ(FilterCodes::Code(14), "TP0");
    EXPECT_EQ(FilterCodes::Code(23), "TP9");
    EXPECT_EQ(FilterCodes::Code(24), "CT0");
    EXPECT_EQ(FilterCodes::Code(33), "CT9");
    EXPECT_EQ(FilterCodes::Code(-1), "");
    EXPECT_EQ(FilterCodes::Code(34), "");
    for (int i = 0; i < FilterCodes::Count; ++i)
        EXPECT_EQ(FilterCodes::IndexOf(FilterCodes::Code(i)), i);
    EXPECT_EQ(FilterCodes::IndexOf("GER"), -1);
    EXPECT_TRUE(FilterCodes::IsOpponentCode("CT5"));
}

// Only the 14 country entries, "ALL" included, are tournament countries. The comparison is
// case-sensitive, so "eng" fails.
TEST(FilterCodes, OnlyTheFirstFourteenAreTournamentCountries)
{
    EXPECT_TRUE(FilterCodes::IsTourCountryCode("ALL"));
    EXPECT_TRUE(FilterCodes::IsTourCountryCode("BEL"));
    EXPECT_FALSE(FilterCodes::IsTourCountryCode("TP0"));
    EXPECT_FALSE(FilterCodes::IsTourCountryCode("CT9"));
    EXPECT_FALSE(FilterCodes::IsTourCountryCode("GER"));
    EXPECT_FALSE(FilterCodes::IsTourCountryCode("eng"));
}
