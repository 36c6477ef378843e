// The context buttons: which of them leave the view as it is, and the windows they open.
#include "ViewFixture.h"

#include "widgets/Dialogs.h"
#include "widgets/StringGrid.h"

#include <QDialog>
#include <QLabel>
#include <QToolButton>

#include <stdexcept>

namespace viewtest {

namespace {

// What a command changed of the shown view.
struct ViewSnapshot
{
    int viewMode;
    QString focusedPlayer;
    QString pair1;
    QString pair2;
    int tourId;
    // The history is compared whole, so a command that pushed or popped any entry counts as a
    // change, even when the shown fields end up the same.
    core::ViewState::History back;
    // Read from the context panel's Back button, so a command that greys or enables Back without
    // touching the history still breaks equality.
    bool backEnabled;

    // Copies the form's state when it is constructed; a snapshot taken after a command is then
    // compared with it.
    explicit ViewSnapshot(const TMainForm& f)
        : viewMode(f.ViewMode), focusedPlayer(f.FocusedPlayer), pair1(f.PairPlayer1),
          pair2(f.PairPlayer2), tourId(f.CurrentTourId), back(f.BackHistory),
          backEnabled(f.Context().BackButton->isEnabled())
    {
    }
    // Defaulted memberwise equality: every field above must match for the view to count as
    // untouched.
    bool operator==(const ViewSnapshot&) const = default;
};

} // namespace

// Each view is shown with an empty list, and the commands that would take their target from a list
// row must then do nothing at all.
TEST_F(ViewsTest, ContextCommandsOnAnEmptyListLeaveTheViewAndTheHistory)
{
    // A tournament without matches, and a player without matches.
    folder->Exec("viveded.mdb",
                 "insert into tours values (15, 'Empty Cup', 1, '2024-10-01', '2024-10-05', "
                 "'ENG', 0, '', '')");
    StartForm();
    TMainForm& f = *form;
    // Each case pairs a way of showing a view with the commands to press on it, given as member
    // pointers to the context panel so that one loop drives them all.
    const struct
    {
        const char* name;
        std::function<void()> show;
        std::vector<std::pair<const char*, void (shell::ContextPanel::*)()>> commands;
    } cases[] = {
        {"player view",
         [&] { ShowPlayer("Al Smith/Bo Jones"); },
         {{"Other", &shell::ContextPanel::OtherButtonClick},
          {"Tour", &shell::ContextPanel::TourButtonClick},
          {"History", &shell::ContextPanel::HistoryButtonClick}}},
        // The tournament's labels name no player: no fall-back to them.
        {"tournament view",
         [&] { f.CurrentTourId = 15, f.ShowTourView(); },
         {{"Player1", &shell::ContextPanel::Player1ButtonClick},
          {"Player2", &shell::ContextPanel::Player2ButtonClick},
          {"History", &shell::ContextPanel::HistoryButtonClick},
          {"Prev", &shell::ContextPanel::PrevButtonClick}}},
        {"head-to-head view",
         [&] { f.PairPlayer1 = kChen, f.PairPlayer2 = kBob, f.ShowHeadToHeadView(); },
         {{"Tour", &shell::ContextPanel::TourButtonClick}}},
    };
    // With a view behind them, the history and the Back button hold something that a wrongly taken
    // command could change.
    ShowPlayer(kAnn); // a view to go back to
    for (const auto& c : cases) {
        c.show();
        // Precondition: the first data row is empty, so no command has a row to act on; ASSERT
        // ends the whole test, because without it the comparison proves nothing.
        ASSERT_EQ(f.GridPanel().Grid->Cells(0, 1), "") << c.name;
        // Taken once per view, so every command of a case is checked against the same state, and a
        // change left by one command also fails the commands after it.
        const ViewSnapshot before(f);
        for (const auto& [command, handler] : c.commands) {
            SCOPED_TRACE(std::string(c.name) + ", " + command);
            (f.Context().*handler)();
            EXPECT_TRUE(ViewSnapshot(f) == before);
        }
    }
}

// Unlike the tournament view, the head-to-head view with an empty list still names players:
// Player1 takes PairPlayer1 and Player2 takes PairPlayer2.
TEST_F(ViewsTest, PlayerButtonsTakeTheCardsNamesOnlyInTheHeadToHeadView)
{
    StartForm();
    TMainForm& f = *form;
    f.PairPlayer1 = kChen;
    f.PairPlayer2 = kBob;
    f.ShowHeadToHeadView();
    ASSERT_EQ(f.GridPanel().Grid->Cells(0, 1), "");
    f.Context().Player1ButtonClick();
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    EXPECT_EQ(f.FocusedPlayer, kChen);
    // Going back restores the head-to-head view, so Player2 is pressed on the same pair as
    // Player1.
    f.Context().BackButtonClick();
    EXPECT_EQ(f.ViewMode, core::HeadToHeadViewMode);
    f.Context().Player2ButtonClick();
    EXPECT_EQ(f.FocusedPlayer, kBob);
}

TEST_F(ViewsTest, ContextWindowsOpenModallyWithWhatTheViewShows)
{
    StartForm();
    TMainForm& f = *form;
    f.CurrentTourId = 10;
    f.ShowTourView();
    const int noteKey = f.NoteKey;
    ASSERT_EQ(noteKey, 200010);

    QStringList made;
    bool busyWhileShown = false;
    const auto window = [&](const QString& what) {
        made << what;
        dialogs::AnswerNextDialog([&](QDialog&) { busyWhileShown = f.BusyFlag; });
        return std::make_unique<QDialog>(&f);
    };
    f.Context().ContextWindows.Draw = [&](int tourId, bool qualifying) {
        return window(QString("draw %1 %2").arg(tourId).arg(qualifying));
    };
    f.Context().ContextWindows.TourDetail = [&](int tourId) {
        return window(QString("tour %1").arg(tourId));
    };
    f.Context().ContextWindows.PlayerDetail = [&] { return window("player"); };
    f.Context().ContextWindows.HeadToHead = [&] { return window("pair"); };
    f.Context().ContextWindows.Notes = [&](const QString& caption) {
        return window("note " + caption);
    };

    // Draw and Q differ only in the qualifying flag, which shows as 0 or 1 in the recorded text.
    const std::pair<void (shell::ContextPanel::*)(), QString> cases[] = {
        {&shell::ContextPanel::DrawButtonClick, "draw 10 0"},
        {&shell::ContextPanel::QButtonClick, "draw 10 1"},
        {&shell::ContextPanel::TourDetButtonClick, "tour 10"},
        {&shell::ContextPanel::DetailButtonClick, "player"},
        {&shell::ContextPanel::Detail2ButtonClick, "pair"},
        {&shell::ContextPanel::NoteButtonClick, "note Spring Open"},
    };
    const core::ViewState::History back = f.BackHistory;
    for (const auto& [handler, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        // Reset for each case, so that every handler must show its own dialog while the form is
        // busy.
        busyWhileShown = false;
        (f.Context().*handler)();
        // takeLast removes the entry, so each case sees only the window its own handler asked for.
        EXPECT_EQ(made.takeLast(), expected);
        EXPECT_TRUE(busyWhileShown);
        // After the window closes, the busy flag is down again, and the note key and view mode are
        // as before.
        EXPECT_FALSE(f.BusyFlag);
        EXPECT_EQ(f.NoteKey, noteKey);
        EXPECT_EQ(f.ViewMode, core::TourViewMode);
    }
    EXPECT_EQ(f.BackHistory, back);
    // No queued answer is left over, so each handler's dialog was actually shown.
    EXPECT_EQ(dialogs::PendingAnswers(), 0);
}

TEST_F(ViewsTest, AWindowThatCannotBeMadeLeavesBusyFlagAndNoteKeyAsTheyWere)
{
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);
    const int noteKey = f.NoteKey;
    // A factory that throws stands for a window that cannot be built.
    f.Context().ContextWindows.PlayerDetail = []() -> std::unique_ptr<QDialog> {
        throw std::runtime_error("player window could not be built");
    };
    // The exception leaves the handler, and the busy flag and the note key must not have been
    // changed on the way out.
    EXPECT_THROW(f.Context().DetailButtonClick(), std::runtime_error);
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_EQ(f.NoteKey, noteKey);

    // Windows still to come: their buttons do nothing.
    f.Context().ContextWindows = {};
    f.Context().DetailButtonClick();
    f.Context().NoteButtonClick();
    EXPECT_EQ(dialogs::ShownCount(), 0);
    EXPECT_FALSE(f.BusyFlag);
}

} // namespace viewtest
