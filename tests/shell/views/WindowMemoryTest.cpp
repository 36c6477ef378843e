// Windows opened and closed again and again leave nothing of theirs in the heap.
#include "shell/views/ViewFixture.h"

#include "demodata/Schema.h"
#include "shell/ContextPanel.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>

#include <functional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace viewtest {

namespace {

// What the allocator has handed out and not got back, once the closed windows' deferred
// deletions and the repaints they left have run.
qint64 LiveHeap()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
#else
    return 0;
#endif
}

// The next window is shown, painted and closed; with `everyPage` each page of its tabs is
// shown in turn before.
void LookAtNextWindow(bool everyPage)
{
    dialogs::AnswerNextDialog([everyPage](QDialog& window) {
        QCoreApplication::processEvents();
        if (!everyPage)
            return;
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                QCoreApplication::processEvents();
            }
        }
    });
}

class WindowMemoryTest : public ViewsTest
{
  protected:
    void SetUp() override
    {
#if !defined(__GLIBC__)
        GTEST_SKIP() << "reads the heap through glibc";
#endif
        ViewsTest::SetUp();
        folder->CreateDatabases({demo::DbKind::Bets});
        StartForm();
    }

    // How much the heap grew over `rounds` openings of the window `open` opens, after
    // `warmUp` openings that fill what is filled once for the run.
    static qint64 HeapGrowth(int warmUp, int rounds, bool everyPage,
                             const std::function<void()>& open)
    {
        const auto round = [&open, everyPage] {
            LookAtNextWindow(everyPage);
            open();
        };
        for (int i = 0; i < warmUp; ++i)
            round();
        const qint64 before = LiveHeap();
        for (int i = 0; i < rounds; ++i)
            round();
        return LiveHeap() - before;
    }
};

} // namespace

TEST_F(WindowMemoryTest, TheHeadToHeadWindowAndTheJournalKeepNothingOnceClosed)
{
    TMainForm& f = *form;
    f.PairPlayer1 = kAnn;
    f.PairPlayer2 = kBob;
    f.ShowHeadToHeadView();
    const qint64 grown = HeapGrowth(1, 150, false, [&f] {
        f.Context().Detail2ButtonClick();
        LookAtNextWindow(false);
        f.Commands.LiveSpeedButtonClick();
    });
    EXPECT_LT(grown, 1 << 20);
    EXPECT_EQ(dialogs::PendingAnswers(), 0);
}

TEST_F(WindowMemoryTest, OtherWindowsOpenedAgainKeepNothingOnceClosed)
{
    TMainForm& f = *form;
    const auto playerView = [this] { ShowPlayer(kAnn); };
    const auto tourView = [&f] {
        f.CurrentTourId = 10;
        f.ShowTourView();
    };
    struct Case
    {
        const char* name;
        std::function<void()> view;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"player details", playerView, [&f] { f.Context().DetailButtonClick(); }},
        {"note of the view", playerView, [&f] { f.Context().NoteButtonClick(); }},
        {"tournament details", tourView, [&f] { f.Context().TourDetButtonClick(); }},
        {"draw picture", tourView, [&f] { f.Context().DrawButtonClick(); }},
        {"today", tourView, [&f] { f.Commands.TodaySpeedButtonClick(); }},
        {"player picker", tourView, [&f] { f.Commands.PlayerSpeedButtonClick(); }},
        {"tournament picker", tourView, [&f] { f.Commands.TourSpeedButtonClick(); }},
        {"pair picker", tourView, [&f] { f.Commands.HistorySpeedButtonClick(); }},
        {"ranking list", tourView, [&f] { f.Commands.RatingsSpeedButtonClick(); }},
        {"options", tourView, [&f] { f.Commands.OptionsSpeedButtonClick(); }},
    };
    // The first openings fill caches of fonts and pictures up to their size; a window that
    // kept as little as its buttons' pictures kept 4 KB a round after them.
    constexpr int kWarmUp = 20;
    constexpr int kRounds = 20;
    constexpr qint64 kAllowed = 32 << 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.view();
        EXPECT_LT(HeapGrowth(kWarmUp, kRounds, true, c.open), kAllowed);
        EXPECT_EQ(dialogs::PendingAnswers(), 0);
    }
}

} // namespace viewtest
