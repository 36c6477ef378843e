/*
 * Tests the platform conversions StrToInt, StrToFloat and StrToDate through one table-driven
 * helper. CheckCases passes each text to the conversion and expects either the listed value or a
 * ConvertError; a nullopt entry means the text must be rejected. The error message must be the
 * text in single quotes followed by a fixed phrase for that conversion, for example "'abc' is not
 * a valid integer value".
 */
#include "platform/Convert.h"
#include "support/DecimalSeparator.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Value is the conversion's result type, and each case pairs a UTF-8 text with the expected value
// or nullopt.
template <typename Convert, typename Value>
void CheckCases(Convert convert, const char* message,
                std::initializer_list<std::pair<const char*, std::optional<Value>>> cases)
{
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        try {
            const Value value = convert(QString::fromUtf8(text));
            // A failed ASSERT here returns from CheckCases, so the cases after a wrongly accepted
            // text are not run.
            ASSERT_TRUE(expected.has_value()) << "accepted";
            EXPECT_EQ(value, *expected);
        } catch (const platform::ConvertError& e) {
            EXPECT_FALSE(expected.has_value()) << "rejected: " << e.what();
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' " + message);
        }
    }
}

// One leading space is allowed, but a trailing space or a tab is not. Hex may be written with $ or
// 0x. Hex up to 32 bits wraps into int, so $FFFFFFFF reads -1 and -$FFFFFFFF reads 1, whereas
// decimal 2147483648 is out of range.
TEST(Convert, StrToIntTakesTheWholeText)
{
    CheckCases<decltype(&platform::StrToInt), int>(&platform::StrToInt,
                                                   "is not a valid integer value",
                                                   {{"42", 42},
                                                    {"-7", -7},
                                                    {"+7", 7},
                                                    {"  12", 12},
                                                    {"007", 7},
                                                    {"$1F", 31},
                                                    {"0x10", 16},
                                                    {"-$10", -16},
                                                    {"$FFFFFFFF", -1},
                                                    {"2147483647", 2147483647},
                                                    {"-2147483648", -2147483647 - 1},
                                                    {"", std::nullopt},
                                                    {" ", std::nullopt},
                                                    {"12 ", std::nullopt},
                                                    {"1.5", std::nullopt},
                                                    {"-$80000000", -2147483647 - 1},
                                                    {"-$FFFFFFFF", 1},
                                                    {"2147483648", std::nullopt},
                                                    {"-2147483649", std::nullopt},
                                                    {"99999999999999999999", std::nullopt},
                                                    {"$100000000", std::nullopt},
                                                    {"abc", std::nullopt},
                                                    {"-", std::nullopt},
                                                    {"$", std::nullopt},
                                                    {"\t1", std::nullopt},
                                                    {"1-2", std::nullopt}});
}

TEST(Convert, StrToFloatUsesTheProgramSeparator)
{
    // The scope makes the comma the program's separator for this test only. A dot is then
    // rejected, spaces may surround the number, digits may be missing on one side of the separator
    // but not on both, and an exponent beyond double's range is rejected.
    const testsupport::DecimalSeparatorScope comma(QChar(','));
    CheckCases<decltype(&platform::StrToFloat), double>(&platform::StrToFloat,
                                                        "is not a valid floating point value",
                                                        {{"1,85", 1.85},
                                                         {" -2,5e3 ", -2500.0},
                                                         {"3", 3.0},
                                                         {",5", 0.5},
                                                         {"7,", 7.0},
                                                         {"1.85", std::nullopt},
                                                         {"", std::nullopt},
                                                         {",", std::nullopt},
                                                         {"1,2,3", std::nullopt},
                                                         {"1e", std::nullopt},
                                                         {"1e999", std::nullopt}});
}

// Day and month may have one digit, but the year needs four, and the separators must be dots.
// Dates that do not exist are rejected, such as 29.02.1900, since 1900 is not a leap year, and
// 31.04.
TEST(Convert, StrToDateReadsDayMonthYear)
{
    CheckCases<decltype(&platform::StrToDate), QDate>(&platform::StrToDate, "is not a valid date",
                                                      {{"19.01.1980", QDate(1980, 1, 19)},
                                                       {"9.1.2001", QDate(2001, 1, 9)},
                                                       {"29.02.2000", QDate(2000, 2, 29)},
                                                       {"29.02.1900", std::nullopt},
                                                       {"31.04.2001", std::nullopt},
                                                       {"19.01.80", std::nullopt},
                                                       {"19-01-1980", std::nullopt},
                                                       {"19.01.1980x", std::nullopt},
                                                       {"", std::nullopt}});
}

} // namespace
