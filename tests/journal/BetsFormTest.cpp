/*
 * Checks the betting journal window against a bets database and a main results database created in
 * a temporary program folder. SetUp creates both files and records one final in the main file.
 * Open writes the given bets and shows the window, and tests then drive its commands directly or
 * through the grid's selected row. Answer queues a reply for the query dialog that a command
 * opens. Stored reads a column back through the window's own connection, so a test sees what was
 * written rather than what the grid shows. Dialog and help state are reset around each test.
 */
#include "journal/Bets.h"

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "support/DecimalSeparator.h"
#include "support/FakeServices.h"
#include "support/GridTexts.h"
#include "support/ProgramFolder.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/Querystring.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Bet 3 is an accumulator of two legs between the same players, placed in this order: a won
// leg at 1.855 (shown 1,86) and an open one at 2. Bet 2 lost, and its bookmaker is gone.
// Bet 1 is an open single that the main database's final settles as won.
const char* const kBets = R"(
    insert into types values (1, 'Winner'), (2, 'Draw'), (7, 'Century');
    insert into bookies values (1, 'CueOdds', 'http://c.example/');
    insert into bets values
        (1, '2026-02-01', 'Ann', 'Bea', 'Open', 'Final', 1, 1, 1, 0, 2.5, 10, 0, 0, 0),
        (2, '2026-02-02', 'Cy', 'Di', 'Open', 'Final', 2, 1, 9, 0, 3, 10, 1, 0, 0),
        (3, '2026-02-03', 'Ann', 'Bea', 'Open', 'Semi-final', 1, 7, 1, 0, 1.855, 5, 1, 1, 0),
        (3, '2026-02-03', 'Ann', 'Bea', 'Open', 'Semi-final', 1, 1, 1, 0, 2, 5, 0, 0, 0);
)";

class BetsForm : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialogs::ResetForTesting();
        Help::ResetForTesting();
        folder.CreateDatabases({demo::DbKind::Bets, demo::DbKind::Main});
        folder.Exec("viveded.mdb", R"(
            insert into rounds (id_r, name_r) values (1, 'Final'), (2, 'Semi-final');
            insert into tours (id_t, name_t) values (1, 'Open');
            insert into players (id_p, name_p) values (1, 'Ann'), (2, 'Bea');
            insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g) values (1, 2, 1, 1, '10-4');
        )");
        // Ann beat Bea 10-4 in the Open final; settling uses this to decide the Ann–Bea single.
        main.mainConnectionString = core::PlainConnectionString("viveded.mdb");
    }

    void TearDown() override
    {
        // The window is destroyed first, before the dialog and help state it used are reset.
        window.reset();
        Help::ResetForTesting();
        dialogs::ResetForTesting();
    }

    void Open(const char* bets = kBets)
    {
        folder.Exec("mybets.mdb", bets);
        // Built after the rows are written, so its first load already lists them.
        window = std::make_unique<TBetsForm>(main, "0", "0", "0", "0");
        window->show();
    }

    QStringList Column(int col) const { return testsupport::GridColumn(*window->Grid, col); }

    QString Stored(const QString& sql) const
    {
        db::DataSet set(&window->Bets.Connection());
        set.SetCommandText(sql);
        set.Open();
        // The first field's values in row order, joined by spaces, so "1,855 2,2" means two legs.
        return set.Texts(set.Fields(0)).join(' ');
    }

    // Types the text into the query dialog that the command opens (a null text: Cancel).
    static void Answer(const QString& text)
    {
        // The handler runs once the command opens its query dialog: Button1 confirms and Button2
        // cancels.
        dialogs::AnswerNextDialog([text](QDialog& dialog) {
            auto& query = static_cast<widgets::TQueryForm&>(dialog);
            if (text.isNull()) {
                query.Button2->click();
                return;
            }
            query.Edit1->setText(text);
            query.Button1->click();
        });
    }

    const testsupport::DecimalSeparatorScope comma{QChar(',')};
    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
    std::unique_ptr<TBetsForm> window;
};

TEST_F(BetsForm, ListsEveryBetWithItsStatusAndTheStatistics)
{
    Open();
    TBetsForm& w = *window;
    EXPECT_EQ(w.windowTitle(), "Betting journal");
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
    EXPECT_EQ(w.size(), QSize(757, 446));
    // Rows run by bet id, newest first: bet 3's two legs, then bet 2, then bet 1. The
    // accumulator's second leg leaves the id cell empty.
    EXPECT_EQ(Column(0), QStringList({"3", "", "2", "1"}));
    EXPECT_EQ(Column(3), QStringList({"", "Bea", "Di", "Bea"})); // type 7 without opponent
    EXPECT_EQ(Column(4), QStringList({"Century", "1", "2", "1"}));
    // 1.855 is rounded to 1,86 in the grid, while the stored value keeps three decimals.
    EXPECT_EQ(Column(5), QStringList({"1,86", "2", "3", "2,5"}));
    // The accumulator's stake shows only once, on its first leg.
    EXPECT_EQ(Column(6), QStringList({"5", "", "10", "10"}));
    // result_s 1 with outcome_s 1 gives betwin, result_s 1 with outcome_s 0 gives betlos, and
    // result_s 0 gives betunk.
    EXPECT_EQ(Column(7), QStringList({"betwin", "betunk", "betlos", "betunk"}));
    // Bet 2's bookie 9 has no row in bookies, so it shows "?".
    EXPECT_EQ(Column(8), QStringList({"CueOdds", "CueOdds", "?", "CueOdds"}));
    // The accumulator is open, bet 2 lost, bet 1 open.
    EXPECT_EQ(w.Label16->text(), "0");
    EXPECT_EQ(w.Label17->text(), "1");
    EXPECT_EQ(w.Label18->text(), "0");
    EXPECT_EQ(w.Label19->text(), "2");
    EXPECT_EQ(w.Label26->text(), " (0%)");
    EXPECT_TRUE(w.Label26->isVisible());
    // Label26 sits five pixels to the right of Label16.
    EXPECT_EQ(w.Label26->x(), w.Label16->geometry().right() + 5);
    // Staked 5 + 10 + 10 = 25; nothing has come back yet, so the return reads 0, which is -100
    // percent of that.
    EXPECT_EQ(w.Label23->text(), "25");
    EXPECT_EQ(w.Label24->text(), "0 (-100%)");
    // Stakes still open: 5 on the accumulator and 10 on bet 1.
    EXPECT_EQ(w.Label25->text(), "15");
    EXPECT_EQ(w.Label20->text(), "Staked:");
    // The status column shows its picture, covered by the fill of a contrast cursor.
    EXPECT_FALSE(w.Grid->OnCellLook(7, 2, false).Picture.isNull());
    main.state.ContrCursor = true;
    const widgets::GridCellLook selected = w.Grid->OnCellLook(7, 1, true);
    // With the contrast cursor, the selected status cell drops its picture and is one solid
    // colour, with fill equal to outline.
    EXPECT_TRUE(selected.Picture.isNull());
    EXPECT_EQ(selected.Fill, selected.Outline);
    // The radios follow the selected row.
    EXPECT_TRUE(w.RadioButton3->isChecked());
    // Row 3 is bet 2, which lost, and the checked radio moves with it; row 1, the won leg, had
    // RadioButton3.
    w.Grid->SetRow(3);
    EXPECT_TRUE(w.RadioButton4->isChecked());
}

TEST_F(BetsForm, SettlingChangesOnlyTheBetsItCanDecide)
{
    Open();
    // Bet 1 picks Ann in the final she won 10-4, so it turns betwin. Bet 3's open leg is in a
    // semi-final, which the main file lacks, so it stays open. Stake 10 at 2.5 returns 25, the
    // same as the 25 staked, hence 0 percent.
    window->Button10Click();
    // The single won; the accumulator's open leg has no match in the semi-final.
    EXPECT_EQ(Column(7), QStringList({"betwin", "betunk", "betlos", "betwin"}));
    EXPECT_EQ(window->Label24->text(), "25 (0%)");
}

TEST_F(BetsForm, CommandsOnAnEmptyListDoNothing)
{
    Open("");
    // Only the header row.
    EXPECT_EQ(window->Grid->RowCount(), 1);
    EXPECT_FALSE(window->Label26->isVisible());
    for (QLabel* label : {window->Label16, window->Label19, window->Label23, window->Label24})
        EXPECT_EQ(label->text(), "0");
    // Without the table any statement would fail; no dialog may open either.
    folder.Exec("mybets.mdb", "drop table bets");
    EXPECT_NO_THROW(window->Button10Click());
    EXPECT_NO_THROW(window->Button11Click());
    EXPECT_NO_THROW(window->Button12Click());
    EXPECT_NO_THROW(window->Button13Click());
    EXPECT_NO_THROW(window->Button14Click());
}

TEST_F(BetsForm, EditsActOnTheSelectedLegNotOnItsTexts)
{
    Open();
    TBetsForm& w = *window;
    w.Grid->SetRow(2); // the accumulator's open leg: same players as the first
    Answer("2.2");
    w.Button13Click();
    // Only the selected leg's row changes; ordering by rowid keeps the legs in the order they were
    // placed.
    EXPECT_EQ(Stored("select odds_s from bets where id_s=3 order by rowid"), "1,855 2,2");
    // The shown odds unchanged: nothing written, the stored 1.855 stays.
    w.Grid->SetRow(1);
    // Typing the shown 1,86 counts as no change, so the stored 1.855 is not rounded to it.
    Answer("1,86");
    w.Button13Click();
    EXPECT_EQ(Stored("select odds_s from bets where id_s=3 order by rowid"), "1,855 2,2");
    // The stake from the second leg reaches both.
    w.Grid->SetRow(2);
    Answer("7.5");
    w.Button12Click();
    // Setting the stake from either leg writes it to both rows of the accumulator.
    EXPECT_EQ(Stored("select stake_s from bets where id_s=3"), "7,5 7,5");
    // A result by hand on the first leg only.
    w.Grid->SetRow(1);
    w.RadioButton5->setChecked(true);
    w.Button11Click();
    // The result set by hand applies only to the selected leg.
    EXPECT_EQ(Column(7).mid(0, 2), QStringList({"betret", "betunk"}));
}

TEST_F(BetsForm, RefusedNumbersAndCancelWriteNothing)
{
    Open();
    TBetsForm& w = *window;
    // Row 3 is bet 2, whose stake of 10 and odds of 3 must survive every case.
    w.Grid->SetRow(3);
    const struct
    {
        QString typed;
        void (TBetsForm::*command)();
        const char* message;
    } cases[] = {
        {"abc", &TBetsForm::Button12Click, "The stake must be a number."},
        {"-5", &TBetsForm::Button12Click, "The stake must be greater than 0."},
        {"0", &TBetsForm::Button13Click, "The odds must be at least 1."},
        {"1.2.3", &TBetsForm::Button13Click, "The odds must be a number."},
        {"1000000000,01", &TBetsForm::Button12Click, "The stake may be at most 1000000000."},
        {"1000000.01", &TBetsForm::Button13Click, "The odds may be at most 1000000."}};
    for (const auto& c : cases) {
        // The reply for the query dialog is queued first, then the Ok for the error box that the
        // refused number raises.
        Answer(c.typed);
        dialogs::AnswerNext(dialogs::Answer::Ok);
        (w.*c.command)();
        EXPECT_EQ(dialogs::LastShown().text, c.message) << c.typed.toStdString();
    }
    // A null text cancels the dialog.
    Answer(QString());
    w.Button12Click();
    EXPECT_EQ(Stored("select stake_s from bets where id_s=2"), "10");
    EXPECT_EQ(Stored("select odds_s from bets where id_s=2"), "3");
}

// Ten thousand nines pasted as a stake: the box refuses them with a word, the 250 that fit
// are refused as beyond any stake, and figures a file holds beyond the bounds never show as
// an overflow.
TEST_F(BetsForm, AHugeFigureIsRefusedAndNeverShownAsAnOverflow)
{
    Open();
    TBetsForm& w = *window;
    w.Grid->SetRow(3);
    QString kept, said;
    // The box refuses the 10000-character paste, keeps its earlier text and shows its own message;
    // after that, 250 nines are confirmed.
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        auto& query = static_cast<widgets::TQueryForm&>(dialog);
        QApplication::clipboard()->setText(QString(10000, '9'));
        query.Edit1->selectAll();
        query.Edit1->paste();
        QCoreApplication::sendPostedEvents();
        kept = query.Edit1->text();
        said = dialogs::LastShown().text;
        query.Edit1->setText(QString(250, '9'));
        query.Button1->click();
    });
    // Two Oks: one for the paste message and one for the stake refusal.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    dialogs::AnswerNext(dialogs::Answer::Ok);
    w.Button12Click();
    // The box held bet 2's stake of 10 before the paste.
    EXPECT_EQ(kept, "10");
    EXPECT_EQ(said, "The text was not taken: this box holds at most 250 characters.");
    EXPECT_EQ(dialogs::LastShown().text, "The stake may be at most 1000000000.");
    EXPECT_EQ(Stored("select stake_s from bets where id_s=2"), "10");

    // SQLite stores 9e999 and -9e999 as infinities, and 1e250 is beyond the largest stake.
    folder.Exec("mybets.mdb", "update bets set stake_s=1e250 where id_s=2;"
                              "update bets set odds_s=9e999, stake_s=-9e999 where id_s=1");
    w.LoadBets();
    // Stored figures beyond the bounds print as "?" instead of a number.
    EXPECT_EQ(Column(5), QStringList({"1,86", "2", "3", "?"}));
    EXPECT_EQ(Column(6), QStringList({"5", "", "?", "?"}));
    for (QLabel* label :
         {w.Label16, w.Label17, w.Label19, w.Label26, w.Label23, w.Label24, w.Label25})
        EXPECT_FALSE(label->text().contains("INF") || label->text().contains("NAN"))
            << label->objectName().toStdString() << ": " << label->text().toStdString();
    // Only bet 3's 5 counts as staked; bets with figures beyond the bounds add no money.
    EXPECT_EQ(w.Label23->text(), "5");
    EXPECT_EQ(w.Label17->text(), "1") << "the lost bet still counts";
}

// Odds below 1 are none that a box takes: shown as "?" and left out of the sums.
TEST_F(BetsForm, StoredOddsBelowOneShowAsUnknownAndCountNoMoney)
{
    // The rows are written and changed before the window opens, and Open("") adds nothing, so the
    // first load already sees the changed odds.
    folder.Exec("mybets.mdb", kBets);
    folder.Exec("mybets.mdb", "update bets set odds_s=0 where id_s=1;"
                              "update bets set odds_s=-1, outcome_s=1 where id_s=2");
    Open("");
    TBetsForm& w = *window;
    EXPECT_EQ(Column(5), QStringList({"1,86", "2", "?", "?"}));
    // Bet 2, with odds -1 and outcome 1, still counts as won; only its money is left out.
    EXPECT_EQ(w.Label16->text(), "1") << "the won bet still counts";
    EXPECT_EQ(w.Label23->text(), "5");
    // Staked 5, from bet 3 alone, with nothing returned.
    EXPECT_EQ(w.Label24->text(), "0 (-100%)");
    EXPECT_EQ(w.Label25->text(), "5");
}

// A bets file that is not the journal's is named, with what is wrong in plain words, and
// the journal does not open.
TEST_F(BetsForm, AnEmptyOrDamagedBetsFileIsNamedWithWhatIsWrong)
{
    // The cases run in order on the same file, each spoiling it anew; the last one removes it.
    const QString file = folder.Path("mybets.mdb");
    const struct
    {
        const char* name;
        std::function<void()> spoil;
        QString says;
    } cases[] = {
        {"empty", [&] { QFile(file).resize(0); },
         "is empty: it holds none of the journal's tables."},
        {"garbage",
         [&] {
             QFile garbage(file);
             ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
             garbage.write(QByteArray(4096, '\x7f'));
         },
         "is not a database: it is damaged, or another file took its name."},
        {"another database",
         [&] {
             QFile::remove(file);
             folder.Exec("mybets.mdb", "create table notes (id integer)");
         },
         "holds no table bets, combo, bookies, types: it is not the journal's file, or it is "
         "damaged."},
        {"a column gone",
         [&] {
             QFile::remove(file);
             folder.Exec(
                 "mybets.mdb",
                 "create table bets (id_s integer, date_s date);"
                 "create table combo (id_c integer); create table bookies (id_b integer,"
                 " name_b text, url_b text); create table types (id_t integer, name_t text)");
         },
         "lacks the column p1_s, p2_s, tour_s, round_s, pick_s, type_s, bookie_s, value_s, odds_s, "
         "stake_s, result_s, outcome_s, return_s, date_c, p1_c, p2_c, tour_c, round_c, pick_c, "
         "type_c, "
         "value_c, odds_c: it is not the journal's file, or it is damaged."},
        {"missing", [&] { QFile::remove(file); }, "is missing."},
    };
    for (const auto& c : cases) {
        c.spoil();
        dialogs::ResetForTesting();
        dialogs::AnswerNext(dialogs::Answer::Ok);
        // window stays null, so the constructor did not return; the one message shown names the
        // file with native separators.
        dialogs::Guarded([&] { window = std::make_unique<TBetsForm>(main, "0", "0", "0", "0"); });
        EXPECT_EQ(window, nullptr) << c.name;
        EXPECT_EQ(dialogs::ShownCount(), 1) << c.name;
        EXPECT_EQ(dialogs::LastShown().text,
                  "The betting journal's file '" + QDir::toNativeSeparators(file) + "' " + c.says)
            << c.name;
    }
}

TEST_F(BetsForm, DeleteAsksAndRemovesEveryLeg)
{
    Open();
    TBetsForm& w = *window;
    // Row 2 is the accumulator's second leg, but the delete acts on the whole of bet 3.
    w.Grid->SetRow(2);
    dialogs::AnswerNext(dialogs::Answer::No);
    w.Button14Click();
    EXPECT_EQ(dialogs::LastShown().text, "Delete bet (ID=3)?");
    // After No, all five rows stay: the header and four legs.
    EXPECT_EQ(w.Grid->RowCount(), 5);
    dialogs::AnswerNext(dialogs::Answer::Yes);
    w.Button14Click();
    // Both legs of bet 3 are gone.
    EXPECT_EQ(Column(0), QStringList({"2", "1"}));
}

TEST_F(BetsForm, EscClosesAndF1OpensTheHelpTopic)
{
    Open();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 pressed on the grid opens the window's help topic.
    QApplication::sendEvent(window->Grid, &f1);
    EXPECT_EQ(Help::LastTopic(), "work11e");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape sent to a button still closes the window.
    QApplication::sendEvent(window->Button10, &esc);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
