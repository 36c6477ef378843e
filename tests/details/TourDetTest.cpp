// The tournament-detail window on the services fake, and the main window's button that opens it.
#include "details/TourDet.h"

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "notes/Notepad.h"
#include "shell/views/ViewFixture.h"
#include "support/FakeServices.h"
#include "support/GridTexts.h"
#include "support/ProgramFolder.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"
#include "widgets/Display.h"
#include "widgets/LetterKeyboard.h"
#include "widgets/StringGrid.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Three editions of an open linked 412 -> 377 -> 35, the oldest with a link that names no
// tournament; a tournament of its own without prize or finals. Ann plays at every edition.
const char* const kData = R"(
    insert into players (id_p, name_p, country_p) values
        (1, 'Ann Archer', 'ENG'), (2, 'Bob "Rocket" O''Brien', 'IRL'), (3, 'Cy Doe', 'WAL'),
        (4, 'Ann Archer/Cy Doe', 'ENG'), (5, 'Dee Idle', 'SCO'), (160, 'Bye O''Neil', '');
    insert into tours (id_t, name_t, rank_t, bdate_t, edate_t, country_t, link_t, prize_t) values
        (412, 'Spring & Open 2024', 2, '2024-08-01', '2024-08-05', 'ENG', 377, '250,000'),
        (377, 'Spring & Open 2023', 2, '2024-07-31', '2024-08-04', 'ENG', 35, '200,000'),
        (35, 'Spring & Open 2022', 2, '2022-09-01', '2022-09-05', 'ENG', -3, null),
        (50, 'Lone Masters', 1, '2024-03-01', '2024-03-03', 'SCO', 0, '');
    insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values
        (1, 2, 412, 19, '10-8', '2024-08-05'), (1, 3, 412, 8, 'w/o', '2024-08-02'),
        (2, 1, 377, 19, '10-9', '2024-08-04'), (3, 1, 377, 17, '3-2 ret.', '2024-08-02'),
        (1, 3, 35, 19, '9-2', '2022-09-05'), (2, 3, 50, 19, '9-1', '2024-03-03');
)";

// Builds nineteen inserts, where round 19 is "Final" and rounds 1 to 18 are "Round n". These match
// SetUp's RoundNames, whose index r holds round r + 1.
QString Rounds()
{
    QString sql;
    for (int r = 1; r <= 19; ++r)
        sql += QStringLiteral("insert into rounds values (%1, '%2');")
                   .arg(r)
                   .arg(r == 19 ? QStringLiteral("Final") : QStringLiteral("Round %1").arg(r));
    return sql;
}

// What a display shows, its blank cells left out: "10".
QString Shown(const widgets::TDisplay* display)
{
    QString text;
    // Only cells with the "DIG" prefix add their text after those three letters.
    for (const QString& cell : display->Cells())
        if (cell.startsWith("DIG"))
            text += cell.mid(3);
    return text;
}

QString Shown(const widgets::TBoard* board)
{
    // Gives the upper display, a slash and then the lower one, e.g. "3/2".
    return Shown(board->UpperDisplay()) + '/' + Shown(board->LowerDisplay());
}

// Each test gets a fresh program folder with the main and notes databases, filled with kData, the
// rounds and one note.
class TourDetails : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Resetting here lets ShownCount and queued answers start from nothing in every test.
        dialogs::ResetForTesting();
        folder = std::make_unique<testsupport::ProgramFolder>();
        folder->CreateDatabases({demo::DbKind::Main, demo::DbKind::Notes});
        // The players, tournaments, matches and rounds go in within one transaction.
        folder->Exec("viveded.mdb", "begin;" + QString(kData) + Rounds() + "commit;");
        // The key the edit test expects for the note of edition 377.
        folder->Exec("mynotes.mdb", "insert into notes values (200377, 'Moved to the new hall.')");
        main.mainConnectionString = core::MainConnectionString(QString());
        for (int r = 0; r < 19; ++r)
            main.state.RoundNames[r] = r == 18 ? "Final" : QStringLiteral("Round %1").arg(r + 1);
        // FocusedPlayer and NoteKey get known values so tests can check that the window puts them
        // back.
        main.state.FocusedPlayer = "Shown Player";
        main.state.NoteKey = 12;
    }

    void TearDown() override
    {
        // The window goes before the folder whose databases it reads.
        window.reset();
        folder.reset();
        dialogs::ResetForTesting();
    }

    TTourDetForm& Open(int tourId)
    {
        // This replaces any earlier window, so a test may open several tournaments in turn.
        // Showing the window makes isVisible checks meaningful.
        window = std::make_unique<TTourDetForm>(tourId, main);
        window->show();
        return *window;
    }

    static QStringList Rows(const widgets::StringGrid* grid)
    {
        return testsupport::GridRows(*grid);
    }

    static QStringList Listed(const QListView* list)
    {
        QStringList names;
        // Reads column 0 of every model row, in list order.
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names << list->model()->index(row, 0).data().toString();
        return names;
    }

    std::unique_ptr<testsupport::ProgramFolder> folder;
    testsupport::FakeServices main;
    std::unique_ptr<TTourDetForm> window;
};

// Covers a tournament linked to two older editions, one without prize or earlier editions, and an
// id that names no tournament.
TEST_F(TourDetails, FactsAndTheFinalsOfEveryEditionNewestFirst)
{
    struct Case
    {
        int tourId;
        QString name;
        // The facts are read from RankLabel, CountryLabel, DateLabel, SurfLabel and PrizeLabel in
        // that order, so SurfLabel carries the end date.
        QString facts; // category | country | start | end | prize
        bool prizeShown;
        QStringList finals;
        QString editionLabel;
    };
    const Case cases[] = {
        {412,
         "Spring & Open 2024",
         "Ranking tournaments | England | 01.08.2024 | 05.08.2024 | 250,000",
         true,
         {"2024/25 | Ann Archer (ENG) | Bob \"Rocket\" O'Brien (IRL) | 10-8 | Spring & Open 2024",
          "2023/24 | Bob \"Rocket\" O'Brien (IRL) | Ann Archer (ENG) | 10-9 | Spring & Open 2023",
          "2022/23 | Ann Archer (ENG) | Cy Doe (WAL) | 9-2 | Spring & Open 2022"},
         "Spring & Open 2024   (01.08.2024)"},
        {50,
         "Lone Masters",
         "Invitational tournaments | Scotland | 01.03.2024 | 03.03.2024 | ",
         false,
         {"2023/24 | Bob \"Rocket\" O'Brien (IRL) | Cy Doe (WAL) | 9-1 | Lone Masters"},
         "Lone Masters   (01.03.2024)"},
        // No such tournament: nothing to show, and no failure.
        {999, "", " |  |  |  | ", false, {}, "   ()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tourId);
        // Each case opens its own window, which replaces the one from the case before.
        TTourDetForm& form = Open(c.tourId);
        EXPECT_EQ(form.NameLabel->text(), c.name);
        const QStringList facts = {form.RankLabel->text(), form.CountryLabel->text(),
                                   form.DateLabel->text(), form.SurfLabel->text(),
                                   form.PrizeLabel->text()};
        // The facts are compared as std strings so a failure prints the joined text.
        EXPECT_EQ(facts.join(" | ").toStdString(), c.facts.toStdString());
        // The prize label and its sign both show for 412 but stay hidden for 50 (empty prize) and
        // 999.
        EXPECT_EQ(form.Label4->isVisible(), c.prizeShown);
        EXPECT_EQ(form.PoundLabel->isVisible(), c.prizeShown);
        EXPECT_EQ(form.SinglesWinnerGrid->Cells(0, 0), "Season");
        EXPECT_EQ(Rows(form.SinglesWinnerGrid), c.finals);
        // The edition tab's label names the edition that is selected first, here the tournament
        // itself.
        form.PageControl1->setCurrentWidget(form.TabSheet2);
        EXPECT_EQ(form.TourLabel->text(), c.editionLabel);
        EXPECT_EQ(dialogs::ShownCount(), 0);
    }
}

// A winner's name too long for its column is cut before his country, so that the country
// and the columns after it show.
TEST_F(TourDetails, ALongFinalistsNameLeavesRoomForHisCountryAndTheTournament)
{
    // zeroblob(300) makes 300 zero bytes, hex turns them into 600 '0' characters, and replacing
    // each "00" leaves 300 W's after "Ann Archer ".
    folder->Exec("viveded.mdb", "update players set name_p = 'Ann Archer ' || "
                                "replace(hex(zeroblob(300)), '00', 'W') where id_p = 1");
    TTourDetForm& form = Open(412);
    const widgets::StringGrid* grid = form.SinglesWinnerGrid;
    // Column 1 of row 1 is the winner of the newest final. Row 2's column 2 is the runner-up of
    // the 377 final, which Ann lost.
    const QString winner = grid->Cells(1, 1);
    EXPECT_TRUE(winner.startsWith("Ann Archer WW")) << winner.left(20).toStdString();
    EXPECT_TRUE(winner.endsWith(QStringLiteral("\u2026 (ENG)"))) << winner.right(20).toStdString();
    const QFontMetrics metrics(grid->font());
    // The cut text, ellipsis and country together fit within the winner column.
    EXPECT_LE(metrics.horizontalAdvance(winner), grid->ColWidths(1));
    EXPECT_GE(grid->ColWidths(4), metrics.horizontalAdvance("Spring & Open 2024"));
    const QString runnerUp = grid->Cells(2, 2);
    EXPECT_TRUE(runnerUp.startsWith("Ann Archer WW") && runnerUp.endsWith("\u2026 (ENG)"))
        << runnerUp.toStdString();
}

// A long tournament name shows from its start in the title, clear of the flag.
TEST_F(TourDetails, ALongTournamentNameIsCutInTheTitle)
{
    // The same SQL trick appends 200 W's to the name of tournament 412.
    folder->Exec("viveded.mdb", "update tours set name_t = 'Spring & Open ' || "
                                "replace(hex(zeroblob(200)), '00', 'W') where id_t = 412");
    TTourDetForm& form = Open(412);
    testsupport::ExpectCutName(form.NameLabel, "Spring & Open WW");
    EXPECT_FALSE(form.NameLabel->geometry().intersects(form.FlagImage->geometry()));
    // The tooltip keeps the name well beyond the cut text shown in the title.
    EXPECT_TRUE(form.NameLabel->toolTip().startsWith("Spring & Open WWWWWWWWWWWWWWWWWWWWWWWWW"));
}

TEST_F(TourDetails, TabsShowEveryControlWhole)
{
    TTourDetForm& form = Open(412);
    for (int tab = 0; tab < form.PageControl1->count(); ++tab) {
        SCOPED_TRACE(tab);
        form.PageControl1->setCurrentIndex(tab);
        // On the record page the list's double-click handler runs first, so the check also covers
        // what that handler changes.
        if (form.PageControl1->currentWidget() == form.TabSheet4)
            form.ListBox1DblClick();
        testsupport::ExpectTidyLayout(&form);
        // Every control of the page shows, those built with it as well.
        QWidget* page = form.PageControl1->currentWidget();
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == form.Label4 || control == form.PoundLabel)
                continue; // shown only with a prize
            EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        }
    }
    // The record tab's text box holds focus once the pages have been visited.
    EXPECT_EQ(form.focusWidget(), form.Edit) << "the record tab types at once";
}

TEST_F(TourDetails, PrevAndNextStepTheNotesThroughTheEditionsOnly)
{
    TTourDetForm& form = Open(412);
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    // The chain runs newest first and ends with the -3 link of edition 35, which names no
    // tournament.
    EXPECT_EQ(form.EditionIdList, "(412,377,35,-3)");
    EXPECT_EQ(form.Label11->text(), "Notes on the tournament:");
    struct Step
    {
        QToolButton* button;
        int index;
        QString label;
        QString note;
    };
    // Next at index 0 and Prev at index 3 leave the index where it is, so stepping stops at both
    // ends of the chain.
    const Step steps[] = {
        {form.NextButton, 0, "Spring & Open 2024   (01.08.2024)", ""},
        {form.PrevButton, 1, "Spring & Open 2023   (31.07.2024)", "Moved to the new hall."},
        {form.PrevButton, 2, "Spring & Open 2022   (01.09.2022)", ""},
        // The link that ends the chain names no tournament.
        {form.PrevButton, 3, "   ()", ""},
        {form.PrevButton, 3, "   ()", ""},
        {form.NextButton, 2, "Spring & Open 2022   (01.09.2022)", ""},
        {form.NextButton, 1, "Spring & Open 2023   (31.07.2024)", "Moved to the new hall."},
        {form.NextButton, 0, "Spring & Open 2024   (01.08.2024)", ""},
        {form.NextButton, 0, "Spring & Open 2024   (01.08.2024)", ""},
    };
    for (const Step& step : steps) {
        step.button->click();
        SCOPED_TRACE(step.index);
        EXPECT_EQ(form.EditionIndex, step.index);
        EXPECT_EQ(form.TourLabel->text(), step.label);
        EXPECT_EQ(form.DBRichEdit1->toPlainText(), step.note);
        EXPECT_EQ(form.NameLabel->text(), "Spring & Open 2024") << "the facts stay";
        // Stepping leaves the finals grid alone: a header and the three finals.
        EXPECT_EQ(form.SinglesWinnerGrid->RowCount(), 4);
    }
    // Stepping through the notes never changes the main window's NoteKey.
    EXPECT_EQ(main.state.NoteKey, 12);
}

TEST_F(TourDetails, EditOpensTheEditionsNoteAndPutsNoteKeyBackAlsoWhenTheEditorFails)
{
    TTourDetForm& form = Open(412);
    // Moves to edition 377, index 1, whose note the editor should open.
    form.PrevButtonClick();
    int editedKey = 0;
    int keyMeanwhile = 0;
    QString title;
    // This runs while the editor is shown modally, so it sees NoteKey as it stands during the
    // edit.
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        auto& editor = static_cast<TNotepadForm&>(dialog);
        editedKey = editor.Row().key;
        keyMeanwhile = main.state.NoteKey;
        title = editor.windowTitle();
        editor.DBRichEdit1->setPlainText("Sold out.");
        editor.SaveButton->click();
        editor.accept();
    });
    form.EditButton->click();
    EXPECT_EQ(editedKey, 200377);
    EXPECT_EQ(keyMeanwhile, 200377);
    EXPECT_TRUE(title.contains("Spring & Open 2023   (31.07.2024)")) << title.toStdString();
    EXPECT_EQ(main.state.NoteKey, 12);
    EXPECT_EQ(form.DBRichEdit1->toPlainText(), "Sold out.") << "the saved note shows at once";

    // Without the notes file the editor fails. An error dialog shows, answered Ok, and afterwards
    // NoteKey and the edition index are as before.
    QFile::remove(folder->Path("mynotes.mdb"));
    dialogs::AnswerNext(dialogs::Answer::Ok);
    form.EditButton->click();
    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
    EXPECT_EQ(main.state.NoteKey, 12);
    EXPECT_EQ(form.EditionIndex, 1);
}

TEST_F(TourDetails, RecordFindsNamesByKeysAndTextAndCountsThePlayersMatches)
{
    TTourDetForm& form = Open(412);
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    // Ids 4 and 160 are absent from the list: the pair name and the name with an empty country.
    EXPECT_EQ(Listed(form.ListBox1),
              (QStringList{"Ann Archer", "Bob \"Rocket\" O'Brien", "Cy Doe", "Dee Idle"}))
        << "no placeholder, no pairs";
    form.LetterButtons->Click(14);
    form.LetterButtons->Click(widgets::LetterKeyboard::ApostropheTag);
    // The two keys type lower-case letters, and the list narrows to the one name containing "o'".
    EXPECT_EQ(form.Edit->text(), "o'");
    EXPECT_EQ(Listed(form.ListBox1), QStringList{"Bob \"Rocket\" O'Brien"});
    form.SpeedButton1->click();
    // Quotes in the search text are matched as part of the name.
    form.Edit->setText("\"rocket\"");
    EXPECT_EQ(Listed(form.ListBox1), QStringList{"Bob \"Rocket\" O'Brien"});
    form.Edit->setText("\" or 1=1 or \"");
    // A text shaped like a condition matches no name instead of every name.
    EXPECT_EQ(Listed(form.ListBox1), QStringList{});
    form.ListBox1DblClick(); // nothing chosen: nothing happens
    EXPECT_EQ(main.state.FocusedPlayer, "Shown Player");
    EXPECT_EQ(dialogs::ShownCount(), 0);

    form.Edit->setText("ann");
    form.SpeedButton2->click();
    ASSERT_EQ(Listed(form.ListBox1), QStringList{"Ann Archer"});
    // With one name listed, the double-click picks it, sets FocusedPlayer and fills the record
    // grid and boards.
    form.ListBox1DblClick();
    EXPECT_EQ(main.state.FocusedPlayer, "Ann Archer");
    // All five of Ann's matches across editions 412, 377 and 35 appear; the match at tournament 50
    // is absent.
    EXPECT_EQ(
        Rows(form.StringGrid1),
        (QStringList{
            "Ann Archer | Bob \"Rocket\" O'Brien | Spring & Open 20242 | 05.08.2024 | Final | 10-8",
            "Bob \"Rocket\" O'Brien | Ann Archer | Spring & Open 20232 | 04.08.2024 | Final | 10-9",
            "Ann Archer | Cy Doe | Spring & Open 20242 | 02.08.2024 | Round 8 | w/o",
            "Cy Doe | Ann Archer | Spring & Open 20232 | 02.08.2024 | Round 17 | 3-2 ret.",
            "Ann Archer | Cy Doe | Spring & Open 20222 | 05.09.2022 | Final | 9-2",
        }));
    // Ann is listed first in three rows and second in two, giving 3/2. In finals she is first
    // twice (412, 35) and second once (377), giving 2/1. Her deciders board shows her two losses
    // on the lower side.
    EXPECT_EQ(Shown(form.AllBoard), "3/2");
    EXPECT_EQ(Shown(form.FinalsBoard), "2/1");
    EXPECT_EQ(Shown(form.DecidersBoard), "0/2");

    // Typing "dee" narrows the list to the one name, which has no matches: the grid keeps one
    // blank row and every board reads 0/0.
    form.Edit->setText("dee");
    form.ListBox1DblClick();
    EXPECT_EQ(Rows(form.StringGrid1), QStringList{" |  |  |  |  | "});
    for (const widgets::TBoard* board : {form.AllBoard, form.FinalsBoard, form.DecidersBoard})
        EXPECT_EQ(Shown(board), "0/0");

    // Closing the window restores the focused player it changed.
    form.reject();
    EXPECT_EQ(main.state.FocusedPlayer, "Shown Player") << "put back when the window closes";
}

// The main window's button opens the window of the shown tournament.
using TourDetailButton = viewtest::ViewsTest;

TEST_F(TourDetailButton, OpensTheDetailsOfTheShownTournament)
{
    StartForm();
    // The callback reads the opened window's TourId, or -1 when the dialog is not a
    // tournament-detail window.
    form->CurrentTourId = 10;
    form->ShowTourView();
    int opened = 0;
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        auto* details = qobject_cast<TTourDetForm*>(&dialog);
        opened = details ? details->TourId : -1;
    });
    form->Context().TourDetButton->click();
    EXPECT_EQ(opened, 10);
    // Exactly one dialog, the detail window, was shown.
    EXPECT_EQ(dialogs::ShownCount(), 1);
}

} // namespace
