// The wait window of the match views: shown only for a fill that takes long enough to be seen,
// and gone when a failure is told.
#include "ViewFixture.h"

#include "platform/Clock.h"
#include "widgets/StringGrid.h"
#include "widgets/Wait.h"

#include <QDir>
#include <QEvent>

#include <functional>

namespace viewtest {

namespace {

class ShowCounter : public QObject
{
  public:
    int shows = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

} // namespace

TEST_F(ViewsTest, WaitWindowShowsOnlyWhenAFillTakesLongerThanATenthOfASecond)
{
    // Four more matches of Ann and Bob at the Spring Open: seven in the tournament, six
    // between the two.
    folder->Exec("viveded.mdb", "insert into matches values"
                                " (1, 2, 10, 1, '4-3', '2024-09-10', 0, 0, 0),"
                                " (2, 1, 10, 2, '4-2', '2024-09-10', 0, 0, 0),"
                                " (1, 2, 10, 3, '4-1', '2024-09-11', 0, 0, 0),"
                                " (2, 1, 10, 4, '4-0', '2024-09-11', 0, 0, 0)");
    StartForm();
    auto tour = [this](int id) {
        return [this, id] {
            form->CurrentTourId = id;
            form->ShowTourView();
        };
    };
    auto annAndBob = [this] {
        form->PairPlayer1 = kAnn;
        form->PairPlayer2 = kBob;
        form->ShowHeadToHeadView();
    };
    const struct
    {
        const char* name;
        std::function<void()> show;
        int rows;
        qint64 msPerRow; // the test's clock moves on by this much at every reading
        bool shown;
    } cases[] = {
        {"quick tournament", tour(10), 7, 0, false},
        {"tournament just within 100 ms", tour(10), 7, 100 / 7, false},
        {"slow tournament", tour(10), 7, 30, true},
        {"slow head-to-head", annAndBob, 6, 30, true},
        {"slow list of two", tour(11), 2, 200, false},
    };
    ShowCounter counter;
    form->Windows.Wait()->installEventFilter(&counter);
    for (const auto& c : cases) {
        qint64 now = 0;
        platform::Clock::SetSteadyForTesting([&now, step = c.msPerRow] { return now += step; });
        counter.shows = 0;
        c.show();
        EXPECT_EQ(form->GridPanel().Grid->RowCount() - 1, c.rows) << c.name;
        EXPECT_EQ(counter.shows > 0, c.shown) << c.name;
        EXPECT_FALSE(form->Windows.Wait()->isVisible()) << c.name;
    }
    platform::Clock::SetSteadyForTesting(nullptr);
}

// A main database that lacks what a view reads names itself and what it lacks; the wait
// window the player's list put up is gone before the box tells it.
TEST_F(ViewsTest, AListThatFailsOnTheFileNamesItAndTakesTheWaitWindowAway)
{
    const struct
    {
        const char* damage;
        const char* lacks;
    } cases[] = {
        {"drop table matches", "holds no table Matches"},
        {"alter table players rename column name_p to name_x", "lacks the column name_p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        TearDown(); // a fresh folder for each
        SetUp();
        folder->Exec("viveded.mdb", c.damage);
        StartForm();
        const QString error = ShowPlayerFailure(kAnn);
        EXPECT_EQ(error.toStdString(),
                  ("The database file '" + QDir::toNativeSeparators(folder->Path("viveded.mdb")) +
                   "' " + c.lacks + ": it is damaged, or another file took its name.")
                      .toStdString());
        EXPECT_FALSE(form->Windows.Wait()->isVisible());
    }
}

} // namespace viewtest
