/*
 * Drives the bookmakers page of the journal form by clicking its buttons while the dialogs they
 * open are answered in advance, then checks the bets file, the page's grid and the new-bet page's
 * bookmaker list. Each answer is queued before the click that opens its dialog, and queued answers
 * are used in order. The three tests cover adding, renaming and readdressing a bookmaker, a
 * deleted bookmaker on the new-bet page, and which addresses may be opened.
 */
#include "NewBetFixture.h"

#include "support/DesktopStandIn.h"
#include "widgets/Querystring.h"
#include "widgets/StringGrid.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using newbettest::Choose;
using newbettest::ChooseMatch;
using newbettest::JournalPages;

// The next query dialog gets `text` and OK, or Cancel when text is null.
void Answer(const QString& text)
{
    // A dialog of any other type makes the reference dynamic_cast throw std::bad_cast. An empty
    // but non-null text such as "" is still typed in and confirmed.
    dialogs::AnswerNextDialog([text](QDialog& dialog) {
        auto& query = dynamic_cast<widgets::TQueryForm&>(dialog);
        if (text.isNull()) {
            query.Button2Click();
            return;
        }
        query.Edit1->setText(text);
        query.Button1Click();
    });
}

// Cancelling either the name or the address query adds nothing, so the count stays at the
// fixture's two rows.
TEST_F(JournalPages, AddingAsksNameThenAddress)
{
    auto form = Open();
    journal::BookmakersPage& page = *form->TabSheet3;
    Answer(QString());
    page.Button7Click();
    Answer("Frame Wager");
    Answer(QString());
    page.Button7Click();
    // The name matches the second bookmaker in another case, so the name query refuses it before
    // any address query. The Ok queued next closes that message.
    Answer("pocket line");
    dialogs::AnswerNext(dialogs::Answer::Ok);
    page.Button7Click();
    EXPECT_EQ(dialogs::LastShown().text, services.Text(542)) << "names are compared without case";
    EXPECT_EQ(Rows("select count(*) from bookies"), QStringList({"2"}));

    // Quotes in the name and a bare scheme as the address are stored unchanged and take the next
    // id, 3. The new name appears in grid row 3 and as the third bookmaker item on the new-bet
    // page.
    Answer("Frame \"Wager\"");
    Answer("http://");
    page.Button7Click();
    EXPECT_EQ(Rows("select id_b, name_b, url_b from bookies where id_b=3"),
              QStringList({"3|Frame \"Wager\"|http://"}));
    EXPECT_EQ(page.BGrid->Cells(0, 3), "Frame \"Wager\"");
    EXPECT_EQ(form->TabSheet2->ComboBox4->itemText(2), "Frame \"Wager\"");

    // After the table is emptied, the first bookmaker added gets id 1.
    folder.Exec("mybets.mdb", "delete from bookies");
    form = Open();
    Answer("CueOdds");
    Answer("https://c.example/");
    form->TabSheet3->Button7Click();
    EXPECT_EQ(Rows("select id_b from bookies"), QStringList({"1"}));
}

TEST_F(JournalPages, RenameActsOnTheIdAndTheNewBetPageFollows)
{
    auto form = Open();
    journal::BookmakersPage& page = *form->TabSheet3;
    journal::NewBetPage& newBet = *form->TabSheet2;
    // The new-bet page has the second bookmaker chosen, and the grid row 2 selected here is that
    // same bookmaker.
    newBet.ComboBox4->setCurrentIndex(1);
    page.BGrid->SetRow(2);
    // Renaming to another bookmaker's name in other case is refused with the same message as
    // adding.
    Answer("CUEODDS");
    dialogs::AnswerNext(dialogs::Answer::Ok);
    page.Button5Click();
    EXPECT_EQ(dialogs::LastShown().text, services.Text(542));

    Answer("Pocket Lane");
    page.Button5Click();
    Answer("https://lane.example/");
    page.Button6Click();
    // Only row 2 changes: its name through Button5 and its address through Button6. Row 1 keeps
    // its name and address.
    EXPECT_EQ(Rows("select id_b, name_b, url_b from bookies order by id_b"),
              QStringList({"1|CueOdds|http://c.example/", "2|Pocket Lane|https://lane.example/"}));
    EXPECT_EQ(page.BGrid->Cells(0, 2), "Pocket Lane");
    EXPECT_EQ(newBet.ComboBox4->currentText(), "Pocket Lane") << "still chosen under its new name";

    // A bet placed now names the bookmaker by its id.
    newbettest::ChooseMatch(newBet, "Ann Baxter", "Bea Moss");
    newBet.Edit2->setText("3");
    newBet.Button1->click();
    EXPECT_EQ(Rows("select bookie_s from bets"), QStringList({"2"}));

    // A bookmaker gone from the file is never stored as 0.
    folder.Exec("mybets.mdb", "delete from bookies where id_b=2");
    newbettest::ChooseMatch(newBet, "Ann Baxter", "Bea Moss");
    newBet.ComboBox4->setCurrentIndex(1);
    newBet.Edit2->setText("3");
    dialogs::AnswerNext(dialogs::Answer::Ok);
    newBet.Button1Click();
    EXPECT_EQ(dialogs::LastShown().text, services.Text(487));
    EXPECT_EQ(Rows("select count(*) from bets where bookie_s<>2"), QStringList({"0"}));
}

TEST_F(JournalPages, SitesOpenOnlyForWebAddresses)
{
    // Five rows in all: two with web addresses from the fixture, one blank, one with a file
    // address and one more with a web address.
    folder.Exec("mybets.mdb",
                "insert into bookies values (3, 'Blank', ''), (4, 'Files', 'file:///etc/passwd'),"
                " (5, 'Baize', 'http://b.example/')");
    testsupport::BrowserStandIn browser;
    auto form = Open();
    journal::BookmakersPage& page = *form->TabSheet3;
    // Button4 opens every bookmaker's site in id order, but only http and https addresses, so the
    // blank and file rows are skipped.
    page.Button4->click();
    EXPECT_EQ(browser.Texts(),
              QStringList({"http://c.example/", "https://p.example/", "http://b.example/"}));
    browser.opened.clear();
    page.BGrid->SetRow(2);
    // Button3 and a double click on the grid each open the selected row's site once.
    page.Button3->click();
    emit page.BGrid->DblClick();
    EXPECT_EQ(browser.Texts(), QStringList({"https://p.example/", "https://p.example/"}));
}

} // namespace
