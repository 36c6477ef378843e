/*
 * Tests the live scores window. The fixture gives each TLiveForm fake services, with the update
 * address set in SetUp, and a fake navigator that records every loaded address in `loads` and
 * counts in `leaves` each time the page is left. The first test runs table cases of show, close
 * and tick steps, calling the timer handler by hand, and checks after each step the loads, the
 * leaves and the timer's interval. The second test checks the title, and that a form's place is
 * stored once it has been closed and destroyed, and is taken up by the next form.
 */
#include "live/Live.h"
#include "platform/Settings.h"
#include "support/FakeLiveNavigator.h"
#include "support/FakeServices.h"
#include "support/ProgramFolder.h"

#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct LiveForm : ::testing::Test
{
    void SetUp() override { main.state.UpdateURL25 = "http://127.0.0.1:8025/update.php"; }
    std::unique_ptr<TLiveForm> Make()
    {
        return std::make_unique<TLiveForm>(
            main, std::make_unique<testsupport::FakeLiveNavigator>(loads, &leaves));
    }

    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
    QList<QUrl> loads;
    int leaves = 0; // the window's page was left (stopped)
};

enum class Op { Show, Close, Tick };
struct Step
{
    Op op;
    int loads;      // pages loaded so far
    int interval;   // the timer's interval afterwards
    int leaves = 0; // pages left so far
};

// The timer is driven by hand: a tick is the moment its interval has run out.
TEST_F(LiveForm, LoadsOnlyWhileVisibleAtTheNextTick)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    // In the third case two hidden ticks keep the interval at 30000 and load nothing. Show drops
    // it to 10, the next tick loads once and sets 30000 again, and Close leaves the page once.
    const Case cases[] = {
        {"hidden: ticks every 30 s and loads nothing",
         {{Op::Tick, 0, 30000}, {Op::Tick, 0, 30000}}},
        {"shown and closed before the tick",
         {{Op::Show, 0, 10}, {Op::Close, 0, 10, 1}, {Op::Tick, 0, 30000, 1}}},
        {"shown after a long time hidden: 10 ms later, then every 30 s; closed: left, no more",
         {{Op::Tick, 0, 30000},
          {Op::Tick, 0, 30000},
          {Op::Show, 0, 10},
          {Op::Tick, 1, 30000},
          {Op::Tick, 2, 30000},
          {Op::Close, 2, 30000, 1},
          {Op::Tick, 2, 30000, 1},
          {Op::Show, 2, 10, 1},
          {Op::Tick, 3, 30000, 1},
          {Op::Close, 3, 30000, 2}}},
        {"shown while visible: no extra load, the count goes on",
         {{Op::Show, 0, 10}, {Op::Tick, 1, 30000}, {Op::Show, 1, 30000}, {Op::Tick, 2, 30000}}},
    };
    for (const Case& c : cases) {
        // `loads` and `leaves` belong to the fixture and outlive each case's form, so they start
        // over here.
        loads.clear();
        leaves = 0;
        auto form = Make();
        // Before any step a new form's timer already runs at 10 ms.
        EXPECT_EQ(form->Timer1.interval(), 10) << c.name;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            switch (step.op) {
            case Op::Show:
                form->show();
                break;
            case Op::Close:
                form->close();
                break;
            case Op::Tick:
                form->Timer1Timer();
                break;
            }
            EXPECT_EQ(loads.size(), step.loads) << c.name << ", step " << i;
            EXPECT_EQ(leaves, step.leaves) << c.name << ", step " << i;
            EXPECT_EQ(form->Timer1.interval(), step.interval) << c.name << ", step " << i;
            // The timer keeps running after every step, even while hidden or closed.
            EXPECT_TRUE(form->Timer1.isActive()) << c.name << ", step " << i;
        }
        // Each load goes to live.html beside the update address set in SetUp.
        for (const QUrl& url : loads)
            EXPECT_EQ(url.toString(), "http://127.0.0.1:8025/live.html") << c.name;
    }
}

TEST_F(LiveForm, KeepsItsPlaceAndTitle)
{
    {
        auto form = Make(); // no place kept yet
        EXPECT_EQ(form->pos(), QPoint(0, 0));
        EXPECT_EQ(form->windowTitle(), "Live scores page");
        form->show();
        form->move(120, 80);
        form->close();
        EXPECT_FALSE(form->isVisible());
    }
    // Opened read-only after the form is gone, so these values can only be what the closed form
    // stored.
    platform::Settings key;
    key.Open(platform::Settings::Access::ReadOnlyNoCreate);
    EXPECT_EQ(key.ReadInteger("LiveX"), 120);
    EXPECT_EQ(key.ReadInteger("LiveY"), 80);
    // A new form starts where the last one was closed.
    EXPECT_EQ(Make()->pos(), QPoint(120, 80));
}

} // namespace
