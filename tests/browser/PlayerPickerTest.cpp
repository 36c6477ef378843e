/*
 * Tests TPlayerForm, the single-player picker, on the real main window of the view fixture, with
 * four more players added before the form starts. The constructor leaves the list empty until a 50
 * ms timer tick, so the fixture shows the picker and calls Timer1Timer itself. A search combines
 * the typed text with the group chosen in ComboBox1, and the card shows the current row's player.
 * OK writes the chosen name to PickedPlayerName and the filter controls to PendingFilter, while
 * Esc writes neither. Further tests cover the letter keys and edit buttons, typing by scan code,
 * recent players, the date mode and inversion menus, help, the saved size and the layout.
 */
#include "browser/Player.h"

#include "widgets/PickerParts.h"

#include "core/MatchFilter.h"
#include "platform/Settings.h"
#include "shell/views/ViewFixture.h"
#include "support/KeptSize.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/LetterKeyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using core::MatchFilter;

// Beside the view fixture's players: the reserved player 160, who would fall into most
// groups tested below; one born on the fixture's day (15 May) ranked 25; one born a day
// later ranked 100; one ranked 26.
const char* const kMorePlayers = R"(
    insert into players (id_p, name_p, country_p, date_p, rank_p, cat0) values
        (160, 'Anon Reserved', 'THA', '1980-05-15', 1, 1),
        (7, 'Gus Hill', 'THA', '1999-05-15', 25, 1),
        (8, 'Ida Lane', 'BEL', '2000-05-16', 100, 0),
        (9, 'Kit Moss', 'ENG', '1994-06-15', 26, 0);
)";

// The names an empty search lists, in list order: the fixture's players and three of those added
// here, without the reserved player 160.
const QStringList kEverybody = {"Al Smith/Bo Jones", "Ann Archer", viewtest::kBob,
                                "Chen Wu",           "Dai Evans",  "Ed Frost",
                                "Gus Hill",          "Ida Lane",   "Kit Moss"};

class PlayerPicker : public viewtest::ViewsTest
{
  protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        // The extra players are inserted before StartForm, so the form starts with them in the
        // database.
        folder->Exec("viveded.mdb", kMorePlayers);
        StartForm();
        Help::ResetForTesting();
    }

    void TearDown() override
    {
        // The picker is built on the fixture's form, so it is destroyed before the base TearDown
        // removes that form.
        picker.reset();
        Help::ResetForTesting();
        ViewsTest::TearDown();
    }

    // A shown picker after its first filling.
    void Open()
    {
        picker = std::make_unique<TPlayerForm>(*form);
        picker->show();
        picker->Timer1Timer();
    }

    // Reads the names through the list's string-list model; ListedCount goes through the generic
    // model.
    QStringList Listed() const { return widgets::Names(picker->ListBox1)->stringList(); }
    int ListedCount() const { return picker->ListBox1->model()->rowCount(); }
    // Makes a row current (and selected), as a click on it does.
    void Choose(int row)
    {
        picker->ListBox1->setCurrentIndex(picker->ListBox1->model()->index(row, 0));
    }

    QString SearchText() const { return picker->PlayerComboBox->currentText(); }

    static void Press(QWidget* target, int key, const QString& text = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &event);
    }

    // Types on the physical keyboard into the search box.
    void Type(const QString& text)
    {
        // Sends the upper-case character as key code and the character itself as text, so 'a'
        // becomes key 'A' with text "a".
        for (QChar c : text)
            Press(picker->PlayerComboBox->lineEdit(), c.toUpper().unicode(), QString(c));
    }

    const core::LanguageTable& lt() const { return form->LanguageTable; }

    std::unique_ptr<TPlayerForm> picker;
};

TEST_F(PlayerPicker, ListStaysEmptyUntilTheTimersSingleTick)
{
    picker = std::make_unique<TPlayerForm>(*form);
    EXPECT_EQ(ListedCount(), 0);
    EXPECT_TRUE(picker->PlayerGroupBox->isHidden());
    EXPECT_TRUE(picker->Timer1->isActive());
    EXPECT_EQ(picker->Timer1->interval(), 50);

    // Waits up to two seconds for the real timer, waking at least every 20 ms to check whether the
    // list has been filled.
    QElapsedTimer clock;
    clock.start();
    while (ListedCount() == 0 && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(Listed(), kEverybody);
    EXPECT_FALSE(picker->Timer1->isActive());
    EXPECT_EQ(picker->ComboBox1->currentIndex(), 0);
}

TEST_F(PlayerPicker, NameSearchByTextAndGroup)
{
    struct Case
    {
        const char* name;
        QString typed;
        int group;
        QStringList expected; // in list order
    };
    // The groups used here: 0 is everybody, 1 top 25, 2 top 100, 3 birthdays, 4 to 16 countries
    // from England to Belgium, and 17 onward categories. Kit Moss, ranked 26, falls outside top
    // 25, and Ida Lane, born on the 16th, outside the birthdays.
    const Case cases[] = {
        {"empty text lists all but the reserved player", "", 0, kEverybody},
        {"substring, any case", "an", 0, {"Ann Archer", "Dai Evans", "Ida Lane"}},
        {"substring within a group", "an", 4, {"Ann Archer"}},
        {"top 25: ranks 1 to 25", "", 1, {"Ann Archer", "Ed Frost", "Gus Hill"}},
        {"top 100: ranks 1 to 100",
         "",
         2,
         {"Ann Archer", viewtest::kBob, "Dai Evans", "Ed Frost", "Gus Hill", "Ida Lane",
          "Kit Moss"}},
        {"birthday: today's day and month", "", 3, {"Gus Hill"}},
        {"first country, England", "", 4, {"Al Smith/Bo Jones", "Ann Archer", "Kit Moss"}},
        {"Thailand", "", 9, {"Gus Hill"}},
        {"last country, Belgium", "", 16, {"Ida Lane"}},
        {"first category", "", 17, {"Gus Hill"}},
        {"fourth category", "", 20, {"Chen Wu"}},
        {"double quote taken as it is", "\"Rocket\"", 0, {viewtest::kBob}},
        {"apostrophe taken as it is", "O'Brien", 0, {viewtest::kBob}},
        {"nothing found", "zzz", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // The group is applied before any text is typed, so the text search runs inside it.
        picker->ComboBox1->setCurrentIndex(c.group);
        picker->ComboBox1Change();
        Type(c.typed);
        EXPECT_EQ(SearchText(), c.typed);
        EXPECT_EQ(Listed(), c.expected);
        // The player card is shown only while something is listed, and then the first row is
        // current.
        EXPECT_EQ(picker->PlayerGroupBox->isVisible(), !c.expected.isEmpty());
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(picker->ListBox1->currentIndex().row(), 0);
        }
        picker.reset();
    }
}

TEST_F(PlayerPicker, CardShowsTheSelectedPlayer)
{
    struct Case
    {
        QString player;
        QString country;
        QString born;
        QString rank;
    };
    const Case cases[] = {
        {"Ann Archer", "ENG", "04.03.1990", "5"},
        {"Chen Wu", "CHN", "N/A", "NR"},
        {"Gus Hill", "THA", "15.05.1999", "25"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player.toStdString());
        Choose(int(Listed().indexOf(c.player)));
        EXPECT_EQ(picker->Nat1Label->text(), c.country);
        EXPECT_FALSE(picker->Flag1Image->pixmap().isNull());
        EXPECT_EQ(picker->Date1Label->text(), c.born);
        EXPECT_EQ(picker->Rank1ValueLabel->text(), c.rank);
        EXPECT_TRUE(picker->Rank1ValueLabel->isVisible());
        EXPECT_TRUE(picker->PlayerGroupBox->isVisible());
    }
}

TEST_F(PlayerPicker, KeysAndEditButtonsChangeTheSearchText)
{
    Open();
    widgets::LetterKeyboard& keys = *picker->LetterButtons;
    // Two rows of 14 keys, 21 pixels apart.
    EXPECT_EQ(keys.KeyRect(0), QRect(90, 250, 22, 22));
    EXPECT_EQ(keys.KeyRect(13), QRect(363, 250, 22, 22));
    EXPECT_EQ(keys.KeyRect(14), QRect(90, 271, 22, 22));
    EXPECT_EQ(keys.KeyRect(27), QRect(363, 271, 22, 22));
    // All 28 keys in tag order type a to z, a space and an apostrophe; that text finds nobody, and
    // SpeedButton1 then clears it.
    for (int tag = 0; tag < widgets::LetterKeyboard::KeyCount; ++tag)
        keys.Click(tag);
    EXPECT_EQ(SearchText(), "abcdefghijklmnopqrstuvwxyz '");
    EXPECT_TRUE(Listed().isEmpty());
    picker->SpeedButton1->click();

    QApplication::clipboard()->setText("chen");
    struct Step
    {
        const char* name;
        std::function<void()> act;
        QString text;
        QStringList listed;
    };
    const auto key = [&](int tag) { return [&keys, tag] { keys.Click(tag); }; };
    // "d" finds Dai Evans, Ed Frost and Ida Lane; "da" drops Ed; "da " keeps only Ida Lane, whose
    // name holds "da ". SpeedButton2 deletes the last character, SpeedButton1 clears and
    // SpeedButton3 pastes over the text.
    const Step steps[] = {
        {"letter keys type lower case", key(3), "d", {"Dai Evans", "Ed Frost", "Ida Lane"}},
        {"and append", key(0), "da", {"Dai Evans", "Ida Lane"}},
        {"space key", key(26), "da ", {"Ida Lane"}},
        {"delete the last character",
         [&] { picker->SpeedButton2->click(); },
         "da",
         {"Dai Evans", "Ida Lane"}},
        {"clear", [&] { picker->SpeedButton1->click(); }, "", kEverybody},
        {"delete on an empty text still searches",
         [&] {
             // The list is emptied by hand, so the full list after a delete on an empty text shows
             // that the search ran again.
             widgets::Names(picker->ListBox1)->setStringList({});
             picker->SpeedButton2->click();
         },
         "", kEverybody},
        {"apostrophe key",
         [&] {
             // Tag 14 types o and tag 27 an apostrophe, giving "o'", which only O'Brien contains.
             key(14)();
             key(27)();
         },
         "o'",
         {viewtest::kBob}},
        {"paste replaces the text", [&] { picker->SpeedButton3->click(); }, "chen", {"Chen Wu"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(SearchText(), step.text);
        EXPECT_EQ(Listed(), step.listed);
    }
}

TEST_F(PlayerPicker, WithTheUsKeyboardSettingLettersAreTypedByTheirPlace)
{
    Open();
    // A Russian layout's key with the scan code (X keycode) of its place.
    const auto typeAt = [this](quint32 scanCode, QChar typed,
                               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key code is the upper case of the typed character; the native scan code is the
        // argument that carries the key's place.
        QKeyEvent event(QEvent::KeyPress, typed.toUpper().unicode(), modifiers, scanCode, 0, 0,
                        QString(typed));
        QApplication::sendEvent(picker->PlayerComboBox->lineEdit(), &event);
    };
    const QChar ve(0x0432), capitalU(0x0423), e(0x044D); // on D, E and the apostrophe key

    // The setting is changed after the picker is open and still takes effect, so it is read at
    // each key press; Shift gives upper case and the double quote.
    form->KbrdLayout = true;
    typeAt(40, ve);
    typeAt(26, capitalU, Qt::ShiftModifier);
    typeAt(48, e);
    typeAt(48, e.toUpper(), Qt::ShiftModifier);
    EXPECT_EQ(SearchText(), "dE'\"");

    picker->SpeedButton1->click();
    form->KbrdLayout = false;
    typeAt(40, ve);
    // With the setting off, the same key puts in the Cyrillic letter it types.
    EXPECT_EQ(SearchText(), QString(ve));
}

// Without the US keyboard setting the search box takes what the active layout types, as any
// line edit does: letters beyond A to Z, with AltGr too, and whatever the key's place.
TEST_F(PlayerPicker, WithoutTheUsKeyboardSettingTheLayoutsLettersGoIn)
{
    // A name with letters beyond A to Z, to show that the search matches a typed lower-case c
    // acute to the upper-case one in the name.
    folder->Exec("viveded.mdb", "insert into players (id_p, name_p, country_p, rank_p) values "
                                "(11, '\u00d6mer \u0106elik', 'TUR', 0)");
    form->KbrdLayout = false;
    Open();
    const struct
    {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode; // the X keycode of its place
        QString typed;
    } cases[] = {
        {"Polish c acute, AltGr", 0x106, Qt::GroupSwitchModifier, 54, QStringLiteral("\u0107")},
        {"Polish c acute", 0x106, Qt::NoModifier, 54, QStringLiteral("\u0107")},
        {"German o umlaut", Qt::Key_Odiaeresis, Qt::NoModifier, 47, QStringLiteral("\u00f6")},
        {"Cyrillic zhe", 0x416, Qt::NoModifier, 47, QStringLiteral("\u0436")},
        {"Cyrillic ve on D", 0x412, Qt::NoModifier, 40, QStringLiteral("\u0432")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each case leaves the one typed character as the whole text.
        picker->SpeedButton1->click();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.scanCode, 0, 0, c.typed);
        QApplication::sendEvent(picker->PlayerComboBox->lineEdit(), &press);
        EXPECT_EQ(SearchText(), c.typed);
    }
    picker->SpeedButton1->click();
    QKeyEvent cAcute(QEvent::KeyPress, 0x106, Qt::NoModifier, 54, 0, 0, QStringLiteral("\u0107"));
    QApplication::sendEvent(picker->PlayerComboBox->lineEdit(), &cAcute);
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("\u00d6mer \u0106elik")});
}

TEST_F(PlayerPicker, RecentPlayersFillTheDropDownNewestFirst)
{
    // Eight slots of which the empty ones are skipped, leaving two entries in slot order; the
    // search text stays empty, so everybody is listed.
    form->RecentPlayers = {"Ed Frost", "", "Ann Archer", "", "", "", "", ""};
    Open();
    QComboBox* box = picker->PlayerComboBox;
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "Ed Frost");
    EXPECT_EQ(box->itemText(1), "Ann Archer");
    EXPECT_EQ(SearchText(), "");
    EXPECT_EQ(Listed(), kEverybody);

    // Choosing from the list by keyboard searches for that name.
    Press(box, Qt::Key_Down);
    // Down in the closed drop-down takes its first item as text and searches for it.
    EXPECT_EQ(SearchText(), "Ed Frost");
    EXPECT_EQ(Listed(), QStringList{"Ed Frost"});
}

TEST_F(PlayerPicker, OkWritesNameAndPendingFilter)
{
    struct Case
    {
        const char* name;
        std::function<void(TPlayerForm&)> set;
        std::function<void(MatchFilter&)> expect; // changes to the untouched filter
    };
    // Date mode with the two dates, and what OK then writes: the range, and the season
    // flags as they were before.
    const auto dates = [](QDate from, QDate to) {
        return [from, to](TPlayerForm& p) {
            p.Button2->click();
            p.DateTimePicker1->setDate(from);
            p.DateTimePicker2->setDate(to);
        };
    };
    const auto range = [](QDate from, QDate to) {
        return [from, to](MatchFilter& f) {
            f.SeasonFlags.fill(true);
            f.DateFrom = from;
            f.DateTo = to;
        };
    };
    // radio and only pair a result button with the single result flag it sets, which also turns
    // ResultAll off; lists and codes pair list indexes with the codes OK is expected to write for
    // them.
    const auto radio = [](QRadioButton* TPlayerForm::*button) {
        return [button](TPlayerForm& p) { (p.*button)->setChecked(true); };
    };
    const auto only = [](bool MatchFilter::*result) {
        return [result](MatchFilter& f) {
            f.ResultAll = false;
            f.*result = true;
        };
    };
    const auto lists = [](int opponent, int country) {
        return [opponent, country](TPlayerForm& p) {
            p.ComboBox3->setCurrentIndex(opponent);
            p.ComboBox2->setCurrentIndex(country);
        };
    };
    const auto codes = [](const QString& opponent, const QString& country) {
        return [opponent, country](MatchFilter& f) {
            f.OpponentCode = opponent;
            f.TourCountryCode = country;
        };
    };
    const QDate newYear(2024, 1, 1), newYearsEve(2024, 12, 31);
    const Case cases[] = {
        {"untouched", [](TPlayerForm&) {}, [](MatchFilter&) {}},
        {"seasons",
         [](TPlayerForm& p) {
             p.SeasonCheckBoxes[0]->setChecked(true);
             p.SeasonCheckBoxes[6]->setChecked(false);
         },
         [](MatchFilter& f) { f.SeasonFlags = {true, true, true, true, true, true, false}; }},
        {"tournament kinds in their order",
         [](TPlayerForm& p) {
             p.CheckBoxRT->setChecked(false);
             p.CheckBoxPL->setChecked(false);
         },
         [](MatchFilter& f) {
             // With RT and PL unchecked, flags 1 and 3 are off: the flags follow the order WC, RT,
             // IT, PL.
             f.CategoryFlags = {true, false, true, false};
         }},
        {"no qualifying rounds", [](TPlayerForm& p) { p.CheckBoxQ->setChecked(false); },
         [](MatchFilter& f) { f.QualifyingFlag = false; }},
        {"wins", radio(&TPlayerForm::RadioButton2), only(&MatchFilter::ResultWin)},
        {"ret. and w/o", radio(&TPlayerForm::RadioButton3), only(&MatchFilter::ResultRetired)},
        {"losses", radio(&TPlayerForm::RadioButton4), only(&MatchFilter::ResultLoss)},
        {"first group and last country", lists(14, 13), codes("TP0", "BEL")},
        {"last category and first country", lists(33, 1), codes("CT9", "ENG")},
        {"date mode", dates(newYear, newYearsEve), range(newYear, newYearsEve)},
        {"equal dates pass", dates(newYear, newYear), range(newYear, newYear)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a default filter with every season on, yet OK is expected to write
        // StartState plus the case's changes, so the filter written comes from the picker's
        // controls.
        form->PendingFilter = MatchFilter();
        form->PendingFilter.SeasonFlags.fill(true);
        Open();
        // Row 1 is Ann Archer, since "Al Smith/Bo Jones" sorts first.
        Choose(1);
        c.set(*picker);
        picker->Button1->click();

        // An untouched picker writes the start state.
        MatchFilter expected = MatchFilter::StartState();
        c.expect(expected);
        EXPECT_EQ(form->PendingFilter, expected);
        EXPECT_EQ(form->PickedPlayerName, "Ann Archer");
        EXPECT_EQ(picker->result(), QDialog::Accepted);
        EXPECT_FALSE(picker->isVisible());
        picker.reset();
    }
}

TEST_F(PlayerPicker, DoubleClickAndOkWithoutSelection)
{
    Open();
    Choose(3);
    // Row 3 is Chen Wu; the double click accepts the picker with that name.
    emit picker->ListBox1->doubleClicked(picker->ListBox1->model()->index(3, 0));
    EXPECT_EQ(form->PickedPlayerName, "Chen Wu");
    EXPECT_EQ(picker->result(), QDialog::Accepted);

    // Nothing found: the filter is written, the name stays empty (a cancel for the opener).
    form->PendingFilter = MatchFilter();
    Open();
    // With nothing found there is no row to pick, yet OK still accepts and writes the start state
    // as the filter.
    Type("zzz");
    picker->Button1->click();
    EXPECT_EQ(form->PickedPlayerName, "");
    EXPECT_EQ(form->PendingFilter, MatchFilter::StartState());
}

TEST_F(PlayerPicker, DateErrorsKeepTheWindowOpen)
{
    struct Case
    {
        const char* name;
        std::function<void(TPlayerForm&)> set;
        int entry;
    };
    // A start after the end gives language entry 171 and a start that is no date gives 170, both
    // with entry 1 as caption.
    const Case cases[] = {
        {"start a day after the end",
         [](TPlayerForm& p) {
             p.DateTimePicker1->setDate(QDate(2024, 5, 2));
             p.DateTimePicker2->setDate(QDate(2024, 5, 1));
         },
         171},
        {"half-typed start date",
         [](TPlayerForm& p) {
             // The year deleted: text that is no date yet.
             Press(p.DateTimePicker1, Qt::Key_End);
             // End and four backspaces remove the last four characters of the start date's text.
             for (int i = 0; i < 4; ++i)
                 Press(p.DateTimePicker1, Qt::Key_Backspace);
         },
         170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dialogs are reset each round so ShownCount counts only this case's box, answered ahead
        // with Ok.
        dialogs::ResetForTesting();
        form->PendingFilter = MatchFilter();
        Open();
        picker->Button2->click();
        c.set(*picker);
        dialogs::AnswerNext(dialogs::Answer::Ok);
        picker->Button1->click();

        EXPECT_EQ(dialogs::ShownCount(), 1);
        EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
        EXPECT_EQ(dialogs::LastShown().text, lt()[c.entry]);
        EXPECT_EQ(dialogs::LastShown().caption, lt()[1]);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(form->PickedPlayerName, "");
        // An error writes nothing: the name stays empty and the filter keeps the default it was
        // given.
        EXPECT_EQ(form->PendingFilter, MatchFilter());
        picker.reset();
    }
}

TEST_F(PlayerPicker, ModeSwitchAndInversions)
{
    Open();
    // Button2 reads entry 71 in season mode and 72 in date mode, where the season boxes are hidden
    // and the two dates and EndLabel shown.
    EXPECT_EQ(picker->Button2->text(), lt()[71]);
    picker->Button2->click();
    EXPECT_TRUE(picker->DateMode());
    EXPECT_EQ(picker->Button2->text(), lt()[72]);
    EXPECT_FALSE(picker->SeasonCheckBoxes[1]->isVisible());
    EXPECT_TRUE(picker->DateTimePicker1->isVisible());
    EXPECT_TRUE(picker->EndLabel->isVisible());

    // A right click anywhere on a panel, its check boxes included, opens its menu.
    const std::pair<QWidget*, QMenu*> clicks[] = {{picker->Panel6, picker->PopupMenu4},
                                                  {picker->CheckBoxQ, picker->PopupMenu5}};
    // A right click on a panel and on one of its check boxes must both open the panel's menu.
    for (const auto& [target, menu] : clicks) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        EXPECT_TRUE(menu->isVisible()) << menu->objectName().toStdString();
        menu->hide();
    }

    // Inv2 works in date mode too.
    picker->SeasonCheckBoxes[2]->setChecked(false);
    // Each season box flips: box 2, just unchecked, and box 0 come out checked, while boxes 1 and
    // 6 come out unchecked.
    picker->Inv2->trigger();
    EXPECT_TRUE(picker->SeasonCheckBoxes[0]->isChecked());
    EXPECT_TRUE(picker->SeasonCheckBoxes[2]->isChecked());
    EXPECT_FALSE(picker->SeasonCheckBoxes[1]->isChecked());
    EXPECT_FALSE(picker->SeasonCheckBoxes[6]->isChecked());

    picker->CheckBoxIT->setChecked(false);
    // Inv3 flips all five kind boxes, Q included, so only IT, unchecked just before, ends up
    // checked.
    picker->Inv3->trigger();
    const QCheckBox* kinds[] = {picker->CheckBoxWC, picker->CheckBoxRT, picker->CheckBoxIT,
                                picker->CheckBoxPL, picker->CheckBoxQ};
    for (const QCheckBox* box : kinds)
        EXPECT_EQ(box->isChecked(), box == picker->CheckBoxIT) << box->objectName().toStdString();

    picker->Button2->click();
    EXPECT_FALSE(picker->DateMode());
    EXPECT_EQ(picker->Button2->text(), lt()[71]);
    EXPECT_TRUE(picker->SeasonCheckBoxes[1]->isVisible());
    EXPECT_FALSE(picker->DateTimePicker2->isVisible());
}

TEST_F(PlayerPicker, EscAfterChangingFiltersWritesNothing)
{
    form->PickedPlayerName = "Earlier choice";
    const MatchFilter before = form->PendingFilter;
    Open();
    // Opening the picker clears the earlier choice.
    EXPECT_EQ(form->PickedPlayerName, "");
    picker->RadioButton2->setChecked(true);
    picker->Button2->click();
    picker->ComboBox3->setCurrentIndex(5);
    // Esc goes to the search's line edit after a result button, the date mode and an opponent
    // group have been changed; the filter must still equal the one saved before opening.
    Press(picker->PlayerComboBox->lineEdit(), Qt::Key_Escape);

    EXPECT_EQ(picker->result(), QDialog::Rejected);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(form->PickedPlayerName, "");
    EXPECT_EQ(form->PendingFilter, before);
}

TEST_F(PlayerPicker, F1OpensThePickersHelpTopic)
{
    Open();
    Press(picker->ListBox1, Qt::Key_F1);
    // The help topic name ends with the form's language letter.
    EXPECT_EQ(Help::LastTopic(), "work2" + form->LanguageLetter);
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(PlayerPicker, WindowSizeFromSettingsWithFallbackAndMinimum)
{
    // Sizes come from the PlayerX and PlayerY settings, with 490 by 510 as fallback and minimum;
    // every picker built for the check reads the preset Default.
    testsupport::ExpectSizeKept({"PlayerX", "PlayerY", {490, 510}, [this] {
                                     picker.reset();
                                     Open();
                                     EXPECT_EQ(picker->InitialPreset, "Default");
                                     return picker.get();
                                 }});

    // The preset is read with the size, and stays when the size falls back.
    picker.reset();
    // From installed settings, with only the PlayerProfile preset written, the size falls back to
    // the minimum while the preset is still read.
    testsupport::StartFromInstalledSettings();
    testsupport::WriteSetting("PlayerProfile", "Mine");
    Open();
    EXPECT_EQ(picker->size(), QSize(490, 510));
    EXPECT_EQ(picker->InitialPreset, "Mine");
}

TEST_F(PlayerPicker, EveryControlFitsAtTheMinimumAndEnlarged)
{
    Open();
    ASSERT_EQ(picker->size(), QSize(490, 510));
    const int listHeight = picker->ListBox1->height();
    for (const QSize size : {QSize(490, 510), QSize(900, 760)}) {
        SCOPED_TRACE(size.width());
        picker->resize(size);
        // Both modes are laid out at each size, as each shows other controls.
        for (bool dateMode : {false, true}) {
            if (picker->DateMode() != dateMode)
                picker->Button2->click();
            testsupport::ExpectTidyLayout(picker.get());
        }
        // The list takes the height that the window gains; the keyboard keeps a margin
        // below it.
        EXPECT_EQ(picker->ListBox1->height(), listHeight + size.height() - 510);
        const QWidget* keys = picker->LetterButtons;
        // The keyboard's bottom edge, mapped into the picker's coordinates, stays at least 20
        // pixels above the window's bottom.
        EXPECT_GE(size.height() - keys->mapTo(picker.get(), QPoint(0, keys->height())).y(), 20);
    }
}

} // namespace
