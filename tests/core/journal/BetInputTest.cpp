/*
 * Tests the pure helpers behind the bet entry form: rewriting typed separators as the program's
 * own, stepping the odds and value spinners and writing their texts, checking a form as a single
 * bet, an accumulator leg or a placing, and writing combined odds. The spinner and check tests
 * hold the program separator at a comma with a DecimalSeparatorScope, and their expected texts
 * rely on it. Each check gives the first failure it finds, as an entry and the field it concerns,
 * or nothing when the form passes.
 */
#include "core/BetInput.h"

#include "support/DecimalSeparator.h"

#include <gtest/gtest.h>

namespace {

using namespace core::betinput;

TEST(BetInput, TypedSeparatorsShowAsTheProgramsOwn)
{
    struct Case
    {
        char separator;
        const char* typed;
        const char* shown;
    };
    // Every point and comma becomes the given separator, however many there are, so the result
    // need not read as a number; text without either passes unchanged.
    const Case cases[] = {
        {',', "1.85", "1,85"}, {',', "1,85", "1,85"},       {'.', "1,85", "1.85"},
        {'.', "1.85", "1.85"}, {',', "1.000.5", "1,000,5"}, {',', "abc", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithSeparator(c.typed, QChar(c.separator)), c.shown) << c.typed;
}

TEST(BetInput, SpinnersStepAndWriteTheirValue)
{
    const testsupport::DecimalSeparatorScope comma{QChar(',')};
    // The odds spinner counts hundredths above 1: ten up steps from 0 reach 10, written 1,1, and
    // 85 is written 1,85. A down step at 0 and an up step at 20000 leave the value as it is, so
    // those are its ends.
    int odds = 0;
    for (int i = 0; i < 10; ++i)
        odds = Step(OddsSpinner, odds, true);
    EXPECT_EQ(SpinnerText(OddsSpinner, odds), "1,1");
    EXPECT_EQ(SpinnerText(OddsSpinner, 85), "1,85");
    EXPECT_EQ(SpinnerText(OddsSpinner, 0), "1");
    EXPECT_EQ(Step(OddsSpinner, 0, false), 0);
    EXPECT_EQ(Step(OddsSpinner, 20000, true), 20000);

    // The value spinner counts tenths: one up step from 0 is written 0,5 and 20 is written 2, and
    // it stops at 200.
    const int value = Step(ValueSpinner, 0, true);
    EXPECT_EQ(SpinnerText(ValueSpinner, value), "0,5");
    EXPECT_EQ(SpinnerText(ValueSpinner, 0), "0");
    EXPECT_EQ(SpinnerText(ValueSpinner, 20), "2");
    EXPECT_EQ(Step(ValueSpinner, 200, true), 200);
}

// A form with the comma separator that every check passes; each case spoils part of a fresh copy,
// so the failure seen is the one that spoil causes.
Form Complete()
{
    Form form;
    form.value = "0";
    form.odds = "1,85";
    form.stake = "10";
    form.player1 = "Ann";
    form.player2 = "Bea";
    form.player1Chosen = form.player2Chosen = form.tourChosen = form.roundChosen = true;
    form.bookmakerChosen = true;
    return form;
}

TEST(BetInput, ChecksComeInTheirOrder)
{
    const testsupport::DecimalSeparatorScope comma{QChar(',')};
    struct Case
    {
        const char* what;
        void (*spoil)(Form&);
        // Expected results of CheckSingleBet, CheckLeg and CheckPlacing in turn; nullopt means the
        // form passes that check.
        std::optional<Failure> single, leg, placing;
    };
    // A leg skips the stake and bookmaker, and a placing checks only those two, so with odds and
    // stake both bad the placing reports the stake. Where two checked fields are bad the earlier
    // one wins: value before odds, odds before stake, tournament before round.
    const Case cases[] = {
        {"nothing wrong", [](Form&) {}, std::nullopt, std::nullopt, std::nullopt},
        {"value abc, odds abc",
         [](Form& f) {
             f.value = "abc";
             f.odds = "abc";
         },
         Failure{480, Field::Value}, Failure{480, Field::Value}, std::nullopt},
        {"odds abc, stake abc",
         [](Form& f) {
             f.odds = "abc";
             f.stake = "abc";
         },
         Failure{481, Field::Odds}, Failure{481, Field::Odds}, Failure{482, Field::Stake}},
        {"odds 0", [](Form& f) { f.odds = "0"; }, Failure{OddsBelowOneEntry, Field::Odds},
         Failure{OddsBelowOneEntry, Field::Odds}, std::nullopt},
        {"odds 0.99", [](Form& f) { f.odds = "0.99"; }, Failure{OddsBelowOneEntry, Field::Odds},
         Failure{OddsBelowOneEntry, Field::Odds}, std::nullopt},
        {"odds 1 pass", [](Form& f) { f.odds = "1"; }, std::nullopt, std::nullopt, std::nullopt},
        {"stake -5", [](Form& f) { f.stake = "-5"; }, Failure{StakeNotPositiveEntry, Field::Stake},
         std::nullopt, Failure{StakeNotPositiveEntry, Field::Stake}},
        {"stake 0", [](Form& f) { f.stake = "0"; }, Failure{StakeNotPositiveEntry, Field::Stake},
         std::nullopt, Failure{StakeNotPositiveEntry, Field::Stake}},
        {"negative value passes", [](Form& f) { f.value = "-1.5"; }, std::nullopt, std::nullopt,
         std::nullopt},
        // The bounds: what no bet can hold is refused, and a figure too long for a double
        // is too large, not no number.
        {"bounds themselves pass",
         [](Form& f) {
             // Each bound is accepted as it stands: a value of magnitude 1000000, odds of 1000000
             // and a stake of 1000000000; a step past any of them fails.
             f.value = "-1000000";
             f.odds = "1000000";
             f.stake = "1000000000";
         },
         std::nullopt, std::nullopt, std::nullopt},
        {"value beyond", [](Form& f) { f.value = "1000000,5"; },
         Failure{ValueTooLargeEntry, Field::Value}, Failure{ValueTooLargeEntry, Field::Value},
         std::nullopt},
        {"negative value beyond", [](Form& f) { f.value = "-" + QString(400, '9'); },
         Failure{ValueTooLargeEntry, Field::Value}, Failure{ValueTooLargeEntry, Field::Value},
         std::nullopt},
        {"odds beyond", [](Form& f) { f.odds = "1000000.01"; },
         Failure{OddsTooLargeEntry, Field::Odds}, Failure{OddsTooLargeEntry, Field::Odds},
         std::nullopt},
        {"stake beyond", [](Form& f) { f.stake = "1000000000.01"; },
         Failure{StakeTooLargeEntry, Field::Stake}, std::nullopt,
         Failure{StakeTooLargeEntry, Field::Stake}},
        {"ten thousand nines", [](Form& f) { f.odds = f.stake = QString(10000, '9'); },
         Failure{OddsTooLargeEntry, Field::Odds}, Failure{OddsTooLargeEntry, Field::Odds},
         Failure{StakeTooLargeEntry, Field::Stake}},
        {"no players: equal before missing",
         [](Form& f) {
             // With both players empty the equality check fires before the missing one, and it
             // points at the second player.
             f.player1 = f.player2 = "";
             f.player1Chosen = f.player2Chosen = false;
         },
         Failure{488, Field::Player2}, Failure{488, Field::Player2}, std::nullopt},
        {"no first player",
         [](Form& f) {
             f.player1 = "";
             f.player1Chosen = false;
         },
         Failure{483, Field::Player1}, Failure{483, Field::Player1}, std::nullopt},
        {"no second player",
         [](Form& f) {
             f.player2 = "";
             f.player2Chosen = false;
         },
         Failure{484, Field::Player2}, Failure{484, Field::Player2}, std::nullopt},
        {"hidden second player and round",
         [](Form& f) {
             // With the second player hidden, neither the second player nor the round is asked
             // for.
             f.player2 = "";
             f.player2Chosen = f.roundChosen = false;
             f.secondPlayerShown = false;
         },
         std::nullopt, std::nullopt, std::nullopt},
        {"no tournament, no round", [](Form& f) { f.tourChosen = f.roundChosen = false; },
         Failure{485, Field::Tour}, Failure{485, Field::Tour}, std::nullopt},
        {"no round", [](Form& f) { f.roundChosen = false; }, Failure{486, Field::Round},
         Failure{486, Field::Round}, std::nullopt},
        {"no bookmaker", [](Form& f) { f.bookmakerChosen = false; }, Failure{487, Field::Bookmaker},
         std::nullopt, Failure{487, Field::Bookmaker}},
    };
    for (const Case& c : cases) {
        Form form = Complete();
        c.spoil(form);
        EXPECT_EQ(CheckSingleBet(form), c.single) << c.what;
        EXPECT_EQ(CheckLeg(form), c.leg) << c.what;
        EXPECT_EQ(CheckPlacing(form), c.placing) << c.what;
    }
}

// The total row shows the combined odds as the sums count them: a figure as far as a return
// may go, "?" beyond it or where a leg's odds cannot be believed, never an overflow.
TEST(BetInput, CombinedOddsShownWithTheProgramsSeparator)
{
    // The separator argument decides the mark: a point here, while the table below passes a comma.
    EXPECT_EQ(CombinedOddsText({2.5, 2.5, 2}, QChar('.')), "12.5");
    const struct
    {
        const char* what;
        QList<double> legs;
        QString text;
    } totals[] = {
        {"no legs", {}, "1"},
        {"two legs", {1.5, 2}, "3"},
        {"three legs", {2.5, 2.5, 2}, "12,5"},
        {"three legs in 32 bits", {1.91, 1.85, 2.2}, "7,77"},
        {"ten legs at 4", QList<double>(10, 4), "1048576"},
        {"eight legs at 10", QList<double>(8, 10), "100000000"},
        {"as far as a return may go, as a float has it", {1e6, 1e6, 999}, "998999997808640"},
        {"just beyond", {1e6, 1e6, 1001}, "?"},
        {"three legs at the largest odds", QList<double>(3, 1e6), "?"},
        {"beyond a float", QList<double>(7, 1e6), "?"},
        {"a leg beyond a float", {2, 1e250}, "?"},
        {"a leg beyond the bound, the product within", {2, 1e7, 0.01}, "?"},
        {"a leg at 0", {2, 0}, "?"},
        {"a leg below 0", {-2, -3}, "?"},
        {"a leg below 1, the product above", {4, 0.5}, "?"},
    };
    for (const auto& total : totals)
        EXPECT_EQ(CombinedOddsText(total.legs, QChar(',')), total.text) << total.what;
}

} // namespace
