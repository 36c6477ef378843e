/*
 * Tests the head-to-head window THistoryDetForm. It uses a program folder with a main database of
 * three players, two tournaments and three matches, and photo files on disk. A FakeServices object
 * stands in for the main window and holds the pair's names, cards, category names and shown
 * matches. SetUp builds all of this before each test, and Open constructs and shows a fresh
 * window. So any change to today's date, the pair, the cards or today's tournament has to be made
 * before Open. TearDown destroys the window before it resets the clock and the help and dialog
 * hooks.
 */
#include "headtohead/HistoryDet.h"

#include "headtohead/CategoriesTab.h"
#include "headtohead/MeetingsTab.h"
#include "headtohead/PlayerRecordSide.h"
#include "headtohead/ProfileSide.h"
#include "headtohead/StatsComparisonTab.h"
#include "headtohead/TourHistoryTab.h"

#include "core/ConnectionStrings.h"
#include "core/MatchListQuery.h"
#include "core/PlayerComputations.h"
#include "demodata/Schema.h"
#include "platform/Clock.h"
#include "support/FakeServices.h"
#include "support/FixtureRows.h"
#include "support/OpenWindow.h"
#include "support/PaintedTexts.h"
#include "support/ProgramFolder.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/ShownText.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The name carries both a double quote and an apostrophe; kMainData doubles the apostrophe inside
// its SQL string.
const QString kQuoted = QStringLiteral("Fergal \"Hawk\" O'Tierney");

// Player 1 belongs to categories 2 and 5 and has a town but no professional year; player 2
// has neither, nor a photo that reads. They met twice; Fergal also played Dai.
const char* const kMainData = R"(
    insert into players (id_p, name_p, country_p, date_p, rank_p, pro_p, lives_p, cat2, cat5) values
        (1, 'Fergal "Hawk" O''Tierney', 'IRL', '1990-05-01', 7, null, 'Cork', 1, 1),
        (2, 'Chen Wu', 'CHN', null, null, 2001, null, 0, 0),
        (3, 'Dai Evans', 'WAL', null, null, null, null, 0, 0);
    insert into tours (id_t, name_t, rank_t, bdate_t, country_t) values
        (1, 'Open', 2, '2025-03-01', 'ENG'), (2, 'Masters', 1, '2026-01-10', 'ENG');
    insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) values
        (1, 2, 1, 19, '9-4', '2025-03-08'), (2, 1, 2, 18, '6-5', '2026-01-15'),
        (1, 3, 2, 17, '6-0', '2026-01-14');
)";

// Each test owns a fresh program folder, a FakeServices object standing in for the main window,
// and at most one open window.
class HistoryDet : public ::testing::Test
{
  protected:
    // The help and dialog hooks are reset first, so records left by an earlier test cannot leak
    // into this one.
    void SetUp() override
    {
        dialogs::ResetForTesting();
        Help::ResetForTesting();
        SetToday(QDate(2026, 6, 1));
        folder.CreateDatabases({demo::DbKind::Main});
        folder.Exec("viveded.mdb", testsupport::NumberedRounds() + kMainData);
        QDir(folder.Path()).mkpath("photo/players");
        QImage photo(120, 160, QImage::Format_RGB32);
        photo.fill(QColor(40, 90, 160));
        // Photo files are named by the player id padded to five digits, so id 1 finds 00001.jpg.
        ASSERT_TRUE(photo.save(folder.Path("photo/players/00001.jpg"), "JPEG"));
        // Dai's photo is a PNG under the JPEG's name; a file for id 0 must never be read.
        ASSERT_TRUE(photo.save(folder.Path("photo/players/00003.jpg"), "PNG"));
        // The file for id 0 is a valid JPEG on purpose, so a window that did read it would show a
        // photo and fail the test.
        ASSERT_TRUE(photo.save(folder.Path("photo/players/00000.jpg"), "JPEG"));

        main.mainConnectionString = core::PlainConnectionString("viveded.mdb");
        // Every one of the ten category slots gets a name, so categories 2 and 5 show as "Category
        // 2" and "Category 5".
        for (int i = 0; i < 10; ++i)
            main.state.CategoryNames[i] = QStringLiteral("Category %1").arg(i);
        // The head-to-head view of the pair, its selection on the second meeting.
        main.OpenShownMatches(core::MatchListQuery::HeadToHeadView(1, 2).text);
        // The main list is left on its last row, and a later test expects RecNo to still be 2. So
        // the window must read matches without moving this cursor.
        main.ShownMatches().Last();
        main.state.PairPlayer1 = kQuoted;
        main.state.PairPlayer2 = "Chen Wu";
        // Card 0 carries a real birth date and a 25 by 17 flag; card 1 has "N/A" as its birth date
        // and "NR" as its rank.
        main.state.PairCards = {
            services::ShownPlayerCard{kQuoted, "01.05.1990", "IRL", "7", QPixmap(25, 17),
                                      "Ireland"},
            services::ShownPlayerCard{"Chen Wu", "N/A", "CHN", "NR", QPixmap(20, 14), "China"}};
    }

    // The window is destroyed first, while the fake clock and the help and dialog hooks are still
    // in place for anything it does on closing.
    void TearDown() override
    {
        window.reset();
        platform::Clock::ResetForTesting();
        Help::ResetForTesting();
        dialogs::ResetForTesting();
    }

    // The time is fixed at noon of the given day.
    static void SetToday(QDate today)
    {
        platform::Clock::SetNowForTesting(QDateTime(today, QTime(12, 0)));
    }

    void Open()
    {
        window = std::make_unique<THistoryDetForm>(main);
        window->show();
    }

    // isVisibleTo is false for a control on a page that is not current, even when the control
    // itself is not hidden; Placed checks only the control's own hidden flag.
    bool Shown(const QWidget* control) const { return control->isVisibleTo(window.get()); }
    // On a page that is not the current one.
    static bool Placed(const QWidget* control) { return !control->isHidden(); }

    // Only tabs whose visibility flag is set are listed, in index order.
    QStringList VisibleTabs() const
    {
        QStringList tabs;
        for (int i = 0; i < window->PageControl1->count(); ++i)
            if (window->PageControl1->isTabVisible(i))
                tabs << window->PageControl1->tabText(i);
        return tabs;
    }

    testsupport::ProgramFolder folder;
    testsupport::FakeServices main;
    std::unique_ptr<THistoryDetForm> window;
};

TEST_F(HistoryDet, APairWithTheirProfilesFlagsAndPhotos)
{
    Open();
    THistoryDetForm& w = *window;
    EXPECT_EQ(testsupport::OpenWindow("HistoryDetForm"), &w);
    EXPECT_EQ(w.windowTitle(), "Head-to-head comparison");
    // Both quote characters in the name are kept exactly as they are stored.
    EXPECT_EQ(w.Panel1->text(), kQuoted); // a double quote in the name keeps nothing shut
    EXPECT_EQ(w.Panel2->text(), "Chen Wu");
    EXPECT_EQ(w.Player1Id, 1);
    EXPECT_EQ(w.Player2Id, 2);
    EXPECT_EQ(w.Flag1Image->toolTip(), "Ireland");
    EXPECT_EQ(w.Flag1Image->size(), QSize(25, 17));
    EXPECT_EQ(w.Flag2Image->toolTip(), "China");
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
    EXPECT_EQ(w.PageControl1->tabPosition(), QTabWidget::South);

    const headtohead::ProfileSide& one = *w.Profiles[0];
    EXPECT_EQ(one.Country->text(), "IRL");
    EXPECT_EQ(one.Rank->text(), "7");
    EXPECT_EQ(one.Country->geometry().right() + 1, 372);
    // The country label and its field are four pixels apart.
    EXPECT_EQ(one.CountryLabel->geometry().right() + 1 + 4, one.Country->x());
    EXPECT_EQ(one.Town->text(), "Cork");
    EXPECT_TRUE(Shown(one.Town));
    // Player 1's professional year is null in the data, so its row is hidden while the town is
    // shown; player 2 has the opposite.
    EXPECT_FALSE(Shown(one.Pro));
    EXPECT_FALSE(Shown(one.ProLabel));
    // The card's birth date falls on the first of May, which gives Taurus.
    EXPECT_EQ(one.NameZodiak->text(), "Taurus");
    EXPECT_FALSE(one.ZodiakImage->pixmap().isNull());
    EXPECT_EQ(one.ZodiakLabel->text(), "Zodiac sign");
    const headtohead::ProfileSide& two = *w.Profiles[1];
    EXPECT_EQ(two.Rank->text(), "NR");
    EXPECT_EQ(two.Pro->text(), "2001");
    EXPECT_FALSE(Shown(two.Town));
    // The zodiac panels face the middle.
    EXPECT_EQ(one.ZodiakPanel->x(), 274);
    // The first side's zodiac panel sits toward its right and the second side's toward its left,
    // so both face the middle.
    EXPECT_EQ(two.ZodiakPanel->x(), 4);

    // Each side offers the other player's categories.
    EXPECT_EQ(w.TabSheet4->Cat2Items,
              (std::vector<core::UserCategory>{{2, "Category 2"}, {5, "Category 5"}}));
    // Cat2Items lists player 1's categories 2 and 5 under their configured names. Cat1Items is
    // empty because player 2 has no category flag set.
    EXPECT_TRUE(w.TabSheet4->Cat1Items.empty());
    // Chen Wu's matches against Fergal's second category: the pair's two meetings.
    w.TabSheet4->Cat2ComboBox->setCurrentIndex(1);
    // Index 1 is category 5. Row 0 is the newer meeting, where player 2 is id1, and row 1 is the
    // older one, where player 1 is id1. Row 2 is empty because player 1's match against player 3
    // is not against player 2.
    EXPECT_EQ(w.TabSheet4->CatGrid2->Cells(0, 0), "Chen Wu");
    EXPECT_EQ(w.TabSheet4->CatGrid2->Cells(0, 1), kQuoted);
    EXPECT_EQ(w.TabSheet4->CatGrid2->Cells(0, 2), "");

    // Each player's record and the pair's meetings, read without moving the main window's list.
    EXPECT_EQ(w.Records[0]->Grid->Cells(0, 0), "Chen Wu");
    // The current run counts back from each player's newest match. Player 1 lost the second
    // meeting after beating player 3, which gives "1 lose". Player 2 won that meeting after losing
    // the first one, which gives "1 win".
    EXPECT_EQ(w.Records[0]->CurrentPanel->text(), "1 lose");
    EXPECT_EQ(w.Records[1]->CurrentPanel->text(), "1 win");
    EXPECT_EQ(w.Records[1]->TotalValue->text(), "0");
    EXPECT_EQ(w.Meetings->Grid->RowCount(), 2);
    // The main window's list is still on row 2 after the window has read both players' records and
    // the meetings.
    EXPECT_EQ(main.ShownMatches().RecNo(), 2);

    // Photos: one that reads, one that is missing.
    EXPECT_FALSE(w.Photo1Image->pixmap().isNull());
    // The photo that reads is shown, with the player's name as its tooltip, and its placeholder
    // panel stays hidden. The missing photo shows its panel with "No photo" and has no tooltip.
    EXPECT_EQ(w.Photo1Image->toolTip(), kQuoted);
    EXPECT_FALSE(Placed(w.Photo1Panel));
    EXPECT_TRUE(Placed(w.Photo2Panel));
    EXPECT_EQ(w.EP2Label->text(), "No photo");
    EXPECT_TRUE(w.Photo2Image->toolTip().isEmpty());

    EXPECT_EQ(VisibleTabs(), (QStringList{"General", "Meetings", "Titles",
                                          "Categories and biorhythm", "Notes", "Statistics"}));
    // The layout check runs on every visible page in turn, because isVisibleTo only counts
    // controls on the current page.
    for (int i = 0; i < w.PageControl1->count(); ++i) {
        if (!w.PageControl1->isTabVisible(i))
            continue;
        w.PageControl1->setCurrentIndex(i);
        SCOPED_TRACE(w.PageControl1->tabText(i).toStdString());
        testsupport::ExpectTidyLayout(&w);
    }
}

TEST_F(HistoryDet, BirthdayFactsOnTheDayTheWindowOpens)
{
    // An empty age means the birth date is not known, and then the age, day and zodiac rows are
    // all expected to be hidden.
    struct Case
    {
        const char* name;
        const char* birthDate;
        QDate today;
        const char* shown; // the birth date as shown
        const char* age;   // empty: the rows are hidden
        const char* days;
        bool red;
    };
    // "31.02.1990" is not a real date, so it is treated like "N/A". A birthday one month back
    // shows -31. For a 29 February birth on 1 March of a common year, the age already counts that
    // year (29), while the days run to the next real 29 February: 1095. From 10 January there are
    // 50 more days, 1145, and the age is still 28.
    const Case cases[] = {
        {"unknown", "N/A", QDate(2026, 6, 1), "N/A", "", "", false},
        {"not a date", "31.02.1990", QDate(2026, 6, 1), "N/A", "", "", false},
        {"birthday today", "01.06.1990", QDate(2026, 6, 1), "01.06.1990", "36", "0", true},
        {"birthday passed", "01.05.1990", QDate(2026, 6, 1), "01.05.1990", "36", "-31", false},
        {"to come", "02.06.1990", QDate(2026, 6, 1), "02.06.1990", "35", "1", false},
        {"29 February on 1 March", "29.02.1996", QDate(2025, 3, 1), "29.02.1996", "29", "1095",
         false},
        {"29 February on 10 January", "29.02.1996", QDate(2025, 1, 10), "29.02.1996", "28", "1145",
         false},
        {"29 February on 29 February", "29.02.1996", QDate(2024, 2, 29), "29.02.1996", "28", "0",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetToday(c.today);
        main.state.PairCards[0].BirthDate = c.birthDate;
        Open();
        const headtohead::ProfileSide& side = *window->Profiles[0];
        EXPECT_EQ(side.Birthdate->text(), c.shown);
        // known holds when the age string is not empty.
        const bool known = *c.age != 0;
        for (const QWidget* row : {side.DowLabel, side.Age, side.AgeLabel, side.Day, side.DayLabel,
                                   side.NameZodiak, side.DateZodiak})
            EXPECT_EQ(Shown(row), known) << row->objectName().toStdString();
        // The zodiac question mark is shown exactly when the zodiac rows are hidden.
        EXPECT_EQ(Shown(side.ZodiakQuestion), !known);
        if (known) {
            EXPECT_EQ(side.Age->text(), c.age);
            EXPECT_EQ(side.Day->text(), c.days);
            EXPECT_EQ(side.Age->x(), side.AgeLabel->geometry().right() + 1 + 4);
        }
        // Both the birth date and the day count are red only when the birthday is today, that is
        // when the day count is 0.
        const QColor red(Qt::red);
        EXPECT_EQ(side.Day->palette().color(QPalette::WindowText) == red, c.red);
        EXPECT_EQ(side.Birthdate->palette().color(QPalette::WindowText) == red, c.red);
        // Each case closes its window, so the next Open reads the clock and card set for that
        // case.
        window.reset();
    }
}

TEST_F(HistoryDet, APlayerWithoutARowAndPhotosThatDoNotRead)
{
    struct Case
    {
        const char* name;
        QString player2;
        int id;
    };
    // Id 0 means the name has no players row. Photo 00000 exists but must not be read for it. Id 3
    // has PNG data under a .jpg name, and id 2 has no file at all.
    const Case cases[] = {{"no players row: id 0 never reads photo 00000", "Nobody Known", 0},
                          {"a photo that is no JPEG", "Dai Evans", 3},
                          {"no photo file", "Chen Wu", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.state.PairPlayer2 = c.player2;
        Open();
        EXPECT_EQ(window->Player2Id, c.id);
        EXPECT_TRUE(Placed(window->Photo2Panel));
        // In each of the three cases the image is hidden and left empty, and the "No photo" panel
        // takes its place.
        EXPECT_FALSE(Placed(window->Photo2Image));
        EXPECT_TRUE(window->Photo2Image->pixmap().isNull());
        EXPECT_TRUE(Placed(window->Photo1Image)); // the other side is unaffected
        // With no players row there is no professional year, town or category, but the card from
        // the main window still supplies the country.
        if (c.id == 0) {
            const headtohead::ProfileSide& side = *window->Profiles[1];
            EXPECT_FALSE(Shown(side.Pro));
            EXPECT_FALSE(Shown(side.Town));
            EXPECT_TRUE(window->TabSheet4->Cat1Items.empty());
            // The card still tells what the main window knows of him.
            EXPECT_EQ(side.Country->text(), "CHN");
        }
        window.reset();
    }
}

TEST_F(HistoryDet, TheTournamentTabOnlyForAPairFromTheTodayWindow)
{
    // Setting link_t of tour 2 to 1 makes tour 1 its previous edition.
    folder.Exec("viveded.mdb", "update tours set link_t = 1 where id_t = 2");
    main.state.TodayTourName = "Masters";
    // Today's tournament name matches tour 2, so the Tournament page is shown, yet the window
    // still opens on the first page.
    Open();
    EXPECT_EQ(VisibleTabs(), (QStringList{"General", "Meetings", "Titles", "Tournament",
                                          "Categories and biorhythm", "Notes", "Statistics"}));
    EXPECT_EQ(window->PageControl1->currentWidget(), window->TabSheet1);
    // The statistics take the tournament and its previous edition from the tournament page.
    EXPECT_EQ(window->TourId, 2);
    EXPECT_EQ(window->PrevTourId, 1);
    // Row 1 of the previous edition's grid is the first meeting, 9-4, played in tour 1.
    EXPECT_EQ(window->TabSheet3->Tour2Grid->Cells(core::ListResult, 1), "9-4");
}

// The keys and the wheel that switch pages, as the window system hands them to the focused
// control, step over the tournament page while it is hidden and onto it when it is shown.
TEST_F(HistoryDet, PagesSwitchedByKeysAndWheelSkipTheHiddenTournamentPage)
{
    // Cases without today's tournament expect the hidden Tournament page between Titles and
    // Categories to be skipped. Cases with "Masters" expect navigation to land on it.
    enum class Input { CtrlTab, CtrlShiftTab, TabBarRight, TabBarLeft, WheelDown, WheelUp };
    struct Case
    {
        const char* name;
        const char* todayTour;
        const char* from;
        Input input;
        const char* to;
    };
    const Case cases[] = {
        {"Ctrl+Tab after Titles", "", "Titles", Input::CtrlTab, "Categories and biorhythm"},
        {"Ctrl+Shift+Tab before Categories", "", "Categories and biorhythm", Input::CtrlShiftTab,
         "Titles"},
        {"right arrow on the tabs", "", "Titles", Input::TabBarRight, "Categories and biorhythm"},
        {"left arrow on the tabs", "", "Categories and biorhythm", Input::TabBarLeft, "Titles"},
        {"wheel down on the tabs", "", "Titles", Input::WheelDown, "Categories and biorhythm"},
        {"wheel up on the tabs", "", "Categories and biorhythm", Input::WheelUp, "Titles"},
        {"Ctrl+Tab onto a shown page", "Masters", "Titles", Input::CtrlTab, "Tournament"},
        {"Ctrl+Shift+Tab onto a shown page", "Masters", "Categories and biorhythm",
         Input::CtrlShiftTab, "Tournament"},
    };
    // ShortcutOverride, KeyPress and KeyRelease are sent in this order, so the step is tested
    // whether the code reacts to the override or to the press.
    const auto key = [](QWidget* target, int code, Qt::KeyboardModifiers modifiers) {
        for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, code, modifiers);
            QApplication::sendEvent(target, &event);
        }
    };
    const auto wheel = [](QWidget* target, int delta) {
        const QPointF at = target->rect().center();
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.state.TodayTourName = c.todayTour;
        Open();
        QTabWidget* const pages = window->PageControl1;
        QTabBar* const tabs = pages->tabBar();
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == c.from)
                pages->setCurrentIndex(i);
        ASSERT_EQ(pages->tabText(pages->currentIndex()).toStdString(), c.from);
        // The keys go to a control of the page, where a click into the page leaves the focus.
        QWidget* inPage = pages->currentWidget();
        // The key goes to the first child that takes Tab focus; if the page has none, it goes to
        // the page widget itself.
        for (QWidget* control : inPage->findChildren<QWidget*>()) {
            if (control->focusPolicy() & Qt::TabFocus) {
                inPage = control;
                break;
            }
        }
        switch (c.input) {
        case Input::CtrlTab:
            key(inPage, Qt::Key_Tab, Qt::ControlModifier);
            break;
        case Input::CtrlShiftTab:
            key(inPage, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Input::TabBarRight:
            key(tabs, Qt::Key_Right, Qt::NoModifier);
            break;
        case Input::TabBarLeft:
            key(tabs, Qt::Key_Left, Qt::NoModifier);
            break;
        case Input::WheelDown:
            // A delta of -120 is one notch down, which must move to the next visible tab; +120
            // moves to the previous one.
            wheel(tabs, -120);
            break;
        case Input::WheelUp:
            wheel(tabs, 120);
            break;
        }
        const int shown = pages->currentIndex();
        EXPECT_EQ(pages->tabText(shown).toStdString(), c.to);
        EXPECT_TRUE(pages->isTabVisible(shown));
        // The tab bar's marked tab must match the shown page, including after a hidden page has
        // been skipped.
        EXPECT_EQ(tabs->currentIndex(), shown) << "the shown page's tab is the marked one";
        window.reset();
    }
}

// Names of a megabyte, as an update may set them: every page lays out only what it can show,
// and the pages still read the pair by their whole names.
TEST_F(HistoryDet, MegabyteNamesAreLaidOutOnlyAsFarAsTheyShow)
{
    // 1 << 20 is 1,048,576 'W's. They are appended to player 1's name and to tour 2's name, and
    // tour 2 is linked to tour 1 so the Tournament page is shown too.
    const QString megabyte(1 << 20, 'W');
    folder.Exec(
        "viveded.mdb",
        QStringLiteral("update players set name_p = name_p || '%1' where id_p = 1; "
                       "update tours set name_t = name_t || '%1', link_t = 1 where id_t = 2;")
            .arg(megabyte));
    // The state holds the same whole names as the database, so the lookups of player 1 and tour 2
    // have to match the long names in full.
    const QString fergal = kQuoted + megabyte;
    main.state.PairPlayer1 = fergal;
    main.state.PairCards[0].Name = fergal;
    main.state.TodayTourName = "Masters" + megabyte;
    Open();
    THistoryDetForm& w = *window;
    EXPECT_EQ(w.Player1Id, 1);
    EXPECT_EQ(w.Meetings->Grid->RowCount(), 2);
    EXPECT_EQ(w.TourId, 2);
    // The tooltip shows at most LineRoom(&w) + 1 characters of the name.
    EXPECT_LE(w.Photo1Image->toolTip().size(), widgets::LineRoom(&w) + 1);
    for (int i = 0; i < w.PageControl1->count(); ++i) {
        w.PageControl1->setCurrentIndex(i);
        SCOPED_TRACE(w.PageControl1->tabText(i).toStdString());
        // Each page is rendered into a recorder of painted texts. Every page must paint some text,
        // and no painted text may be longer than LineRoom(&w) + 1.
        testsupport::PaintedTexts page(w.size());
        w.render(&page);
        EXPECT_FALSE(page.texts.isEmpty());
        EXPECT_LE(page.Longest(), widgets::LineRoom(&w) + 1);
    }
}

// A name too long for its panel shows from its start, clear of the flag; a line break or a
// tab shows as a blank.
TEST_F(HistoryDet, NamePanelsShowLongNamesFromTheStartBesideTheFlag)
{
    main.state.PairPlayer1 = "Bartholomew " + QString(200, 'W');
    main.state.PairPlayer2 = "Qu\nFeng\tlin";
    Open();
    // The long name is cut so that it still shows from its start, "Bartholomew WW".
    testsupport::ExpectCutName(window->Panel1, "Bartholomew WW");
    // The line break and the tab are each shown as one blank.
    EXPECT_EQ(window->Panel2->text(), "Qu Feng lin");
    EXPECT_FALSE(window->Panel2->contentsRect().intersects(window->Flag2Image->geometry()));
}

// Each name panel has its sunken frame round all of it, the flag's end too: each edge is
// one colour from end to end, and not that of the panel inside.
TEST_F(HistoryDet, NamePanelsAreFramedWhole)
{
    Open();
    for (QLabel* panel : {window->Panel1, window->Panel2}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        const QImage picture = panel->grab().toImage();
        const int right = picture.width() - 1;
        const int bottom = picture.height() - 1;
        // The colour inside the panel is sampled three pixels in from the left edge, halfway down.
        const QRgb inside = picture.pixel(3, bottom / 2);
        // For each edge, a pixel near one end must match the middle of that edge. A pixel three
        // pixels inward must differ from the edge and match the inside colour.
        const struct
        {
            const char* edge;
            QPoint end, middle, within;
        } edges[] = {
            {"top", {2, 0}, {right / 2, 0}, {2, 3}},
            {"bottom", {right - 2, bottom}, {right / 2, bottom}, {right - 2, bottom - 3}},
            {"left", {0, 2}, {0, bottom / 2}, {3, 2}},
            {"right", {right, bottom - 2}, {right, bottom / 2}, {right - 3, bottom - 2}},
        };
        for (const auto& e : edges) {
            EXPECT_EQ(picture.pixel(e.end), picture.pixel(e.middle)) << e.edge;
            EXPECT_NE(picture.pixel(e.end), picture.pixel(e.within)) << e.edge;
            EXPECT_EQ(picture.pixel(e.within), inside) << e.edge;
        }
    }
}

TEST_F(HistoryDet, EscClosesAndF1ShowsTheHelpFromAnyPage)
{
    // The help topic ends in the language letter, so "r" gives "work10r".
    main.state.LanguageLetter = "r";
    Open();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 is sent to a control that is hidden for player 2, and the help still opens while the
    // window stays visible.
    QApplication::sendEvent(window->Profiles[1]->Town, &f1);
    EXPECT_EQ(Help::LastTopic(), "work10r");
    EXPECT_TRUE(window->isVisible());
    window->PageControl1->setCurrentWidget(window->TabSheet2);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape closes the window from a control while another page is current.
    QApplication::sendEvent(window->Photo1Image, &esc);
    EXPECT_FALSE(window->isVisible());
}

// The statistics page compares the window's own pair.
TEST_F(HistoryDet, StatisticsOfThePair)
{
    Open();
    QComboBox* const choices = window->TabSheet7->ComboBox1;
    EXPECT_EQ(choices->currentIndex(), -1);
    // setCurrentIndex does not emit activated, so the test emits it as a user's choice would.
    choices->setCurrentIndex(core::StatsComparison::AllMeetings);
    emit choices->activated(core::StatsComparison::AllMeetings);
    // The second row counts the pair's two meetings. Frames add up to 9 + 5 = 14 for player 1 and
    // 4 + 6 = 10 for player 2, and the second grid shows them the other way round.
    EXPECT_EQ(window->TabSheet7->CF1StringGrid->Cells(1, 1), "2");
    EXPECT_EQ(window->TabSheet7->CF1StringGrid->Cells(1, 4), "14 - 10");
    EXPECT_EQ(window->TabSheet7->CF2StringGrid->Cells(1, 4), "10 - 14");
}

} // namespace
