/*
 * Tests ViewState's Back and Forward history and the preconditions of its Begin view methods. The
 * helpers open views the way the main window does: push the current view onto Back, write the new
 * view's fields, then call the matching Begin method. GoHistory moves an entry between the two
 * lists and returns the mode it restored, or NoViewMode when the list it reads is empty. Each
 * history entry carries its view's own filter.
 */
#include "core/ViewState.h"

#include <gtest/gtest.h>

using core::MatchFilter;
using core::ViewState;

namespace {

// Opens views the way the main window's commands do: push the shown view, write
// the new view's members, show it.
void OpenPlayer(ViewState& state, const QString& name)
{
    // The very first view pushes nothing, since there is no shown view to return to. The tour and
    // head-to-head helpers are only called after a view is open.
    if (state.ViewMode != core::NoViewMode)
        state.PushViewHistory(false);
    state.FocusedPlayer = name;
    ASSERT_TRUE(state.BeginPlayerView(false));
}

void OpenTour(ViewState& state, int tourId)
{
    state.PushViewHistory(false);
    state.CurrentTourId = tourId;
    ASSERT_TRUE(state.BeginTourView());
    state.FocusedPlayer.clear();
}

void OpenHeadToHead(ViewState& state, const QString& first, const QString& second)
{
    state.PushViewHistory(false);
    state.PairPlayer1 = first;
    state.PairPlayer2 = second;
    ASSERT_TRUE(state.BeginHeadToHeadView());
    state.FocusedPlayer.clear();
}

// The lists are fixed arrays filled from index 0, newest first. The first empty entry ends the
// list, so later slots are never read.
QString Names(const ViewState::History& list)
{
    QStringList names;
    for (const auto& entry : list) {
        if (entry.IsEmpty())
            break;
        names << entry.FocusedPlayer;
    }
    return names.join(',');
}

} // namespace

// Scripts of player views: a name opens that player's view, "<" is Back, ">" Forward.
TEST(ViewHistory, BackAndForwardMoves)
{
    struct Case
    {
        const char* script;
        const char* current;
        const char* back;
        const char* forward;
    };
    // After "A B C <", B is shown with A behind and C ahead. Opening D from there keeps C on
    // Forward, and going forward then pushes D onto Back. "A A <" shows that opening the same name
    // twice still makes two entries.
    const Case cases[] = {
        {"< >", "", "", ""},
        {"A B C <", "B", "A", "C"},
        {"A B C < < <", "A", "", "B,C"},
        {"A B C < < >", "B", "A", "C"},
        {"A B C < D", "D", "B,A", "C"}, // a new view keeps the Forward list
        {"A B C < D >", "C", "D,B,A", ""},
        {"A B C < D > <", "D", "B,A", "C"},
        {"A A <", "A", "", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ViewState state;
        for (const QString& step : QString(c.script).split(' ')) {
            if (step == "<" || step == ">") {
                const bool forward = step == ">";
                // An empty list makes GoHistory return NoViewMode and leaves the shown view as it
                // was, as the "< >" case shows with nothing opened.
                const bool hadEntry =
                    !(forward ? state.ForwardHistory : state.BackHistory)[0].IsEmpty();
                EXPECT_EQ(state.GoHistory(forward),
                          hadEntry ? core::PlayerViewMode : core::NoViewMode);
            } else {
                OpenPlayer(state, step);
            }
            // Each button is enabled exactly when the first slot of its list holds an entry.
            EXPECT_EQ(state.BackButtonEnabled(), !state.BackHistory[0].IsEmpty());
            EXPECT_EQ(state.ForwButtonEnabled(), !state.ForwardHistory[0].IsEmpty());
        }
        EXPECT_EQ(state.FocusedPlayer, c.current);
        EXPECT_EQ(Names(state.BackHistory), c.back);
        EXPECT_EQ(Names(state.ForwardHistory), c.forward);
    }
}

TEST(ViewHistory, KeepsTwentyViewsAndLosesTheOldest)
{
    ViewState state;
    // Twenty-two opens push V1 to V21, but Back holds only twenty, so V1 is lost. Twenty Back
    // steps end on V2, and one more does nothing.
    for (int i = 1; i <= 22; ++i)
        OpenPlayer(state, QString("V%1").arg(i));
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(state.GoHistory(false), core::PlayerViewMode);
    EXPECT_EQ(state.FocusedPlayer, "V2");
    EXPECT_FALSE(state.BackButtonEnabled());
    EXPECT_EQ(state.GoHistory(false), core::NoViewMode);
    EXPECT_EQ(state.FocusedPlayer, "V2");
    // Forward is capped too: V22 .. V3, with V3 the newest.
    EXPECT_EQ(state.ForwardHistory[0].FocusedPlayer, "V3");
    EXPECT_EQ(state.ForwardHistory[19].FocusedPlayer, "V22");
}

TEST(ViewHistory, RestoresEachKindOfViewWithItsOwnFilter)
{
    ViewState state;
    // A start-state filter with a date range and only wins. This is what the player view must get
    // back later.
    state.ActiveFilter = MatchFilter::StartState();
    state.ActiveFilter.DateFrom = QDate(2021, 3, 1);
    state.ActiveFilter.DateTo = QDate(2021, 9, 1);
    state.ActiveFilter.ResultAll = false;
    state.ActiveFilter.ResultWin = true;
    const MatchFilter playerFilter = state.ActiveFilter;
    OpenPlayer(state, "Ann");
    state.NoteKey = 17;
    OpenTour(state, 7);
    state.ActiveFilter = MatchFilter::ResetState(); // the filter window may change it meanwhile
    OpenHeadToHead(state, "Xu", "Yves");

    // Each entry stores the filter as it was when its view was left, not the filter active when
    // Back is pressed.
    EXPECT_EQ(state.GoHistory(false), core::TourViewMode);
    EXPECT_EQ(state.CurrentTourId, 7);
    EXPECT_EQ(state.ActiveFilter, MatchFilter::ResetState()); // as it was when the view was left

    EXPECT_EQ(state.GoHistory(false), core::PlayerViewMode);
    EXPECT_EQ(state.FocusedPlayer, "Ann");
    EXPECT_EQ(state.ActiveFilter, playerFilter);
    EXPECT_EQ(state.NoteKey, 17); // not part of an entry: the view sets it again
    // False keeps the restored filter. True would reset it, as the next test shows.
    ASSERT_TRUE(state.BeginPlayerView(false));
    EXPECT_EQ(state.ActiveFilter, playerFilter); // shown without a reset

    EXPECT_EQ(state.GoHistory(true), core::TourViewMode);
    EXPECT_EQ(state.GoHistory(true), core::HeadToHeadViewMode);
    EXPECT_EQ(state.PairPlayer1, "Xu");
    EXPECT_EQ(state.PairPlayer2, "Yves");
    EXPECT_EQ(state.ActiveFilter, MatchFilter::ResetState());
    EXPECT_FALSE(state.ForwButtonEnabled());
}

// Each Begin method refuses and leaves mode and filter untouched when its input is missing: no
// focused player, no tour, a single pair name, or two equal pair names. ReferencePlayer is the
// focused player in player view and PairPlayer1 in head-to-head.
TEST(ViewState, ViewPreconditionsAndReferencePlayer)
{
    ViewState state;
    state.ActiveFilter = MatchFilter::StartState();
    EXPECT_FALSE(state.BeginPlayerView(true));
    EXPECT_FALSE(state.BeginTourView());
    state.PairPlayer1 = "Xu";
    EXPECT_FALSE(state.BeginHeadToHeadView());
    state.PairPlayer2 = "Xu";
    EXPECT_FALSE(state.BeginHeadToHeadView());
    EXPECT_EQ(state.ViewMode, core::NoViewMode);
    EXPECT_EQ(state.ActiveFilter, MatchFilter::StartState());

    state.FocusedPlayer = "Ann";
    ASSERT_TRUE(state.BeginPlayerView(false));
    EXPECT_EQ(state.ActiveFilter, MatchFilter::StartState());
    EXPECT_EQ(state.ReferencePlayer(), "Ann");
    ASSERT_TRUE(state.BeginPlayerView(true));
    EXPECT_EQ(state.ActiveFilter, MatchFilter::ResetState());

    state.PairPlayer2 = "Yves";
    ASSERT_TRUE(state.BeginHeadToHeadView());
    EXPECT_EQ(state.ViewMode, core::HeadToHeadViewMode);
    EXPECT_EQ(state.ReferencePlayer(), "Xu");
}
