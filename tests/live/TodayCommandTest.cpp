// The main window's Today command with the real today window: the pair it compares opens in
// the head-to-head window once it has closed.
#include "live/Today.h"

#include "shell/views/ViewFixture.h"
#include "widgets/Dialogs.h"
#include "widgets/StringGrid.h"

#include <QToolButton>

namespace viewtest {

TEST_F(ViewsTest, CompareInTheTodayWindowOpensThePairAfterItCloses)
{
    // Tournament 11 gets two matches; grid row 2 is the round 17 match of players 1 and 2.
    folder->Exec("viveded.mdb", "insert into today (tour, id1, id2, round, draw) values "
                                "(11, 3, 5, 8, 1), (11, 1, 2, 17, 1)");
    StartForm();
    TMainForm& f = *form;
    QStringList seen;
    // Records the pair and names the head-to-head window sees when it opens, then closes that
    // dialog with Ok.
    f.Context().ContextWindows.HeadToHead = [&]() -> std::unique_ptr<QDialog> {
        seen << f.PairPlayer1 + " - " + f.PairPlayer2 + " at " + f.TodayTourName + ", " +
                    f.TodayRoundName;
        dialogs::AnswerNext(dialogs::Answer::Ok);
        return std::make_unique<QDialog>(&f);
    };
    // Runs while the today window is open: it records the busy flag, then compares the match in
    // row 2.
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        auto& today = dynamic_cast<TTodayForm&>(dialog);
        seen << QString::number(f.BusyFlag);
        today.MainGrid->SetRow(2);
        today.CompareButton->click();
    });
    f.Commands.TodaySpeedButtonClick();

    // The busy flag was 1 while the today window ran, and the head-to-head window got the round 17
    // pair.
    EXPECT_EQ(seen, (QStringList{"1", kAnn + " - " + kBob + " at World Championship, Round 17"}));
    EXPECT_EQ(f.ViewMode, 3);
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_EQ(f.TodayGridRow, 2);
    EXPECT_EQ(f.TodayTourId, 11);
}

} // namespace viewtest
