// The draw picture on the services fake, and the tournament view's Draw and Q buttons.
#include "details/Grid.h"

#include "core/ConnectionStrings.h"
#include "demodata/Schema.h"
#include "shell/views/ViewFixture.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "support/FixtureRows.h"
#include "support/ProgramFolder.h"
#include "widgets/Colors.h"
#include "widgets/Dialogs.h"
#include "widgets/ShownText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Tournament 1: a draw of 16 and two qualifying rounds of 4 matches each; 2: six matches;
// 3: three quarter-finalists whose opponents' round-14 matches were won by nobody in the
// draw; 4: today's rows of a draw of 8, one place still open.
QString FixtureSql()
{
    // Tournament dates are stored as ISO text; the tests expect the window title to show them as
    // dd.MM.yyyy, so '2024-09-10' appears as 10.09.2024.
    QString sql = "insert into tours (id_t, name_t, rank_t, bdate_t, edate_t) values "
                  "(1, 'Harbour Open', 2, '2024-09-10', '2024-09-15'), "
                  "(2, 'Small Cup', 1, '2024-10-01', '2024-10-02'), "
                  "(3, 'Odd Masters', 1, '2024-11-01', '2024-11-05'), "
                  "(4, 'Live Classic', 2, '2025-01-10', '2025-01-15');";
    // The number is padded to two digits, so id 9 becomes 'Player 09'; the box strings the tests
    // compare depend on this padding.
    for (int id = 1; id <= 40; ++id)
        sql += QStringLiteral("insert into players (id_p, name_p) values (%1, 'Player %2');")
                   .arg(id)
                   .arg(id, 2, 10, QChar('0'));
    // Today's rows use id 160 for a place not yet filled, and the tournament 4 test expects such a
    // name to draw as blank.
    sql += "insert into players (id_p, name_p) values (160, 'Unknown Player');";
    // Appends one matches row: the first argument is the winner, the second the loser, then the
    // tournament, the round and the result text.
    auto match = [&sql](int winner, int loser, int tour, int round, const char* result) {
        sql += QStringLiteral("insert into matches (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                              "values (%1, %2, %3, %4, '%5');")
                   .arg(winner)
                   .arg(loser)
                   .arg(tour)
                   .arg(round)
                   .arg(result);
    };
    // Players 1-16 play the last 16; the lower number wins.
    for (int k = 0; k < 8; ++k)
        match(2 * k + 1, 2 * k + 2, 1, 14, "4-2");
    // Round 17 pairs the round-14 winners 1 and 3, 5 and 7, 9 and 11, and 13 and 15, which leaves
    // 1, 5, 9 and 13 for round 18.
    for (int k = 0; k < 4; ++k)
        match(4 * k + 1, 4 * k + 3, 1, 17, "5-3");
    match(1, 5, 1, 18, "6-4 ret.");
    match(9, 13, 1, 18, "w/o");
    // This completes 8 + 4 + 2 + 1 = 15 matches over rounds 14, 17, 18 and 19, which the main-draw
    // test expects as 15 boxes and 4 draw rounds.
    match(1, 9, 1, 19, "10-8");
    // Qualifying: 17-20 beat 21-24, then meet 25-28 in round 2.
    for (int k = 0; k < 4; ++k) {
        match(17 + k, 21 + k, 1, 1, "4-0");
        match(17 + k, 25 + k, 1, 2, "4-1");
    }
    // Tournament 2 has round-17 rows only. The test expects this to close the window silently.
    for (int k = 0; k < 6; ++k)
        match(k + 1, k + 2, 2, 17, "5-0");
    match(1, 2, 3, 19, "6-5");
    match(1, 3, 3, 18, "5-1");
    match(2, 4, 3, 18, "5-4");
    match(1, 5, 3, 17, "4-0");
    match(3, 6, 3, 17, "4-3");
    match(2, 7, 3, 17, "4-2");
    match(4, 8, 3, 17, "4-1");
    // Of these four round-14 winners, only 8 plays again in round 17; 30, 32 and 34 appear nowhere
    // after round 14.
    match(30, 31, 3, 14, "4-1");
    match(32, 33, 3, 14, "4-1");
    match(34, 35, 3, 14, "4-1");
    match(8, 36, 3, 14, "4-1");
    // k runs from 0 to 3 and gives draw positions 1 to 4. At k = 3 the second player is 160. Only
    // k = 0 has a result, which is quoted; the other rows insert an SQL NULL.
    for (int k = 0; k < 4; ++k)
        sql += QStringLiteral("insert into today (tour, id1, id2, round, draw, result) values "
                              "(4, %1, %2, 17, %3, %4);")
                   .arg(k + 1)
                   .arg(k == 3 ? 160 : k + 5)
                   .arg(k + 1)
                   .arg(k == 0 ? "'5-2'" : "NULL");
    // In the later rounds, 160 on both sides stands for players not yet known.
    sql += "insert into today (tour, id1, id2, round, draw) values (4, 1, 2, 18, 1), "
           "(4, 160, 160, 18, 2), (4, 160, 160, 19, 1);";
    return sql;
}

// Each test gets a fresh program folder whose main database is filled by FixtureSql, plus a
// services fake with fixed win, lose and round colours that the pixel checks compare against.
class DrawPicture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dialogs::ResetForTesting();
        folder = std::make_unique<testsupport::ProgramFolder>();
        folder->CreateDatabases({demo::DbKind::Main});
        // The numbered rounds and the fixture rows are inserted in one transaction.
        folder->Exec("viveded.mdb",
                     "begin;" + testsupport::NumberedRounds() + FixtureSql() + "commit;");
        main.mainConnectionString = core::MainConnectionString(QString());
        main.state.WinCol = 0x0000ff00; // stored as 0x00BBGGRR
        // Read as 0x00BBGGRR, 0x00ffff00 has full blue and green and no red. That is the (0, 255,
        // 255) expected in the loser's field.
        main.state.LoseCol = 0x00ffff00;
        // Each round gets its own grey, offset by its index, so a band can be told apart by
        // colour; index 13 is the colour expected behind round 14.
        for (int r = 0; r < 19; ++r)
            main.state.RoundColors[std::size_t(r)] = 0x00d0d0d0 + r;
    }

    void TearDown() override
    {
        form.reset();
        folder.reset();
        dialogs::ResetForTesting();
    }

    // The window shown, after its first tick.
    TGridForm& Open(int tourId, bool todayMode, bool qualifying)
    {
        // Assigning a new form destroys the one a previous Open made, so one test can open several
        // tournaments in turn.
        form = std::make_unique<TGridForm>(main, tourId, todayMode, qualifying);
        form->show();
        // Calls the timer's slot directly rather than waiting for the timer, so the draw is
        // already loaded when Open returns.
        form->Timer1Timer();
        return *form;
    }

    // Passes a W key press with the given modifiers straight to FormKeyDown and returns its
    // result; the tests expect true when the window handles the key.
    bool PressW(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_W, modifiers, "w");
        return form->FormKeyDown(&event);
    }

    // Writes each layout box as "Name1/Name2@X,Y". An empty name leaves its side empty, as in
    // "Player 04/@28,152".
    QStringList Boxes() const
    {
        QStringList boxes;
        for (const core::DrawLayout::Box& box : form->Layout().Boxes)
            boxes << QStringLiteral("%1@%2,%3")
                         .arg(box.Name1 + "/" + box.Name2)
                         .arg(box.X)
                         .arg(box.Y);
        return boxes;
    }

    std::unique_ptr<testsupport::ProgramFolder> folder;
    testsupport::FakeServices main;
    std::unique_ptr<TGridForm> form;
};

// Columns step 160 pixels per round: x is 28, 188, 348 and 508. A later box is centred between its
// feeders. The semi-final Player 09/Player 13 sits at y 257; with the other semi-final at 89, the
// final lands at (89 + 257) / 2 = 173.
TEST_F(DrawPicture, MainDrawFromTheMatches)
{
    TGridForm& grid = Open(1, false, false);
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.windowTitle(), "Harbour Open - 10.09.2024-15.09.2024");
    EXPECT_EQ(grid.DrawRoundCount, 4);
    EXPECT_EQ(dialogs::ShownCount(), 0);
    ASSERT_EQ(grid.Layout().Boxes.size(), 15u);
    EXPECT_EQ(Boxes().front(), "Player 01/Player 09@508,173");
    EXPECT_TRUE(Boxes().contains("Player 09/Player 13@348,257"));
    EXPECT_EQ(grid.Image1->size(), QSize(680, 377));

    // What the window paints: the round's colour behind the boxes, the winner's field of a
    // box and the green frame.
    const QImage picture = grid.Picture();
    EXPECT_EQ(picture.size(), QSize(680, 377));
    // The point (22, 300) lies in round 14's band, left of its boxes, so it shows only that
    // round's colour.
    EXPECT_EQ(picture.pixelColor(22, 300), widgets::ColorFromSetting(main.state.RoundColors[13]));
    // The winner's field, 8 pixels into the final's box, takes WinCol 0x0000ff00 read as BGR,
    // which is pure green. The loser's field, 25 pixels in, takes LoseCol.
    EXPECT_EQ(picture.pixelColor(508 + 100, 173 + 8), QColor(0, 255, 0));
    EXPECT_EQ(picture.pixelColor(508 + 100, 173 + 25), QColor(0, 255, 255));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(0, 128, 0));
    // The same picture on the screen.
    EXPECT_EQ(grid.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(DrawPicture, PartsPaintAsTheWholePicture)
{
    // A part painted alone: the white, the bands and the boxes it cuts through.
    folder->Exec("viveded.mdb",
                 "update players set name_p = 'Bartholomew Fitzwilliamson-Hargreaves' "
                 "where id_p = 1;");
    TGridForm& grid = Open(1, false, false);
    const QImage whole = grid.Picture();
    // Each rectangle is grabbed on its own and must equal the same cut of the whole picture. The
    // last rectangle ends exactly at the picture's bottom-right corner: 600 + 80 = 680 and 300 +
    // 77 = 377.
    for (const QRect part :
         {QRect(0, 0, 40, 30), QRect(330, 150, 200, 120), QRect(600, 300, 80, 77)})
        EXPECT_EQ(grid.Image1->grab(part).toImage().convertToFormat(QImage::Format_RGB32),
                  whole.copy(part))
            << part.x() << "," << part.y();
}

TEST_F(DrawPicture, MegabyteNamesDrawAsTheirFirstLetters)
{
    // The finalists' and the tournament's names as an update may set them; the picture shows
    // what it showed of their first 300 letters.
    const auto lengthen = [this](int letters) {
        // hex(zeroblob(524288)) yields 1,048,576 '0' characters. These become W or M and are
        // appended to the names, and substr cuts the result to the requested length, so one
        // statement sets names of exactly that many letters.
        folder->Exec("viveded.mdb",
                     QStringLiteral("update players set name_p = substr(name_p || "
                                    "replace(hex(zeroblob(524288)), '0', 'W'), 1, %1) where id_p "
                                    "in (1, 9); update tours set name_t = substr(name_t || "
                                    "replace(hex(zeroblob(524288)), '0', 'M'), 1, %1);")
                         .arg(letters));
    };
    lengthen(300);
    const QImage cut = Open(1, false, false).Picture();
    // 1 << 20 is 1,048,576 letters. The picture must still match the 300-letter one pixel for
    // pixel.
    lengthen(1 << 20);
    TGridForm& grid = Open(1, false, false);
    EXPECT_EQ(grid.Layout().Boxes.size(), 15u);
    EXPECT_EQ(grid.Picture(), cut);
    EXPECT_TRUE(grid.windowTitle().startsWith("Harbour OpenMMM"));
    EXPECT_LE(grid.windowTitle().size(), widgets::LineRoom(&grid) + 1);
}

TEST_F(DrawPicture, QualifyingRoundsAndToday)
{
    // Qualifying mode counts no draw rounds and lays out the 8 matches of rounds 1 and 2. Players
    // 17-20 win both of their matches, so Player 17 appears at the same y in a round-1 box at x 28
    // and a round-2 box at x 188.
    TGridForm& grid = Open(1, false, true);
    EXPECT_EQ(grid.windowTitle(), "Harbour Open - 10.09.2024-15.09.2024 (qualifying rounds)");
    EXPECT_EQ(grid.DrawRoundCount, 0);
    EXPECT_EQ(grid.Layout().Boxes.size(), 8u);
    EXPECT_TRUE(Boxes().contains("Player 17/Player 21@28,26"));
    EXPECT_TRUE(Boxes().contains("Player 17/Player 25@188,26"));

    // Today's rows at their draw positions; the open place and the undecided players blank.
    Open(4, true, false);
    EXPECT_EQ(form->windowTitle(), "Live Classic - 10.01.2025-15.01.2025");
    // The round-18 boxes sit between their round-17 feeders: (26 + 68) / 2 = 47 and (110 + 152) /
    // 2 = 131. The final is at (47 + 131) / 2 = 89. Player 160 is drawn as an empty name.
    EXPECT_EQ(Boxes(), (QStringList{"Player 01/Player 05@28,26", "Player 02/Player 06@28,68",
                                    "Player 03/Player 07@28,110", "Player 04/@28,152",
                                    "Player 01/Player 02@188,47", "/@188,131", "/@348,89"}));
    EXPECT_EQ(form->Layout().Boxes.front().Result.size(), 1u);

    // No qualifying rows today: the window closes.
    Open(4, true, true);
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(DrawPicture, TooFewRecordsCloseWithoutAWord)
{
    // Tournament 2 has six round-17 matches and nothing else. The window is expected to end hidden
    // and rejected, with no dialog shown.
    TGridForm& grid = Open(2, false, false);
    EXPECT_FALSE(grid.isVisible());
    EXPECT_EQ(grid.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs::ShownCount(), 0);
}

TEST_F(DrawPicture, MissingFeedersGiveOneMessage)
{
    // One Ok answer is queued for the single message the test expects.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    TGridForm& grid = Open(3, false, false);
    // The test expects three quarter-finalists to be counted as lacking a round-14 feeder, yet
    // only one message to be shown for all of them.
    EXPECT_EQ(grid.Layout().MissingFeeders, 3);
    EXPECT_EQ(dialogs::ShownCount(), 1);
    EXPECT_EQ(dialogs::LastShown().text, "Error");
    EXPECT_EQ(dialogs::LastShown().caption, "Unknown error");
    EXPECT_TRUE(grid.isVisible());
}

TEST_F(DrawPicture, WSavesDrawBmpOverTheLastOne)
{
    Open(1, false, false);
    const QString path = folder->Path("Draw.bmp");
    // The picture is written as Draw.bmp in the program folder, at the picture's own size of 680
    // by 377.
    ASSERT_TRUE(PressW());
    QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(680, 377));

    // The second press writes over the first, with Shift too.
    QFile::resize(path, 10);
    ASSERT_TRUE(PressW(Qt::ShiftModifier));
    saved = QImage(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), form->Picture());
    EXPECT_EQ(dialogs::ShownCount(), 0);
    // With Ctrl held, FormKeyDown does not handle W and returns false.
    EXPECT_FALSE(PressW(Qt::ControlModifier));
}

TEST_F(DrawPicture, AFailedSaveIsReported)
{
    Open(1, false, false);
    // A folder of that name cannot be replaced by the picture.
    ASSERT_TRUE(QDir(folder->Path()).mkdir("Draw.bmp"));
    dialogs::AnswerNext(dialogs::Answer::Ok);
    // The press still counts as handled even though the write fails; the failure is reported
    // through one dialog instead.
    ASSERT_TRUE(PressW());
    EXPECT_EQ(dialogs::ShownCount(), 1);
    EXPECT_TRUE(dialogs::LastShown().text.contains("Draw.bmp could not be written"));
    EXPECT_TRUE(QFileInfo(folder->Path("Draw.bmp")).isDir());
}

TEST_F(DrawPicture, OnAFullDiskTheLastPictureStays)
{
    Open(1, false, false);
    ASSERT_TRUE(PressW());
    QFile last(folder->Path("Draw.bmp"));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    const QByteArray before = last.readAll();
    last.close();

    dialogs::AnswerNext(dialogs::Answer::Ok);
    {
        // Only the last bytes, still in the buffer, meet the full disk.
        const testsupport::FileSizeLimit full(rlim_t(before.size()) - 100);
        // The limit is set 100 bytes below the size of the previous file, so writing a picture of
        // the same size must fail near its end.
        ASSERT_TRUE(PressW());
    }
    EXPECT_EQ(dialogs::ShownCount(), 1);
    EXPECT_TRUE(dialogs::LastShown().text.contains("Draw.bmp could not be written"));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_EQ(last.readAll(), before);
    // After the failed write, no other file whose name starts with Draw is left in the folder.
    EXPECT_EQ(QDir(folder->Path()).entryList({"Draw*"}), QStringList{"Draw.bmp"});
}

TEST_F(DrawPicture, WheelScrollsByRows)
{
    TGridForm& grid = Open(1, false, false);
    grid.showNormal();
    // A height of 200 is less than the 377-pixel picture, so the scroll box gets a vertical bar.
    grid.resize(687, 200);
    QScrollBar* bar = grid.ScrollBox1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 84);
    // An angle delta of -240 is two wheel notches of 120 downward. The bar moves 84 pixels, two
    // rows of 42, which is the spacing of the first round's boxes.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.ScrollBox1->viewport(), &down);
    EXPECT_EQ(bar->value(), 84);
    // An argument of -1 moves the bar back up by one 42-pixel row, from 84 to 42.
    grid.ScrollBox1MouseWheel(-1);
    EXPECT_EQ(bar->value(), 42);
}

} // namespace

// The Draw and Q buttons of the tournament view open the picture while BusyFlag is set.
namespace viewtest {

// Both buttons open the grid for CurrentTourId and never in today mode. The dialog callback runs
// while the window is open, so BusyFlag must be set there and cleared once the button's handler
// returns.
TEST_F(ViewsTest, DrawAndQButtonsOpenThePicture)
{
    StartForm();
    form->CurrentTourId = 10;
    for (const bool qualifying : {false, true}) {
        SCOPED_TRACE(qualifying);
        bool opened = false;
        dialogs::AnswerNextDialog([&](QDialog& dialog) {
            auto& grid = dynamic_cast<TGridForm&>(dialog);
            opened = true;
            EXPECT_EQ(grid.TourId, 10);
            EXPECT_FALSE(grid.TodayMode);
            EXPECT_EQ(grid.Qualifying, qualifying);
            EXPECT_TRUE(form->BusyFlag);
        });
        if (qualifying)
            form->Context().QButtonClick();
        else
            form->Context().DrawButtonClick();
        EXPECT_TRUE(opened);
        EXPECT_FALSE(form->BusyFlag);
    }
}

} // namespace viewtest
