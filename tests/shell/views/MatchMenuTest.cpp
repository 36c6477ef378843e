// The grid's pop-up menu and the indicators of the selected match.
#include "ViewFixture.h"

#include "browser/Lik.h"
#include "browser/Photo.h"
#include "core/MatchGridFill.h"
#include "live/Odds.h"
#include "live/Scoring.h"
#include "notes/Notepad.h"
#include "widgets/Dialogs.h"
#include "widgets/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace viewtest {

namespace {

// A button pressed and released at a point of a widget.
void Click(QWidget* target, QPoint at, Qt::MouseButton button)
{
    // Both events go through sendEvent, so the widget handles them before Click returns. The press
    // carries the button in its held-buttons mask; the release carries NoButton because nothing
    // stays held.
    const QPoint global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// A right click and the menu request after it.
void RightClick(QWidget* target, QPoint at)
{
    // The context menu arrives as its own event, so it is sent after the click. This lets the
    // press act first, for example by selecting the row under it, before the menu handler runs.
    Click(target, at, Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &menu);
}

void LeftClick(QWidget* target)
{
    // The click lands at the centre of the widget's own rectangle, in local coordinates.
    Click(target, target->rect().center(), Qt::LeftButton);
}

// What the notes editor was opened on, and the flags while it showed.
struct EditorSeen
{
    QString title;
    core::NoteRow row;
    // The defaults are a key of -1 and busy set to true. A test whose editor never opened
    // therefore fails any check that expects a real key or a clear flag.
    int noteKey = -1;
    bool busy = true;
};

} // namespace

class MatchMenu : public ViewsTest
{
  protected:
    // CellRect gives the cell's rectangle, and the click goes to the grid's viewport at that
    // rectangle's centre.
    void RightClickCell(int col, int row)
    {
        const widgets::StringGrid* grid = form->GridPanel().Grid;
        const QRect cell = grid->CellRect(col, row);
        RightClick(form->GridPanel().Grid->viewport(), cell.center());
    }

    // Captions come in the order A1, B1, D1, E1, C1, F1: player 1, player 2, tournament, match,
    // photos, frame scores. The expected lists in the tests follow this order.
    QStringList Captions() const
    {
        QStringList texts;
        for (QAction* item : {form->Menu().A1, form->Menu().B1, form->Menu().D1, form->Menu().E1,
                              form->Menu().C1, form->Menu().F1})
            texts << item->text();
        return texts;
    }

    // Opens the notes editor through `open` and tells what it was opened on.
    EditorSeen Editor(const std::function<void()>& open)
    {
        // The callback reads the editor's title and row, and the form's NoteKey and BusyFlag,
        // while the editor is modal. It then accepts the editor so that `open` can return.
        EditorSeen seen;
        dialogs::AnswerNextDialog([&](QDialog& dialog) {
            auto& editor = dynamic_cast<TNotepadForm&>(dialog);
            seen.title = editor.windowTitle();
            seen.row = editor.Row();
            seen.noteKey = form->NoteKey;
            seen.busy = form->BusyFlag;
            editor.accept();
        });
        open();
        // A pending answer left over means the callback never ran, so no notes editor was shown.
        EXPECT_EQ(dialogs::PendingAnswers(), 0) << "no editor opened";
        return seen;
    }
};

// Right-clicking column 2 of row 5 moves the selection there before the menu shows. Notes editors
// then run with BusyFlag clear and a NoteKey switched to their subject. The photos dialog runs
// with BusyFlag set.
TEST_F(MatchMenu, ARightClickOnRowFiveSelectsItAndEveryItemActsOnItsMatch)
{
    StartForm();
    ShowPlayer(kAnn);
    TMainForm& f = *form;
    // ShowPlayer leaves row 1 selected, so the right click below is what moves the selection to
    // row 5.
    ASSERT_EQ(f.GridPanel().Grid->Row(), 1);
    // Row 5: Ann against Bob at the 2023 edition of the tournament of row 1.
    ASSERT_EQ(f.GridPanel().Grid->Cells(3, 5), "15.09.2023g");

    // The menu is hidden right away so that the actions can be triggered directly, as the modal
    // menu loop is not needed.
    RightClickCell(2, 5);
    EXPECT_EQ(f.GridPanel().Grid->Row(), 5);
    EXPECT_TRUE(f.Menu().PopupMenu3->isVisible());
    f.Menu().PopupMenu3->hide();
    EXPECT_EQ(Captions(),
              (QStringList{"Notes on " + kAnn, "Notes on " + kBob, "Notes on the tournament",
                           "Notes on the match", "Photos", "Frame scores"}));

    // While the editor shows, NoteKey is Bob's. Afterwards it returns to Ann's, the key of the
    // view.
    const EditorSeen player = Editor([&] { f.Menu().B1->trigger(); });
    EXPECT_EQ(player.row.key, Bob);
    EXPECT_EQ(player.noteKey, Bob);
    EXPECT_TRUE(player.title.endsWith(kBob));
    EXPECT_FALSE(player.busy);
    EXPECT_EQ(f.NoteKey, Ann);

    const EditorSeen tour = Editor([&] { f.Menu().D1->trigger(); });
    // A tournament note key is 200000 plus the tournament id. Row 5 belongs to tournament 14,
    // giving 200014, just as the tour view of tournament 10 uses 200010.
    EXPECT_EQ(tour.row.key, 200014);
    EXPECT_TRUE(tour.title.endsWith("Spring Open (10.09.2023)")) << tour.title.toStdString();
    EXPECT_EQ(f.NoteKey, Ann);

    const EditorSeen match = Editor([&] { f.Menu().E1->trigger(); });
    // A match note is keyed by both player ids, the tournament id and the round id.
    EXPECT_EQ((std::vector<int>{match.row.id1, match.row.id2, match.row.idT, match.row.idR}),
              (std::vector<int>{Ann, Bob, 14, 19}));
    EXPECT_TRUE(match.title.endsWith(kAnn + " - " + kBob + " (15.09.2023)"));
    EXPECT_FALSE(match.busy);

    QStringList photoTexts;
    bool busy = false;
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        auto& photos = dynamic_cast<TPhotoForm&>(dialog);
        photoTexts << photos.Label6->text() << photos.Label7->text() << photos.Label4->text()
                   << photos.Label5->text() << photos.Label3->text();
        busy = f.BusyFlag;
    });
    // The photos dialog shows players, tournament, date and result. Unlike the notes editor, it
    // holds BusyFlag set while it is open.
    f.Menu().C1->trigger();
    EXPECT_EQ(photoTexts, (QStringList{kAnn, kBob, "Spring Open", "15.09.2023", "4-0"}));
    EXPECT_TRUE(busy);
    EXPECT_FALSE(f.BusyFlag);

    // Row 5 has no frame scores.
    f.Menu().F1->trigger();
    // Four dialogs were shown: three notes editors and the photos dialog. F1 on a row without
    // frame scores adds none.
    EXPECT_EQ(dialogs::ShownCount(), 4);
}

// Row 3 is selected first and its captions are kept. Neither a right click on the header nor one
// in the empty space below the last row may move the selection or change the captions, even though
// the header click opens the menu.
TEST_F(MatchMenu, ARightClickOnTheHeaderOrBelowTheRowsChangesNothing)
{
    StartForm();
    ShowPlayer(kAnn);
    TMainForm& f = *form;
    RightClickCell(0, 3);
    f.Menu().PopupMenu3->hide();
    const QStringList captions = Captions();
    ASSERT_EQ(captions[0], "Notes on " + kEd);

    const QRect header = f.GridPanel().Grid->HeaderRect();
    // HeaderRect is in the grid's coordinates, so childAt finds the header widget. The event then
    // goes to that widget at a point local to it.
    RightClick(f.GridPanel().Grid->childAt(header.center()), QPoint(20, header.height() / 2));
    EXPECT_TRUE(f.Menu().PopupMenu3->isVisible()) << "the menu opens on the header too";
    f.Menu().PopupMenu3->hide();
    // The point is 7 pixels below the last row's bottom edge. The ASSERT_LT keeps it inside the
    // viewport, so the click really lands on empty space and not outside the grid.
    const int below =
        f.GridPanel().Grid->CellRect(0, f.GridPanel().Grid->RowCount() - 1).bottom() + 7;
    ASSERT_LT(below, f.GridPanel().Grid->viewport()->height());
    RightClick(f.GridPanel().Grid->viewport(), QPoint(20, below));
    f.Menu().PopupMenu3->hide();

    EXPECT_EQ(f.GridPanel().Grid->Row(), 3);
    EXPECT_EQ(Captions(), captions);
}

// The pair has no matches, so row 1 is blank. Every menu item shows the same LanguageTable[70]
// text, and neither the items nor any indicator opens a dialog, changes NoteKey, sets BusyFlag or
// shows the odds window.
TEST_F(MatchMenu, InAnEmptyViewEveryItemReadsNoMatchAndDoesNothing)
{
    StartForm();
    ShowPlayer("Al Smith/Bo Jones");
    TMainForm& f = *form;
    ASSERT_EQ(f.GridPanel().Grid->Cells(0, 1), "");
    const int noteKey = f.NoteKey;
    RightClickCell(0, 1);
    f.Menu().PopupMenu3->hide();
    // All six captions are the same text, checked through QStringList's count-and-value
    // constructor.
    EXPECT_EQ(Captions(), QStringList(6, f.LanguageTable[70]));
    for (QAction* item :
         {f.Menu().A1, f.Menu().B1, f.Menu().D1, f.Menu().E1, f.Menu().C1, f.Menu().F1})
        item->trigger();
    for (QLabel* indicator :
         {f.GridPanel().MFImage, f.GridPanel().OImage, f.GridPanel().LIImage, f.GridPanel().P1Image,
          f.GridPanel().P2Image, f.GridPanel().NTImage, f.GridPanel().NMImage})
        LeftClick(indicator);
    // A count of zero across six actions and seven indicator clicks shows that each one returns
    // early on an empty row.
    EXPECT_EQ(dialogs::ShownCount(), 0);
    EXPECT_EQ(f.NoteKey, noteKey);
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_FALSE(form->Windows.Odds()->isVisible());
}

// In tour view 10 the player and tournament indicators open notes on their own keys. After each
// editor closes, NoteKey goes back to the view's 200010.
TEST_F(MatchMenu, NoteIndicatorsPutTheViewsNoteKeyBack)
{
    StartForm();
    TMainForm& f = *form;
    f.CurrentTourId = 10;
    f.ShowTourView();
    ASSERT_EQ(f.NoteKey, 200010);
    const QString player1 = f.GridPanel().Grid->Cells(0, 1);
    // The player in row 1 depends on the view's ordering, so the expected id is derived from the
    // cell instead of being fixed.
    const int player1Id = player1 == kAnn ? Ann : Bob;

    const struct
    {
        QLabel* control;
        int key;
    } cases[] = {{f.GridPanel().N1Label, player1Id},
                 {f.GridPanel().P1Image, player1Id},
                 {f.GridPanel().NTImage, 200010}};
    // For each control the editor must open on its key with BusyFlag clear, and NoteKey must be
    // restored afterwards.
    for (const auto& c : cases) {
        const EditorSeen seen = Editor([&] { LeftClick(c.control); });
        EXPECT_EQ(seen.row.key, c.key) << c.control->objectName().toStdString();
        EXPECT_FALSE(seen.busy);
        EXPECT_EQ(f.NoteKey, 200010);
    }
    // The match indicator opens a match note, recognised by IsMatch, for a match of tournament 10.
    const EditorSeen match = Editor([&] { LeftClick(f.GridPanel().NMLabel); });
    EXPECT_TRUE(match.row.IsMatch());
    EXPECT_EQ(match.row.idT, 10);
    EXPECT_EQ(f.NoteKey, 200010);
}

TEST_F(MatchMenu, FrameScoresOpenTheSheetOfTheRowOrOfTheRecord)
{
    // Row 4 of Ann's view: a list whose second frame is no score.
    folder->Exec("viveded.mdb", "insert into stats values (1, 4, 11, '(70) 70-1', '1-x')");
    // The inserted stats row gives row 4 a frame list whose second entry, 'x', cannot be read as a
    // number.
    StartForm();
    ShowPlayer(kAnn);
    TMainForm& f = *form;

    // Row 1: the result counts 7 frames, the list 2: "Error", then the sheet.
    QStringList sheetTexts;
    bool busy = false;
    // The Ok answer and the sheet callback are queued in the order the two dialogs appear: first
    // the count mismatch message, then the sheet.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        auto& sheet = dynamic_cast<TLikForm&>(dialog);
        sheetTexts << sheet.tLabel->text() << sheet.DateLabel->text() << sheet.RoundLabel->text()
                   << QString::number(sheet.Rows().size());
        busy = f.BusyFlag;
    });
    RightClickCell(0, 1);
    f.Menu().PopupMenu3->hide();
    f.Menu().F1->trigger();
    EXPECT_EQ(sheetTexts, (QStringList{"Spring Open", "15.09.2024", "Round 19", "2"}));
    EXPECT_TRUE(busy);
    EXPECT_FALSE(f.BusyFlag);

    // The bad list, after "Error" for its count: the failure is shown and the sheet does not
    // open.
    for (auto open : {std::function<void()>([&] { LeftClick(f.GridPanel().MFLabel); }),
                      std::function<void()>([&] { f.Menu().F1->trigger(); })}) {
        // Each route, the MF label and the F1 item, is tried on row 4 with two Ok answers queued.
        // The two messages are the count message and the conversion failure, and the latter must
        // be the last one shown.
        const int shown = dialogs::ShownCount();
        RightClickCell(0, 4);
        f.Menu().PopupMenu3->hide();
        // Two answers are queued because row 4 raises two messages before its handler gives up.
        dialogs::AnswerNext(dialogs::Answer::Ok);
        dialogs::AnswerNext(dialogs::Answer::Ok);
        open();
        EXPECT_EQ(dialogs::ShownCount(), shown + 2);
        EXPECT_EQ(dialogs::LastShown().text, "'x' is not a valid integer value");
        EXPECT_FALSE(f.BusyFlag);
    }

    // Without frame scores nothing opens.
    const int shown = dialogs::ShownCount();
    // Row 2 has no frame scores, so the indicator and the menu item show nothing and leave
    // BusyFlag clear.
    Select(2);
    LeftClick(f.GridPanel().MFImage);
    f.Menu().F1->trigger();
    EXPECT_EQ(dialogs::ShownCount(), shown);
    EXPECT_FALSE(f.BusyFlag);
}

// The odds and live scoring windows are non-modal. They stay visible, and selecting another row
// and clicking again reloads them instead of opening new ones.
TEST_F(MatchMenu, OddsAndLiveScoresLoadTheSelectedMatchAndStayOpen)
{
    StartForm();
    ShowPlayer(kAnn);
    TMainForm& f = *form;
    LeftClick(f.GridPanel().OLabel);
    EXPECT_TRUE(form->Windows.Odds()->isVisible());
    // The file name joins the match's two player ids, the tournament id and the round id with
    // dashes. For row 1 that is Ann (1), Bob (2), tournament 10 and round 19.
    EXPECT_EQ(form->Windows.Odds()->MatchFile(), "1-2-10-19.txt");
    Select(3);
    LeftClick(f.GridPanel().OImage);
    // Row 3 loads its own file into the window that is already open.
    EXPECT_EQ(form->Windows.Odds()->MatchFile(), "5-1-11-18.txt");
    LeftClick(f.GridPanel().LIImage);
    EXPECT_TRUE(form->Windows.Scoring()->isVisible());
    EXPECT_EQ(form->Windows.Scoring()->MatchFile(), "5-1-11-18.txt");
    EXPECT_FALSE(f.BusyFlag);
}

} // namespace viewtest
