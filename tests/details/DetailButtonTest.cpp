/*
 * Tests the details button on the player card. The card shows the chosen player's birth date,
 * country, rank and flag hint, with "N/A" and "NR" when these are unknown. Clicking the button
 * opens a details dialog modally with BusyFlag set, and clears the flag once the dialog is closed.
 * If the details fail to open, BusyFlag stays clear and no dialog is shown.
 */
#include "details/PlayerDet.h"
#include "shell/views/ViewFixture.h"
#include "support/OpenWindow.h"
#include "widgets/Dialogs.h"

#include <QLabel>
#include <QToolButton>

namespace viewtest {

TEST_F(ViewsTest, DetailsShowThePlayerOfTheCardModallyWhileBusy)
{
    StartForm();
    ShowPlayer(kBob);
    EXPECT_EQ(form->PlayerCard.Name, kBob);
    EXPECT_EQ(form->PlayerCard.BirthDate, "08.07.1985");
    EXPECT_EQ(form->PlayerCard.Country, "IRL");
    EXPECT_EQ(form->PlayerCard.Rank, "30");
    EXPECT_EQ(form->PlayerCard.FlagHint, form->Header().Flag1Image->toolTip());
    ShowPlayer(kChen);
    EXPECT_EQ(form->PlayerCard.BirthDate, "N/A");
    EXPECT_EQ(form->PlayerCard.Rank, "NR");
    ShowPlayer(kAnn);

    bool busy = false;
    QString shown;
    // The callback runs while the dialog is open, so it sees BusyFlag as it is during the modal
    // run and reads the dialog's labels.
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        busy = form->BusyFlag;
        auto& details = dynamic_cast<TPlayerDetForm&>(dialog);
        shown = details.NameLabel->text() + ' ' + details.Label2->text() + ' ' +
                details.RankValueLabel->text();
    });
    form->Context().DetailButton->click();
    EXPECT_TRUE(busy);
    EXPECT_EQ(shown, "Ann Archer 04.03.1990 5");
    EXPECT_FALSE(form->BusyFlag);
    // Once the dialog is done no details window is left, and the card still shows Ann.
    EXPECT_EQ(testsupport::OpenWindow("PlayerDetForm"), nullptr);
    EXPECT_EQ(form->FocusedPlayer, kAnn);
}

TEST_F(ViewsTest, DetailsThatFailToOpenLeaveBusyFlagClear)
{
    StartForm();
    ShowPlayer(kAnn);
    // The details take his matches from the view, but read his row again.
    folder->Exec("viveded.mdb", "drop table players;");
    // DetailButtonClick is called directly so that the exception reaches the test.
    EXPECT_THROW(form->Context().DetailButtonClick(), std::exception);
    EXPECT_FALSE(form->BusyFlag);
    EXPECT_EQ(dialogs::ShownCount(), 0);
    EXPECT_EQ(testsupport::OpenWindow("PlayerDetForm"), nullptr);
}

} // namespace viewtest
