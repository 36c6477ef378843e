// The today window on the services fake: its list and grid, the remembered place, the search,
// the commands and the export.
#include "live/Today.h"

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "live/Live.h"
#include "live/Odds.h"
#include "live/Scoring.h"
#include "platform/Settings.h"
#include "support/CacheFolder.h"
#include "support/DecimalSeparator.h"
#include "support/DesktopStandIn.h"
#include "support/FakeLiveNavigator.h"
#include "support/FakeServices.h"
#include "support/GridTexts.h"
#include "support/ProgramFolder.h"
#include "support/ZipReader.h"
#include "widgets/Dialogs.h"
#include "widgets/LetterKeyboard.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Winter Cup: 12 matches to come (by round, then by draw: the round 10 match of draw 1
// comes last), one played and one waiting for its player. Alpha Masters: 11 matches. Zeta Open:
// only a played match. Big Open: 30 matches.
QString Data()
{
    // Players 1 to 3 and 160, four tournaments, two round names and the hand-written today rows;
    // the played results and player 160's open place do not count as matches to come.
    QString sql = R"(
        insert into players (id_p, name_p, country_p) values
            (1, 'Ann Archer', 'ENG'), (2, 'Bob O''Brien', 'IRL'), (3, 'Cy Doe', 'WAL'),
            (160, 'Nobody Yet', '');
        insert into tours (id_t, name_t, rank_t, bdate_t, edate_t, country_t) values
            (20, 'Winter Cup', 2, '2026-12-11', '2026-12-17', 'WAL'),
            (21, 'Alpha Masters', 1, '2026-12-17', '2026-12-20', 'SCO'),
            (22, 'Zeta Open', 2, '2026-12-17', '2026-12-23', 'ENG'),
            (23, 'Big Open', 3, '2026-12-20', '2026-12-30', 'ENG');
        insert into rounds (id_r, name_r) values (8, 'Last 32'), (10, 'Last 16');
        insert into today (tour, id1, id2, round, draw, result, curr, odd1, oddx, odd2) values
            (20, 2, 3, 10, 1, null, '', 1.5, 0, 2.62),
            (20, 1, 2, 8, 1, '5-3', '', 0, 0, 0),
            (20, 1, 160, 8, 2, null, '', 0, 0, 0),
            (22, 1, 3, 8, 1, '5-1', '', 0, 0, 0);
    )";
    // Players 4 to 70, all named "Player N", for the generated matches.
    for (int p = 4; p <= 70; ++p)
        sql += QStringLiteral("insert into players (id_p, name_p, country_p) values "
                              "(%1, 'Player %1', 'NOR');")
                   .arg(p);
    // Adds count round 8 matches to a tournament, match k pairing players first+2k and first+2k+1
    // in draw k+4, so they follow the hand-written draws 1 to 3; matches(20, 10, 4) runs from
    // Player 4 v Player 5 up to Player 22 v Player 23.
    const auto matches = [&sql](int tour, int count, int first) {
        for (int k = 0; k < count; ++k)
            sql += QStringLiteral("insert into today (tour, id1, id2, round, draw) values "
                                  "(%1, %2, %3, 8, %4);")
                       .arg(tour)
                       .arg(first + 2 * k)
                       .arg(first + 2 * k + 1)
                       .arg(k + 4);
    };
    // Round 8, draw 3 of Winter Cup, which becomes its first row because draws 1 and 2 are left
    // out.
    sql += "insert into today (tour, id1, id2, round, draw) values (20, 1, 3, 8, 3);";
    matches(20, 10, 4);
    matches(21, 11, 4);
    // Big Open's last match, k = 29, is Player 62 v Player 63.
    matches(23, 30, 4);
    return sql;
}

QStringList Rows(const widgets::StringGrid* grid)
{
    return testsupport::GridRows(*grid);
}

class TodayWindow : public ::testing::Test
{
  protected:
    // Each test gets fresh dialog answers and a new program folder whose main database holds
    // Data().
    void SetUp() override
    {
        dialogs::ResetForTesting();
        folder = std::make_unique<testsupport::ProgramFolder>();
        folder->CreateDatabases({demo::DbKind::Main});
        folder->Exec("viveded.mdb", "begin;" + Data() + "commit;");
        main.mainConnectionString = core::MainConnectionString(QString());
        // Round names matching rounds 8 and 10 of the data.
        main.state.RoundNames[7] = "Last 32";
        main.state.RoundNames[9] = "Last 16";
        // A name the empty-table test expects to stay untouched.
        main.state.TodayTourName = "Kept";
        // The draw and details windows only record what was asked for in made and return a plain
        // dialog.
        windows.Draw = [this](int tourId) { return Made(QStringLiteral("draw %1").arg(tourId)); };
        windows.TourDetail = [this](int tourId) {
            return Made(QStringLiteral("details %1").arg(tourId));
        };
    }

    void TearDown() override
    {
        // The window goes before the folder holding the database it read.
        window.reset();
        folder.reset();
        dialogs::ResetForTesting();
    }

    std::unique_ptr<QDialog> Made(const QString& what)
    {
        made << what;
        return std::make_unique<QDialog>();
    }

    // Replaces any earlier window, shows it and lets pending events run so that it is fully built
    // before the test acts.
    TTodayForm& Open()
    {
        window = std::make_unique<TTodayForm>(main, windows);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        return *window;
    }

    // Sends the key straight to the form's key handler, with Ctrl by default, and returns whether
    // the form handled it.
    bool Press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return window->FormKeyDown(&event);
    }

    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < window->ListBox1->count(); ++i)
            names << window->ListBox1->item(i)->text();
        return names;
    }

    std::unique_ptr<testsupport::ProgramFolder> folder;
    testsupport::FakeServices main;
    TTodayForm::Windows windows;
    QStringList made;
    std::unique_ptr<TTodayForm> window;
};

TEST_F(TodayWindow, AnEmptyTableShowsTheHeaderAndElevenEmptyRowsWithTheCommandsOff)
{
    folder->Exec("viveded.mdb", "delete from today");
    TTodayForm& w = Open();
    EXPECT_EQ(w.ListBox1->count(), 0);
    // With no match the grid still has a header and eleven empty rows.
    EXPECT_EQ(w.MainGrid->RowCount(), 12);
    EXPECT_EQ(w.MainGrid->Cells(0, 0), main.Text(64));
    // Joining the rows and removing the separators leaves nothing only when every cell is blank.
    EXPECT_EQ(Rows(w.MainGrid).join("").remove(" | "), "");
    for (QToolButton* b :
         {w.Player1Button, w.Player2Button, w.TourButton, w.TourDetButton, w.CompareButton,
          w.DrawButton, w.ExcelButton, w.OddsButton, w.ScoringButton})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The live page needs no match, so its button stays on.
    EXPECT_TRUE(w.LiveButton->isEnabled());
    EXPECT_TRUE(w.RangPanel->text().isEmpty());
    EXPECT_TRUE(w.DatePanel->text().isEmpty());
    EXPECT_EQ(main.state.TodayTourName, "Kept");
    // Ctrl+1 on an empty grid asks the main window for nothing.
    Press(Qt::Key_1);
    EXPECT_TRUE(main.calls.isEmpty());
}

TEST_F(TodayWindow, EveryTournamentByStartAndNameWithItsMatchesToCome)
{
    main.state.TodayPairChosen = true;
    const testsupport::DecimalSeparatorScope comma(QChar(','));
    TTodayForm& w = Open();
    // By start date, then by name: Alpha Masters and Zeta Open both start on 17.12.
    EXPECT_EQ(Listed(), (QStringList{"Winter Cup", "Alpha Masters", "Zeta Open", "Big Open"}));
    EXPECT_FALSE(main.state.TodayPairChosen);
    EXPECT_EQ(w.ListBox1->currentRow(), 0);
    EXPECT_EQ(main.state.TodayTourName, "Winter Cup");
    EXPECT_EQ(w.RangPanel->text(), main.TourRankName(2));
    EXPECT_EQ(w.Label11->text(), "WAL");
    EXPECT_EQ(w.DatePanel->text(), "11.12.2026 - 17.12.2026");

    // Twelve matches make thirteen rows, the played match and the open place left out.
    const QStringList rows = Rows(w.MainGrid);
    // Winter Cup's twelve matches to come are the body rows; rows[0] is the first match.
    ASSERT_EQ(rows.size(), 12);
    // The columns are match, round and the three odds; odds of 0 show as empty cells, and 1.5
    // shows as "1,5".
    EXPECT_EQ(rows[0], "Ann Archer (ENG) - Cy Doe (WAL) | Last 32 |  |  | ");
    EXPECT_EQ(rows[1], "Player 4 (NOR) - Player 5 (NOR) | Last 32 |  |  | ");
    EXPECT_EQ(rows[11], "Bob O'Brien (IRL) - Cy Doe (WAL) | Last 16 | 1,5 |  | 2,62");
    EXPECT_EQ(w.MainGrid->Row(), 1);

    // Alpha Masters' eleven matches fill exactly twelve rows, Zeta Open's none still shows twelve,
    // and Big Open's thirty need thirty-one.
    const std::pair<int, int> shapes[] = {{1, 12}, {2, 12}, {3, 31}};
    for (const auto& [index, rowCount] : shapes) {
        w.ListBox1->setCurrentRow(index);
        EXPECT_EQ(w.MainGrid->RowCount(), rowCount) << index;
    }
    w.ListBox1->setCurrentRow(2);
    EXPECT_EQ(Rows(w.MainGrid).join("").remove(" | "), "") << "Zeta Open has only played";
    EXPECT_EQ(main.state.TodayTourName, "Zeta Open");
    // Export stays on for a tournament without matches to come; the player commands do not.
    EXPECT_TRUE(w.ExcelButton->isEnabled());
    EXPECT_FALSE(w.Player1Button->isEnabled());
}

TEST_F(TodayWindow, ARoundNameWiderThanItsColumnWidensItAtTheMatchColumnsCost)
{
    using core::Today::ColMatch;
    using core::Today::ColRound;
    const QString wide = QStringLiteral("Quarter-final of the qualifying");
    TTodayForm& plain = Open();
    // The combined width of the round and match columns, measured before the round name grows.
    const int both = plain.MainGrid->ColWidths(ColRound) + plain.MainGrid->ColWidths(ColMatch);
    plain.close();
    // Round 10 is Winter Cup's Last 16 round, so its name appears in the grid.
    folder->Exec("viveded.mdb", "update rounds set name_r='" + wide + "' where id_r=10");
    TTodayForm& w = Open();
    EXPECT_GT(w.MainGrid->ColWidths(ColRound),
              w.MainGrid->fontMetrics().horizontalAdvance(wide) + 2);
    // The round column grows only by what the match column gives up.
    EXPECT_EQ(w.MainGrid->ColWidths(ColRound) + w.MainGrid->ColWidths(ColMatch), both);
}

TEST_F(TodayWindow, TheLastHandedMatchIsSelectedAgainUntilAnotherTournamentIsShown)
{
    main.state.TodayTourId = 23;
    // The remembered index is stale; the tournament id alone finds Big Open at list index 3.
    main.state.TodayListIndex = 0; // the list has changed since
    main.state.TodayGridRow = 14;
    TTodayForm& w = Open();
    EXPECT_EQ(w.ListBox1->currentRow(), 3);
    EXPECT_EQ(w.MainGrid->Row(), 14);
    QApplication::processEvents();
    EXPECT_GT(w.MainGrid->TopRow(), 1) << "row 14 is scrolled into view";
    EXPECT_LE(w.MainGrid->TopRow(), 14);

    w.ListBox1->setCurrentRow(0);
    w.ListBox1->setCurrentRow(3);
    // Showing another tournament and coming back drops the remembered row and selects row 1.
    EXPECT_EQ(w.MainGrid->Row(), 1);
    window.reset();

    // A remembered tournament that is no longer listed falls back to the first entry and row 1.
    main.state.TodayTourId = 99; // gone from the list
    main.state.TodayGridRow = 5;
    EXPECT_EQ(Open().ListBox1->currentRow(), 0);
    EXPECT_EQ(window->MainGrid->Row(), 1);
}

// Big Open's 30 matches in a window of the designed height show 11 rows whole; a window kept
// taller shows more.
TEST_F(TodayWindow, TheRememberedRowIsShownAsTheLastWholeRowWhenItLiesBelowTheFirstView)
{
    struct Case
    {
        const char* name;
        int row;
        // A height of 0 leaves the settings alone, so the window opens at its designed size.
        int height; // the kept window height; 0: the designed one
        bool scrolled;
    };
    const Case cases[] = {
        {"row 14", 14, 0, true},
        {"the last whole row of the first view", 11, 0, false},
        {"one row below it", 12, 0, true},
        {"the last match", 30, 0, true},
        {"row 14 in a taller window", 14, 700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.height > 0) {
            // Writes 550 and the case's height under TodayX and TodayY before the window opens.
            platform::Settings kept;
            kept.Open(platform::Settings::Access::CreateAllowed);
            kept.WriteInteger("TodayX", 550);
            kept.WriteInteger("TodayY", c.height);
        }
        main.state.TodayTourId = 23;
        main.state.TodayGridRow = c.row;
        TTodayForm& w = Open();
        const widgets::StringGrid& grid = *w.MainGrid;
        ASSERT_EQ(grid.Row(), c.row);
        const int viewHeight = grid.viewport()->height();
        // A row is whole when its cell lies completely inside the viewport.
        const auto whole = [&](int row) {
            const QRect cell = grid.CellRect(0, row);
            return cell.top() >= 0 && cell.bottom() < viewHeight;
        };
        EXPECT_TRUE(whole(c.row));
        // When scrolled, the row above the top is hidden and the row below the selection is not
        // whole, which puts the selection on the last whole row.
        if (c.scrolled) {
            EXPECT_FALSE(whole(grid.TopRow() - 1));
            if (c.row + 1 < grid.RowCount()) {
                EXPECT_FALSE(whole(c.row + 1)) << "the selected row is the last one shown whole";
            }
        } else {
            // A row that fits the first view leaves the grid unscrolled.
            EXPECT_EQ(grid.TopRow(), 1);
        }
        window.reset();
    }
}

TEST_F(TodayWindow, SearchSelectsTheFirstMatchHoldingTheTextInAnyCase)
{
    TTodayForm& w = Open();
    // Row 5 is the first row holding "player 1": rows 1 to 4 hold Ann Archer and Players 4 to 9.
    w.MainGrid->SetRow(3);
    w.SearchEdit->setText("PLAYER 1");
    EXPECT_EQ(w.MainGrid->Row(), 5) << "Player 10 in row 5";
    w.SearchEdit->setText("player 1");
    EXPECT_EQ(w.MainGrid->Row(), 5);
    // Text that no match holds, and clearing the text, both leave the selection where it was.
    w.SearchEdit->setText("nobody");
    EXPECT_EQ(w.MainGrid->Row(), 5);
    w.SearchEdit->clear();
    EXPECT_EQ(w.MainGrid->Row(), 5);

    // The letter keys type small letters, the space and the apostrophe.
    for (int tag :
         {1, 14, 1, widgets::LetterKeyboard::SpaceTag, 14, widgets::LetterKeyboard::ApostropheTag})
        w.LetterButtons->Click(tag);
    // The clicks typed "bob o'", which finds Bob O'Brien in row 12.
    EXPECT_EQ(w.SearchEdit->text(), "bob o'");
    EXPECT_EQ(w.MainGrid->Row(), 12);
    // Removes the last character only.
    w.SpeedButton4->click();
    EXPECT_EQ(w.SearchEdit->text(), "bob o");
    w.MainGrid->SetRow(4);
    // Clears the text and goes back to row 1.
    w.SpeedButton3->click();
    EXPECT_EQ(w.SearchEdit->text(), "");
    EXPECT_EQ(w.MainGrid->Row(), 1);
}

TEST_F(TodayWindow, EachHandOffSetsTheStateItNamesAndCloses)
{
    struct Case
    {
        const char* name;
        int viewMode;
        // The button of the case, picked by pointer to member.
        QToolButton* TTodayForm::*button;
        int row;
        QStringList calls;
        QString focused;
        QString pair;
        QString roundName;
        bool pairChosen;
        int currentTour;
        // Row 7 for the tournament: that hand-off keeps the row remembered before the window
        // opened.
        int gridRow; // remembered afterwards
    };
    const Case cases[] = {
        {"player 2 without a view",
         0,
         &TTodayForm::Player2Button,
         1,
         {"ShowPlayerView(true)"},
         "Cy Doe",
         "",
         "",
         false,
         0,
         1},
        {"player 1 over a view",
         1,
         &TTodayForm::Player1Button,
         12,
         {"PushViewHistory(false)", "ShowPlayerView(true)"},
         "Bob O'Brien",
         "",
         "",
         false,
         0,
         12},
        {"compare",
         1,
         &TTodayForm::CompareButton,
         12,
         {"PushViewHistory(false)", "ShowHeadToHeadView()"},
         "",
         "Bob O'Brien - Cy Doe",
         "Last 16",
         true,
         0,
         12},
        {"the tournament",
         2,
         &TTodayForm::TourButton,
         3,
         {"PushViewHistory(false)", "ShowTourView()"},
         "",
         "",
         "",
         false,
         20,
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.calls.clear();
        main.state.ViewMode = c.viewMode;
        main.state.FocusedPlayer.clear();
        main.state.PairPlayer1.clear();
        main.state.PairPlayer2.clear();
        main.state.CurrentTourId = 0;
        main.state.TodayRoundName.clear();
        // The window opens on Winter Cup, and the case then moves the selection away from the
        // remembered row 7.
        main.state.TodayTourId = 20;
        main.state.TodayListIndex = 0;
        main.state.TodayGridRow = 7;
        TTodayForm& w = Open();
        w.MainGrid->SetRow(c.row);
        // Selecting a row reloads the windows beside; those calls are not part of the hand-off.
        main.calls.clear(); // the selection's reload of the windows beside
        (w.*c.button)->click();
        EXPECT_EQ(main.calls, c.calls);
        EXPECT_EQ(main.state.FocusedPlayer, c.focused);
        EXPECT_EQ(main.state.PairPlayer1.isEmpty()
                      ? ""
                      : main.state.PairPlayer1 + " - " + main.state.PairPlayer2,
                  c.pair);
        EXPECT_EQ(main.state.TodayRoundName, c.roundName);
        EXPECT_EQ(main.state.TodayPairChosen, c.pairChosen);
        EXPECT_EQ(main.state.CurrentTourId, c.currentTour);
        EXPECT_EQ(main.state.TodayGridRow, c.gridRow);
        EXPECT_EQ(main.state.TodayTourId, 20);
        EXPECT_EQ(main.state.TodayTourName, "Winter Cup");
        // Each hand-off accepts and hides the window.
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(TodayWindow, ARowBelowTheLastMatchActsOnNothing)
{
    // Alpha Masters keeps draws 4 to 13: ten matches, the last of them Player 22 v Player 23 in
    // row 10.
    folder->Exec("viveded.mdb", "delete from today where tour=21 and draw=14");
    TTodayForm& w = Open();
    w.ListBox1->setCurrentRow(1); // ten matches in twelve rows
    w.MainGrid->SetRow(10);
    EXPECT_TRUE(w.Player1Button->isEnabled());
    EXPECT_EQ(main.state.TodayMatch.Player1Name, "Player 22");
    main.calls.clear();
    w.MainGrid->SetRow(11);
    EXPECT_EQ(w.MainGrid->Cells(0, 11), "");
    // Selecting an empty row leaves the last loaded match in the state.
    EXPECT_EQ(main.state.TodayMatch.Player1Name, "Player 22") << "an empty row loads nothing";
    for (QToolButton* b :
         {w.Player1Button, w.Player2Button, w.CompareButton, w.OddsButton, w.ScoringButton})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Ctrl+1, Ctrl+2 and Ctrl+M, and the three button handlers called directly below, must all do
    // nothing for an empty row.
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_M})
        Press(key);
    w.CompareButtonClick();
    w.OddsButtonClick();
    w.ScoringButtonClick();
    EXPECT_TRUE(main.calls.isEmpty());
    EXPECT_TRUE(w.isVisible());

    // Copying an empty row leaves the clipboard as it was.
    QGuiApplication::clipboard()->setText("before");
    // The key counts as handled even when there is nothing to copy.
    EXPECT_TRUE(Press(Qt::Key_C));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    w.MainGrid->SetRow(3);
    w.ListBox1->setFocus();
    // Ctrl+C copies the match text of the selected row even with the list focused.
    EXPECT_TRUE(Press(Qt::Key_C));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Player 8 (NOR) - Player 9 (NOR)");
}

TEST_F(TodayWindow, DrawAndDetailsOpenAboveItAndEnterOnlyFromTheList)
{
    TTodayForm& w = Open();
    w.ListBox1->setCurrentRow(1);
    w.MainGrid->setFocus();
    // Return in the grid opens no draw.
    Press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(made.isEmpty());
    w.ListBox1->setFocus();
    // Each answer closes the window opened next; the window keys are Return in the list, Ctrl+5
    // and Ctrl+G.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    Press(Qt::Key_Return, Qt::NoModifier);
    dialogs::AnswerNext(dialogs::Answer::Ok);
    Press(Qt::Key_5);
    dialogs::AnswerNext(dialogs::Answer::Ok);
    Press(Qt::Key_G);
    EXPECT_EQ(made, (QStringList{"draw 21", "details 21", "draw 21"}));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(TodayWindow, TheOddsAndLiveScoreWindowsFollowTheSelectedMatchOnceTheWindowIsBuilt)
{
    main.state.TodayTourId = 20;
    main.state.TodayGridRow = 3;
    TTodayForm& w = Open();
    EXPECT_EQ(w.MainGrid->Row(), 3);
    // The remembered row is selected while the window is built, without loading the match or
    // calling the main window.
    EXPECT_TRUE(main.state.TodayMatch.Player1Name.isEmpty()) << "nothing reloaded while built";
    EXPECT_TRUE(main.calls.isEmpty());

    // Row 12 is Bob O'Brien v Cy Doe, round 10.
    w.MainGrid->SetRow(12);
    const core::MatchHeader& match = main.state.TodayMatch;
    EXPECT_EQ(QStringList({match.Player1Id, match.Player2Id, match.TourId, match.RoundId,
                           match.Player1Name, match.Player2Country, match.CentreText}),
              QStringList({"2", "3", "20", "10", "Bob O'Brien", "WAL", "Winter Cup"}));
    EXPECT_EQ(main.calls, QStringList{"ReloadTodayMatchWindows()"});

    // Each button leaves the selected match before its window loads it.
    w.MainGrid->SetRow(1);
    main.calls.clear();
    // Each button fills the match anew from row 1 before its show call.
    for (QToolButton* button : {w.ScoringButton, w.OddsButton}) {
        main.state.TodayMatch = {};
        button->click();
        EXPECT_EQ(main.state.TodayMatch.Player1Name, "Ann Archer");
    }
    w.LiveButton->click();
    EXPECT_EQ(main.calls,
              (QStringList{"ShowTodayMatchScoring()", "ShowTodayMatchOdds()", "ShowLivePage()"}));
    // The three windows open beside the today window, and it stays open.
    EXPECT_TRUE(w.isVisible());
}

// The three windows of the whole run that the today window shows beside itself.
struct WindowsBeside
{
    // The live window gets a fake navigator that records the pages it opens in pages.
    explicit WindowsBeside(testsupport::FakeServices& main)
        : odds(main), scoring(main),
          live(main, std::make_unique<testsupport::FakeLiveNavigator>(pages))
    {
    }

    TOddsForm odds;
    TScoringForm scoring;
    // Declared before live, so it exists before live's navigator is given it.
    QList<QUrl> pages;
    TLiveForm live;
};

// Counts the presses a click through the window system brings to a window's widgets; a window
// that a modal one blocks gets none.
class PressCounter : public QObject
{
  public:
    // Filters every event of the application while one click goes through the target's window
    // system handle at (20, 20), and reports whether any widget of that window got a press.
    static bool TakesAClick(QWidget& target)
    {
        PressCounter counter(target);
        qApp->installEventFilter(&counter);
        QTest::mouseClick(target.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        qApp->removeEventFilter(&counter);
        return counter.m_presses > 0;
    }

  protected:
    // Counts a press only when its widget belongs to the target window; returning false lets every
    // event go on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_target)
            ++m_presses;
        return false;
    }

  private:
    // Private: counters are built only inside TakesAClick.
    explicit PressCounter(QWidget& target) : m_target(target) {}
    QWidget& m_target;
    int m_presses = 0;
};

TEST_F(TodayWindow, WhileItRunsTheWindowsBesideItTakeInputAndTheMainWindowWaits)
{
    WindowsBeside beside(main);
    auto& [odds, scoring, pages, live] = beside;
    main.window.setObjectName("MainWindow");
    main.window.resize(400, 300);
    main.window.show();
    // The odds window opens before the today window; the live score and live windows open while it
    // runs.
    odds.show(); // open before the today window, the others while it runs
    window = std::make_unique<TTodayForm>(main, windows);
    QStringList clicked;
    // The timer fires inside the event loop of the today window's Exec, so the clicks happen while
    // it runs.
    QTimer::singleShot(0, window.get(), [&] {
        dialogs::SetHeadless(true);
        live.show();
        scoring.show();
        for (QWidget* w : std::initializer_list<QWidget*>{&odds, &scoring, &live, &main.window})
            clicked << w->objectName() + (PressCounter::TakesAClick(*w) ? " takes" : " waits");
        clicked << window->objectName() +
                       (PressCounter::TakesAClick(*window) ? " takes" : " waits");
        // Rejecting the window ends Exec, and the test goes on.
        window->reject();
    });
    // Exec below runs with headless off, so the today window really runs modally.
    dialogs::SetHeadless(false);
    dialogs::Exec(window.get());
    // Only the main window is blocked; the three windows beside and the today window itself take
    // the click.
    EXPECT_EQ(clicked, (QStringList{"OddsForm takes", "ScoringForm takes", "LiveForm takes",
                                    "MainWindow waits", "TodayForm takes"}));
}

TEST_F(TodayWindow, ExportWritesEveryMatchOfTheTournamentOrNothing)
{
    testsupport::CacheFolder cache;
    // Records the files handed to the desktop instead of opening them.
    testsupport::DesktopStandIn desktop(true);
    TTodayForm& w = Open();
    // Zeta Open has no match to come.
    w.ListBox1->setCurrentRow(2);
    w.ExcelButton->click();
    EXPECT_TRUE(cache.Files().isEmpty()) << "a tournament without matches writes nothing";

    w.ListBox1->setCurrentRow(3);
    w.ExcelButton->click();
    ASSERT_EQ(desktop.opened.size(), 1);
    const testsupport::ZipReader zip(desktop.opened[0]);
    const QByteArray sheet = zip.Read("xl/worksheets/sheet1.xml");
    // Big Open's thirty matches end the sheet at row 32.
    EXPECT_TRUE(sheet.contains(R"(<row r="32")"));
    EXPECT_FALSE(sheet.contains(R"(<row r="33")"));
    const QString strings = QString::fromUtf8(zip.Read("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains("Big Open"));
    EXPECT_TRUE(strings.contains("Player 62 (NOR) - Player 63 (NOR)"));
    EXPECT_EQ(dialogs::ShownCount(), 0);

    // Nothing can be written: the user hears so and no part is left.
    testsupport::CacheFolder broken(true);
    dialogs::AnswerNext(dialogs::Answer::Ok);
    w.ExcelButton->click();
    EXPECT_EQ(dialogs::LastShown().text, main.Text(468));
    EXPECT_EQ(desktop.opened.size(), 1);
}

// Names come from update files, whatever their length; the export still writes them.
TEST_F(TodayWindow, ExportWritesNamesLongerThanACellHoldsCut)
{
    const QString first(40000, 'n');
    const QString second(40000, 'm');
    // Two 40000-character names in a tournament of their own.
    folder->Exec("viveded.mdb", QStringLiteral(R"(
        insert into players (id_p, name_p, country_p) values (80, '%1', 'ENG'), (81, '%2', 'WAL');
        insert into tours (id_t, name_t, rank_t, bdate_t, edate_t, country_t) values
            (24, 'Long Open', 2, '2026-12-21', '2026-12-31', 'ENG');
        insert into today (tour, id1, id2, round, draw) values (24, 80, 81, 8, 1);
    )")
                                    .arg(first, second));
    testsupport::CacheFolder cache;
    testsupport::DesktopStandIn desktop(true);
    TTodayForm& w = Open();
    w.ListBox1->setCurrentRow(int(Listed().indexOf("Long Open")));
    ASSERT_GE(w.ListBox1->currentRow(), 0);

    w.ExcelButton->click();
    EXPECT_EQ(dialogs::ShownCount(), 0);
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString strings =
        QString::fromUtf8(testsupport::ZipReader(desktop.opened[0]).Read("xl/sharedStrings.xml"));
    // The name is cut to 32767 characters, the most a spreadsheet cell holds.
    EXPECT_TRUE(strings.contains("<t>" + first.left(32767) + "</t>"));
}

} // namespace
