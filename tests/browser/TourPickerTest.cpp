// The tournament picker on the services fake, and the main window's Tournament command.
#include "browser/Tour.h"

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "shell/views/ViewFixture.h"
#include "support/FakeServices.h"
#include "support/GridTexts.h"
#include "support/KeptSize.h"
#include "support/ProgramFolder.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Season 2024/25 with its edges and its finals, 2023/24 with one tournament, 2025/26 with a
// tournament every Monday, and one in 2029/30. The reserved tournament ids of the weekly
// ones start at 100.
const char* const kData = R"(
    insert into players (id_p, name_p, country_p) values
        (1, 'Ann Archer', 'ENG'), (2, 'Bob "Rocket" O''Brien', 'IRL'), (3, 'Chen Wu', 'CHN');
    insert into tours (id_t, name_t, rank_t, bdate_t, edate_t, country_t) values
        (20, 'Autumn Open', 2, '2024-10-07', '2024-10-13', 'ENG'),
        (21, 'Winter Cup', 1, '2024-12-02', '2024-12-08', 'CHN'),
        (22, 'First Day Classic', 0, '2024-06-01', '2024-06-05', 'WAL'),
        (23, 'May Championship', 3, '2025-05-31', '2025-06-08', 'XYZ'),
        (24, 'Old Event', 2, '2024-05-31', '2024-06-02', 'ENG'),
        (60, 'Future Open', 2, '2029-09-03', '2029-09-09', 'ENG');
    insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g) values
        (1, 2, 20, 19, '10-8'), (2, 3, 20, 8, '5-1'),
        (3, 1, 21, 18, '6-4'),
        (1, 3, 22, 19, '9-2'), (2, 3, 22, 19, '9-7'),
        (3, 1, 23, 19, '18-11');
)";
// Fifty Mondays from 2 June 2025 end with one starting 11 May 2026. So every weekly tournament
// falls before 1 June 2026, in season 2025/26, whose edges the season cases below bound at 1 June.
constexpr int kWeeklyCount = 50;
constexpr int kFirstWeeklyId = 100;

// Builds one insert per week: tournament k gets id kFirstWeeklyId + k, the name "Week k+1 Open",
// and runs from Monday to Friday. For example, k = 14 gives id 114, "Week 15 Open", 8 to 12
// September 2025, which the this-week test selects.
QString WeeklyTournaments()
{
    QString sql;
    for (int k = 0; k < kWeeklyCount; ++k) {
        // 2 June 2025 is a Monday, so adding whole weeks gives a Monday each time.
        const QDate start = QDate(2025, 6, 2).addDays(7 * k);
        // The two-string arg fills %3 and %4 at once, with ISO dates as in the rest of the tours
        // data.
        sql += QStringLiteral("insert into tours (id_t, name_t, rank_t, bdate_t, edate_t, "
                              "country_t) values (%1, 'Week %2 Open', 2, '%3', '%4', 'SCO');")
                   .arg(kFirstWeeklyId + k)
                   .arg(k + 1)
                   .arg(start.toString(Qt::ISODate), start.addDays(4).toString(Qt::ISODate));
    }
    return sql;
}

// Fixes the clock at noon of the day, so the picker's current season and week follow the test and
// not the real date.
void SetToday(const QDate& day)
{
    platform::Clock::SetNowForTesting(QDateTime(day, QTime(12, 0)));
}

// Each test gets a fresh program folder whose main database holds kData and the weekly
// tournaments, with today on 15 January 2025, the category colours set and hints on; TearDown
// undoes every test hook again.
class TourPicker : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialogs::ResetForTesting();
        Help::ResetForTesting();
        // 15 January 2025 lies in season 2024/25, so a plain Open lists its four tournaments.
        SetToday(QDate(2025, 1, 15));
        folder = std::make_unique<testsupport::ProgramFolder>();
        folder->CreateDatabases({demo::DbKind::Main});
        folder->Exec("viveded.mdb", "begin;" + QString(kData) + WeeklyTournaments() + "commit;");
        main.mainConnectionString = core::MainConnectionString(QString());
        // With the 0x00BBGGRR order, 0x0000ffff is red 255, green 255, blue 0: the yellow the
        // colour test expects for category 0. The next three give blue, green and red.
        main.state.Rang0Col = 0x0000ffff; // stored as 0x00BBGGRR
        main.state.Rang1Col = 0x00ff0000;
        main.state.Rang2Col = 0x0000ff00;
        main.state.Rang3Col = 0x000000ff;
        // 0x00808000 reads as red 0, green 128, blue 128, the contrast cursor fill of the colour
        // test.
        main.state.CursorCol = 0x00808000;
        // Hints start on; the hint test reopens the picker after switching them off.
        main.state.ShowHints = true;
    }

    void TearDown() override
    {
        // The picker is destroyed before the folder holding the database it opened; then the
        // clock, help and dialog hooks return to their defaults for the next test.
        picker.reset();
        folder.reset();
        platform::Clock::ResetForTesting();
        Help::ResetForTesting();
        dialogs::ResetForTesting();
    }

    // A shown picker after its first filling.
    void Open(bool showRoundFilter = false)
    {
        picker = std::make_unique<TTourForm>(main, showRoundFilter);
        picker->show();
        // Calling Timer1Timer directly does the work of the timer's single tick, so the grid is
        // filled without running the event loop.
        picker->Timer1Timer();
    }

    // The texts of one grid column, rows 1 onwards.
    QStringList Column(int col) const { return testsupport::GridColumn(*picker->Grid, col); }

    QStringList Listed() const
    {
        // Column 0 ends each name with the tournament's category digit, as in "Autumn Open2",
        // which chop(1) drops; the blank row of an empty season stays an empty string.
        QStringList names = Column(0);
        for (QString& name : names)
            name.chop(1);
        return names;
    }

    QStringList Checked() const
    {
        // Collects every checked season radio by object name, so more than one name in the result
        // shows the radios are not exclusive.
        QStringList names;
        for (const QRadioButton* radio : picker->SeasonRadios)
            if (radio->isChecked())
                names << radio->objectName();
        return names;
    }

    // Whether the grid row lies wholly in view.
    bool InView(int row) const
    {
        const widgets::StringGrid& grid = *picker->Grid;
        const QRect cell = grid.CellRect(0, row);
        // The row counts only if its whole first cell lies inside the viewport, not if it is
        // partly scrolled off.
        return grid.viewport()->rect().contains(cell);
    }

    std::unique_ptr<testsupport::ProgramFolder> folder;
    // The fake services hold the state the picker reads and writes: colours, hints, the contrast
    // cursor, and the picked tournament, season and round filter.
    testsupport::FakeServices main;
    std::unique_ptr<TTourForm> picker;
};

TEST_F(TourPicker, SeasonRadiosRunToTheCurrentSeasonWhichIsCheckedAndListed)
{
    struct Case
    {
        QDate today;
        QString checked;
        QString last;
        // checked and last are radio object names; listed holds names without their category
        // digit.
        QStringList listed;
    };
    const QStringList season2024 = {"First Day Classic", "Autumn Open", "Winter Cup",
                                    "May Championship"};
    // 31 May 2025 is still 2024/25 and 1 June 2024 is inside it, while Old Event, starting 31 May
    // 2024, is 2023/24's only tournament, so the start date places a tournament. The last radio is
    // 2027 while today's season is earlier, and today's own season in 2028 and 2029. Season 2028
    // holds no tournament and lists one empty row.
    const Case cases[] = {
        {QDate(2025, 5, 31), "Radio2024", "Radio2027", season2024},
        {QDate(2024, 6, 1), "Radio2024", "Radio2027", season2024},
        {QDate(2024, 5, 31), "Radio2023", "Radio2027", {"Old Event"}},
        {QDate(2029, 3, 10), "Radio2028", "Radio2028", {""}},
        {QDate(2029, 6, 1), "Radio2029", "Radio2029", {"Future Open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        SetToday(c.today);
        Open();
        // Whatever today is, the first radio is 1994/95.
        EXPECT_EQ(picker->SeasonRadios.front()->objectName(), "Radio1994");
        EXPECT_EQ(picker->SeasonRadios.front()->text(), "1994/95");
        EXPECT_EQ(picker->SeasonRadios.back()->objectName(), c.last);
        EXPECT_EQ(Checked(), QStringList{c.checked});
        EXPECT_EQ(Listed(), c.listed);
        // ListedSeason holds the year of the checked radio.
        EXPECT_EQ(QStringLiteral("Radio%1").arg(picker->ListedSeason), c.checked);
        // The next case's picker is then built under its own today.
        picker.reset();
    }
}

TEST_F(TourPicker, ListShowsTheSeasonAfterTheTimersSingleTick)
{
    // Built but not shown: the grid waits hidden for the 50 ms timer.
    picker = std::make_unique<TTourForm>(main, false);
    EXPECT_TRUE(picker->Grid->isHidden());
    EXPECT_TRUE(picker->Timer1->isActive());
    EXPECT_EQ(picker->Timer1->interval(), 50);
    picker->show();
    // Waits in the event loop, up to 20 ms at a time, until the tick shows the grid; afterwards
    // the timer is no longer active.
    while (picker->Grid->isHidden())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_FALSE(picker->Timer1->isActive());

    const widgets::StringGrid& grid = *picker->Grid;
    QStringList header;
    // Row 0 holds the headers.
    for (int col = 0; col < 4; ++col)
        header << grid.Cells(col, 0);
    EXPECT_EQ(header, (QStringList{"Tournament", "Country", "Start", "End"}));
    // Rows go by start date, not by id, so the ids come out as 22, 20, 21, 23; each name carries
    // its category digit.
    EXPECT_EQ(Column(0), (QStringList{"First Day Classic0", "Autumn Open2", "Winter Cup1",
                                      "May Championship3"}));
    EXPECT_EQ(Column(1), (QStringList{"WAL", "ENG", "CHN", "XYZ"}));
    // Dates show as dd.MM.yyyy.
    EXPECT_EQ(Column(2), (QStringList{"01.06.2024", "07.10.2024", "02.12.2024", "31.05.2025"}));
    EXPECT_EQ(Column(3), (QStringList{"05.06.2024", "13.10.2024", "08.12.2024", "08.06.2025"}));
    // Column 4 holds the tournament id at width 0, so it is never seen.
    EXPECT_EQ(Column(4), (QStringList{"22", "20", "21", "23"}));
    EXPECT_EQ(grid.ColWidths(1), 58);
    EXPECT_EQ(grid.ColWidths(4), 0);
    // Label2 shows how many tournaments are listed.
    EXPECT_EQ(picker->Label2->text(), "4");
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(picker->SelectedTourId, 22);
    // Selecting the first row already writes its name to the services' state, before any OK.
    EXPECT_EQ(main.state.PickedTourName, "First Day Classic");

    // A season click relists at once, without the timer, and selects the first row again.
    picker->SeasonRadio(2023)->click();
    EXPECT_EQ(Listed(), QStringList{"Old Event"});
    EXPECT_EQ(picker->Label2->text(), "1");
    EXPECT_EQ(picker->ListedSeason, 2023);
    EXPECT_EQ(main.state.PickedTourName, "Old Event");
}

TEST_F(TourPicker, AnEmptySeasonShowsOneEmptyRowAndOkGivesNoTournament)
{
    Open();
    // Row 2 selects Autumn Open, id 20, so the 0 after the relist shows the selection was cleared.
    picker->Grid->SetRow(2);
    ASSERT_EQ(picker->SelectedTourId, 20);
    picker->SeasonRadio(2010)->click();
    // The header plus one blank row.
    EXPECT_EQ(picker->Grid->RowCount(), 2);
    // All five cells of the blank row, the hidden id included, are empty.
    EXPECT_EQ(Column(0) + Column(1) + Column(2) + Column(3) + Column(4), QStringList(5, QString()));
    EXPECT_EQ(picker->Label2->text(), "0");
    EXPECT_EQ(picker->SelectedTourId, 0);
    EXPECT_EQ(main.state.PickedTourName, "");
    EXPECT_TRUE(picker->FIOLabel->isHidden());
    EXPECT_TRUE(picker->WinnerLabel->isHidden());

    // OK on the blank row still accepts, giving tournament 0 and season 2010.
    picker->Button1->click();
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(main.state.PickedTourId, 0);
    EXPECT_EQ(main.state.PickedSeason, 2010);
}

TEST_F(TourPicker, TheFinalShowsOnlyForATournamentWithExactlyOne)
{
    struct Case
    {
        int row;
        const char* tournament;
        QString winner; // empty: no final shown
        QString runnerUp;
    };
    // Row 2, Autumn Open, has one round-19 match; row 1, First Day Classic, has two; and row 3,
    // Winter Cup, has only round 18. Row 4 after row 3 checks that the labels come back after
    // being hidden. In each final of the data the first player has the higher score and is named
    // winner.
    const Case cases[] = {
        {2, "one final", "Ann Archer", "Bob \"Rocket\" O'Brien"},
        {1, "two round-19 matches", "", ""},
        {4, "one final after none", "Chen Wu", "Ann Archer"},
        {3, "no final", "", ""},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tournament);
        picker->Grid->SetRow(c.row);
        const bool shown = !c.winner.isEmpty();
        for (const QLabel* label :
             {picker->WinnerLabel, picker->FIOLabel, picker->RunnerLabel, picker->UpLabel})
            EXPECT_EQ(label->isVisible(), shown) << label->objectName().toStdString();
        if (shown) {
            EXPECT_EQ(picker->FIOLabel->text(), c.winner);
            EXPECT_EQ(picker->UpLabel->text(), c.runnerUp);
        }
    }
    // The captions stay the same whichever row is selected.
    EXPECT_EQ(picker->WinnerLabel->text(), "Winner:");
    EXPECT_EQ(picker->RunnerLabel->text(), "Runner-up:");
}

// A name too long for the box shows from its start; a line break or tab shows as a blank.
TEST_F(TourPicker, TheFinalsNamesShowFromTheirStartOnOneLine)
{
    // zeroblob(200) is 200 zero bytes whose hex is 400 zeros, so the replace puts 200 W's after
    // "Bartholomew ". char(10) and char(9) put a line feed and a tab into player 2's name.
    folder->Exec("viveded.mdb", "update players set name_p = 'Bartholomew ' || "
                                "replace(hex(zeroblob(200)), '00', 'W') where id_p = 1; update "
                                "players set name_p = 'Qu' || char(10) || 'Feng' || char(9) || "
                                "'lin' where id_p = 2;");
    Open();
    picker->Grid->SetRow(2);
    testsupport::ExpectCutName(picker->FIOLabel, "Bartholomew WW");
    // Each control character shows as one blank.
    EXPECT_EQ(picker->UpLabel->text(), "Qu Feng lin");
}

TEST_F(TourPicker, OkLeavesTheTournamentTheSeasonAndTheRoundChoice)
{
    struct Case
    {
        // A pointer to member picks which of the three round radios a case clicks.
        QRadioButton* TTourForm::*radio;
        QString sql;
        QString caption;
    };
    // Main rounds keep round ids above 7 and qualifying rounds those below 7; both together add no
    // clause.
    const Case cases[] = {
        {&TTourForm::RadioButton1, " and id_r_g>7", "Main rounds"},
        {&TTourForm::RadioButton2, " and id_r_g<7", "Qualifying rounds"},
        {&TTourForm::RadioButton3, "", "Main rounds + Qualifying rounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        Open(true);
        // With the round choice shown, both rounds together is checked at first.
        EXPECT_TRUE(picker->RadioButton3->isChecked());
        EXPECT_TRUE(picker->RadioButton1->isVisible());
        // Row 2 is Autumn Open, id 20, in season 2024.
        picker->Grid->SetRow(2);
        (picker.get()->*c.radio)->click();
        picker->Button1->click();
        EXPECT_EQ(picker->result(), QDialog::Accepted);
        EXPECT_EQ(main.state.PickedTourId, 20);
        EXPECT_EQ(main.state.PickedSeason, 2024);
        EXPECT_EQ(main.state.PickedTourName, "Autumn Open");
        EXPECT_EQ(main.state.RoundFilterSql, c.sql);
        EXPECT_EQ(main.state.RoundFilterCaption, c.caption);
        picker.reset();
    }

    // Without the round choice, a double click or Enter in the list takes all rounds.
    const std::function<void()> confirms[] = {
        [this] { emit picker->Grid->DblClick(); },
        [this] {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(picker->Grid, &enter);
        },
    };
    for (const auto& confirm : confirms) {
        Open(false);
        EXPECT_TRUE(picker->RadioButton1->isHidden());
        picker->Grid->SetRow(3);
        confirm();
        EXPECT_EQ(picker->result(), QDialog::Accepted);
        EXPECT_EQ(main.state.PickedTourId, 21);
        EXPECT_EQ(main.state.RoundFilterSql, "");
        EXPECT_EQ(main.state.RoundFilterCaption, "Main rounds + Qualifying rounds");
        picker.reset();
        // The marker makes the next confirmation prove that it writes the empty filter itself
        // rather than keeping the previous one's.
        main.state.RoundFilterSql = "unchanged";
    }
}

TEST_F(TourPicker, EscCancelsAndKeepsTheLastSelectedName)
{
    // Values from an earlier pick, to see which ones Esc keeps.
    main.state.PickedTourId = 77;
    main.state.PickedSeason = 1999;
    main.state.RoundFilterSql = " and id_r_g>7";
    main.state.RoundFilterCaption = "Main rounds";
    Open(true);
    // Opening already clears the picked id.
    EXPECT_EQ(main.state.PickedTourId, 0);
    picker->Grid->SetRow(3);
    // Row 3 is Winter Cup; the qualifying choice is made but never confirmed.
    picker->RadioButton2->click();

    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 opens the picker's help topic and leaves the picker open.
    QApplication::sendEvent(picker->Grid, &f1);
    EXPECT_EQ(Help::LastTopic(), "work3e");
    EXPECT_TRUE(picker->isVisible());

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(picker->Grid, &esc);
    // Esc rejects: the picked id stays 0, the name of the last selected row stays, and the season
    // and round filter keep their earlier values.
    EXPECT_EQ(picker->result(), QDialog::Rejected);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(main.state.PickedTourId, 0);
    EXPECT_EQ(main.state.PickedTourName, "Winter Cup");
    EXPECT_EQ(main.state.PickedSeason, 1999);
    EXPECT_EQ(main.state.RoundFilterSql, " and id_r_g>7");
    EXPECT_EQ(main.state.RoundFilterCaption, "Main rounds");
}

TEST_F(TourPicker, ThisWeeksTournamentIsSelectedWithTheRowsBelowItInView)
{
    SetToday(QDate(2025, 9, 10)); // a Wednesday: Monday is 8 September, the 15th week
    Open();
    // The only 2025/26 tournaments are the weekly ones, so week 15 is row 15 and id 114.
    EXPECT_EQ(picker->Grid->Row(), 15);
    EXPECT_EQ(picker->SelectedTourId, kFirstWeeklyId + 14);
    EXPECT_EQ(main.state.PickedTourName, "Week 15 Open");
    EXPECT_TRUE(InView(15));
    // Row 23, eight rows below the selection, must be scrolled into view as well.
    EXPECT_TRUE(InView(23));

    // Another season is listed from its first row.
    picker->SeasonRadio(2024)->click();
    // TopRow 1 shows the list scrolled back to its start.
    EXPECT_EQ(picker->Grid->Row(), 1);
    EXPECT_EQ(picker->Grid->TopRow(), 1);
}

TEST_F(TourPicker, CellsTakeTheCategoryColourAndTheCursor)
{
    Open();
    // Paints one cell into a black 300 by 19 image and samples the pixel at x 250, where these
    // short names leave only the fill.
    const auto fillOf = [this](int col, int row, bool selected) {
        QImage image(300, 19, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        picker->GridDrawCell(painter, col, row, image.rect(), selected);
        return QColor(image.pixel(250, 10));
    };
    struct Case
    {
        const char* name;
        int col;
        int row;
        bool selected;
        bool contrast;
        QColor fill;
    };
    // Rows 1 to 4 hold ranks 0, 2, 1 and 3, each drawn in the colour set in SetUp. The category
    // colour fills column 0 only and other columns are white; a selected cell takes CursorCol only
    // with the contrast cursor on.
    const Case cases[] = {
        {"header", 0, 0, false, false, QColor(0, 206, 209)},
        {"category 0", 0, 1, false, false, QColor(255, 255, 0)},
        {"category 2", 0, 2, false, false, QColor(0, 255, 0)},
        {"category 1", 0, 3, false, false, QColor(0, 0, 255)},
        {"category 3", 0, 4, false, false, QColor(255, 0, 0)},
        {"other columns", 2, 2, false, false, Qt::white},
        {"selected without the contrast cursor", 0, 2, true, false, QColor(0, 255, 0)},
        {"selected with the contrast cursor", 2, 2, true, true, QColor(0, 128, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ContrCursor changes between cases without reopening, so the drawing takes it up each
        // time it paints.
        main.state.ContrCursor = c.contrast;
        EXPECT_EQ(fillOf(c.col, c.row, c.selected), c.fill);
    }
}

TEST_F(TourPicker, CellHintsNameWhatTheColumnCannotShow)
{
    const QString longName = "A Tournament Whose Name Is Much Too Long For Its Column, Sponsored "
                             "By Several Companies At Once In The Year Of Its First Edition";
    // The long name goes to Autumn Open, row 2; plain concatenation works here because the name
    // holds no quote.
    folder->Exec("viveded.mdb", "update tours set name_t = '" + longName + "' where id_t = 20");
    // The hint after the mouse moved over a cell.
    const auto hintAt = [this](int col, int row) {
        widgets::StringGrid& grid = *picker->Grid;
        const QRect cell = grid.CellRect(col, row);
        // The cell centre is mapped from viewport to grid coordinates, which is what GridMouseMove
        // is given here.
        const QPoint at = grid.viewport()->mapTo(&grid, cell.center());
        picker->GridMouseMove(at.x(), at.y());
        return grid.toolTip();
    };
    Open();
    // At the minimum size, column 0 is too narrow for the long name.
    picker->resize(picker->minimumSize());
    EXPECT_EQ(hintAt(0, 2), longName);
    // A name that fits gives no hint, and moving back to row 2 brings the hint again.
    EXPECT_EQ(hintAt(0, 1), "");
    EXPECT_EQ(hintAt(0, 2), longName);

    main.state.ShowHints = false;
    // With hints off, the reopened picker gives none even for the cut name.
    picker.reset();
    Open();
    picker->resize(picker->minimumSize());
    EXPECT_EQ(hintAt(0, 2), "");
}

TEST_F(TourPicker, WindowSizeFromSettingsWithFallbackAndMinimum)
{
    Open();
    const QSize least = picker->minimumSize();
    // The minimum is at least 629 by 514 pixels.
    EXPECT_GE(least.width(), 629);
    EXPECT_GE(least.height(), 514);
    // Each call of the lambda closes the current picker and opens a new one, while the sizes go
    // under the settings keys TourX and TourY.
    testsupport::ExpectSizeKept({"TourX", "TourY", least, [this] {
                                     picker.reset();
                                     Open();
                                     return picker.get();
                                 }});
}

TEST_F(TourPicker, EveryControlAndColumnFitsAtTheMinimumAndEnlarged)
{
    Open(true);
    picker->Grid->SetRow(2); // the final shows
    // frame is the height of everything but the grid, measured once, so the last size makes the
    // grid 1010 pixels tall.
    const int frame = picker->height() - picker->Grid->height();
    // The tall grid holds nearly every row of the weekly season: the rows' grid lines decide
    // whether the scroll bar comes.
    for (const QSize size : {picker->minimumSize(), QSize(1000, 760), QSize(1000, 1010 + frame)}) {
        // 2024 lists four rows and 2025 the fifty weekly ones.
        for (const int season : {2024, 2025}) {
            SCOPED_TRACE(testing::Message()
                         << size.width() << "x" << size.height() << ", " << season);
            picker->resize(size);
            picker->SeasonRadio(season)->click();
            // Lets the resize and the relist settle before the layout is checked.
            QApplication::processEvents();
            testsupport::ExpectTidyLayout(picker.get());
            const widgets::StringGrid& grid = *picker->Grid;
            EXPECT_LE(grid.ColumnsLength(), grid.viewport()->width());
            // The date column is at least as wide as a dd.MM.yyyy date drawn in the grid's font.
            EXPECT_GE(grid.ColWidths(2), QFontMetrics(grid.font()).horizontalAdvance("00.00.0000"));
            // The bottom panel lies below the grid.
            EXPECT_GE(picker->Panel2->y(), grid.geometry().bottom());
        }
    }
}

} // namespace

namespace viewtest {

namespace {

// Answers the next tournament picker: lists its season, selects `row` and presses OK.
void PickInNextPicker(int row, bool* busyWhileOpen = nullptr, const TMainForm* main = nullptr)
{
    // The callback runs for the next dialog shown; that dialog must be the picker, or the
    // reference dynamic_cast throws std::bad_cast.
    dialogs::AnswerNextDialog([row, busyWhileOpen, main](QDialog& dialog) {
        auto& picker = dynamic_cast<TTourForm&>(dialog);
        // main is read only when busyWhileOpen is given, and must then point to the form.
        if (busyWhileOpen)
            *busyWhileOpen = main->BusyFlag;
        // The timer's work is done directly, since the grid is empty until it runs.
        picker.Timer1Timer();
        picker.Grid->SetRow(row);
        picker.Button1Click();
    });
}

} // namespace

TEST_F(ViewsTest, TournamentCommandShowsThePickedTournament)
{
    StartForm();
    TMainForm& f = *form;

    // Nothing shown yet: the pick pushes no history.
    PickInNextPicker(1); // 2024/25 lists Spring Open alone
    // With no view before it, the Back button stays disabled.
    f.Commands.TourSpeedButtonClick();
    EXPECT_EQ(f.ViewMode, core::TourViewMode);
    EXPECT_EQ(f.CurrentTourId, 10);
    EXPECT_FALSE(f.Context().BackButton->isEnabled());

    ShowPlayer(kAnn);
    // A cancelled picker leaves the player view, pushes no history and leaves the busy flag
    // cleared.
    dialogs::AnswerNext(dialogs::Answer::Cancel);
    f.Commands.TourSpeedButtonClick();
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    EXPECT_EQ(f.FocusedPlayer, kAnn);
    EXPECT_FALSE(f.Context().BackButton->isEnabled());
    EXPECT_FALSE(f.BusyFlag);

    bool busy = false;
    // busy records BusyFlag while the picker is open.
    PickInNextPicker(1, &busy, form.get());
    f.Commands.TourSpeedButtonClick();
    // The command holds the busy flag during the picker and clears it afterwards.
    EXPECT_TRUE(busy);
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_EQ(f.ViewMode, core::TourViewMode);
    EXPECT_EQ(f.CurrentTourId, 10);
    // The tournament view lists three rows for tournament 10.
    EXPECT_EQ(Column(0).size(), 3);
    // This pick pushed the player view, so Back returns to Ann.
    f.Context().BackButtonClick();
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    EXPECT_EQ(f.FocusedPlayer, kAnn);
}

TEST_F(ViewsTest, TournamentCommandWhosePickerFailsLeavesTheViewAndBusyFlag)
{
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);
    // Renaming the tours table makes the picker's query fail once it runs.
    folder->Exec("viveded.mdb", "alter table tours rename to tours_gone;");
    PickInNextPicker(1);
    // The error leaves the command as an exception, yet the busy flag is cleared and the player
    // view stays, with no history.
    EXPECT_THROW(f.Commands.TourSpeedButtonClick(), std::exception);
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    EXPECT_EQ(f.FocusedPlayer, kAnn);
    EXPECT_FALSE(f.Context().BackButton->isEnabled());
}

} // namespace viewtest
