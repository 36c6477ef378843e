/*
 * Checks the new-bet page of the journal form against the fixture's databases: how its lists are
 * filled and ordered at opening, which boxes show for each bet type, and how the boxes are laid
 * out. It also checks the rows a placed bet writes and how the inputs reset afterwards. It covers
 * inputs that are refused with a message and write nothing, and the steps of the two spinners.
 * Numbers passed to services.Text are message entries compared as returned, never as literal text.
 */
#include "NewBetFixture.h"

#include <QApplication>
#include <QClipboard>

#include "journal/UpDown.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using newbettest::Choose;
using newbettest::ChooseMatch;
using newbettest::JournalPages;

// Collects every item text of a combo box in list order, selected or not.
QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

TEST_F(JournalPages, ListsAsTheJournalOpens)
{
    auto form = Open();
    journal::NewBetPage& page = *form->TabSheet2;
    // Players are listed by name, without player 160. Tournaments are listed newest date first.
    // Rounds follow their ids 7, 17, 19. No list has a choice at opening.
    EXPECT_EQ(Items(page.ComboBox1), QStringList({"Ann Baxter", "Bea Moss", "Cara Doyle"}));
    EXPECT_EQ(Items(page.ComboBox2), Items(page.ComboBox1));
    EXPECT_EQ(Items(page.ComboBox5), QStringList({"New Masters", "Mid Classic", "Old Open"}));
    EXPECT_EQ(Items(page.ComboBox6), QStringList({"Last 16", "Semi-final", "Final"}));
    EXPECT_EQ(Items(page.ComboBox4), QStringList({"CueOdds", "Pocket Line"}));
    for (QComboBox* none :
         {page.ComboBox1, page.ComboBox2, page.ComboBox5, page.ComboBox6, page.ComboBox4})
        EXPECT_EQ(none->currentIndex(), -1);
    // The type list starts on its first type, and the pick buttons carry entries 85 and 86 until
    // players are chosen.
    EXPECT_EQ(page.ComboBox3->currentText(), "Winner");
    EXPECT_EQ(page.RadioButton1->text(), services.Text(85));
    EXPECT_EQ(page.RadioButton2->text(), services.Text(86));
    EXPECT_TRUE(page.Edit1->isHidden());
    EXPECT_TRUE(page.ComboGrid->isHidden());

    page.ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(page.RadioButton1->text(), "Cara Doyle");
    // Index 6 is the seventh type, the event winner.
    page.ComboBox3->setCurrentIndex(6); // the whole event: no opponent, no round, no pick
    EXPECT_TRUE(page.ComboBox2->isHidden() && page.ComboBox6->isHidden() &&
                page.RadioButton1->isHidden());
    // Index 2, the third type, shows the value box, and label 8 reads message 471 with a colon.
    page.ComboBox3->setCurrentIndex(2);
    EXPECT_FALSE(page.Edit1->isHidden());
    EXPECT_EQ(page.Label8->text(), services.Text(471) + ':');

    // With a single bookmaker it is chosen.
    folder.Exec("mybets.mdb", "delete from bookies where id_b=1");
    form = Open();
    EXPECT_EQ(form->TabSheet2->ComboBox4->currentText(), "Pocket Line");
}

TEST_F(JournalPages, ALongTypeNameWidensItsListAndTheValueBoxMovesAlong)
{
    folder.Exec("mybets.mdb", "update types set name_t='Handicap on the whole match' where id_t=3");
    auto form = Open();
    journal::NewBetPage& page = *form->TabSheet2;
    // The fixture's type names fit in a list 97 pixels wide. The longer name widens it, and the
    // value box and its spinner shift right to stay beside it.
    EXPECT_GT(page.ComboBox3->width(), 97);
    EXPECT_GE(page.Edit1->x(), page.ComboBox3->x() + page.ComboBox3->width() + 7);
    EXPECT_EQ(page.UpDown1->x(), page.Edit1->x() + page.Edit1->width());
}

// A name of a megabyte, as an update may set one: the lists show it cut and open no wider
// than the journal, and the bet stores it whole.
TEST_F(JournalPages, AMegabyteNameIsListedCutAndStoredWhole)
{
    // 'Zed ' and 2^20 W: the last name of the list.
    const QString megabyte = "replace(hex(zeroblob(524288)), '0', 'W')";
    // Hex of 524288 zero bytes is 1048576 zero digits, so each name ends in 2^20 W. The player
    // sorts last, and the renamed tournament stays first because it has the newest date.
    folder.Exec("viveded.mdb", "insert into players values (4, 'Zed ' || " + megabyte + ");" +
                                   "update tours set name_t='Open ' || " + megabyte +
                                   " where id_t=2;");
    auto form = Open();
    form->show();
    journal::NewBetPage& page = *form->TabSheet2;
    const int zed = page.ComboBox1->count() - 1;
    const std::pair<QComboBox*, int> lists[] = {
        {page.ComboBox1, zed}, {page.ComboBox2, zed}, {page.ComboBox5, 0}};
    for (const auto& [list, longest] : lists) {
        // Each item is cut to at most one character more than the line room of its box.
        EXPECT_LE(list->itemText(longest).size(), widgets::LineRoom(list) + 1) << longest;
        list->showPopup();
        EXPECT_LE(list->view()->window()->width(), form->width()) << longest;
        list->hidePopup();
    }
    page.ComboBox1->setCurrentIndex(zed);
    Choose(page.ComboBox2, "Ann Baxter");
    page.ComboBox5->setCurrentIndex(0);
    Choose(page.ComboBox6, "Final");
    Choose(page.ComboBox4, "Pocket Line");
    page.Edit2->setText("5");
    page.Button1->click();
    // Stored lengths are 4 + 1048576 = 1048580 for the player and 5 + 1048576 = 1048581 for the
    // tournament, so the bet keeps both names whole.
    EXPECT_EQ(Rows("select length(p1_s), substr(p1_s, 1, 5), substr(p1_s, -2), length(tour_s), "
                   "substr(tour_s, 1, 6), p2_s from bets"),
              QStringList({"1048580|Zed W|WW|1048581|Open W|Ann Baxter"}));
}

TEST_F(JournalPages, OpensOnTheGivenMatch)
{
    // Constructing the form with names opens it on the new-bet page, with those names chosen and
    // the second pick button named after the second player.
    TBetsForm form(services, "Cara Doyle", "Ann Baxter", "Mid Classic", "Final");
    journal::NewBetPage& page = *form.TabSheet2;
    EXPECT_EQ(form.PageControl1->currentWidget(), &page);
    EXPECT_EQ(page.ComboBox1->currentText(), "Cara Doyle");
    EXPECT_EQ(page.ComboBox2->currentText(), "Ann Baxter");
    EXPECT_EQ(page.ComboBox5->currentText(), "Mid Classic");
    EXPECT_EQ(page.ComboBox6->currentText(), "Final");
    EXPECT_EQ(page.RadioButton2->text(), "Ann Baxter");
    // A name in another case is no name of the list.
    TBetsForm other(services, "Bea Moss", "ann baxter", "0", "0");
    // A name with no exact-case match leaves that list without a choice.
    EXPECT_EQ(other.TabSheet2->ComboBox2->currentIndex(), -1);
}

TEST_F(JournalPages, SingleBetStoredWithNumbersAndResetInputs)
{
    auto form = Open();
    journal::NewBetPage& page = *form->TabSheet2;
    ChooseMatch(page, "Ann Baxter", "Bea Moss");
    Choose(page.ComboBox4, "Pocket Line");
    Choose(page.ComboBox3, "Handicap +");
    page.DateTimePicker1->setDate(QDate(2026, 2, 14));
    page.Edit1->setText("1.5");
    page.Edit3->setText("1.85");
    // The fixture sets a comma as the decimal separator, yet both "1.5" and "10,5" are accepted.
    // Value, odds and stake are stored as reals, and the date is stored in day.month.year form.
    page.Edit2->setText("10,5");
    page.RadioButton2->setChecked(true);
    page.Button1->click();

    EXPECT_EQ(Rows("select id_s, date_s, p1_s, p2_s, tour_s, round_s, pick_s, type_s, bookie_s,"
                   " value_s, odds_s, stake_s, typeof(odds_s), typeof(stake_s), typeof(value_s),"
                   " result_s, outcome_s, return_s from bets"),
              QStringList({"1|14.02.2026|Ann Baxter|Bea Moss|New Masters|Final|2|4|2|1,5|1,85|10,5"
                           "|real|real|real|False|False|False"}));
    // After saving, the players, type, value, odds, stake and pick return to their defaults, while
    // the tournament and bookmaker stay chosen for the next bet.
    EXPECT_EQ(page.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(page.ComboBox3->currentText(), "Winner");
    EXPECT_EQ(page.Edit1->text(), "0");
    EXPECT_EQ(page.Edit3->text(), "1");
    EXPECT_EQ(page.Edit2->text(), "");
    EXPECT_TRUE(page.RadioButton1->isChecked());
    EXPECT_EQ(page.RadioButton1->text(), services.Text(85));
    EXPECT_EQ(page.ComboBox5->currentText(), "New Masters");
    EXPECT_EQ(page.ComboBox4->currentText(), "Pocket Line");
    EXPECT_EQ(form->Grid->Cells(2, 1), "Ann Baxter") << "the bets list follows";

    // The event winner needs no opponent and no round; the next bet takes number 2.
    page.ComboBox6->setCurrentIndex(-1);
    Choose(page.ComboBox1, "Cara Doyle");
    Choose(page.ComboBox3, "Event winner");
    page.Edit2->setText("5");
    page.Button1->click();
    // The second bet takes id 2, stores type 7, and leaves the opponent and round empty.
    EXPECT_EQ(Rows("select id_s, p2_s, round_s, type_s from bets where id_s=2"),
              QStringList({"2|||7"}));
}

TEST_F(JournalPages, RefusedInputsWriteNothing)
{
    auto form = Open();
    journal::NewBetPage& page = *form->TabSheet2;
    struct Case
    {
        const char* odds;
        const char* stake;
        bool bookmaker;
        // The message entry expected from each case.
        int entry;         // the message, 0 for none
        const char* shown; // the odds box afterwards
    };
    // "abc" and "1.000.5" are not numbers (481). Odds of 0 and 0.5 are refused with 540. A stake
    // of 0 or -5 is refused with 541. No bookmaker gives 487, odds over a million give 544, and a
    // stake over a billion gives 543. Dots in the odds box are shown as commas afterwards.
    const Case cases[] = {
        {"abc", "10", true, 481, "abc"},
        {"0", "10", true, 540, "0"},
        {"0.5", "10", true, 540, "0,5"},
        {"1.000.5", "10", true, 481, "1,000,5"},
        {"1.85", "-5", true, 541, "1,85"},
        {"1.85", "0", true, 541, "1,85"},
        {"1.85", "10", false, 487, "1,85"},
        {"1000000.01", "10", true, 544, "1000000,01"},
        {"1.85", "1000000000.01", true, 543, "1,85"},
    };
    for (const Case& c : cases) {
        ChooseMatch(page, "Ann Baxter", "Bea Moss");
        // Index 0 chooses the first bookmaker and -1 chooses none.
        page.ComboBox4->setCurrentIndex(c.bookmaker ? 0 : -1);
        page.Edit3->setText(c.odds);
        page.Edit2->setText(c.stake);
        dialogs::AnswerNext(dialogs::Answer::Ok);
        page.Button1Click();
        EXPECT_EQ(dialogs::LastShown().text, services.Text(c.entry)) << c.odds << " " << c.stake;
        EXPECT_EQ(page.Edit3->text(), c.shown) << c.odds;
        EXPECT_EQ(page.ComboBox1->currentText(), "Ann Baxter") << "inputs stay";
    }
    // A value beyond its bound is refused although its box is hidden.
    page.Edit3->setText("1.85");
    page.Edit2->setText("10");
    // The current type hides the value box, yet -1000001 there still stops the bet with 545.
    page.Edit1->setText("-1000001");
    dialogs::AnswerNext(dialogs::Answer::Ok);
    page.Button1Click();
    EXPECT_EQ(dialogs::LastShown().text, services.Text(545));
    // A pasted text too long for a box is refused whole, with a word.
    QApplication::clipboard()->setText(QString(10000, '9'));
    page.Edit2->selectAll();
    // The ten-thousand-digit paste is rejected whole, leaving "10". Its message comes from a
    // posted event, so an Ok is queued first and the posted events are then delivered.
    page.Edit2->paste();
    EXPECT_EQ(page.Edit2->text(), "10");
    dialogs::AnswerNext(dialogs::Answer::Ok);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialogs::LastShown().text, services.Text(546));
    EXPECT_TRUE(Rows("select * from bets").isEmpty());
    for (int entry : {540, 541, 543, 544, 545, 546})
        EXPECT_FALSE(services.Text(entry).isEmpty()) << entry;
}

TEST_F(JournalPages, SpinnersWriteTheirStepsIntoTheBoxes)
{
    auto form = Open();
    journal::NewBetPage& page = *form->TabSheet2;
    for (int i = 0; i < 10; ++i)
        page.UpDown2->Up->click();
    // Ten steps up from the odds default of 1 give 1,1, so each step adds 0.01.
    EXPECT_EQ(page.Edit3->text(), "1,1");
    page.Edit1->setText("7");
    page.UpDown1->Up->click();
    // The value spinner ignores the typed 7: it goes from 0 up to 0.5, and two steps down stop at
    // 0.
    EXPECT_EQ(page.Edit1->text(), "0,5") << "the spinner keeps its own position";
    page.UpDown1->Down->click();
    page.UpDown1->Down->click();
    EXPECT_EQ(page.Edit1->text(), "0");
}

} // namespace
