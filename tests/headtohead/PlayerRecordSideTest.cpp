/*
 * Checks one side of the head-to-head record: a player's last ten matches, the win, loss and run
 * counters, the titles grid and the season-by-season championship grid. It also checks the
 * painters that give those cells their text and colour. The fixture fixes the clock, since the
 * current season decides how many season rows exist, and writes round names and colours into the
 * shared state. Fill then builds a new side from the SQLite fixture and sets its captions, so each
 * test can change data or DpiStep first.
 */
#include "headtohead/PlayerRecordSide.h"

#include "headtohead/PlayerListPainter.h"
#include "platform/Clock.h"
#include "platform/db/Connection.h"
#include "support/FakeServices.h"
#include "support/GridTexts.h"
#include "support/SqliteFixture.h"
#include "widgets/Colors.h"
#include "widgets/StringGrid.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using widgets::ColorFromSetting;

// Colours as stored: 0x00BBGGRR.
constexpr int kWin = 0x00FF00, kLose = 0x0000FF, kCursor = 0xFF0000, kFinalColour = 0x00FFFF;
// Indexed by tournament rank: rank 2 paints Open in kRang[2], rank 0 paints League in kRang[0],
// and rank 3 paints the World Championship in kRang[3].
constexpr int kRang[] = {0x101010, 0x202020, 0x303030, 0x404040};

class PlayerRecordSideTest : public ::testing::Test
{
  protected:
    PlayerRecordSideTest()
    {
        // At 1 March 2026 the current season is 2025/26, so the seasons from 1994/95 number 32 and
        // fill two halves of sixteen rows.
        platform::Clock::SetNowForTesting(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
        QString rounds;
        for (int r = 1; r <= 19; ++r) {
            rounds += QStringLiteral("insert into rounds values (%1, 'Round %1');").arg(r);
            main.state.RoundNames[size_t(r - 1)] = QStringLiteral("Round %1").arg(r);
        }
        // Bob's name holds a double quote and an apostrophe, the latter doubled for SQL; kBob
        // carries the same text to Fill.
        fixture.Exec(rounds + R"(
            insert into players (id_p, name_p, country_p) values
                (1, 'Bob "Rocket" O''Brien', 'NIR'), (2, 'Rival', 'WAL'), (3, 'Nobody', 'ENG');)");
        main.state.RoundColors[18] = kFinalColour;
        main.state.WinCol = kWin;
        main.state.LoseCol = kLose;
        main.state.CursorCol = kCursor;
        main.state.Rang0Col = kRang[0];
        main.state.Rang1Col = kRang[1];
        main.state.Rang2Col = kRang[2];
        main.state.Rang3Col = kRang[3];
        connection.SetConnectionString(fixture.ConnectionString());
        profileHalf.resize(373, 452);
        titlesHalf.resize(headtohead::PlayerRecordSide::kTitlesHalfSize);
    }

    ~PlayerRecordSideTest() override { platform::Clock::ResetForTesting(); }

    // A tournament with one match of Bob's: won when `won`, else lost to the rival.
    void AddMatch(int tour, const char* name, int rank, const char* start, int round, bool won,
                  const char* result, const char* date)
    {
        // The 'insert or ignore' lets several matches share one tournament id, as tournament 4
        // does for rounds 19 and 18. A won match lists Bob (1) first, and a lost one lists the
        // rival (2) first.
        fixture.Exec(QStringLiteral("insert or ignore into tours (id_t, name_t, rank_t, bdate_t, "
                                    "country_t) values (%1, '%2', %3, '%4', 'SCO');"
                                    "insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g, "
                                    "date_g) values (%5, %6, %1, %7, '%8', '%9');")
                         .arg(tour)
                         .arg(name)
                         .arg(rank)
                         .arg(start)
                         .arg(won ? 1 : 2)
                         .arg(won ? 2 : 1)
                         .arg(round)
                         .arg(result)
                         .arg(date));
    }

    // Builds a fresh side each time, so any change made since the last call, such as DpiStep,
    // applies; captions are set after filling.
    headtohead::PlayerRecordSide& Fill(int side = 1, int playerId = 1)
    {
        record =
            std::make_unique<headtohead::PlayerRecordSide>(side, &profileHalf, &titlesHalf, main);
        record->Fill(connection, playerId, kBob);
        record->SetCaptions();
        return *record;
    }

    static QStringList Row(const widgets::StringGrid* grid, int row)
    {
        return testsupport::GridRow(*grid, row);
    }

    const QString kBob = QStringLiteral("Bob \"Rocket\" O'Brien");
    testsupport::SqliteFixture fixture;
    testsupport::FakeServices main;
    db::Connection connection;
    QWidget profileHalf;
    QWidget titlesHalf;
    std::unique_ptr<headtohead::PlayerRecordSide> record;
};

TEST_F(PlayerRecordSideTest, APlayerWithoutMatches)
{
    headtohead::PlayerRecordSide& side = Fill(2, 3);
    // Ten rows stand even with no matches, all of them blank.
    ASSERT_EQ(side.Grid->RowCount(), 10);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(Row(side.Grid, row).join(""), "") << row;
    EXPECT_EQ(side.WinPanel->text(), "0");
    EXPECT_EQ(side.LosePanel->text(), "0");
    EXPECT_EQ(side.CurrentPanel->text(), "");
    EXPECT_EQ(side.TitlesGrid->RowCount(), 1);
    EXPECT_EQ(Row(side.TitlesGrid, 0), (QStringList{"Tournament", "Country", "Date"}));
    EXPECT_EQ(side.TotalValue->text(), "0");
    EXPECT_EQ(side.TitlesLabel->text(), "Titles:");
    EXPECT_EQ(side.TotalLabel->text(), "Total:");
    EXPECT_EQ(side.TotalLabel->geometry().right() + 5, side.TotalValue->x());
    // 1994/95 to 2025/26, two halves of sixteen seasons.
    ASSERT_EQ(side.GrandGrid->RowCount(), 17);
    EXPECT_EQ(Row(side.GrandGrid, 0), (QStringList{"Season", "Round", "Season", "Round"}));
    EXPECT_EQ(Row(side.GrandGrid, 1), (QStringList{"2025/26", "-", "2009/10", "-"}));
    EXPECT_EQ(Row(side.GrandGrid, 16), (QStringList{"2010/11", "-", "1994/95", "-"}));
    // Side 2's controls carry its number; its streak box stands at the right of its half.
    EXPECT_EQ(side.Grid->objectName(), "Grid2");
    EXPECT_EQ(side.SeriesPanel->objectName(), "Panel4");
    // 128 + 245 = 373, the width of profileHalf, so the box meets the half's right edge.
    EXPECT_EQ(side.SeriesPanel->geometry(), QRect(128, 348, 245, 98));
    EXPECT_EQ(side.Label->text(), "Last 10 matches:");
    EXPECT_EQ(side.CurrentLabel->text(), "Current run:");
}

TEST_F(PlayerRecordSideTest, TenOfTwentyFiveShownAndAllCounted)
{
    // Oldest first: 22 losses, then three wins; one tournament without a start date.
    fixture.Exec("insert into tours (id_t, name_t, rank_t, bdate_t, country_t) values "
                 "(1, 'Open', 2, '2025-01-01', 'ENG'), (2, 'Cup', 1, null, 'ENG')");
    for (int i = 0; i < 25; ++i) {
        const bool won = i >= 22;
        // Match i is dated 2025-02-(i+1) with result 4-(i mod 4), except that i = 20 is at the
        // Cup, i = 21 has result 4-x and i = 24 has no date. Matches 22 to 24 are Bob's wins.
        fixture.Exec(QStringLiteral("insert into matches (id1_g, id2_g, id_t_g, id_r_g, "
                                    "result_g, date_g) values (%1, %2, %3, 5, '%4', %5)")
                         .arg(won ? 1 : 2)
                         .arg(won ? 2 : 1)
                         .arg(i == 20 ? 2 : 1)
                         .arg(i == 21 ? QStringLiteral("4-x") : QStringLiteral("4-%1").arg(i % 4))
                         .arg(i == 24
                                  ? QStringLiteral("null")
                                  : QStringLiteral("'2025-02-%1'").arg(i + 1, 2, 10, QChar('0'))));
    }
    headtohead::PlayerRecordSide& side = Fill();
    EXPECT_EQ(side.Matches().size(), 25u);
    EXPECT_EQ(side.Grid->RowCount(), 10);
    // An undated match sorts first and so comes last; the newest dated is 24 February.
    EXPECT_EQ(Row(side.Grid, 0),
              (QStringList{kBob, "Rival", "24.02.2025g", "4-3", "Open2", "Round 5"}));
    // An unreadable result shows as stored and still counts as a loss.
    EXPECT_EQ(Row(side.Grid, 2)[core::ListResult], "4-x");
    // Row 3 is i = 20, at the rank-1 Cup; row 9 is i = 14, dated the 15th.
    EXPECT_EQ(Row(side.Grid, 3)[core::ListTour], "Cup1");
    EXPECT_EQ(Row(side.Grid, 9)[core::ListDate], "15.02.2025g");
    EXPECT_EQ(side.WinPanel->text(), "2");
    EXPECT_EQ(side.LosePanel->text(), "22");
    // The run counts the two newest dated wins, i = 23 and 22, shown in rows 0 and 1.
    EXPECT_EQ(side.CurrentPanel->text(), "2 win");
}

TEST_F(PlayerRecordSideTest, TitlesAndChampionshipRecord)
{
    // 14 December 2026 falls in season 2026/27, one later than the fixture's date, hence 18 grid
    // rows.
    platform::Clock::SetNowForTesting(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
    // A World Championship starting in April 2027 belongs to 2026/27, and Bob has reached round 4
    // of it.
    AddMatch(1, "World Championship", 3, "2027-04-17", 4, true, "10-6", "2026-12-10");
    AddMatch(2, "League", 0, "2025-02-01", 19, true, "7-3", "2025-02-02");
    AddMatch(3, "Northern Open", 2, "2024-10-01", 19, true, "10-7", "2024-10-08");
    AddMatch(4, "World Championship", 3, "2020-04-17", 19, true, "18-11", "2020-05-03");
    AddMatch(4, "World Championship", 3, "2020-04-17", 18, true, "17-15", "2020-05-01");
    AddMatch(5, "World Championship", 3, "2019-04-20", 19, false, "18-12", "2019-05-05");
    AddMatch(6, "Lost Cup", 3, "", 10, true, "w/o", "2018-01-01");
    headtohead::PlayerRecordSide& side = Fill();

    // The Premier League final is no title.
    ASSERT_EQ(side.TitlesGrid->RowCount(), 3);
    // Titles are listed newest first, Northern Open 2024 above the 2020 World Championship, each
    // with its rank digit after the name and the tournament's start date.
    EXPECT_EQ(Row(side.TitlesGrid, 1), (QStringList{"Northern Open2", "SCO", "01.10.2024"}));
    EXPECT_EQ(Row(side.TitlesGrid, 2), (QStringList{"World Championship3", "SCO", "17.04.2020"}));
    EXPECT_EQ(side.TotalValue->text(), "2");

    // Seasons to the current one, 2026/27, whose championship is in its qualifying rounds.
    ASSERT_EQ(side.GrandGrid->RowCount(), 18);
    EXPECT_EQ(Row(side.GrandGrid, 1), (QStringList{"2026/27", "Round 4", "2009/10", "-"}));
    // Row 8 is 2026/27 minus seven seasons, 2019/20, whose final Bob won; the right half starts at
    // 2009/10, so its row 8 is 2002/03.
    EXPECT_EQ(Row(side.GrandGrid, 8), (QStringList{"2019/20", "WON", "2002/03", "-"}));
    EXPECT_EQ(Row(side.GrandGrid, 9), (QStringList{"2018/19", "Round 19", "2001/02", "-"}));
    // 2026/27 back to 1994/95 is 33 seasons: 17 on the left and 16 on the right, so the last right
    // cells are empty.
    EXPECT_EQ(Row(side.GrandGrid, 17), (QStringList{"2010/11", "-", "", ""}));
    // The walk-over is no win for the player listed first.
    EXPECT_EQ(side.CurrentPanel->text(), "5 win");
    EXPECT_EQ(side.LosePanel->text(), "1");
}

TEST_F(PlayerRecordSideTest, TheNameColumnNarrowsForTheScrollBarOfTwelveTitles)
{
    struct Case
    {
        int titles, dpiStep, width;
    };
    // Twelve titles narrow the name column by 16 pixels at step 0 (242 to 226) and by 20 at step 1
    // (307 to 287).
    for (const Case& c : {Case{11, 0, 242}, Case{12, 0, 226}, Case{11, 1, 307}, Case{12, 1, 287}}) {
        SCOPED_TRACE(
            QStringLiteral("%1 titles, step %2").arg(c.titles).arg(c.dpiStep).toStdString());
        // Both tables are emptied so each case counts only its own titles.
        fixture.Exec("delete from matches; delete from tours;");
        for (int t = 1; t <= c.titles; ++t)
            AddMatch(t, "Masters", 1, "2024-01-10", 19, true, "10-6", "2024-01-17");
        main.state.DpiStep = c.dpiStep;
        headtohead::PlayerRecordSide& side = Fill();
        EXPECT_EQ(side.TitlesGrid->RowCount(), c.titles + 1);
        EXPECT_EQ(side.TitlesGrid->ColWidths(0), c.width);
        EXPECT_EQ(side.TotalValue->text(), QString::number(c.titles));
    }
}

TEST_F(PlayerRecordSideTest, PlayerListCellsLoseTheirMarkersAndTakeTheirColours)
{
    widgets::StringGrid grid;
    grid.SetFixedRows(0);
    grid.SetColCount(6);
    grid.SetRowCount(2);
    // The last character of a tournament cell is its rank, so 'Open 22' shows as 'Open 2' at rank
    // 2 and 'League0' as 'League' at rank 0; dates end in a 'g' or 't' marker.
    const QStringList rows[] = {{kBob, "Rival", "03.10.2024g", "4-2", "Open 22", "Round 19"},
                                {"Rival", kBob, "01.10.2024t", "w/o", "League0", "Round 3"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c)
            grid.SetCells(c, r, rows[r][c]);
    struct Case
    {
        const char* name;
        int col, row;
        QString text;
        QColor fill;
    };
    const QColor white(Qt::white), grey(220, 220, 220);
    const Case cases[] = {
        {"reference as winner", 0, 0, kBob, ColorFromSetting(kWin)},
        {"opponent", 1, 0, "Rival", white},
        {"reference as loser of a walk-over", 1, 1, kBob, ColorFromSetting(kLose)},
        {"match date", 2, 0, "03.10.2024", white},
        {"tournament's start", 2, 1, "01.10.2024", grey},
        {"category 2", 4, 0, "Open 2", ColorFromSetting(kRang[2])},
        {"Premier League", 4, 1, "League", ColorFromSetting(kRang[0])},
        {"final", 5, 0, "Round 19", ColorFromSetting(kFinalColour)},
    };
    // The name given here is the reference: its cell takes kWin when it is in the winner's column
    // and kLose when it is in the loser's, while the opponent stays white.
    const headtohead::PlayerListPainter side1(main, kBob);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const widgets::GridCellLook look = side1.Look(grid, c.col, c.row, false);
        EXPECT_EQ(look.Text, c.text);
        EXPECT_EQ(look.Fill, c.fill);
        EXPECT_FALSE(look.Outline.isValid());
    }
    // Painted for the other side, the rival's name takes the colours.
    const headtohead::PlayerListPainter side2(main, "Rival");
    EXPECT_EQ(side2.Look(grid, 0, 0, false).Fill, white);
    EXPECT_EQ(side2.Look(grid, 1, 0, false).Fill, ColorFromSetting(kLose));

    // The selection: a frame, and with the contrasting cursor its fill under white text.
    EXPECT_EQ(side1.Look(grid, 0, 0, true).Fill, ColorFromSetting(kWin));
    EXPECT_EQ(side1.Look(grid, 0, 0, true).Outline, ColorFromSetting(kCursor));
    main.state.ContrCursor = true;
    const widgets::GridCellLook selected = side1.Look(grid, 4, 0, true);
    EXPECT_EQ(selected.Fill, ColorFromSetting(kCursor));
    EXPECT_EQ(selected.TextColor, QColor(Qt::white));
    EXPECT_EQ(selected.Text, "Open 2");
}

TEST_F(PlayerRecordSideTest, TitleAndChampionshipCells)
{
    AddMatch(4, "World Championship", 3, "2020-04-17", 19, true, "18-11", "2020-05-03");
    AddMatch(5, "World Championship", 3, "2019-04-20", 19, false, "18-12", "2019-05-05");
    headtohead::PlayerRecordSide& side = Fill();
    const QColor turquoise(0, 206, 209);

    // Header cells are turquoise (0, 206, 209) under both painters.
    const headtohead::TitlesPainter titles(main);
    EXPECT_EQ(titles.Look(*side.TitlesGrid, 0, 0, false).Fill, turquoise);
    const widgets::GridCellLook name = titles.Look(*side.TitlesGrid, 0, 1, false);
    EXPECT_EQ(name.Text, "World Championship");
    EXPECT_EQ(name.Fill, ColorFromSetting(kRang[3]));
    const widgets::GridCellLook country = titles.Look(*side.TitlesGrid, 1, 1, false);
    // The country cell carries a picture, and its text starts at x 30 instead of the x 2 used in
    // the date column.
    EXPECT_FALSE(country.Picture.isNull());
    EXPECT_EQ(country.TextAt, QPoint(30, 3));
    EXPECT_EQ(titles.Look(*side.TitlesGrid, 2, 1, false).TextAt, QPoint(2, 3));

    const headtohead::ChampionshipPainter championships(main);
    const QFontMetrics metrics(side.GrandGrid->font());
    const auto look = [&](int col, int row) {
        return championships.Look(*side.GrandGrid, col, row, false, metrics);
    };
    ASSERT_EQ(side.GrandGrid->Cells(1, 7), "WON");
    EXPECT_EQ(look(1, 7).Fill, QColor(220, 20, 60));
    EXPECT_EQ(look(1, 7).TextColor, QColor(Qt::white));
    // WON is centred in the cell: for a 110-pixel column, its x is half the width left over after
    // the text.
    EXPECT_EQ(look(1, 7).TextAt.x(), (110 - metrics.horizontalAdvance("WON")) / 2);
    ASSERT_EQ(side.GrandGrid->Cells(1, 8), "Round 19"); // the lost final
    EXPECT_EQ(look(1, 8).Fill, ColorFromSetting(kFinalColour));
    EXPECT_EQ(look(1, 8).TextColor, QColor(Qt::black));
    // Both season cells of row 8 are gold, whichever half they sit in, while the '-' round cell
    // beside the right one stays white.
    EXPECT_EQ(look(0, 8).Fill, QColor(255, 215, 0));
    EXPECT_EQ(look(2, 8).Fill, QColor(255, 215, 0));
    EXPECT_EQ(look(3, 8).Fill, QColor(Qt::white));
    EXPECT_EQ(look(2, 0).Fill, turquoise);
}

} // namespace
