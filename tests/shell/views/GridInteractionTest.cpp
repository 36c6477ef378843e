// The grid's colours, selection, drill-down, the history buttons and the layout.
#include "ViewFixture.h"

#include "demodata/Schema.h"
#include "live/Odds.h"
#include "widgets/Colors.h"
#include "widgets/Display.h"
#include "widgets/StringGrid.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace viewtest {

namespace {

// Turns a stored colour setting into a QColor with the same helper the grid uses, so expected
// fills compare exactly.
QColor Setting(int value)
{
    return widgets::ColorFromSetting(value);
}

// Indicator pictures are compared by the name held in their "bitmap" property, not by their
// pixels.
QString Bitmap(const QLabel* image)
{
    return image->property("bitmap").toString();
}

} // namespace

// Each cell's look is computed by GridCellLook for an unselected row and checked against the
// colour settings. The look covers fill, drawn text, font colour and outline. Win and loss colours
// go to the winner's name, category colours to the tournament, and round colours to the round
// cell.
TEST_F(ViewsTest, CellColoursFollowTheRules)
{
    StartForm();
    ShowPlayer(kAnn);
    TMainForm& f = *form;
    // Rows: 1 "5-2" win, 2 "w/o", 3 "10-9" loss, 7 "5-4" without a date.
    const struct
    {
        const char* name;
        int col;
        int row;
        QColor fill;
        QString text;
    } cases[] = {
        {"header", 0, 0, QColor(0, 206, 209), f.LanguageTable[85]},
        {"his win", 0, 1, Setting(f.WinCol), kAnn},
        {"the opponent", 1, 1, Qt::white, kBob},
        {"his loss", 1, 3, Setting(f.LoseCol), kAnn},
        {"walk-over is no decision", 0, 2, Qt::white, kAnn},
        {"ranking tournament", 2, 1, Setting(f.Rang2Col), "Spring Open"},
        {"World Championship", 2, 3, Setting(f.Rang3Col), "World Championship"},
        {"match date", 3, 1, Qt::white, "15.09.2024"},
        {"tournament start date", 3, 7, QColor(220, 220, 220), "01.11.2018"},
        {"round", 4, 1, Setting(f.RoundColors[18]), "Round 19"},
        {"result", 5, 1, Qt::white, "5-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // false asks for the unselected look; the selected look is checked further down.
        const shell::MatchGridPanel::CellLook look =
            f.GridPanel().GridCellLook(c.col, c.row, false);
        EXPECT_EQ(look.Fill, c.fill);
        EXPECT_EQ(look.Text, c.text);
        EXPECT_EQ(look.Font, QColor(Qt::black));
        EXPECT_FALSE(look.Outline);
    }

    // A tournament without a category digit loses its last letter and keeps its fill.
    f.GridPanel().Grid->SetCells(2, 2, "Nameless");
    EXPECT_EQ(f.GridPanel().GridCellLook(2, 2, false).Text, "Nameles");
    EXPECT_EQ(f.GridPanel().GridCellLook(2, 2, false).Fill, QColor(Qt::white));

    // The selected row: an outline only, or with ContrCursor filled and written in white.
    f.ContrCursor = false;
    // With ContrCursor off, the selected winner cell keeps its win fill and only gains the
    // outline.
    auto look = f.GridPanel().GridCellLook(0, 1, true);
    EXPECT_EQ(look.Fill, Setting(f.WinCol));
    EXPECT_TRUE(look.Outline);
    f.ContrCursor = true;
    // With ContrCursor on, the cursor colour replaces the win fill and the text turns white; the
    // outline stays.
    look = f.GridPanel().GridCellLook(0, 1, true);
    EXPECT_EQ(look.Fill, Setting(f.CursorCol));
    EXPECT_EQ(look.Font, QColor(Qt::white));
    EXPECT_TRUE(look.Outline);

    // Head to head: each player's own colour.
    f.PairPlayer1 = kAnn;
    f.PairPlayer2 = kBob;
    // The head-to-head view reads the pair set just before it. Its name columns take Pla1Col for
    // column 0 and Pla2Col for column 1, whoever won.
    f.ShowHeadToHeadView();
    EXPECT_EQ(f.GridPanel().GridCellLook(0, 1, false).Fill, Setting(f.Pla1Col));
    EXPECT_EQ(f.GridPanel().GridCellLook(1, 1, false).Fill, Setting(f.Pla2Col));
}

// ShowPlayer leaves row 1 selected. Selecting a row fills the opponent card (Label13 to Label16),
// colours Panel1 by the match result, and sets seven indicator pictures for that row's match.
TEST_F(ViewsTest, SelectingARowFillsTheOpponentCardAndTheIndicators)
{
    // Seeds the notes file so that, for row 1, the later note indicators read info_yes. Once the
    // files are removed, the same row reads info_no for them.
    folder->Exec("mynotes.mdb",
                 "insert into notes values (2, 'Bob'); insert into notes values (200010, 'Open')");
    // A match note keyed by four ids in the same order as the match file names, which row 1's
    // match (tour 10, round 19) has.
    folder->Exec("mymatches.mdb", "insert into notes values (1, 2, 10, 19, 'Final')");
    StartForm();
    ShowPlayer(kAnn);
    TMainForm& f = *form;

    // Row 1 is Ann's win over Bob, so the card describes Bob: name, birth date, country and
    // ranking.
    EXPECT_EQ(f.GridPanel().Label13->text(), kBob);
    EXPECT_EQ(f.GridPanel().Label14->text(), "08.07.1985");
    EXPECT_EQ(f.GridPanel().Label15->text(), "IRL");
    EXPECT_EQ(f.GridPanel().Label16->text(), "30");
    // The panel takes the win colour because the shown player won the selected match.
    EXPECT_EQ(f.GridPanel().Panel1->palette().color(QPalette::Window), Setting(f.WinCol));
    const QLabel* images[] = {f.GridPanel().MFImage, f.GridPanel().OImage,  f.GridPanel().LIImage,
                              f.GridPanel().P1Image, f.GridPanel().P2Image, f.GridPanel().NTImage,
                              f.GridPanel().NMImage};
    // Lists the picture names in the order of images, so each expectation reads MF, O, LI, P1, P2,
    // NT, NM.
    auto states = [&] {
        QStringList s;
        for (const QLabel* image : images)
            s << Bitmap(image);
        return s;
    };
    EXPECT_EQ(states(), (QStringList{"info_yes", "info_yellow", "info_yellow", "info_no",
                                     "info_yes", "info_yes", "info_yes"}));

    // A lost match: the winner is the opponent; an unranked one reads "NR".
    const int recordBefore = f.ADODataSet1.RecNo();
    // Row 6 is a loss, so the card shows the winner, Chen Wu. He has no birth date and no ranking,
    // which read "N/A" and "NR", and the panel takes LoseCol.
    Select(6);
    EXPECT_EQ(f.GridPanel().Label13->text(), kChen);
    EXPECT_EQ(f.GridPanel().Label14->text(), "N/A");
    EXPECT_EQ(f.GridPanel().Label16->text(), "NR");
    EXPECT_EQ(f.GridPanel().Panel1->palette().color(QPalette::Window), Setting(f.LoseCol));
    EXPECT_EQ(states(), (QStringList{"info_no", "info_yellow", "info_yellow", "info_no", "info_no",
                                     "info_no", "info_no"}));
    // The data set stands where it stood before the selection.
    EXPECT_EQ(f.ADODataSet1.RecNo(), recordBefore);

    // The odds window, when open, follows the selection.
    form->Windows.Odds()->show();
    // Once the odds window is shown, selecting row 2 loads that row's match file.
    Select(2);
    EXPECT_EQ(form->Windows.Odds()->MatchFile(), "1-3-10-17.txt");
    // Hidden again, so later selections in this test no longer reach the odds window.
    form->Windows.Odds()->hide();

    // Without the notes files every note indicator says no note.
    QFile::remove(folder->Path("mynotes.mdb"));
    QFile::remove(folder->Path("mymatches.mdb"));
    // Reselecting row 1 after the removal fills Bob's card again. The note pictures fall to
    // info_no instead of failing.
    Select(1);
    EXPECT_EQ(f.GridPanel().Label13->text(), kBob);
    EXPECT_EQ(states(), (QStringList{"info_yes", "info_yellow", "info_yellow", "info_no", "info_no",
                                     "info_no", "info_no"}));

    // An empty view selects no match: nothing is left of the previous one.
    f.PairPlayer1 = kChen;
    f.PairPlayer2 = kBob;
    // Chen and Bob have no match together, so the view is empty. The grid still keeps two rows,
    // yet no picture keeps the state of the previously selected match.
    f.ShowHeadToHeadView();
    ASSERT_EQ(f.GridPanel().Grid->RowCount(), 2);
    EXPECT_EQ(states(), QStringList(7, "info_no"));
}

// A notes file that is there but cannot serve is named, with what is wrong with it, when the
// first row asks it for its notes; the pictures say no note.
TEST_F(ViewsTest, ADamagedNotesFileIsNamedWhenARowIsSelected)
{
    // One case swaps the notes file for a database holding only an unrelated table. The other
    // swaps the match notes file for a zero-byte file.
    const struct
    {
        demo::DbKind kind;
        const char* file;
        const char* says;
    } cases[] = {
        {demo::DbKind::Notes, "mynotes.mdb",
         "The notes file '%1' holds no table notes: it is not a notes file, or it is damaged."},
        {demo::DbKind::Matches, "mymatches.mdb",
         "The match notes file '%1' is empty: it holds no table of notes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QFile::remove(folder->Path(c.file));
        if (c.kind == demo::DbKind::Notes)
            folder->Exec(c.file, "create table other (a integer)");
        else
            ASSERT_TRUE(QFile(folder->Path(c.file)).open(QIODevice::WriteOnly));
        StartForm();
        // Returns the error text raised when row 1 asks the broken file for its notes. The message
        // names the file's full path.
        const QString error = ShowPlayerFailure(kAnn);
        EXPECT_EQ(error.toStdString(), QString(c.says).arg(folder->Path(c.file)).toStdString());
        EXPECT_EQ(Bitmap(form->GridPanel().NMImage), "info_no");
        // Each case needs a fresh form. The windows are destroyed while the form still exists,
        // then the form is released and a good database of that kind is rebuilt, so the next case
        // has only its own file broken.
        form->Windows.Destroy();
        form.reset();
        QFile::remove(folder->Path(c.file));
        folder->CreateDatabases({c.kind});
    }
}

// A double-click acts by the clicked column. The opponent's name opens his view, the tournament
// cell opens the tournament view and the result cell opens the head to head of the row's players.
// The own name, date and round cells do nothing, and a cell that would show the view already shown
// adds no history.
TEST_F(ViewsTest, DoubleClickDrillsDown)
{
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);
    f.ActiveFilter.QualifyingFlag = false;
    // Refills Ann's view under the cleared qualifying flag. The drill-down to Bob must carry that
    // flag over unchanged.
    ShowPlayer(kAnn, false);

    // The own name does nothing, the opponent's opens his view with the filter kept.
    DoubleClick(0, 1);
    EXPECT_EQ(f.FocusedPlayer, kAnn);
    EXPECT_FALSE(f.Context().BackButton->isEnabled());
    // Set so the drill-down can be seen clearing it.
    f.TodayTourName = "Some Open";
    DoubleClick(1, 1);
    EXPECT_EQ(f.FocusedPlayer, kBob);
    EXPECT_FALSE(f.ActiveFilter.QualifyingFlag);
    EXPECT_EQ(f.TodayTourName, "");
    EXPECT_TRUE(f.Context().BackButton->isEnabled());
    // After one drill-down, entry 0 of the history holds Ann's view.
    EXPECT_EQ(f.BackHistory[0].FocusedPlayer, kAnn);

    // Tournament cell: the tournament view; there the same cell does nothing.
    DoubleClick(2, 1);
    EXPECT_EQ(f.ViewMode, core::TourViewMode);
    EXPECT_EQ(f.CurrentTourId, 10);
    DoubleClick(2, 1);
    // Entry 0 holds the newest view. Had the second double-click pushed another entry, Ann's entry
    // would have moved to index 2, so finding her still at index 1 shows nothing was added.
    EXPECT_EQ(f.BackHistory[1].FocusedPlayer, kAnn); // no further entry

    // Result cell: head to head of the row's players; there it does nothing.
    DoubleClick(5, 3);
    // Row 3 of tournament 10 is Bob against Dai Evans, and these become the pair.
    EXPECT_EQ(f.ViewMode, core::HeadToHeadViewMode);
    EXPECT_EQ(f.PairPlayer1, kBob);
    EXPECT_EQ(f.PairPlayer2, "Dai Evans");
    DoubleClick(5, 1);
    // In the head-to-head view a result cell leaves the pair as it was.
    EXPECT_EQ(f.PairPlayer1, kBob);

    // Date and round cells do nothing.
    const auto before = f.BackHistory;
    // The whole history is copied before these clicks and must compare equal after them.
    DoubleClick(3, 1);
    DoubleClick(4, 1);
    EXPECT_EQ(f.BackHistory, before);
}

// Three views are pushed in turn and walked back and forth. Back and Forward are enabled only
// while there is something to step to, and each step refills the grid of the restored view.
TEST_F(ViewsTest, BackAndForwardWalkThroughThreeViews)
{
    StartForm();
    TMainForm& f = *form;
    EXPECT_FALSE(f.Context().BackButton->isEnabled());
    EXPECT_FALSE(f.Context().ForwButton->isEnabled());
    // With no view shown yet, Back changes nothing.
    f.Context().BackButtonClick(); // nothing to go back to
    EXPECT_EQ(f.ViewMode, core::NoViewMode);

    f.ActiveFilter.DateFrom = QDate(2024, 1, 1);
    f.ActiveFilter.DateTo = QDate(2025, 1, 1);
    // A date-range filter limits Ann's view; it must survive the walk back unchanged.
    ShowPlayer(kAnn, false);
    // TourButton and HistoryButton both act on row 1 of the view shown when they are pressed.
    f.Context().TourButtonClick(); // row 1: Spring Open
    EXPECT_EQ(f.CurrentTourId, 10);
    f.Context().HistoryButtonClick(); // row 1: Ann against Bob
    EXPECT_EQ(f.ViewMode, core::HeadToHeadViewMode);
    EXPECT_TRUE(f.Context().BackButton->isEnabled());
    EXPECT_FALSE(f.Context().ForwButton->isEnabled());

    // Set so Back can be seen clearing it, just as a drill-down does.
    f.TodayTourName = "Some Open";
    f.Context().BackButtonClick();
    EXPECT_EQ(f.TodayTourName, "");
    EXPECT_EQ(f.ViewMode, core::TourViewMode);
    EXPECT_EQ(Column(5), (QStringList{"5-2", "w/o", "4-1"}));
    EXPECT_TRUE(f.Context().ForwButton->isEnabled());

    f.Context().BackButtonClick();
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    EXPECT_EQ(f.FocusedPlayer, kAnn);
    // The restored filter is not reset.
    EXPECT_EQ(f.ActiveFilter.DateFrom, QDate(2024, 1, 1));
    // Under the date filter Ann's list has four results, against the seven she has unfiltered.
    EXPECT_EQ(Column(5), (QStringList{"5-2", "w/o", "10-9", "6-2 ret."}));
    EXPECT_FALSE(f.Context().BackButton->isEnabled());
    EXPECT_TRUE(f.Context().ForwButton->isEnabled());

    f.Context().ForwButtonClick();
    // Two forward steps replay the tournament view and then the head to head; at the end Forward
    // disables.
    f.Context().ForwButtonClick();
    EXPECT_EQ(f.ViewMode, core::HeadToHeadViewMode);
    EXPECT_EQ(Column(5), (QStringList{"5-2", "4-0"}));
    EXPECT_FALSE(f.Context().ForwButton->isEnabled());
    EXPECT_TRUE(f.Context().BackButton->isEnabled());
}

TEST_F(ViewsTest, ContextButtonsSwitchToTheSelectedRowsViews)
{
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);
    // Ann is player 2 of row 3: Other takes player 1.
    Select(3);
    // Ann is player 2 in row 3, so Other takes player 1 of that row and shows Ed.
    f.Context().OtherButtonClick();
    EXPECT_EQ(f.FocusedPlayer, kEd);
    // Ed's row 1 is his win over Ann: Other takes player 2.
    f.Context().OtherButtonClick();
    EXPECT_EQ(f.FocusedPlayer, kAnn);

    f.CurrentTourId = 10;
    // CurrentTourId is set again before each tournament view because the previous button switched
    // to a player view. Row 3 of tournament 10 gives Bob as player 1 and Dai Evans as player 2.
    f.ShowTourView();
    Select(3);
    f.Context().Player1ButtonClick();
    EXPECT_EQ(f.FocusedPlayer, kBob);
    f.CurrentTourId = 10;
    f.ShowTourView();
    Select(3);
    f.Context().Player2ButtonClick();
    EXPECT_EQ(f.FocusedPlayer, "Dai Evans");

    // An empty list: the buttons fall back to the cards.
    f.PairPlayer1 = kChen;
    f.PairPlayer2 = kBob;
    f.ShowHeadToHeadView();
    // The pair has no match, so Player2 takes the pair's second player, Bob, from the card.
    f.Context().Player2ButtonClick();
    EXPECT_EQ(f.FocusedPlayer, kBob);
    f.PairPlayer1 = kChen;
    f.PairPlayer2 = kBob;
    // The pair is restored because the previous click switched to Bob's player view.
    f.ShowHeadToHeadView();
    const auto before = f.BackHistory;
    f.Context().TourButtonClick(); // no tournament: no history entry
    EXPECT_EQ(f.BackHistory, before);
    // Without a tournament the button also leaves the view mode as it was.
    EXPECT_EQ(f.ViewMode, core::HeadToHeadViewMode);
}

// For each view, the tool panel's shown buttons are compared in left-to-right order with their x
// positions. The panel's width and right edge must follow the last button.
TEST_F(ViewsTest, ToolPanelHoldsTheButtonsOfTheView)
{
    StartForm();
    TMainForm& f = *form;
    const struct
    {
        const char* name;
        std::function<void()> show;
        std::vector<QToolButton*> buttons;
        std::vector<int> lefts;
    } cases[] = {
        {"player view",
         [&] { ShowPlayer(kAnn); },
         {f.Context().BackButton, f.Context().ForwButton, f.Context().DetailButton,
          f.Context().NoteButton, f.Context().FiltersButton, f.Context().OtherButton,
          f.Context().TourButton, f.Context().HistoryButton, f.Context().ExcelButton},
         {2, 40, 84, 122, 160, 204, 242, 280, 324}},
        {"tournament view",
         [&] { f.CurrentTourId = 10, f.ShowTourView(); },
         {f.Context().BackButton, f.Context().ForwButton, f.Context().Player1Button,
          f.Context().Player2Button, f.Context().HistoryButton, f.Context().NoteButton,
          f.Context().TourDetButton, f.Context().PrevButton, f.Context().QButton,
          f.Context().DrawButton, f.Context().ExcelButton},
         {2, 40, 84, 122, 160, 204, 242, 280, 318, 356, 400}},
        {"head-to-head view",
         [&] { f.PairPlayer1 = kAnn, f.PairPlayer2 = kBob, f.ShowHeadToHeadView(); },
         {f.Context().BackButton, f.Context().ForwButton, f.Context().Detail2Button,
          f.Context().Player1Button, f.Context().Player2Button, f.Context().TourButton,
          f.Context().ExcelButton},
         {2, 40, 84, 128, 166, 204, 248}},
    };
    // All buttons are collected once and filtered per view. isHidden checks each button's own hide
    // flag, whether or not its parents are on screen.
    const QList<QToolButton*> all = f.Context().Tool->findChildren<QToolButton*>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        std::vector<QToolButton*> shown;
        for (QToolButton* button : all) {
            if (!button->isHidden())
                shown.push_back(button);
        }
        std::sort(shown.begin(), shown.end(),
                  [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
        EXPECT_EQ(shown, c.buttons);
        std::vector<int> lefts;
        for (QToolButton* button : shown)
            lefts.push_back(button->x());
        EXPECT_EQ(lefts, c.lefts);
        // The panel width is the last left edge plus 41; for the player view that is 324 + 38 + 3
        // = 365.
        EXPECT_EQ(f.Context().Tool->width(), c.lefts.back() + 38 + 3);
        // The tool panel ends 8 pixels short of the form's right edge, and Panel1 starts at the
        // panel's left edge.
        EXPECT_EQ(f.Context().Tool->x() + f.Context().Tool->width(), f.width() - 8);
        EXPECT_EQ(f.GridPanel().Panel1->x(), f.Context().Tool->x());
    }
    ShowPlayer(kAnn);
    EXPECT_EQ(f.Context().NoteButton->toolTip(), f.LanguageTable[47]);
    f.CurrentTourId = 10;
    f.ShowTourView();
    // The same Note button gets a different tooltip in the player view and in the tournament view.
    EXPECT_EQ(f.Context().NoteButton->toolTip(), f.LanguageTable[48]);
    EXPECT_EQ(f.Context().BackButton->toolTip(), f.LanguageTable[43]);
    EXPECT_EQ(f.GridPanel().MFImage->toolTip(), f.LanguageTable[124]);
}

// Resizing sets the form's minimum size, places the grid, the indicator panel and the tool panel,
// sets the column widths and lines up the score boards along the bottom.
TEST_F(ViewsTest, ResizePlacesGridColumnsAndBoards)
{
    StartForm();
    TMainForm& f = *form;
    // The expected pixel values below are the ones for DpiStep 0.
    ASSERT_EQ(f.DpiStep, 0);
    f.resize(500, 300);
    // A request below the minimum is raised to 792 by 575.
    EXPECT_EQ(f.size(), QSize(792, 575));

    EXPECT_EQ(f.minimumSize(), QSize(792, 575));

    ShowPlayer(kAnn);
    f.resize(1000, 700);
    EXPECT_EQ(f.Commands.ToolPanel->width(), 1000);
    EXPECT_EQ(f.GridPanel().Grid->width(), 961);
    // The grid height follows the form height: 700 - 265 = 435 pixels.
    EXPECT_EQ(f.GridPanel().Grid->height(), 700 - 265);
    EXPECT_EQ(f.GridPanel().IndicatorPanel->x(), 970);
    EXPECT_EQ(f.GridPanel().IndicatorPanel->y(), f.GridPanel().Grid->y() + 4);
    EXPECT_TRUE(f.GridPanel().IndicatorPanel->isVisible());
    const int widths[] = {181, 181, 295, 58, 64, 44, 22, 22, 26, 26, 26, -1, 0, 0};
    for (int col = 0; col < 14; ++col)
        EXPECT_EQ(f.GridPanel().Grid->ColWidths(col), widths[col]) << col;
    EXPECT_EQ(f.Boards.AllBoard->x(), 113);
    EXPECT_EQ(f.Boards.SeasonBoards[0]->x(), 190);
    EXPECT_EQ(f.Boards.SeasonBoards[4]->x(), 458);
    // The decider board follows the last season board by 77 + 67 + 67 + 77 + 77 = 365 pixels,
    // which puts it at x 823.
    EXPECT_EQ(f.Boards.DeciderBoard->x(), 458 + 77 + 67 + 67 + 77 + 77);
    EXPECT_EQ(f.Boards.DeciderBoard->y(), 700 - 114);
    EXPECT_EQ(f.Boards.MatchCountBoard->pos(),
              QPoint(1000 - f.Boards.MatchCountBoard->width() - 8, 113));
    EXPECT_EQ(f.Context().Tool->pos(), QPoint(1000 - f.Context().Tool->width() - 8, 71));

    // A list longer than the grid keeps column 2 narrower for the scroll bar.
    f.resize(1000, 575);
    // At a form height of 575 the grid is 575 - 265 = 310 pixels high, so column 2 keeps its 295
    // pixels.
    EXPECT_EQ(f.GridPanel().Grid->ColWidths(2), 295); // 7 matches fit in 310 pixels
    f.CurrentTourId = 10;
    f.ShowTourView();
    // The tournament view's grid is 67 pixels taller than the player view's at the same form
    // height: 377 pixels.
    EXPECT_EQ(f.GridPanel().Grid->height(), 575 - 265 + 67);
}

TEST_F(ViewsTest, SwitchSexHidesTheViewAndBackShowsTheOneBefore)
{
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);
    f.CurrentTourId = 10;
    // Pushes the shown player view onto the history so that Back after the switch has a view to
    // return to.
    f.PushViewHistory(false);
    f.ShowTourView();
    f.TodayListIndex = 3;
    f.TodayGridRow = 4;
    // The switch resets the today list index and row to 0 and hides the grid, panels, header and
    // boards. The view mode stays as it was.
    f.SwitchSexExecute();
    EXPECT_EQ(f.TodayListIndex, 0);
    EXPECT_EQ(f.TodayGridRow, 0);
    EXPECT_EQ(f.ViewMode, core::TourViewMode);
    for (QWidget* w : std::initializer_list<QWidget*>{f.GridPanel().Grid, f.Context().Tool,
                                                      f.Header().Label1, f.Header().Flag1Image,
                                                      f.Boards.MatchCountBoard, f.Boards.AllBoard,
                                                      f.Boards.DeciderBoard, f.Header().PoundLabel})
        EXPECT_FALSE(w->isVisible());

    // Back shows the pushed player view again, with all seven of Ann's results and its widgets
    // visible.
    f.Context().BackButtonClick();
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    EXPECT_TRUE(f.GridPanel().Grid->isVisible());
    EXPECT_TRUE(f.Context().Tool->isVisible());
    EXPECT_TRUE(f.Boards.AllBoard->isVisible());
    EXPECT_EQ(Column(5).size(), 7);
}

} // namespace viewtest

namespace viewtest {

// Moving the mouse over a cell sets the grid's tooltip. It holds the cell text only when that text
// does not fit its column; date and result cells get no hint.
TEST_F(ViewsTest, HintShowsTextThatDoesNotFit)
{
    StartForm();
    ShowPlayer(kAnn);
    TMainForm& f = *form;
    f.GridPanel().Grid->SetColWidths(1, 30);
    // Columns 1 and 3 are narrowed to 30 and 20 pixels so their texts no longer fit. Column 0
    // keeps its width.
    f.GridPanel().Grid->SetColWidths(3, 20);
    const struct
    {
        int col;
        int row;
        QString hint;
    } cases[] = {
        {1, 1, kBob}, // too narrow
        {0, 1, ""},   // fits
        {3, 1, ""},   // dates never
        {5, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        const QPoint at = CellCenter(c.col, c.row);
        // The pointer is placed at the cell's centre, and the hint is read back from the grid's
        // tooltip.
        f.GridPanel().GridMouseMove(at.x(), at.y());
        EXPECT_EQ(f.GridPanel().Grid->toolTip(), c.hint);
    }
}

} // namespace viewtest
