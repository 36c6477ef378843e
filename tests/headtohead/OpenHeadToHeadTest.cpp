/*
 * Checks how the main form opens a pair's head-to-head detail window: from the Detail2 button and
 * Ctrl+M, and after the Today command. Dialogs are answered through queued callbacks that record
 * BusyFlag while each window is up. This lets the tests require the flag to be set during the
 * modal window and cleared after it.
 */
#include "headtohead/HistoryDet.h"
#include "headtohead/ProfileSide.h"
#include "shell/views/ViewFixture.h"
#include "support/OpenWindow.h"
#include "widgets/Dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace viewtest {

namespace {

// Sends a Ctrl+M key press to the form's command handler and returns whether it took the key.
bool PressCtrlM(TMainForm& form)
{
    QKeyEvent event(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier);
    return form.Commands.FormKeyDown(&event);
}

} // namespace

TEST_F(ViewsTest, Detail2AndCtrlMOpenThePairModallyWhileBusyButNotForADoublesPair)
{
    StartForm();
    TMainForm& f = *form;
    f.PairPlayer1 = kAnn;
    f.PairPlayer2 = kBob;
    f.ShowHeadToHeadView();
    const int shownRecord = f.ADODataSet1.RecNo();

    QStringList shown;
    bool busy = false;
    // Queues an answer for the next dialog that records BusyFlag at that moment, along with the
    // window's two names, the birth date and the Flag2Image tooltip; it is called once before each
    // opening.
    const auto look = [&] {
        dialogs::AnswerNextDialog([&](QDialog& dialog) {
            busy = f.BusyFlag;
            auto& window = dynamic_cast<THistoryDetForm&>(dialog);
            shown << window.Panel1->text() + " - " + window.Panel2->text() + ' ' +
                         window.Profiles[1]->Birthdate->text() + ' ' + window.Flag2Image->toolTip();
        });
    };
    look();
    f.Context().Detail2Button->click();
    look();
    EXPECT_TRUE(PressCtrlM(f));
    const QString expected =
        kAnn + " - " + kBob + " 08.07.1985 " + f.Header().Flag2Image->toolTip();
    EXPECT_EQ(shown, (QStringList{expected, expected}));
    EXPECT_TRUE(busy);
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_EQ(f.ADODataSet1.RecNo(), shownRecord);
    EXPECT_EQ(testsupport::OpenWindow("HistoryDetForm"), nullptr);

    const int dialogsShown = dialogs::ShownCount();
    // A name with a slash makes a doubles pair: Ctrl+M then shows no dialog, so neither the list
    // nor the count grows.
    f.PairPlayer1 = "Al Smith/Bo Jones";
    f.ShowHeadToHeadView();
    PressCtrlM(f);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(dialogs::ShownCount(), dialogsShown);
}

TEST_F(ViewsTest, TheTodayCommandOpensTheChosenPairAfterwards)
{
    StartForm();
    TMainForm& f = *form;
    f.PairPlayer2 = kBob;
    QStringList made;
    bool busy = false;
    const auto window = [&](const QString& what) {
        made << what;
        dialogs::AnswerNextDialog([&](QDialog&) { busy = f.BusyFlag; });
        return std::make_unique<QDialog>(&f);
    };
    f.Commands.TodayWindow = [&] { return window("today"); };
    f.Commands.BetsWindow = [&] { return window("bets"); };
    f.Context().ContextWindows.HeadToHead = [&] { return window("pair"); };

    struct Case
    {
        const char* name;
        bool docs;
        bool chosen;
        QString player1;
        QStringList made;
        QString tourKept;
    };
    // In these cases the pair window follows the today window only for a chosen singles pair with
    // Docs off, while TodayTourName survives exactly when a singles pair was chosen.
    const Case cases[] = {
        {"a pair chosen", false, true, kAnn, {"today", "pair"}, "Spring Open"},
        {"nothing chosen", false, false, kAnn, {"today"}, ""},
        {"a doubles pair", false, true, "Al Smith/Bo Jones", {"today"}, ""},
        {"with Docs on", true, true, kAnn, {"today"}, "Spring Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        made.clear();
        busy = false;
        f.Docs = c.docs;
        f.TodayPairChosen = c.chosen;
        f.PairPlayer1 = c.player1;
        f.TodayTourName = "Spring Open";
        f.Commands.TodaySpeedButtonClick();
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(f.TodayTourName, c.tourKept);
        EXPECT_TRUE(busy);
        EXPECT_FALSE(f.BusyFlag);
    }

    made.clear();
    f.Commands.LiveSpeedButtonClick();
    EXPECT_EQ(made, QStringList{"bets"});
    EXPECT_TRUE(busy);
    EXPECT_FALSE(f.BusyFlag);
    // Every queued answer was taken by a window made above.
    EXPECT_EQ(dialogs::PendingAnswers(), 0);
}

} // namespace viewtest
