// The ranking list on the services fake, and the main window's Ratings command.
#include "details/Rating.h"

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "shell/views/ViewFixture.h"
#include "support/FakeServices.h"
#include "support/GridTexts.h"
#include "support/ProgramFolder.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"
#include "widgets/Flags.h"
#include "widgets/HelpViewer.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Ranked players inserted out of order, one without points, one from a country without a
// flag, and three that are not ranked.
const char* const kData = R"(
    insert into players (id_p, name_p, country_p, rank_p, point_p) values
        (1, 'Unranked Null', 'ENG', NULL, 500),
        (2, 'Hua Bowen', 'TPE', 2, 30480),
        (3, 'Bob "Rocket" O''Brien', 'IRL', 4, NULL),
        (4, 'Osen Lomshaw', 'ENG', 1, 44220),
        (5, 'Unranked Zero', 'SCO', 0, 0),
        (6, 'Joan o''Neil', 'XYZ', 3, 27000),
        (7, 'Minus One', 'WAL', -1, 10);
)";

// Each test gets a fresh folder filled with kData. CursorCol 0x00808000 read as BGR is rgb(0, 128,
// 128), the cursor colour expected in the cell test. ShowHints is on, so the buttons' tooltips are
// set.
class RatingForm : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialogs::ResetForTesting();
        Help::ResetForTesting();
        folder = std::make_unique<testsupport::ProgramFolder>();
        folder->CreateDatabases({demo::DbKind::Main});
        folder->Exec("viveded.mdb", kData);
        main.mainConnectionString = core::MainConnectionString(QString());
        main.state.CursorCol = 0x00808000; // stored as 0x00BBGGRR
        main.state.ShowHints = true;
    }

    void TearDown() override
    {
        list.reset();
        folder.reset();
        Help::ResetForTesting();
        dialogs::ResetForTesting();
    }

    // A shown list after its first filling.
    void Open()
    {
        // The window is shown, and then the timer's slot is called directly, so the grid is filled
        // without waiting for the timer.
        list = std::make_unique<TRatingForm>(main);
        list->show();
        list->Timer1Timer();
    }

    QStringList Row(int row) const { return testsupport::GridRow(*list->Grid, row); }

    // Sends press, release, double-click and release to the centre of the row's column-1 cell, the
    // order in which Qt delivers a real double click. Release events carry no held button.
    void DoubleClickRow(int row)
    {
        widgets::StringGrid& grid = *list->Grid;
        const QPoint at = grid.CellRect(1, row).center();
        const QPoint global = grid.viewport()->mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(grid.viewport(), &event);
        }
    }

    // The key goes to the given control, not to the window.
    void Key(QWidget* to, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
    }

    std::unique_ptr<testsupport::ProgramFolder> folder;
    testsupport::FakeServices main;
    std::unique_ptr<TRatingForm> list;
};

TEST_F(RatingForm, ListsTheRankedPlayersBestFirstOnceTheTimerTicks)
{
    list = std::make_unique<TRatingForm>(main);
    list->show();
    // Before the timer ticks, the grid is hidden, but its header row is already set and the
    // single-shot timer is running.
    EXPECT_FALSE(list->Grid->isVisible());
    EXPECT_TRUE(list->Timer1->isActive());
    EXPECT_TRUE(list->Timer1->isSingleShot());
    EXPECT_EQ(Row(0), (QStringList{"Pos.", "Player", "Country", "Points"}));
    EXPECT_EQ(list->windowTitle(), "World ranking");
    EXPECT_EQ(list->Label1->text(), "Search:");
    EXPECT_EQ(list->SpeedButton1->toolTip(), "Clear search field");
    EXPECT_EQ(list->SpeedButton2->toolTip(), "Paste clipboard into search field");

    list->Timer1Timer();
    EXPECT_FALSE(list->Timer1->isActive());
    EXPECT_TRUE(list->Grid->isVisible());
    // Unranked players (no rank, 0, below 0) are left out; points without a value stay empty.
    ASSERT_EQ(list->Grid->RowCount(), 5);
    EXPECT_EQ(Row(1), (QStringList{"1", "Osen Lomshaw", "ENG", "44220"}));
    EXPECT_EQ(Row(2), (QStringList{"2", "Hua Bowen", "TPE", "30480"}));
    EXPECT_EQ(Row(3), (QStringList{"3", "Joan o'Neil", "XYZ", "27000"}));
    EXPECT_EQ(Row(4), (QStringList{"4", "Bob \"Rocket\" O'Brien", "IRL", ""}));
    // After filling, the first player row is selected.
    EXPECT_EQ(list->Grid->Row(), 1);
}

TEST_F(RatingForm, SearchSelectsTheFirstNameContainingTheTextInAnyCase)
{
    Open();
    struct Case
    {
        const char* text;
        int row; // the selected row afterwards
    };
    // Each text is typed after the one before it; no match and an empty text keep the row.
    const Case cases[] = {
        {"o'", 3}, {"O'B", 4}, {"O'Bx", 4}, {"", 4}, {"BOWEN", 2}, {"\"rocket\"", 4}, {"'", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        list->Edit1->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(list->Grid->Row(), c.row);
    }

    // The clear button empties the text and returns to row 1, whereas typing an empty text leaves
    // the row unchanged.
    list->SpeedButton1->click();
    EXPECT_EQ(list->Edit1->text(), "");
    EXPECT_EQ(list->Grid->Row(), 1);

    // The paste button puts the clipboard text into the edit, and the search then finds "lomshaw"
    // in row 1, starting from row 4.
    QGuiApplication::clipboard()->setText("lomshaw");
    list->Grid->SetRow(4);
    list->SpeedButton2->click();
    EXPECT_EQ(list->Edit1->text(), "lomshaw");
    EXPECT_EQ(list->Grid->Row(), 1);
}

TEST_F(RatingForm, DoubleClickShowsThePlayersViewAndCloses)
{
    struct Case
    {
        const char* name;
        int viewMode;
        QStringList calls;
    };
    // With a view shown, the current view is pushed onto the back list before the player view is
    // shown. With NoViewMode, only the player view is shown.
    const Case cases[] = {
        {"a view shown: it goes on the back list",
         core::TourViewMode,
         {"PushViewHistory(false)", "ShowPlayerView(true)"}},
        {"no view yet: no back entry", core::NoViewMode, {"ShowPlayerView(true)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.calls.clear();
        main.state.ViewMode = c.viewMode;
        main.state.FocusedPlayer.clear();
        Open();
        // "o'b" selects row 4 before the double click, so the click lands on the row that is
        // already current.
        list->Edit1->setText("o'b");
        DoubleClickRow(4);
        EXPECT_EQ(main.calls, c.calls);
        EXPECT_EQ(main.state.FocusedPlayer, "Bob \"Rocket\" O'Brien");
        EXPECT_EQ(list->result(), QDialog::Accepted);
        EXPECT_FALSE(list->isVisible());
    }
}

TEST_F(RatingForm, AnEmptyListShowsItsHeaderAndADoubleClickChoosesNobody)
{
    // With every rank NULL, the grid has the header and one blank row.
    folder->Exec("viveded.mdb", "update players set rank_p = NULL");
    main.state.ViewMode = core::PlayerViewMode;
    main.state.FocusedPlayer = "Hua Bowen";
    Open();
    EXPECT_TRUE(list->Grid->isVisible());
    ASSERT_EQ(list->Grid->RowCount(), 2);
    EXPECT_EQ(Row(1), (QStringList{"", "", "", ""}));

    // Double-clicking the blank row makes no call, keeps the focused player and leaves the window
    // open. Typing "a" afterwards finds nothing.
    DoubleClickRow(1);
    list->Edit1->setText("a");
    EXPECT_TRUE(main.calls.isEmpty());
    EXPECT_EQ(main.state.FocusedPlayer, "Hua Bowen");
    EXPECT_TRUE(list->isVisible());
}

TEST_F(RatingForm, EscClosesAndF1OpensTheHelpTopic)
{
    Open();
    // F1 on the search edit opens the help topic "work12e" and leaves the window open.
    Key(list->Edit1, Qt::Key_F1);
    EXPECT_EQ(Help::LastTopic(), "work12e");
    EXPECT_TRUE(list->isVisible());

    // Esc on the grid rejects the dialog without calling the services.
    Key(list->Grid, Qt::Key_Escape);
    EXPECT_EQ(list->result(), QDialog::Rejected);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(main.calls.isEmpty());
}

TEST_F(RatingForm, CellsShowTheFlagUnlessTheContrastCursorCoversIt)
{
    Open();
    const auto pixelOf = [this](int col, int row, bool selected, QPoint at) {
        QImage image(200, 19, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        list->GridDrawCell(painter, col, row, image.rect(), selected);
        return QColor(image.pixel(at));
    };
    const QColor button = list->Grid->palette().color(QPalette::Button);
    const QColor cursor(0, 128, 128);
    // The pixel at (12, 8) of the flag pixmap lands at (14, 9) once the flag is drawn at (2, 1).
    const QPoint inFlag(14, 9); // the middle of the flag, drawn at (2, 1)
    const QColor flag = widgets::FlagPixmap("ENG").toImage().pixelColor(12, 8);
    // The flag's colour must differ from the white cell background, or the flag cases would pass
    // with no flag drawn.
    ASSERT_NE(flag, QColor(Qt::white));
    const QPoint blank(190, 16); // far right, below the text
    struct Case
    {
        const char* name;
        int col;
        int row;
        bool selected;
        bool contrast;
        QPoint at;
        QColor colour;
    };
    // The selected cell's frame is one pixel wide on every edge of the 200 by 19 image: (0, 9),
    // (100, 0) and (199, 18). (198, 17), just inside, stays white.
    const Case cases[] = {
        {"header", 2, 0, false, false, blank, button},
        {"plain cell", 1, 1, false, false, blank, Qt::white},
        {"flag", 2, 1, false, false, inFlag, flag},
        {"flag, selected without the contrast cursor", 2, 1, true, false, inFlag, flag},
        {"flag under the contrast cursor", 2, 1, true, true, inFlag, cursor},
        {"selected cell's frame", 1, 1, true, false, QPoint(0, 9), cursor},
        {"selected cell's frame, top", 1, 1, true, false, QPoint(100, 0), cursor},
        {"selected cell's frame, bottom right", 1, 1, true, false, QPoint(199, 18), cursor},
        {"inside the selected cell's frame", 1, 1, true, false, QPoint(198, 17), Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.state.ContrCursor = c.contrast;
        EXPECT_EQ(pixelOf(c.col, c.row, c.selected, c.at), c.colour);
    }
}

TEST_F(RatingForm, EveryControlAndColumnFitsAtEachDpiStep)
{
    // DPI steps 0 to 2 give row heights of 19, 23 and 27, that is 19 + 4 × step.
    for (const int step : {0, 1, 2}) {
        SCOPED_TRACE(step);
        main.state.DpiStep = step;
        Open();
        // Pending layout events run before anything is measured.
        QApplication::processEvents();
        testsupport::ExpectTidyLayout(list.get());
        const widgets::StringGrid& grid = *list->Grid;
        EXPECT_LE(grid.ColumnsLength(), grid.viewport()->width());
        EXPECT_EQ(grid.DefaultRowHeight(), 19 + 4 * step);
        EXPECT_GE(list->width(), TRatingForm::kClientWidth);
        EXPECT_GE(grid.y(), list->Edit1->geometry().bottom());
        // The window is destroyed after each step, so the next Open builds a new window under the
        // new DpiStep.
        list.reset();
    }
}

} // namespace

namespace viewtest {

TEST_F(ViewsTest, RatingsCommandSwitchesToTheChosenPlayerAndBackReturns)
{
    StartForm();
    TMainForm& f = *form;
    ShowPlayer(kAnn);

    bool busy = false;
    QStringList listed;
    // The callback runs while the dialog is open. It fills the list itself, records column 1 of
    // every row, searches "o'b" and double-clicks the selected row.
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        auto& list = dynamic_cast<TRatingForm&>(dialog);
        busy = f.BusyFlag;
        list.Timer1Timer();
        for (int row = 1; row < list.Grid->RowCount(); ++row)
            listed << list.Grid->Cells(1, row);
        list.Edit1->setText("o'b");
        list.GridDblClick();
    });
    f.Commands.RatingsSpeedButtonClick();
    EXPECT_TRUE(busy);
    // BusyFlag was set while the list was open and is cleared once the command returns.
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_EQ(listed, (QStringList{kAnn, kEd, kBob, "Dai Evans"}));
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    EXPECT_EQ(f.FocusedPlayer, kBob);
    EXPECT_EQ(f.Header().Label1->text(), kBob);

    // Back takes the entry pushed before the switch and returns to kAnn.
    f.Context().BackButtonClick();
    EXPECT_EQ(f.FocusedPlayer, kAnn);
    EXPECT_EQ(f.Header().Label1->text(), kAnn);
}

} // namespace viewtest
