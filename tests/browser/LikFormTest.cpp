// The frame-score sheet on the services fake.
#include "browser/Lik.h"

#include "core/ConnectionStrings.h"
#include "core/ListedName.h"
#include "demodata/Schema.h"
#include "platform/Convert.h"
#include "support/FakeServices.h"
#include "support/ProgramFolder.h"
#include "widgets/Colors.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Two editions of one tournament in different countries, the later one stored first.
const char* const kData = R"(
    insert into players (id_p, name_p, country_p) values
        (1, 'Ann Archer', 'ENG'), (2, 'Bob "Rocket" O''Brien', 'IRL');
    insert into tours (id_t, name_t, rank_t, bdate_t, edate_t, country_t) values
        (14, 'Spring Open', 2, '2023-09-10', '2023-09-15', 'WAL'),
        (10, 'Spring Open', 2, '2024-09-10', '2024-09-15', 'CHN');
)";

// The win and lose colours in the integer form that the settings use; the pixel checks below turn
// them into QColor with widgets::ColorFromSetting, so the same values must reach the sheet through
// main.state.
constexpr int kWin = 0x0080ff80; // 0x00BBGGRR
constexpr int kLose = 0x008080ff;
// Holds both a double quote and an apostrophe, so the player lookup has to keep both as they are;
// in kData the apostrophe is written doubled, as SQL requires inside a quoted literal.
const QString kBob = QStringLiteral("Bob \"Rocket\" O'Brien");

// Each test gets a fresh program folder whose main database holds kData, and a services fake whose
// colour settings are the ones the pixel checks expect.
class LikForm : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Clears the recorded and queued dialogs, so that ShownCount and LastShown only see this
        // test's boxes.
        dialogs::ResetForTesting();
        folder = std::make_unique<testsupport::ProgramFolder>();
        folder->CreateDatabases({demo::DbKind::Main});
        folder->Exec("viveded.mdb", kData);
        main.mainConnectionString = core::MainConnectionString(QString());
        main.state.WinCol = kWin;
        main.state.LoseCol = kLose;
    }

    void TearDown() override
    {
        // The sheet goes before the folder, so the form is destroyed before the database it read
        // from is removed.
        sheet.reset();
        folder.reset();
        dialogs::ResetForTesting();
    }

    // Only the frame list and the result vary between tests; the players, tournament, round
    // "Final" and date "15.09.2024" stay fixed, so the flag and label checks apply to every sheet.
    void Open(const QString& list, const QString& result)
    {
        sheet = std::make_unique<TLikForm>(main, list, "Ann Archer", kBob, "Spring Open", result,
                                           "Final", "15.09.2024");
    }

    // The drawn rows are read back from the Image widget's own rendering, not from the screen.
    QImage Picture() const { return sheet->Image->grab().toImage(); }

    std::unique_ptr<testsupport::ProgramFolder> folder;
    testsupport::FakeServices main;
    std::unique_ptr<TLikForm> sheet;
};

TEST_F(LikForm, ShowsTheMatchAndOneLineOfTheWinnersColourPerFrame)
{
    // Three frames: the first row is filled with the win colour, and the second and the 60-60
    // third with the lose colour, as the rows table below checks.
    Open("(112) 112-0, 0-75 (75), 60-60", "1-2");
    EXPECT_EQ(dialogs::ShownCount(), 0);
    EXPECT_EQ(sheet->windowTitle(), main.Text(124));
    EXPECT_EQ(sheet->size(), QSize(442, 499));
    EXPECT_EQ(sheet->p1Label->text(), "Ann Archer");
    EXPECT_EQ(sheet->p2Label->text(), kBob);
    EXPECT_EQ(sheet->tLabel->text(), "Spring Open");
    EXPECT_EQ(sheet->rLabel->text(), "1-2");
    EXPECT_EQ(sheet->RoundLabel->text(), "Final");
    EXPECT_EQ(sheet->DateLabel->text(), "15.09.2024");
    // A name with quotes finds its player; the tournament's flag is of its first edition.
    EXPECT_EQ(sheet->Image1->toolTip(), main.CountryName("ENG"));
    EXPECT_EQ(sheet->Image2->toolTip(), main.CountryName("IRL"));
    // CHN belongs to the 2024 row, which has the lower id 10, so of the two tournaments named
    // Spring Open the sheet is expected to take that one.
    EXPECT_EQ(sheet->Image3->toolTip(), main.CountryName("CHN"));

    const QImage picture = Picture();
    // Three rows of 20 pixels share their outlines, plus one closing line: 3 * 20 + 1 = 61 high.
    ASSERT_EQ(picture.size(), QSize(440, 61));
    const QColor win = widgets::ColorFromSetting(kWin);
    const QColor lose = widgets::ColorFromSetting(kLose);
    const struct
    {
        int y; // inside the row, above its text
        QColor fill;
    } rows[] = {{2, win}, {22, lose}, {42, lose}};
    for (const auto& row : rows) {
        // x 435 lies inside the 440-wide fill near its right end; x 2 lies inside the number box,
        // which is gold in every row.
        EXPECT_EQ(picture.pixelColor(435, row.y), row.fill) << row.y;
        EXPECT_EQ(picture.pixelColor(2, row.y), QColor(255, 215, 0)) << "number box " << row.y;
    }
    // Rows share their outline; the last one closes the picture.
    for (int y : {0, 20, 40, 60})
        EXPECT_EQ(picture.pixelColor(300, y), QColor(Qt::black)) << y;
}

// A megabyte name reaches the sheet as the lists carry it, cut short: it still finds his flag.
TEST_F(LikForm, AListedNameFindsItsPlayersFlag)
{
    // 1 << 20 = 1048576 letters, appended to Ann Archer's stored name with SQL's || concatenation.
    const QString megabyte(1 << 20, 'W');
    folder->Exec(
        "viveded.mdb",
        QStringLiteral("update players set name_p = name_p || '%1' where id_p = 1").arg(megabyte));
    // The first player is passed as core::ListedName of the long name, not as the stored name; the
    // ENG tooltip then shows the sheet still matched player 1.
    sheet =
        std::make_unique<TLikForm>(main, "(112) 112-0", core::ListedName("Ann Archer" + megabyte),
                                   kBob, "Spring Open", "1-0", "Final", "15.09.2024");
    EXPECT_EQ(sheet->Image1->toolTip(), main.CountryName("ENG"));
    EXPECT_EQ(sheet->Image2->toolTip(), main.CountryName("IRL"));
}

// The sheet draws its lines itself; they look as the style draws a sunken line frame.
TEST_F(LikForm, BevelsLookAsTheStylesSunkenLines)
{
    Open("60-0", "1-0");
    // For each bevel a plain QFrame of the same shape, palette and size is drawn with the style's
    // sunken shadow; both grabs are converted to RGB32 so that a difference in image format alone
    // cannot make equal pictures compare unequal.
    for (QFrame* bevel : {sheet->Bevel1, sheet->Bevel2, sheet->Bevel3, sheet->Bevel4}) {
        QFrame styled;
        styled.setFrameShape(bevel->frameShape());
        styled.setFrameShadow(QFrame::Sunken);
        styled.setPalette(bevel->palette());
        styled.resize(bevel->size());
        const auto picture = [](QWidget* widget) {
            return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_EQ(picture(bevel), picture(&styled)) << bevel->objectName().toStdString();
    }
}

TEST_F(LikForm, AMaximumIsWrittenInRed)
{
    // The first row carries a 147 break in brackets, the second a 70; only the first row is
    // expected to contain red text.
    Open("(147) 147-0, 1-70 (70)", "1-1");
    const QImage picture = Picture();
    auto redPixels = [&](int top) {
        int count = 0;
        for (int y = top; y < top + 20; ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Counts strongly red pixels only; the comparison yields 0 or 1 per pixel.
                count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return count;
    };
    // More than 20 red pixels in the first row's 20-pixel band, none in the second's.
    EXPECT_GT(redPixels(0), 20);
    EXPECT_EQ(redPixels(20), 0);
}

TEST_F(LikForm, AResultThatCountsOtherFramesShowsErrorAndTheSheet)
{
    // The error box is answered ahead, so showing it does not wait for a user.
    dialogs::AnswerNext(dialogs::Answer::Ok);
    // The six frames split 3-3 while the result says 4-3; the sheet still shows an error and then
    // builds all six rows.
    Open("1-0, 1-0, 1-0, 0-1, 0-1, 0-1", "4-3");
    EXPECT_EQ(dialogs::LastShown().text, "Error");
    EXPECT_EQ(dialogs::LastShown().caption, "Error");
    EXPECT_EQ(sheet->Rows().size(), 6u);
}

TEST_F(LikForm, AFrameThatIsNoScoreLeavesNoWindow)
{
    // "1:0" has a colon instead of a dash, so reading the frame throws platform::ConvertError from
    // the constructor; make_unique never assigns, and no TLikForm is left under the main window.
    EXPECT_THROW(Open("1-0, 1:0", "2-0"), platform::ConvertError);
    EXPECT_EQ(main.Window()->findChildren<TLikForm*>().size(), 0);
}

TEST_F(LikForm, TwentyFramesScrollByTheWheel)
{
    QStringList frames;
    for (int k = 0; k < 20; ++k)
        frames << (k % 2 ? "0-60" : "60-0");
    Open(frames.join(", "), "10-10");
    // Twenty rows of 20 pixels plus the closing line give 401; the width is less than the 440 of
    // the three-row sheet.
    EXPECT_EQ(Picture().size(), QSize(423, 401));
    // Showing the sheet and processing events lays out the scroll area, so its bar gets a range
    // before the wheel is turned.
    sheet->show();
    QApplication::processEvents();
    QScrollBar* bar = sheet->ScrollBox1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QWidget* viewport = sheet->ScrollBox1->viewport();
    const QPointF at(100, 100);
    // One notch down (-120) moves the bar to 42, or to its maximum if that is smaller; one notch
    // up (120) brings it back to 0.
    QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);
    EXPECT_EQ(bar->value(), std::min(42, bar->maximum()));
    QWheelEvent up(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &up);
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
