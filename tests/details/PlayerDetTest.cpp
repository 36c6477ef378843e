/*
 * Tests the player details window against the services fake, with a main database holding one
 * player's eight matches, a notes database and a photo file. The clock is fixed at 14 December
 * 2026, so ages, day counts and the current season stay the same on every run. Each test fills the
 * fake's player card, opens the window and reads its labels, check boxes, grids and painted
 * pixels. The titles, season statistics and biorhythm pages are created only when first shown, so
 * tests switch tabs before reading them. Other tests stretch names to a megabyte, save categories
 * to both databases, and send Esc and F1 to inner controls.
 */
#include "details/PlayerDet.h"

#include "details/BiorhythmTab.h"
#include "details/SeasonStatsTab.h"
#include "notes/NotesTab.h"

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "platform/Clock.h"
#include "support/FakeServices.h"
#include "support/FixtureRows.h"
#include "support/GridTexts.h"
#include "support/PaintedTexts.h"
#include "support/ProgramFolder.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The name holds both kinds of quote; in kMainData the apostrophe is doubled for SQL.
const QString kBob = QStringLiteral("Bob \"Rocket\" O'Brien");

// Bob's matches, newest first: a lost 2026 championship semi-final, a won ranking final, a
// result nobody can read, a won Premier League final, a championship without a start date,
// a lost invitational final and a won 2020 championship final.
const char* const kMainData = R"(
    insert into players (id_p, name_p, country_p, date_p, rank_p, pro_p, lives_p, cat1, cat7) values
        (1, 'Bob "Rocket" O''Brien', 'NIR', '1985-07-08', 3, 1998, 'Belfast', 1, 1),
        (2, 'Chen Wu', 'CHN', null, null, null, null, 0, 0),
        (3, 'Dai Evans', 'WAL', '1992-01-02', 60, null, null, 0, 0);
    insert into tours (id_t, name_t, rank_t, bdate_t, country_t) values
        (1, 'World Championship', 3, '2026-04-18', 'ENG'), (2, 'Northern Open', 2, '2025-10-01', 'ENG'),
        (3, 'League', 0, '2025-02-01', 'ENG'), (4, 'Lost Cup', 3, '', 'SCO'),
        (5, 'Masters', 1, '2024-01-10', 'ENG'), (6, 'World Championship', 3, '2020-07-31', 'ENG');
    insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values
        (2, 1, 1, 18, '17-15', '2026-05-01'), (1, 3, 1, 17, '13-9', '2026-04-28'),
        (1, 2, 2, 19, '10-7', '2025-10-08'), (1, 3, 2, 18, '6-x', '2025-10-07'),
        (1, 3, 3, 19, '7-3', '2025-02-02'), (3, 1, 4, 10, '10-2', '2025-01-01'),
        (2, 1, 5, 19, '10-6', '2024-01-17'), (1, 2, 6, 19, '18-11', '2020-08-16');
)";

// Each test gets fresh databases, a photo for player 1 only, and a player card for Bob. The clock,
// the help viewer and the dialog fake are reset in TearDown, so no test sees another's settings.
class PlayerDet : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialogs::ResetForTesting();
        Help::ResetForTesting();
        // With now at 14.12.2026 and Bob born 08.07.1985, the age shown is 41 and the day count is
        // -159. The current season is 2026/27.
        platform::Clock::SetNowForTesting(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        folder.CreateDatabases({demo::DbKind::Main, demo::DbKind::MyData, demo::DbKind::Notes});
        folder.Exec("viveded.mdb", testsupport::NumberedRounds() + kMainData);
        folder.Exec("mynotes.mdb", "insert into notes values (1, 'Plays the <b>long</b> pots.');");
        // The photo is saved as photo/players/00001.jpg, the five-digit id of player 1; player 2
        // has no photo, and the test for him expects "No photo".
        QDir(folder.Path()).mkpath("photo/players");
        QImage photo(120, 160, QImage::Format_RGB32);
        photo.fill(QColor(40, 90, 160));
        ASSERT_TRUE(photo.save(folder.Path("photo/players/00001.jpg"), "JPEG"));

        // Players and matches come from viveded.mdb; the saved categories go to the user database
        // that userConnectionString opens.
        main.mainConnectionString = core::PlainConnectionString("viveded.mdb");
        main.userConnectionString = core::UserConnectionString();
        for (int i = 0; i < 10; ++i)
            main.state.CategoryNames[i] = QStringLiteral("Category %1").arg(i + 1);
        for (int r = 0; r < 19; ++r)
            main.state.RoundNames[r] = QStringLiteral("Round %1").arg(r + 1);
        main.state.RoundColors[17] = 0x00FFCC; // round 18: yellow-green in BGR
        // The card supplies the name, birth date, country, rank, flag and flag hint that the
        // header labels and the flag's tooltip are expected to show.
        main.state.PlayerCard = {kBob, "08.07.1985",    "NIR",
                                 "3",  QPixmap(25, 17), "Northern Ireland"};
    }

    void TearDown() override
    {
        window.reset();
        platform::Clock::ResetForTesting();
        Help::ResetForTesting();
        dialogs::ResetForTesting();
    }

    void Open()
    {
        window = std::make_unique<TPlayerDetForm>(main);
        window->show();
    }

    QStringList Row(widgets::StringGrid* grid, int row) const
    {
        return testsupport::GridRow(*grid, row);
    }

    // Checks visibility relative to the window, so a control counts as shown by its own state and
    // its parents' state up to the window.
    bool Shown(const QWidget* control) const { return control->isVisibleTo(window.get()); }

    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
    std::unique_ptr<TPlayerDetForm> window;
};

TEST_F(PlayerDet, EveryTabOfAPlayerWithItAll)
{
    Open();
    TPlayerDetForm& w = *window;
    EXPECT_EQ(w.windowTitle(), "Player details");
    EXPECT_EQ(w.NameLabel->text(), kBob);
    EXPECT_EQ(w.RankLabel->text(), "Rank:");
    EXPECT_EQ(w.RankValueLabel->text(), "3");
    EXPECT_EQ(w.FlagImage->toolTip(), "Northern Ireland");
    EXPECT_EQ(w.PlayerId, 1);
    QStringList tabs;
    for (int i = 0; i < w.PageControl1->count(); ++i)
        tabs << w.PageControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"General", "Titles", "Season statistics", "Notes", "Biorhythm"}));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);

    // Profile: photo, birthday, zodiac, categories, streaks.
    EXPECT_FALSE(w.Image1->pixmap().isNull());
    EXPECT_EQ(w.Image1->toolTip(), kBob);
    EXPECT_FALSE(Shown(w.Panel1));
    EXPECT_EQ(w.Label1->text(), "Born:");
    EXPECT_EQ(w.Label2->text(), "08.07.1985");
    EXPECT_EQ(w.Label5->text(), "(Monday)");
    // Age 41 is 2026 - 1985, because the July birthday has already passed by 14 December.
    EXPECT_EQ(w.Label4->text(), "41");
    // The value -159 is the number of days from 8 July 2026 to 14 December 2026 (23 + 31 + 30 + 31
    // + 30 + 14), negative because the birthday is behind.
    EXPECT_EQ(w.Label9->text(), "-159");
    // Label2 is placed 4 pixels to the right of the end of Label1's text, so it moves with the
    // width of the caption.
    EXPECT_EQ(w.Label2->x(), w.Label1->x() + w.Label1->width() + 4);
    EXPECT_EQ(w.Label29->text(), "Cancer");
    EXPECT_EQ(w.Label30->text(), "22.06 - 22.07");
    EXPECT_FALSE(w.Image2->pixmap().isNull());
    EXPECT_EQ(w.ProValueLabel->text(), "1998");
    EXPECT_EQ(w.LivesValueLabel->text(), "Belfast");
    QList<bool> checked;
    for (QCheckBox* box : w.CatBoxes)
        checked << box->isChecked();
    // Boxes 1 and 7 are checked, matching the cat1 and cat7 columns set to 1 for player 1, so box
    // i stands for column cat i. CategoryNames[i] gives its caption.
    EXPECT_EQ(checked,
              (QList<bool>{false, true, false, false, false, false, false, true, false, false}));
    EXPECT_EQ(w.CatBoxes[9]->text(), "Category 10");
    // Newest first: L, W, W, (unreadable), W, L, L, W.
    EXPECT_EQ(w.Win1Panel->text(), "3");
    EXPECT_EQ(w.Lose1Panel->text(), "2");
    EXPECT_EQ(w.Current1Panel->text(), "1 lose");

    // Titles and the championship record up to the current season, 2026/27. The grids of this
    // page, like the charts of two others, are made when it is first shown.
    EXPECT_EQ(w.Grid, nullptr);
    // Showing the page builds Grid, WCGrid and TitLabel, which stay null until this point.
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    ASSERT_NE(w.Grid, nullptr);
    for (const QWidget* control : {static_cast<QWidget*>(w.Grid), static_cast<QWidget*>(w.WCGrid),
                                   static_cast<QWidget*>(w.TitLabel)})
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_EQ(Row(w.Grid, 0), (QStringList{"Tournament", "Country", "Date", "Runner-up"}));
    // A title is a won round-19 final. The League final, of rank 0, is not listed. The Northern
    // Open (rank 2) and the 2020 championship (rank 3) are listed, with the loser as runner-up.
    ASSERT_EQ(w.Grid->RowCount(), 3);
    EXPECT_EQ(Row(w.Grid, 1), (QStringList{"Northern Open", "ENG", "01.10.2025", "Chen Wu (CHN)"}));
    EXPECT_EQ(Row(w.Grid, 2),
              (QStringList{"World Championship", "ENG", "31.07.2020", "Chen Wu (CHN)"}));
    // The record has 33 seasons, from 2026/27 back to 1994/95, plus the header row.
    ASSERT_EQ(w.WCGrid->RowCount(), 34);
    EXPECT_EQ(Row(w.WCGrid, 0), (QStringList{"Season", "Round"}));
    EXPECT_EQ(Row(w.WCGrid, 1), (QStringList{"2026/27", "-"}));
    // The championship starting 2026-04-18 belongs to season 2025/26, where he lost in round 18.
    // The one starting 2020-07-31 belongs to 2019/20, shown in row 8 as WON.
    EXPECT_EQ(Row(w.WCGrid, 2), (QStringList{"2025/26", "Round 18"}));
    EXPECT_EQ(Row(w.WCGrid, 8), (QStringList{"2019/20", "WON"}));
    EXPECT_EQ(Row(w.WCGrid, 33), (QStringList{"1994/95", "-"}));
    // Matches holds all eight of his rows, including the unreadable result and the tournament
    // without a date.
    EXPECT_EQ(w.Matches.size(), 8u);

    // The other tabs: the note, the season statistics of the same list, the biorhythm.
    ASSERT_NE(w.Notes, nullptr);
    EXPECT_EQ(w.Notes->NotesLabel->text(), "Notes on " + kBob + ":");
    EXPECT_EQ(w.Notes->DBRichEdit1->toPlainText(), "Plays the long pots.");
    EXPECT_EQ(w.Notes->Key(), 1);
    // Both tabs build their widgets only when first shown, just as the titles page does.
    EXPECT_EQ(w.SeasonStats, nullptr);
    EXPECT_EQ(w.Biorhythm, nullptr);
    w.PageControl1->setCurrentWidget(w.TabSheet4);
    ASSERT_NE(w.SeasonStats, nullptr);
    EXPECT_TRUE(w.SeasonStats->isVisible());
    EXPECT_EQ(w.SeasonStats->MainGrid->Cells(5, 17), "4-0-2");
    w.PageControl1->setCurrentWidget(w.TabSheet7);
    ASSERT_NE(w.Biorhythm, nullptr);
    EXPECT_TRUE(w.Biorhythm->isVisible());
    EXPECT_EQ(w.Biorhythm->Panel->Birth(), QDate(1985, 7, 8));
    const details::SeasonStatsTab* stats = w.SeasonStats;
    w.PageControl1->setCurrentWidget(w.TabSheet4);
    // Showing the tab again keeps the object made the first time.
    EXPECT_EQ(w.SeasonStats, stats);

    // Each of the five tabs is shown in turn and the whole window's layout is checked with that
    // page current.
    for (QWidget* tab : {w.TabSheet1, w.TabSheet3, w.TabSheet4, w.TabSheet2, w.TabSheet7}) {
        SCOPED_TRACE(tab->objectName().toStdString());
        w.PageControl1->setCurrentWidget(tab);
        testsupport::ExpectTidyLayout(&w);
    }
}

// Names of a megabyte, as an update may set them: every page lays out only what it can show.
TEST_F(PlayerDet, MegabyteNamesAreLaidOutOnlyAsFarAsTheyShow)
{
    // 1 << 20 'W's are appended to the names of players 1 and 2 and to every tournament name.
    const QString megabyte(1 << 20, 'W');
    folder.Exec("viveded.mdb",
                QStringLiteral("update players set name_p = name_p || '%1' where id_p "
                               "in (1, 2); update tours set name_t = name_t || '%1';")
                    .arg(megabyte));
    const QString bob = kBob + megabyte;
    // The card's name and flag hint are stretched too, since the header and the tooltips take them
    // from the card, not from the database.
    main.state.PlayerCard.Name = bob;
    main.state.PlayerCard.FlagHint = "Northern Ireland" + megabyte;
    Open();
    TPlayerDetForm& w = *window;
    EXPECT_EQ(w.PlayerId, 1);
    EXPECT_TRUE(w.NameLabel->text().startsWith(kBob + "WWW"));
    // His matches list his name cut short, and they are still his.
    EXPECT_EQ(w.Win1Panel->text(), "3");
    EXPECT_EQ(w.Current1Panel->text(), "1 lose");
    // Rendering each page collects the strings it paints. Even the longest of them may not exceed
    // LineRoom plus one.
    for (QWidget* tab : {w.TabSheet1, w.TabSheet3, w.TabSheet4, w.TabSheet2, w.TabSheet7}) {
        SCOPED_TRACE(tab->objectName().toStdString());
        w.PageControl1->setCurrentWidget(tab);
        testsupport::PaintedTexts page(w.size());
        w.render(&page);
        EXPECT_FALSE(page.texts.isEmpty());
        EXPECT_LE(page.Longest(), widgets::LineRoom(&w) + 1);
    }
    for (const QString& hint : {w.FlagImage->toolTip(), w.Image1->toolTip()})
        EXPECT_LE(hint.size(), widgets::LineRoom(&w) + 1);
    // The cell still holds the full tournament name; only what is painted and shown in hints is
    // limited.
    EXPECT_EQ(w.Grid->Cells(0, 1), "Northern Open" + megabyte);
    EXPECT_EQ(w.Grid->RowCount(), 3);
    EXPECT_EQ(w.WCGrid->Cells(1, 8), "WON");
}

// Names and category names show as the grids show them: a long name from its start, cut
// with an ellipsis; a line break or tab as a blank; "&" as itself, taking no Alt key.
TEST_F(PlayerDet, NamesAndCategoriesShowAsWritten)
{
    // As a check box caption, "R&D" would make D a mnemonic. The test expects no mnemonic and the
    // ampersand doubled, so the caption shows as written.
    main.state.CategoryNames[0] = "R&D";
    main.state.PlayerCard.Name = "Qu\nFeng\tlin";
    Open();
    // The line break and the tab each show as a single space.
    EXPECT_EQ(window->NameLabel->text(), "Qu Feng lin");
    const QString caption = window->CatBoxes[0]->text();
    EXPECT_TRUE(QKeySequence::mnemonic(caption).isEmpty()) << caption.toStdString();
    EXPECT_EQ(QString(caption).replace("&&", "&"), "R&D");

    // The name is 12 + 300 = 312 characters. ExpectCutName checks that the label shows its start
    // and cuts it with an ellipsis.
    main.state.PlayerCard.Name = "Bartholomew " + QString(300, 'W');
    Open();
    testsupport::ExpectCutName(window->NameLabel, "Bartholomew WW");
}

// A name that reads as a date is still his name in his matches: his streaks, titles and
// season statistics count as under any other name.
TEST_F(PlayerDet, ANameThatReadsAsADateIsStillHis)
{
    // The name is stored in ISO date form both in the database and on the card, and must still be
    // matched as plain text.
    const QString name = QStringLiteral("1999-12-31");
    folder.Exec("viveded.mdb",
                QStringLiteral("update players set name_p = '%1' where id_p = 1").arg(name));
    main.state.PlayerCard.Name = name;
    Open();
    TPlayerDetForm& w = *window;
    EXPECT_EQ(w.PlayerId, 1);
    EXPECT_EQ(w.Win1Panel->text(), "3");
    EXPECT_EQ(w.Lose1Panel->text(), "2");
    EXPECT_EQ(w.Current1Panel->text(), "1 lose");
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    EXPECT_EQ(w.Grid->RowCount(), 3);
    EXPECT_EQ(w.WCGrid->Cells(1, 8), "WON");
    w.PageControl1->setCurrentWidget(w.TabSheet4);
    // The streaks, titles and season cell are the same as under his ordinary name in the first
    // test.
    EXPECT_EQ(w.SeasonStats->MainGrid->Cells(5, 17), "4-0-2");
}

TEST_F(PlayerDet, CellColoursOfTheTitlesAndTheChampionshipRecord)
{
    // In BGR, 0x00A0B0C0 gives rgb(C0, B0, A0), the category2 colour below. 0x00800000 gives (0,
    // 0, 0x80), the cursor colour.
    main.state.Rang2Col = 0x00A0B0C0; // stored as blue, green, red
    main.state.CursorCol = 0x00800000;
    Open();
    window->PageControl1->setCurrentWidget(window->TabSheet3);
    struct Case
    {
        const char* name;
        bool championships;
        int col, row;
        bool selected, contrast;
        QColor fill;
    };
    const QColor category2(0xC0, 0xB0, 0xA0);
    const QColor cursor(0, 0, 0x80);
    const Case cases[] = {
        {"header", false, 0, 0, false, false, QColor(0, 206, 209)},
        {"a ranking title takes its category's colour", false, 0, 1, false, false, category2},
        {"other columns stay white", false, 2, 1, false, false, Qt::white},
        {"selected without the contrasting cursor", false, 0, 1, true, false, category2},
        {"selected with the contrasting cursor", false, 0, 1, true, true, cursor},
        {"season names", true, 0, 5, false, false, QColor(255, 215, 0)},
        {"a won final", true, 1, 8, false, false, QColor(220, 20, 60)},
        {"a round in its round's colour", true, 1, 2, false, false, QColor(0xCC, 0xFF, 0)},
        {"no match", true, 1, 1, false, false, Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.state.ContrCursor = c.contrast;
        // Each case paints into a 200 by 19 image filled with black, so a pixel the cell leaves
        // unpainted stays black and fails the check.
        QImage cell(200, 19, QImage::Format_RGB32);
        cell.fill(Qt::black);
        QPainter painter(&cell);
        if (c.championships)
            window->WCGridDrawCell(painter, c.col, c.row, cell.rect(), c.selected);
        else
            window->GridDrawCell(painter, c.col, c.row, cell.rect(), c.selected);
        painter.end();
        // The pixel at (195, 2) is read as the cell's fill. When the cell is selected, (0, 0) is
        // read as its frame.
        EXPECT_EQ(QColor(cell.pixel(195, 2)), c.fill);
        if (c.selected) {
            EXPECT_EQ(QColor(cell.pixel(0, 0)), cursor);
        }
    }
}

TEST_F(PlayerDet, APlayerWithoutBirthDatePhotoOrTexts)
{
    main.state.PlayerCard = {"chen wu", "N/A", "CHN", "NR", QPixmap(), "China"};
    Open();
    TPlayerDetForm& w = *window;
    // The card spells the name "chen wu", yet the window resolves it to player 2, stored as Chen
    // Wu.
    EXPECT_EQ(w.PlayerId, 2);
    EXPECT_TRUE(Shown(w.Panel1));
    EXPECT_EQ(w.EPLabel->text(), "No photo");
    EXPECT_FALSE(Shown(w.Image1));
    EXPECT_TRUE(w.Image1->toolTip().isEmpty());
    EXPECT_EQ(w.Label2->text(), "N/A");
    for (QWidget* hidden : {w.Label3, w.Label4, w.Label5, w.Label8, w.Label9, w.Label29, w.Label30,
                            w.ProLabel, w.ProValueLabel, w.LivesLabel, w.LivesValueLabel})
        EXPECT_FALSE(Shown(hidden)) << hidden->objectName().toStdString();
    EXPECT_TRUE(Shown(w.Label31));
    EXPECT_TRUE(w.Image2->pixmap().isNull());
    // His matches are recognised by his name as stored, whatever the card's spelling.
    EXPECT_EQ(w.Win1Panel->text(), "1");
    EXPECT_EQ(w.Current1Panel->text(), "1 win");
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    // His one title is the Masters final of 2024-01-17, a round-19 win in a rank-1 tournament; it
    // follows the header row.
    ASSERT_EQ(w.Grid->RowCount(), 2);
    EXPECT_EQ(w.Grid->Cells(0, 1), "Masters");
    testsupport::ExpectTidyLayout(&w);
}

TEST_F(PlayerDet, BirthdayTodayIsRed)
{
    // A birth date of 14 December matches the fixed today, so the day count is 0 and both it and
    // the date turn red. The age keeps the window's text colour.
    main.state.PlayerCard.BirthDate = "14.12.1990";
    Open();
    EXPECT_EQ(window->Label9->text(), "0");
    EXPECT_EQ(window->Label9->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(window->Label2->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(window->Label4->palette().color(QPalette::WindowText),
              window->palette().color(QPalette::WindowText));
}

TEST_F(PlayerDet, SaveWritesBothDatabasesAndShowsAFailure)
{
    Open();
    // This clears cat1 and sets cat4, leaving cat7 set as loaded.
    window->CatBoxes[1]->setChecked(false);
    window->CatBoxes[4]->setChecked(true);
    window->SaveButton->click();
    window->SaveButton->click(); // the second save updates the row it made
    db::Connection user(main.userConnectionString);
    db::DataSet rows(&user);
    // The user table holds one row per saved player. The sums show the new state: cat1 is 0, cat4
    // is 1 and cat7 is 1.
    rows.SetCommandText("select count(*), sum(cat1), sum(cat4), sum(cat7) from player_categories");
    rows.Open();
    EXPECT_EQ(rows.Fields(0).AsInteger(), 1);
    EXPECT_EQ(rows.Fields(1).AsInteger(), 0);
    EXPECT_EQ(rows.Fields(2).AsInteger(), 1);
    EXPECT_EQ(rows.Fields(3).AsInteger(), 1);
    db::DataSet players(&window->ADOConnection1);
    players.SetCommandText("select cat1, cat4, cat7 from players where id_p=1");
    players.Open();
    // The main database's boolean columns read back as the texts False and True.
    EXPECT_EQ(players.Fields(0).AsString() + players.Fields(1).AsString() +
                  players.Fields(2).AsString(),
              "FalseTrueTrue");
    EXPECT_EQ(dialogs::ShownCount(), 0);

    // The test's own connection to the user database is closed before the table is dropped from
    // it.
    user.Close();
    folder.Exec("MyData.mdb", "drop table player_categories;");
    // One Ok answer is queued for the error dialog that the failed save is expected to show, with
    // the table's name in its text.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    window->SaveButton->click();
    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Error);
    EXPECT_TRUE(dialogs::LastShown().text.contains("player_categories"))
        << dialogs::LastShown().text.toStdString();
}

TEST_F(PlayerDet, EscClosesAndF1ShowsTheHelpFromAnyControl)
{
    Open();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 goes to a check box inside the first page, not to the window, and the expected help topic
    // is "work8e".
    QApplication::sendEvent(window->CatBoxes[3], &f1);
    EXPECT_EQ(Help::LastTopic(), "work8e");
    EXPECT_TRUE(window->isVisible());
    // Also in the controls of a page made later.
    window->PageControl1->setCurrentWidget(window->TabSheet3);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc sent to WCGrid, which was built only when its page was shown, still closes the window as
    // Rejected.
    QApplication::sendEvent(window->WCGrid, &esc);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

} // namespace
