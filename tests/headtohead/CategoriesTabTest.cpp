/*
 * Tests the head-to-head categories tab against a small fixture database. The data holds a pair
 * and two opponents of player 1, each in a different category. The category combo fills a match
 * grid for one side, and two biorhythm panels each have step buttons, a chart with a hover readout
 * and an AlgBio switch. Every test builds the tab through Open, which sets the category items and
 * birth dates before Fill reads the connection. The constructor pins the clock so the biorhythm
 * day is fixed, and the destructor releases it.
 */
#include "headtohead/CategoriesTab.h"

#include "platform/Clock.h"
#include "platform/db/Connection.h"
#include "support/FakeServices.h"
#include "support/SqliteFixture.h"
#include "support/TidyLayout.h"
#include "widgets/BiorhythmPanel.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Me (1) against the rival (2), who is in categories 3 and 6, both named "Seeds", and in 7.
// Me played Ten (cat3) ten times, Nine (cat6) nine times, and nobody of category 7.
class CategoriesTabTest : public ::testing::Test
{
  protected:
    // Player 1 beats player 3 ten times and loses to player 4 nine times, all in tour 1 and round
    // 5. Player 2 has the flags of categories 3, 6 and 7 set, player 3 only category 3 and player
    // 4 only category 6.
    CategoriesTabTest()
    {
        platform::Clock::SetNowForTesting(QDateTime(QDate(2025, 1, 10), QTime(12, 0)));
        QString sql = R"(
            insert into rounds values (5, 'Last 16');
            insert into players (id_p, name_p, cat3, cat6, cat7) values
                (1, 'Me', 0, 0, 0), (2, 'Rival', 1, 1, 1), (3, 'Ten', 1, 0, 0), (4, 'Nine', 0, 1, 0);
            insert into tours (id_t, name_t, rank_t, bdate_t) values (1, 'Open', 2, '2024-01-01');
        )";
        // The result is '4-' followed by i % 4, and the day is zero-padded to two digits. For i =
        // 10 this gives '4-2' on day 10, which is why the newest row for item 0 reads 4-2.
        for (int i = 1; i <= 10; ++i)
            sql += QStringLiteral("insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, "
                                  "date_g) values (1, 3, 1, 5, '4-%1', '2024-02-%2');")
                       .arg(i % 4)
                       .arg(i, 2, 10, QChar('0'));
        // Player 4 is id1 in these rows, so the grid for item 1 lists that opponent in the first
        // column and player 1 in the second.
        for (int i = 1; i <= 9; ++i)
            sql += QStringLiteral("insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, "
                                  "date_g) values (4, 1, 1, 5, '4-0', '2024-03-%1');")
                       .arg(i, 2, 10, QChar('0'));
        fixture.Exec(sql);
        // The connection only receives its string here; Fill is handed it later, inside Open.
        connection.SetConnectionString(fixture.ConnectionString());
        main.state.PairPlayer1 = "Me";
        main.state.PairPlayer2 = "Rival";
    }
    ~CategoriesTabTest() override { platform::Clock::ResetForTesting(); }

    // Each call replaces any earlier tab, so a test may open it again after changing state. The
    // category items and birth dates are set before Fill, and the tab is sized and shown before
    // any check reads widths or geometry.
    headtohead::CategoriesTab& Open(const QString& birth1, const QString& birth2)
    {
        tab = std::make_unique<headtohead::CategoriesTab>(main);
        // Items 0 and 1 share the text "Seeds", so a choice has to be told apart by its category
        // number and not by its text.
        tab->Cat1Items = {{3, "Seeds"}, {6, "Seeds"}, {7, "Nobody"}};
        tab->DrawBiorhythms(birth1, birth2);
        tab->Fill(connection, 1, 2);
        tab->resize(765, 457);
        tab->show();
        return *tab;
    }

    // The date and the three cycle labels are joined with " | " so a panel's whole state compares
    // as one string.
    static std::string Readout(const widgets::BiorhythmPanel& panel)
    {
        return QStringList{panel.BioDate->text(), panel.PhysicLabel->text(),
                           panel.EmotLabel->text(), panel.IntelLabel->text()}
            .join(" | ")
            .toStdString();
    }

    testsupport::SqliteFixture fixture;
    db::Connection connection;
    testsupport::FakeServices main;
    std::unique_ptr<headtohead::CategoriesTab> tab;
};

// Each item keeps its category's number; a shorter list leaves no row of the longer one.
TEST_F(CategoriesTabTest, ChoicesListTheMatchesAgainstTheCategory)
{
    headtohead::CategoriesTab& t = Open("15.03.1980", "N/A");
    widgets::StringGrid* grid = t.CatGrid1;
    EXPECT_EQ(t.Label7->text(), "Against category:");
    EXPECT_EQ(t.Cat1ComboBox->count(), 3);
    EXPECT_EQ(t.Cat1ComboBox->currentIndex(), -1);
    EXPECT_EQ(t.Cat2ComboBox->count(), 0);
    // Before any choice, the grid has 20 empty rows.
    EXPECT_EQ(grid->RowCount(), 20);
    EXPECT_EQ(grid->Cells(0, 0), "");

    struct Case
    {
        int item, rows, tourWidth;
        const char* first; // row 0, the newest match
        int filled;
    };
    // Item 2 (category 7) has no matches, so its rows change but no first-column cell is filled.
    // The last case goes back to item 0, which shows that no row from item 1's nine matches or
    // item 2's empty list is left behind.
    const Case cases[] = {
        {0, 10, 238, "Me|Ten|10.02.2024g|4-2|Open2|Last 16", 10},
        {1, 9, 254, "Nine|Me|09.03.2024g|4-0|Open2|Last 16", 9},
        {2, 8, 254, "|||||", 0},
        {0, 10, 238, "Me|Ten|10.02.2024g|4-2|Open2|Last 16", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        t.Cat1ComboBox->setCurrentIndex(c.item);
        EXPECT_EQ(grid->RowCount(), c.rows);
        EXPECT_EQ(grid->ColWidths(4), c.tourWidth);
        QStringList first;
        for (int col = 0; col < grid->ColCount(); ++col)
            first << grid->Cells(col, 0);
        EXPECT_EQ(first.join('|').toStdString(), c.first);
        int filled = 0;
        // A row counts as filled when its first column is not empty.
        for (int row = 0; row < grid->RowCount(); ++row)
            filled += grid->Cells(0, row).isEmpty() ? 0 : 1;
        EXPECT_EQ(filled, c.filled);
    }
    // The other side is untouched.
    EXPECT_EQ(t.CatGrid2->RowCount(), 20);
}

TEST_F(CategoriesTabTest, EachPlayersBiorhythmStepsOnItsOwn)
{
    headtohead::CategoriesTab& t = Open("15.03.1980", "N/A");
    widgets::BiorhythmPanel& one = *t.Bio1;
    widgets::BiorhythmPanel& two = *t.Bio2;
    EXPECT_EQ(t.Bio1Label->text(), "Biorhythm:");
    EXPECT_EQ(Readout(one), "10.01.2025: | -88 % | -97 % | 69 %");
    EXPECT_EQ(one.Chart->objectName(), "Chart");
    EXPECT_EQ(two.Chart->objectName(), "Chart1");
    // Without a birth date the chart stays empty and the buttons only move the day.
    EXPECT_TRUE(two.Chart->Points()[0].isEmpty());
    EXPECT_EQ(Readout(two), " | 0 | 0 | 0");

    // The values are taken on the clock's day. SpeedButton3 moves panel one thirty days ahead and
    // SpeedButton2 moves it back, because afterwards the values, labels and readout all equal
    // those taken before.
    const core::BiorhythmChart before = one.Values();
    const auto click = [&t](const char* name) { t.findChild<QToolButton*>(name)->click(); };
    click("SpeedButton3");
    EXPECT_EQ(one.BioDay, QDate(2025, 2, 9));
    EXPECT_NE(one.Values().values, before.values);
    click("SpeedButton2");
    EXPECT_EQ(one.Values().values, before.values);
    EXPECT_EQ(one.Values().labels, before.labels);
    EXPECT_EQ(Readout(one), "10.01.2025: | -88 % | -97 % | 69 %");

    // SpeedButton8 steps only the second panel, by one day; the first panel keeps its own day.
    click("SpeedButton8");
    EXPECT_EQ(two.BioDay, QDate(2025, 1, 11));
    EXPECT_EQ(one.BioDay, QDate(2025, 1, 10));
    // A hover over the empty chart refreshes the readout with the date and 0 %, where before there
    // was only a bare 0.
    two.ChartMouseMove(two.Chart->rect().center());
    EXPECT_EQ(Readout(two), "11.01.2025: | 0 % | 0 % | 0 %");

    // At the chart's right edge the last day is read, never beyond it.
    one.ChartMouseMove(QPoint(one.Chart->width() - 1, 20));
    // The value at index BiorhythmDays - 1 is the last day the chart holds, so the readout at the
    // right edge must equal it.
    const int last = core::BiorhythmDays - 1;
    EXPECT_EQ(Readout(one), QStringLiteral("17.01.2025: | %1 % | %2 % | %3 %")
                                .arg(before.values[0][last])
                                .arg(before.values[1][last])
                                .arg(before.values[2][last])
                                .toStdString());
}

TEST_F(CategoriesTabTest, LongerCyclesWithAlgBio)
{
    // With equal birth dates the two panels read the same. Setting AlgBio and opening the tab
    // again must change the readout for that same birth date.
    const std::string plain = Readout(*Open("15.03.1980", "15.03.1980").Bio1);
    EXPECT_EQ(Readout(*tab->Bio2), plain);
    main.state.AlgBio = true;
    EXPECT_NE(Readout(*Open("15.03.1980", "N/A").Bio1), plain);
}

// Taller rows of a larger DpiStep scroll in the designed grid; the page keeps its layout.
TEST_F(CategoriesTabTest, TidyLayoutAndScreenshot)
{
    // DpiStep 0 and 1 give default row heights of 16 and 23, so each pass rebuilds the tab at its
    // own scale.
    for (int d : {0, 1}) {
        SCOPED_TRACE(d);
        main.state.DpiStep = d;
        headtohead::CategoriesTab& t = Open("15.03.1980", "02.11.1975");
        t.Cat1ComboBox->setCurrentIndex(0);
        EXPECT_EQ(t.CatGrid1->DefaultRowHeight(), 16 + 7 * d);
        testsupport::ExpectTidyLayout(&t);
        // TORVALE_SHOTS=<folder> keeps a picture of the tab for a look by eye.
        const QString folder = qEnvironmentVariable("TORVALE_SHOTS");
        // The picture is saved only when the variable names a folder; otherwise the test checks
        // the layout alone.
        if (!folder.isEmpty()) {
            EXPECT_TRUE(t.grab().save(
                QDir(folder).filePath(QStringLiteral("headtohead-categories-dpi%1.png").arg(d))));
        }
    }
}

} // namespace
