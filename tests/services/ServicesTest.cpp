/*
 * Checks services::Services on a FakeServices whose state fields are set directly. The cases are
 * tour rank colours taken from the category settings, and the two scopes that must restore the
 * busy flag and the note key when an exception leaves them. Language texts and the decimal
 * separator in odds are checked as well.
 */
#include "support/DecimalSeparator.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Services, TourRankColourFollowsTheCategorySettings)
{
    testsupport::FakeServices main;
    main.state.Rang0Col = 0x000000ff; // stored as 0x00BBGGRR
    main.state.Rang1Col = 0x0000ff00;
    main.state.Rang2Col = 0x00ff0000;
    main.state.Rang3Col = 0x00102030;
    // Red sits in the low byte, so 0x000000ff reads back as pure red and 0x00102030 as red 0x30,
    // green 0x20, blue 0x10. Categories outside 0 to 3 fall back to white.
    const struct
    {
        int category;
        QColor expected;
    } cases[] = {
        {0, QColor(0xff, 0, 0)},       {1, QColor(0, 0xff, 0)}, {2, QColor(0, 0, 0xff)},
        {3, QColor(0x30, 0x20, 0x10)}, {4, Qt::white},          {-1, Qt::white},
    };
    for (const auto& c : cases)
        EXPECT_EQ(main.TourRankColor(c.category), c.expected) << "category " << c.category;
}

TEST(Services, BusyFlagIsClearedWhenTheWindowThrows)
{
    testsupport::FakeServices main;
    try {
        // The scope sets the flag when built and must clear it while the exception unwinds.
        const services::Services::BusyScope busy(main);
        EXPECT_TRUE(main.state.BusyFlag);
        throw std::runtime_error("window could not be built");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(main.state.BusyFlag);
}

TEST(Services, NoteKeyOfTheShownViewComesBackWhenTheEditorThrows)
{
    testsupport::FakeServices main;
    // The key the scope must put back after its temporary key 3.
    main.state.NoteKey = 200010;
    try {
        const services::Services::NoteKeyScope note(main, 3);
        EXPECT_EQ(main.state.NoteKey, 3);
        throw std::runtime_error("notes editor could not be built");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(main.state.NoteKey, 200010);
}

TEST(Services, LanguageTextsComeFromTheState)
{
    testsupport::FakeServices main;
    main.state.LanguageTable.Set(57, QStringLiteral("Database error"));
    EXPECT_EQ(main.Text(57), QStringLiteral("Database error"));
}

// The odds of the odds window and of the match grid show one separator.
TEST(Services, OddsTakeTheProgramsDecimalSeparator)
{
    testsupport::FakeServices main;
    // Each pass installs one separator; the dot of the input must become exactly that character.
    for (const QChar separator : {QChar(','), QChar('.'), QChar(0x066b)}) {
        const testsupport::DecimalSeparatorScope scope(separator);
        EXPECT_EQ(main.LocalizeDecimalPoint(QStringLiteral("1.85")),
                  QStringLiteral("1") + separator + QStringLiteral("85"));
    }
}

} // namespace
