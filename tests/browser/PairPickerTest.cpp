/*
 * Tests the pair picker THistoryForm on the services fake, over a database of 29 listed players
 * and the reserved player 160, and then the Head-to-head command that opens it from the real main
 * window. The picker's constructor leaves both lists empty until a single 50 ms timer tick, so the
 * fixture shows it and calls Timer1Timer itself before checking anything. Helpers read names and
 * the selection through each list's model and selection model, and type by sending key events to a
 * search box's line edit. The command tests queue an answer with dialogs::AnswerNextDialog, which
 * fills the modal picker, chooses two names and presses OK.
 */
#include "browser/History.h"

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "platform/Settings.h"
#include "shell/views/ViewFixture.h"
#include "support/FakeServices.h"
#include "support/KeptSize.h"
#include "support/OpenWindow.h"
#include "support/ProgramFolder.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/LetterKeyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The SQL in PlayersSql stores this name with the apostrophe doubled, as a quoted SQL literal
// needs.
const QString kBob = QStringLiteral("Bob \"Rocket\" O'Brien");

// Five named players, the reserved player 160 and 24 more, so that a list has to
// scroll: sorted, "Zed k" stands at index 4 + k.
QString PlayersSql()
{
    QString sql = R"(
        insert into players (id_p, name_p) values
            (1, 'Ann Archer'), (2, 'Bob "Rocket" O''Brien'), (3, 'Chen Wu'), (4, 'Dai Evans'),
            (5, 'Ed Frost'), (160, 'Anon Reserved');
    )";
    // Ids 21 to 44 named "Zed 01" to "Zed 24"; the two-digit padding keeps text order equal to
    // number order, so "Zed 10" sorts after "Zed 09".
    for (int k = 1; k <= 24; ++k)
        sql += QStringLiteral("insert into players (id_p, name_p) values (%1, 'Zed %2');")
                   .arg(20 + k)
                   .arg(k, 2, 10, QChar('0'));
    return sql;
}

// The names each list shows for an empty search, in list order and without the reserved player.
QStringList Everybody()
{
    QStringList names = {"Ann Archer", kBob, "Chen Wu", "Dai Evans", "Ed Frost"};
    for (int k = 1; k <= 24; ++k)
        names << QStringLiteral("Zed %1").arg(k, 2, 10, QChar('0'));
    return names;
}

QStringList Listed(const QListView* list)
{
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names << list->model()->index(row, 0).data().toString();
    return names;
}

// Empty when nothing or more than one entry is selected, so an empty expectation means "no single
// selection".
QString Selected(const QListView* list)
{
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.size() == 1 ? selected.first().data().toString() : QString();
}

// Makes `name` the list's current and selected entry, as a click does.
void Choose(QListView* list, const QString& name)
{
    // A name that is not listed gives indexOf -1, and the model returns an invalid index for row
    // -1.
    list->setCurrentIndex(list->model()->index(int(Listed(list).indexOf(name)), 0));
}

void Press(QWidget* target, int key, const QString& text = QString())
{
    // The event carries no native scan code, only the key and its text; sendEvent delivers it at
    // once.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}

void Type(QComboBox* box, const QString& text)
{
    // The key code is the upper-case character, as Qt's letter key codes are, while the text keeps
    // the character's own case: 'a' is sent as key 'A' with text "a".
    for (QChar c : text)
        Press(box->lineEdit(), c.toUpper().unicode(), QString(c));
}

// The picker on the fake main window, over a program folder of its own.
class PairPicker : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialogs::ResetForTesting();
        Help::ResetForTesting();
        folder.CreateDatabases({demo::DbKind::Main});
        folder.Exec("viveded.mdb", PlayersSql());
        // The fake reads players from the folder's viveded.mdb, which SetUp has just filled.
        main.mainConnectionString = core::PlainConnectionString("viveded.mdb");
        // The last shown pair, which a freshly opened picker selects in its two lists.
        main.state.PairPlayer1 = "Chen Wu";
        main.state.PairPlayer2 = "Ed Frost";
    }

    void TearDown() override
    {
        picker.reset();
        Help::ResetForTesting();
        dialogs::ResetForTesting();
    }

    // A shown picker after its first filling.
    void Open()
    {
        // Timer1Timer is called straight after show instead of waiting 50 ms for the timer.
        picker = std::make_unique<THistoryForm>(main);
        picker->show();
        picker->Timer1Timer();
    }

    QListView* List(int side) const { return side == 0 ? picker->ListBox1 : picker->ListBox2; }
    QComboBox* Search(int side) const
    {
        return side == 0 ? picker->Player1ComboBox : picker->Player2ComboBox;
    }
    // indexAt takes viewport coordinates, so the row at (2, 2) is the first visible one.
    int TopRow(int side) const { return List(side)->indexAt(QPoint(2, 2)).row(); }

    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
    std::unique_ptr<THistoryForm> picker;
};

TEST_F(PairPicker, EmptyTextsListEverybodyButTheReservedPlayerWithThePairSelected)
{
    main.state.PickedPair1 = "Earlier";
    main.state.PickedPair2 = "Choice";
    picker = std::make_unique<THistoryForm>(main);
    // Building the picker clears whatever pair was picked before.
    EXPECT_EQ(main.state.PickedPair1, "");
    EXPECT_EQ(main.state.PickedPair2, "");
    // The lists wait for the timer's single tick.
    EXPECT_TRUE(Listed(picker->ListBox1).isEmpty());
    EXPECT_TRUE(picker->Timer1->isActive());
    EXPECT_EQ(picker->Timer1->interval(), 50);
    picker.reset();

    struct Case
    {
        const char* name;
        QString pair1, pair2;
        QString selected1, selected2;
    };
    // A pair name that is reserved or not in the database, or an empty one, leaves that list on
    // its first entry, Ann Archer.
    const Case cases[] = {
        {"the pair shown last", "Chen Wu", "Ed Frost", "Chen Wu", "Ed Frost"},
        {"names with quotes", kBob, "Ann Archer", kBob, "Ann Archer"},
        {"no pair yet: the first entries", "", "", "Ann Archer", "Ann Archer"},
        {"a name no longer listed", "Anon Reserved", "Gone Player", "Ann Archer", "Ann Archer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.state.PairPlayer1 = c.pair1;
        main.state.PairPlayer2 = c.pair2;
        Open();
        EXPECT_FALSE(picker->Timer1->isActive());
        EXPECT_EQ(Listed(picker->ListBox1), Everybody());
        EXPECT_EQ(Listed(picker->ListBox2), Everybody());
        EXPECT_EQ(Selected(picker->ListBox1), c.selected1);
        EXPECT_EQ(Selected(picker->ListBox2), c.selected2);
        // The first search box has the focus after the lists are filled.
        EXPECT_EQ(picker->focusWidget(), picker->Player1ComboBox);
        picker.reset();
    }
}

TEST_F(PairPicker, ThePairsPlayerFarDownScrollsIntoViewAtDifferentDepths)
{
    struct Case
    {
        QString player; // at index 4 + k for "Zed k"
        int side;
        int top;
    };
    // In every scrolled case the selected row ends 5 rows below the top: index 12 puts row 7 on
    // top on side 0, and on side 1 index 13 puts row 8 and index 19 puts row 14.
    const Case cases[] = {
        {"Zed 07", 0, 0},  // index 11
        {"Zed 08", 0, 7},  // index 12
        {"Zed 08", 1, 0},  // index 12: the second list waits one more
        {"Zed 09", 1, 8},  // index 13
        {"Zed 15", 1, 14}, // index 19
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.player + " on side " + QString::number(c.side)).toStdString());
        // Both sides get the same name, so each case only has to check the side it names.
        main.state.PairPlayer1 = main.state.PairPlayer2 = c.player;
        Open();
        EXPECT_EQ(Selected(List(c.side)), c.player);
        EXPECT_EQ(TopRow(c.side), c.top);
        picker.reset();
    }
}

TEST_F(PairPicker, EachSideSearchesItsOwnText)
{
    struct Case
    {
        const char* name;
        int side;
        QString typed;
        QStringList listed;
    };
    // A search is a case-insensitive substring test on the whole name: "AN" also finds Dai Evans.
    const Case cases[] = {
        {"substring, any case", 0, "AN", {"Ann Archer", "Dai Evans"}},
        {"double quotes taken as they are", 1, "\"rocket\"", {kBob}},
        {"apostrophe taken as it is", 0, "o'b", {kBob}},
        {"the reserved player is never found", 1, "anon", {}},
        {"nothing found", 0, "zzz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Type(Search(c.side), c.typed);
        EXPECT_EQ(Search(c.side)->currentText(), c.typed);
        EXPECT_EQ(Listed(List(c.side)), c.listed);
        // QStringList::value(0) is empty for an empty list, which matches Selected when nothing is
        // selected.
        EXPECT_EQ(Selected(List(c.side)), c.listed.value(0));
        // The other side's list is never filtered by this side's text.
        EXPECT_EQ(Listed(List(1 - c.side)), Everybody());
        picker.reset();
    }
}

TEST_F(PairPicker, KeysTypeIntoTheSideWithTheFocusAndEditButtonsIntoTheirOwn)
{
    Open();
    widgets::LetterKeyboard& keys = *picker->LetterButtons;
    // Two rows of 14 keys inside the key panel.
    EXPECT_EQ(keys.parentWidget(), picker->KeyPanel);
    // Keys are 22 pixels wide and 21 apart: key 27, the last of the second row, is 13 * 21 = 273
    // pixels right of key 0 and 21 lower.
    EXPECT_EQ(keys.KeyRect(0), QRect(70, 1, 22, 22));
    EXPECT_EQ(keys.KeyRect(27), QRect(343, 22, 22, 22));
    // The keys never take the focus, so the list or box that had it still decides which search
    // they type into.
    EXPECT_EQ(keys.focusPolicy(), Qt::NoFocus);

    // The text that both paste buttons put in, replacing what their search held.
    QApplication::clipboard()->setText("zed 1");
    // The step actions are built as closures, so they run only when the loop reaches them, in
    // order.
    const auto key = [&keys](int tag) { return [&keys, tag] { keys.Click(tag); }; };
    const auto focus = [](QWidget* w) { return [w] { w->setFocus(); }; };
    const auto click = [](QToolButton* b) { return [b] { b->click(); }; };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        QString text1, text2;
    };
    // Tags 0 to 25 type a to z, 26 a space and 27 an apostrophe; with the focus on OK a key types
    // into neither search. SpeedButton1 to 3 and 5 act on the first search and 2, 4 and 6 on the
    // second as their pairs: empty, delete the last letter, paste.
    const Step steps[] = {
        {"a letter key types lower case into the first search", key(3), "d", ""},
        {"the space key", key(26), "d ", ""},
        {"focus on the second list", focus(picker->ListBox2), "d ", ""},
        {"the apostrophe key types into the second search", key(27), "d ", "'"},
        {"focus on the first list", focus(picker->ListBox1), "d ", "'"},
        {"another letter", key(0), "d a", "'"},
        {"focus on OK", focus(picker->Button1), "d a", "'"},
        {"a key changes nothing there", key(4), "d a", "'"},
        {"delete the last letter of the first", click(picker->SpeedButton2), "d ", "'"},
        {"empty the second", click(picker->SpeedButton3), "d ", ""},
        {"paste into the second", click(picker->SpeedButton6), "d ", "zed 1"},
        {"delete the last letter of the second", click(picker->SpeedButton4), "d ", "zed "},
        {"paste into the first", click(picker->SpeedButton5), "zed 1", "zed "},
        {"empty the first", click(picker->SpeedButton1), "", "zed "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(picker->Player1ComboBox->currentText(), step.text1);
        EXPECT_EQ(picker->Player2ComboBox->currentText(), step.text2);
        // Each list shows what its text finds.
        for (int side : {0, 1}) {
            const QString text = Search(side)->currentText();
            QStringList expected;
            for (const QString& name : Everybody())
                if (name.contains(text, Qt::CaseInsensitive))
                    expected << name;
            EXPECT_EQ(Listed(List(side)), expected) << "side " << side;
        }
    }
}

TEST_F(PairPicker, LettersAreTypedByTheirPlaceWithTheUsKeyboardSetting)
{
    main.state.KbrdLayout = true;
    Open();
    // A Russian layout's key at the place of D (X keycode 40), in the second search.
    QKeyEvent event(QEvent::KeyPress, 0x0412, Qt::NoModifier, 40, 0, 0, QString(QChar(0x0432)));
    QApplication::sendEvent(picker->Player2ComboBox->lineEdit(), &event);
    EXPECT_EQ(picker->Player2ComboBox->currentText(), "d");
    EXPECT_EQ(Listed(picker->ListBox2), Everybody().filter("d", Qt::CaseInsensitive));
}

TEST_F(PairPicker, RecentPlayersFillBothDropDownsNewestFirst)
{
    // Eight slots, of which the empty ones are skipped: two entries remain, in slot order.
    main.state.RecentPlayers = {"Ed Frost", "", kBob, "", "", "", "", ""};
    Open();
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        QComboBox* box = Search(side);
        ASSERT_EQ(box->count(), 2);
        EXPECT_EQ(box->itemText(0), "Ed Frost");
        EXPECT_EQ(box->itemText(1), kBob);
        EXPECT_EQ(box->currentText(), "");
    }
    // Choosing one by keyboard searches that side for the name.
    Press(picker->Player2ComboBox, Qt::Key_Down);
    EXPECT_EQ(picker->Player2ComboBox->currentText(), "Ed Frost");
    EXPECT_EQ(Listed(picker->ListBox2), QStringList{"Ed Frost"});
    EXPECT_EQ(Listed(picker->ListBox1), Everybody());
}

TEST_F(PairPicker, OkWritesThePairOnlyWhenBothListsHaveASelection)
{
    struct Case
    {
        const char* name;
        std::function<void(THistoryForm&)> act;
        QString picked1, picked2;
        int result;
    };
    // choose sets both current rows, then chains two actions, and find types into a search box
    // reached through a member pointer, so each case is one composed action.
    const auto choose = [](const QString& first, const QString& second) {
        return [first, second](THistoryForm& p) {
            Choose(p.ListBox1, first);
            Choose(p.ListBox2, second);
        };
    };
    const auto then = [](std::function<void(THistoryForm&)> a,
                         std::function<void(THistoryForm&)> b) {
        return [a, b](THistoryForm& p) {
            a(p);
            b(p);
        };
    };
    const auto ok = [](THistoryForm& p) { p.Button1->click(); };
    const auto enter = [](THistoryForm& p) { Press(p.ListBox1, Qt::Key_Return); };
    const auto doubleClick = [](int side) {
        return [side](THistoryForm& p) {
            QListView* list = side == 0 ? p.ListBox1 : p.ListBox2;
            // The signal is emitted by hand with the list's current index, as a real double click
            // on that row would.
            emit list->doubleClicked(list->currentIndex());
        };
    };
    const auto find = [](QComboBox* THistoryForm::*box, const QString& text) {
        return [box, text](THistoryForm& p) { Type(p.*box, text); };
    };
    // The same name on both sides is accepted by the picker; the command tests below show the
    // command itself ignores such a pair.
    const Case cases[] = {
        {"OK", then(choose(kBob, "Ann Archer"), ok), kBob, "Ann Archer", QDialog::Accepted},
        {"Enter", then(choose("Chen Wu", "Zed 16"), enter), "Chen Wu", "Zed 16", QDialog::Accepted},
        {"the same name on both sides passes here", then(choose("Dai Evans", "Dai Evans"), ok),
         "Dai Evans", "Dai Evans", QDialog::Accepted},
        {"double click in the first list", then(choose("Ann Archer", "Ed Frost"), doubleClick(0)),
         "Ann Archer", "Ed Frost", QDialog::Accepted},
        {"double click in the second list", then(choose("Ed Frost", "Ann Archer"), doubleClick(1)),
         "Ed Frost", "Ann Archer", QDialog::Accepted},
        {"OK with an empty second list closes and writes nothing",
         then(find(&THistoryForm::Player2ComboBox, "zzz"), ok), "", "", QDialog::Accepted},
        {"a double click needs a selection in the other list",
         then(find(&THistoryForm::Player1ComboBox, "zzz"), doubleClick(1)), "", "", -1},
        {"Esc", [](THistoryForm& p) { Press(p.ListBox2, Qt::Key_Escape); }, "", "",
         QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        c.act(*picker);
        EXPECT_EQ(main.state.PickedPair1, c.picked1);
        EXPECT_EQ(main.state.PickedPair2, c.picked2);
        // A negative result marks a case where the picker must still be open; result() is not
        // checked then.
        if (c.result < 0) {
            EXPECT_TRUE(picker->isVisible());
        } else {
            EXPECT_FALSE(picker->isVisible());
            EXPECT_EQ(picker->result(), c.result);
        }
        picker.reset();
    }
}

TEST_F(PairPicker, F1OpensThePickersHelpTopicAndHintsFollowTheSwitch)
{
    Open();
    // F1 from the second search's line edit opens the topic, and the picker stays open.
    Press(picker->Player2ComboBox->lineEdit(), Qt::Key_F1);
    EXPECT_EQ(Help::LastTopic(), "work4e");
    EXPECT_TRUE(picker->isVisible());

    const core::LanguageTable& lt = main.state.LanguageTable;
    EXPECT_EQ(picker->windowTitle(), lt[270]);
    EXPECT_EQ(picker->Label1->text(), lt[85] + ":");
    EXPECT_EQ(picker->Label2->text(), lt[86] + ":");
    EXPECT_EQ(picker->SpeedButton6->toolTip(), lt[178] + " 2");

    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        main.state.ShowHints = shown;
        Open();
        // Hiding before and after each round keeps a tip from the other round from being read as
        // this one's.
        QToolTip::hideText();
        QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2),
                        picker->SpeedButton1->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(picker->SpeedButton1, &hint);
        EXPECT_EQ(QToolTip::text(), shown ? lt[176] + " 1" : QString());
        QToolTip::hideText();
    }
}

TEST_F(PairPicker, WindowSizeFromSettingsWithFallbackAndMinimum)
{
    // Sizes come from the HistoryX and HistoryY settings, with 530 by 404 as fallback and minimum;
    // each check builds a fresh picker.
    testsupport::ExpectSizeKept({"HistoryX", "HistoryY", {530, 404}, [this] {
                                     picker.reset();
                                     Open();
                                     return picker.get();
                                 }});
}

TEST_F(PairPicker, EveryControlFitsAtTheMinimumAndEnlarged)
{
    Open();
    ASSERT_EQ(picker->size(), QSize(530, 404));
    for (const QSize size : {QSize(530, 404), QSize(900, 700)}) {
        SCOPED_TRACE(size.width());
        picker->resize(size);
        testsupport::ExpectTidyLayout(picker.get());
        // The lists share the width and take the height the window gains; the picture
        // stays in the middle between them, the keyboard in the middle of the window.
        const int listWidth = (size.width() - 138) / 2;
        EXPECT_EQ(picker->ListBox1->size(), QSize(listWidth, size.height() - 192));
        EXPECT_EQ(picker->ListBox2->geometry(),
                  QRect(listWidth + 122, 21, listWidth, size.height() - 192));
        EXPECT_EQ(picker->Image1->x() - picker->ListBox1->geometry().right(),
                  picker->ListBox2->x() - picker->Image1->geometry().right());
        EXPECT_EQ(picker->Player2ComboBox->geometry().right(),
                  picker->ListBox2->geometry().right());
        // The second paste button sits at the right end of the second list, 27 pixels in from its
        // right edge.
        EXPECT_EQ(picker->SpeedButton6->x(),
                  picker->ListBox2->x() + picker->ListBox2->width() - 27);
        const QRect keys = picker->KeyPanel->geometry();
        // The key panel is centred across the window and keeps at least 20 pixels below it.
        EXPECT_EQ(keys.left(), (size.width() - keys.width()) / 2);
        EXPECT_GE(size.height() - keys.bottom(), 20);
    }
}

// The Head-to-head command on the real main window.
class PairCommand : public viewtest::ViewsTest
{
  protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        StartForm();
    }

    // Answers the next pair picker: chooses the two names and presses OK.
    static void PickInNextPicker(const QString& first, const QString& second)
    {
        // The handler runs on the next modal dialog, which must be the pair picker: a dynamic_cast
        // to a reference throws std::bad_cast otherwise. It fills the lists at once, as the timer
        // would, then chooses and presses OK.
        dialogs::AnswerNextDialog([first, second](QDialog& dialog) {
            auto& picker = dynamic_cast<THistoryForm&>(dialog);
            picker.Timer1Timer();
            Choose(picker.ListBox1, first);
            Choose(picker.ListBox2, second);
            picker.Button1->click();
        });
    }
};

TEST_F(PairCommand, APickShowsThePairsViewAndACancelChangesNothing)
{
    TMainForm& f = *form;
    ShowPlayer(viewtest::kChen);
    f.TodayTourName = "Spring Open";
    f.RecentPlayers = {viewtest::kChen, "", "", "", "", "", "", ""};

    struct Case
    {
        const char* name;
        std::function<void()> answer;
    };
    // Both a cancel and a pair of one name twice must leave everything as it was: no picker window
    // left, the player view, no Back entry, the tournament name and the recent players unchanged.
    const Case nothing[] = {
        {"cancel", [] { dialogs::AnswerNext(dialogs::Answer::Cancel); }},
        {"the same name twice", [] { PickInNextPicker(viewtest::kAnn, viewtest::kAnn); }},
    };
    for (const Case& c : nothing) {
        SCOPED_TRACE(c.name);
        c.answer();
        f.Commands.HistorySpeedButtonClick();
        EXPECT_FALSE(f.BusyFlag);
        EXPECT_EQ(testsupport::OpenWindow("HistoryForm"), nullptr);
        EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
        EXPECT_FALSE(f.Context().BackButton->isEnabled());
        EXPECT_EQ(f.TodayTourName, "Spring Open");
        EXPECT_EQ(f.RecentPlayers[1], "");
    }

    PickInNextPicker(viewtest::kAnn, viewtest::kBob);
    f.Commands.HistorySpeedButtonClick();
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_EQ(f.ViewMode, core::HeadToHeadViewMode);
    EXPECT_EQ(f.PairPlayer1, viewtest::kAnn);
    EXPECT_EQ(f.PairPlayer2, viewtest::kBob);
    EXPECT_EQ(Column(0), QStringList({viewtest::kAnn, viewtest::kAnn}));
    EXPECT_EQ(Column(1), QStringList({viewtest::kBob, viewtest::kBob}));
    // A head-to-head pick clears TodayTourName.
    EXPECT_EQ(f.TodayTourName, "");
    // The pick goes to the front of the recent players with the second name newest, pushing Chen
    // down to the third slot; the newest entry is also written to the Players_m1 setting.
    EXPECT_EQ(f.RecentPlayers[0], viewtest::kBob);
    EXPECT_EQ(f.RecentPlayers[1], viewtest::kAnn);
    EXPECT_EQ(f.RecentPlayers[2], viewtest::kChen);
    platform::Settings key;
    key.Open(platform::Settings::Access::ReadOnlyNoCreate);
    EXPECT_EQ(key.ReadString("Players_m1"), viewtest::kBob);

    // The player view went onto the Back list.
    ASSERT_TRUE(f.Context().BackButton->isEnabled());
    // Back returns to the player view of the player shown before the pick.
    f.Context().BackButtonClick();
    EXPECT_EQ(f.ViewMode, core::PlayerViewMode);
    EXPECT_EQ(f.FocusedPlayer, viewtest::kChen);
}

TEST_F(PairCommand, TheFirstViewSinceStartPushesNoHistory)
{
    TMainForm& f = *form;
    ASSERT_EQ(f.ViewMode, core::NoViewMode);
    PickInNextPicker(viewtest::kEd, viewtest::kAnn);
    f.Commands.HistorySpeedButtonClick();
    EXPECT_EQ(f.ViewMode, core::HeadToHeadViewMode);
    EXPECT_FALSE(f.Context().BackButton->isEnabled());
    // With no view shown since start there is nothing to push, so the first Back slot stays empty
    // and Back stays disabled.
    EXPECT_TRUE(f.BackHistory[0].IsEmpty());
}

TEST_F(PairCommand, AFailingWindowLeavesBusyFlagClear)
{
    TMainForm& f = *form;
    // The queued handler throws from inside the modal picker; the exception reaches the caller,
    // and the flag, windows and view mode must still be as before.
    dialogs::AnswerNextDialog([](QDialog&) { throw std::runtime_error("window failed"); });
    EXPECT_THROW(f.Commands.HistorySpeedButtonClick(), std::runtime_error);
    EXPECT_FALSE(f.BusyFlag);
    EXPECT_EQ(testsupport::OpenWindow("HistoryForm"), nullptr);
    EXPECT_EQ(f.ViewMode, core::NoViewMode);
}

} // namespace
