/*
 * Sets up a program folder with a small main database and a fixed clock, then gives tests helpers
 * that drive the main window's grid panel. SetUp builds the files, and a test may change them
 * before StartForm builds the window from them. TearDown undoes both in reverse order and clears
 * the test hooks of the clock and dialogs, so a test may call TearDown and SetUp again for a fresh
 * folder.
 */
#include "ViewFixture.h"

#include "demodata/Schema.h"
#include "platform/Clock.h"
#include "shell/WholeRunWindows.h"
#include "support/FixtureRows.h"
#include "support/GridTexts.h"
#include "widgets/Dialogs.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QTimer>

namespace viewtest {

namespace {

// Chen and the pair row have NULL birth dates and ranks, one match has no date, and tours 10 and
// 14 are two editions of the Spring Open; doubled single quotes are SQL escapes.
const char* const kMainData = R"(
    insert into version values (120, '2025-05-01', '7', '7');
    insert into players (id_p, name_p, country_p, date_p, rank_p, cat3) values
        (1, 'Ann Archer', 'ENG', '1990-03-04', 5, 0),
        (2, 'Bob "Rocket" O''Brien', 'IRL', '1985-07-08', 30, 0),
        (3, 'Chen Wu', 'CHN', NULL, NULL, 1),
        (4, 'Dai Evans', 'WAL', '1992-01-02', 60, 0),
        (5, 'Ed Frost', 'SCO', '1988-12-24', 8, 0),
        (6, 'Al Smith/Bo Jones', 'ENG', NULL, NULL, 0);

    insert into tours values
        (10, 'Spring Open', 2, '2024-09-10', '2024-09-15', 'ENG', 14, '100000', ''),
        (11, 'World Championship', 3, '2024-04-20', '2024-05-05', 'ENG', 0, '', ''),
        (12, 'Old Masters', 1, '2018-11-01', '2018-11-04', 'CHN', 0, '', ''),
        (13, 'Border Cup', 0, '2020-06-01', '2020-06-03', 'WAL', 0, '', ''),
        (14, 'Spring Open', 2, '2023-09-10', '2023-09-15', 'ENG', 0, '50000', '');

    insert into matches values
        (1, 2, 10, 19, '5-2', '2024-09-15', 1.5, 4.0, 2.75),
        (1, 3, 10, 17, 'w/o', '2024-09-13', 0, 0, 0),
        (2, 4, 10, 8, '4-1', '2024-09-11', 0, 0, 0),
        (5, 1, 11, 18, '10-9', '2024-04-28', 0, 0, 0),
        (1, 4, 11, 17, '6-2 ret.', '2024-04-26', 0, 0, 0),
        (1, 5, 12, 8, '5-4', NULL, 0, 0, 0),
        (3, 1, 13, 3, '5-1', '2020-06-02', 0, 0, 0),
        (1, 2, 14, 19, '4-0', '2023-09-15', 0, 0, 0);

    insert into stats values (1, 2, 10, '(56) 72-15, 60-1', '');
)";

} // namespace

void ViewsTest::SetUp()
{
    dialogs::ResetForTesting();
    // Pins the current time so that anything the program derives from it comes out the same on
    // each run.
    platform::Clock::SetNowForTesting(QDateTime(QDate(2025, 5, 15), QTime(12, 0)));
    folder = std::make_unique<testsupport::ProgramFolder>();
    using demo::DbKind;
    folder->CreateDatabases({DbKind::Main, DbKind::MyData, DbKind::Notes, DbKind::Matches});
    // The numbered rounds and the fixture rows go into the main file as one script.
    folder->Exec("viveded.mdb", testsupport::NumberedRounds() + kMainData);
    folder->Exec("MyData.mdb", testsupport::NumberedCategories());
}

void ViewsTest::StartForm()
{
    form = std::make_unique<TMainForm>();
    form->FormCreate();
    form->PrepareGrid();
    // The run's windows are created on the form only after its start-up and grid are ready.
    form->Windows.Create(*form);
    form->show();
}

void ViewsTest::TearDown()
{
    // The form is null when the test never called StartForm; its windows go before the form
    // itself.
    if (form) {
        form->Windows.Destroy();
        form.reset();
    }
    folder.reset();
    platform::Clock::ResetForTesting();
    dialogs::ResetForTesting();
}

void ViewsTest::ShowPlayer(const QString& name, bool reset)
{
    form->FocusedPlayer = name;
    form->ShowPlayerView(reset);
}

QString ViewsTest::ShowPlayerFailure(const QString& name)
{
    try {
        ShowPlayer(name);
    } catch (const std::exception& e) {
        // Only std::exception is turned into text; anything else propagates to the test.
        return QString::fromUtf8(e.what());
    }
    return QString();
}

QStringList ViewsTest::Column(int col) const
{
    return testsupport::GridColumn(*form->GridPanel().Grid, col);
}

QPoint ViewsTest::CellCenter(int col, int row) const
{
    const widgets::StringGrid* grid = form->GridPanel().Grid;
    // CellRect is in viewport coordinates, so its centre is mapped onto the grid widget.
    return grid->viewport()->mapTo(grid, grid->CellRect(col, row).center());
}

void ViewsTest::DoubleClick(int col, int row)
{
    const QPoint at = CellCenter(col, row);
    // The move comes first so the panel knows which cell the double click lands on.
    form->GridPanel().GridMouseMove(at.x(), at.y());
    form->GridPanel().GridDblClick();
}

void ViewsTest::Select(int row)
{
    form->GridPanel().Grid->SetRow(row);
}

bool ViewsTest::EndsTheProgram(const std::function<void()>& act)
{
    // The zero timer queues act to run once exec has started the loop; the watchdog counts every
    // idle pass and exits with 1 on the 200th, so exec returns 0 only when the program ended
    // itself with 0.
    QTimer::singleShot(0, act);
    int rounds = 0;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&rounds] {
        if (++rounds == 200)
            QCoreApplication::exit(1);
    });
    watchdog.start(0);
    return QApplication::exec() == 0;
}

} // namespace viewtest
