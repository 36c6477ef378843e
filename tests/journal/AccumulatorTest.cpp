/*
 * Exercises the accumulator part of the new-bet page through the JournalPages fixture. AddLeg
 * picks a match, a bet type and odds, then presses Button2 to store a leg in the combo table;
 * Button9 places all stored legs as one bet in the bets table. The tests cover the combined-odds
 * row, legs kept across windows, removal of single legs, and refusals that leave both tables as
 * they were.
 */
#include "NewBetFixture.h"

#include "platform/db/Error.h"
#include "support/GridTexts.h"
#include "widgets/StringGrid.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using newbettest::Choose;
using newbettest::ChooseMatch;
using newbettest::JournalPages;

// Adds a leg of the given type and odds on the page.
void AddLeg(journal::NewBetPage& page, const QString& first, const QString& second,
            const QString& type, const QString& odds)
{
    newbettest::ChooseMatch(page, first, second);
    page.ComboBox3->setCurrentIndex(page.ComboBox3->findText(type));
    // The odds go in as text, so both "2.5" and "2,5" pass through the page's own parsing.
    page.Edit3->setText(odds);
    page.Button2->click();
}

QStringList Column(const widgets::StringGrid& grid, int col)
{
    return testsupport::GridColumn(grid, col);
}

TEST_F(JournalPages, ThreeLegsPlacedAsOneBet)
{
    auto form = Open();
    journal::NewBetPage& page = *form->TabSheet2;
    AddLeg(page, "Ann Baxter", "Bea Moss", "Winner", "2.5");
    AddLeg(page, "Bea Moss", "Cara Doyle", "Event winner", "2,5");
    AddLeg(page, "Cara Doyle", "Ann Baxter", "Draw", "2");
    ASSERT_FALSE(page.ComboGrid->isHidden());
    EXPECT_FALSE(page.Button9->isHidden());
    // The last row is the total: 2.5 × 2.5 × 2 = 12.5, shown with the comma separator.
    EXPECT_EQ(Column(*page.ComboGrid, 4), QStringList({"2,5", "2,5", "2", "12,5"}));
    EXPECT_EQ(Column(*page.ComboGrid, 3), QStringList({"1", "Event winner", "X", ""}));
    EXPECT_EQ(page.ComboGrid->Cells(2, 2), "") << "the whole event has no opponent";

    page.ComboBox4->setCurrentIndex(1);
    page.Edit2->setText("10.5");
    page.Button9->click();
    // All three legs share bet id 1 and the stake. Here ComboBox4 index 1 gives bookie_s 2, and
    // below index 0 gives 1; the stake typed with a point is stored.
    EXPECT_EQ(Rows("select id_s, p1_s, type_s, bookie_s, odds_s, stake_s, result_s from bets"),
              QStringList({"1|Ann Baxter|1|2|2,5|10,5|False", "1|Bea Moss|7|2|2,5|10,5|False",
                           "1|Cara Doyle|2|2|2|10,5|False"}));
    // Placing empties the combo table, so the next accumulator starts with no legs.
    EXPECT_TRUE(Rows("select * from combo").isEmpty());
    EXPECT_TRUE(page.ComboGrid->isHidden());
    EXPECT_TRUE(page.Button8->isHidden() && page.Button9->isHidden());
}

TEST_F(JournalPages, LegsOutliveTheWindowAndAnUnknownTypeIsPlaced)
{
    folder.Exec("mybets.mdb", "insert into combo values (4, '2026-02-14', 'Ann Baxter', 'Bea Moss',"
                              " 'Old Open', 'Final', 1, 12, 0, 1.5)");
    {
        auto form = Open();
        journal::NewBetPage& page = *form->TabSheet2;
        // The page knows no name for type 12, so that leg shows "?"; the empty entry belongs to
        // the total row.
        EXPECT_EQ(Column(*page.ComboGrid, 3), QStringList({"?", ""}));
        AddLeg(page, "Cara Doyle", "Bea Moss", "Winner", "2");
        // The stored leg's key is 4, so the new leg gets 5.
        EXPECT_EQ(Column(*page.ComboGrid, 7), QStringList({"4", "5", ""})) << "largest key plus 1";
    }
    auto form = Open();
    journal::NewBetPage& page = *form->TabSheet2;
    EXPECT_FALSE(page.ComboGrid->isHidden());
    // Both legs survive the window's close; 1.5 × 2 = 3 on the total row.
    EXPECT_EQ(Column(*page.ComboGrid, 4), QStringList({"1,5", "2", "3"}));

    // The total row is no leg; removing a leg leaves the others.
    page.ComboGrid->SetRow(3);
    // Selecting the total row and pressing remove changes nothing: the header, two legs and the
    // total are still four rows.
    page.Button8->click();
    EXPECT_EQ(page.ComboGrid->RowCount(), 4);
    page.ComboGrid->SetRow(2);
    page.Button8->click();
    EXPECT_EQ(Column(*page.ComboGrid, 1), QStringList({"Ann Baxter", ""}));

    page.ComboBox4->setCurrentIndex(0);
    page.Edit2->setText("4");
    page.Button9->click();
    // The leg with the unnamed type 12 is placed as it is, with the first bookmaker.
    EXPECT_EQ(Rows("select id_s, type_s, bookie_s from bets"), QStringList({"1|12|1"}));
}

TEST_F(JournalPages, PlacingFailsWhole)
{
    auto form = Open();
    journal::NewBetPage& page = *form->TabSheet2;
    AddLeg(page, "Ann Baxter", "Bea Moss", "Winner", "1.5");
    AddLeg(page, "Bea Moss", "Cara Doyle", "Winner", "2");
    AddLeg(page, "Cara Doyle", "Ann Baxter", "Winner", "3");
    // 1.5 × 2 × 3 = 9.
    EXPECT_EQ(page.ComboGrid->Cells(4, 4), "9");
    folder.Exec("mybets.mdb",
                "create trigger second_leg before insert on bets when new.p1_s='Bea Moss'"
                " begin select raise(abort, 'disk full'); end;");
    page.ComboBox4->setCurrentIndex(0);
    page.Edit2->setText("10");
    // The trigger aborts the second leg's insert. Afterwards the bets table is empty, so the first
    // leg's row did not stay, and all three combo legs are kept.
    EXPECT_THROW(page.Button9Click(), db::Error);
    EXPECT_TRUE(Rows("select * from bets").isEmpty());
    EXPECT_EQ(Rows("select id_c from combo order by id_c"), QStringList({"1", "2", "3"}));

    // Refused before anything is read: a stake of 0 and no bookmaker.
    folder.Exec("mybets.mdb", "drop trigger second_leg");
    // For each case, an Ok is queued to close the refusal, and the check is on which text entry
    // the page showed; nothing reaches the bets table.
    for (auto [stake, bookmaker, entry] :
         {std::tuple{"0", 0, 541}, std::tuple{"5", -1, 487}, std::tuple{"1000000000.5", 0, 543}}) {
        page.Edit2->setText(stake);
        page.ComboBox4->setCurrentIndex(bookmaker);
        dialogs::AnswerNext(dialogs::Answer::Ok);
        page.Button9Click();
        EXPECT_EQ(dialogs::LastShown().text, services.Text(entry));
    }
    EXPECT_TRUE(Rows("select * from bets").isEmpty());

    // A leg beyond the largest odds is refused too; one stored beyond them or below 1 shows as
    // "?", and so do the combined odds.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    // Odds beyond what the page accepts: the message is shown and no leg is added.
    AddLeg(page, "Ann Baxter", "Cara Doyle", "Winner", "1000001");
    EXPECT_EQ(dialogs::LastShown().text, services.Text(544));
    EXPECT_EQ(Rows("select count(*) from combo"), QStringList({"3"}));
    // SQLite reads 9e999 as infinity. Like the stored 0 below, it shows as "?" and turns the
    // product into "?".
    folder.Exec("mybets.mdb", "update combo set odds_c=9e999 where id_c=2");
    page.LoadCombo();
    EXPECT_EQ(Column(*page.ComboGrid, 4), QStringList({"1,5", "?", "3", "?"}));
    folder.Exec("mybets.mdb", "update combo set odds_c=0 where id_c=2");
    page.LoadCombo();
    EXPECT_EQ(Column(*page.ComboGrid, 4), QStringList({"1,5", "?", "3", "?"}));
}

} // namespace
