/*
 * Tests the biorhythm tab and its panel with the clock fixed at noon of a chosen day. The panel
 * computes three curves of 15 points, with BioDay at index 7, and shows one day's date and
 * percentages in its labels. The speed buttons move BioDay, and mouse moves over the chart pick
 * the day to read. The tab also draws a year picture with one coloured cell per day.
 */
#include "details/BiorhythmTab.h"

#include "platform/Clock.h"
#include "support/FakeServices.h"
#include "support/TidyLayout.h"

#include <QChart>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class BiorhythmTabTest : public testing::Test
{
  protected:
    void SetToday(const QDate& today)
    {
        // Every panel built after this reads this fixed time as today, and TearDown hands the
        // clock back so later tests see real time.
        platform::Clock::SetNowForTesting(QDateTime(today, QTime(12, 0)));
    }
    void SetUp() override { SetToday(QDate(2025, 1, 10)); }
    void TearDown() override { platform::Clock::ResetForTesting(); }

    // The date label and the three percentage labels joined by " | ", in one string so a failure
    // shows them together.
    static std::string Readout(const details::BiorhythmPanel& panel)
    {
        return QStringList{panel.BioDate->text(), panel.PhysicLabel->text(),
                           panel.EmotLabel->text(), panel.IntelLabel->text()}
            .join(" | ")
            .toStdString();
    }
    // A point of the chart view over chart day `day` (fractions allowed), on the zero line.
    static QPoint Over(const details::BiorhythmPanel& panel, double day)
    {
        // Maps chart coordinates (day, 0) through the first series' axes to the scene and then to
        // the view widget, giving the pixel a mouse would be at.
        QChart* chart = panel.Chart->chart();
        const QPointF inChart = chart->mapToPosition(QPointF(day, 0), chart->series().first());
        return panel.Chart->mapFromScene(chart->mapToScene(inChart));
    }

    testsupport::FakeServices owner;
};

TEST_F(BiorhythmTabTest, ValuesOfTheReferenceDayAndTheButtons)
{
    details::BiorhythmTab tab(owner, "15.03.1980");
    details::BiorhythmPanel& panel = *tab.Panel;
    EXPECT_EQ(tab.BioLabel->text(), "Biorhythm:");
    // Index 7 of each curve is today, so the points at index 7 hold the same -88 and 69 as the
    // labels.
    EXPECT_EQ(Readout(panel), "10.01.2025: | -88 % | -97 % | 69 %");
    const auto points = panel.Chart->Points();
    ASSERT_EQ(points[0].size(), 15);
    EXPECT_EQ(points[0][7], QPointF(7, -88));
    EXPECT_EQ(points[2][7], QPointF(7, 69));

    // SpeedButton3 moves BioDay thirty days on. Buttons 2, 4 and 1 together bring it back, and the
    // curves and labels return to the same values.
    panel.SpeedButton3->click();
    EXPECT_EQ(panel.BioDay, QDate(2025, 2, 9));
    EXPECT_NE(panel.Chart->Points()[0], points[0]);
    panel.SpeedButton2->click();
    panel.SpeedButton4->click();
    panel.SpeedButton1->click();
    EXPECT_EQ(panel.BioDay, QDate(2025, 1, 10));
    EXPECT_EQ(panel.Chart->Points(), points);
    EXPECT_EQ(Readout(panel), "10.01.2025: | -88 % | -97 % | 69 %");

    // Setting AlgBio before a panel is built changes what that panel reads out.
    owner.state.AlgBio = true;
    details::BiorhythmPanel precise(owner, "15.03.1980");
    EXPECT_NE(Readout(precise), Readout(panel));
}

TEST_F(BiorhythmTabTest, ReadoutUnderTheMouseStaysOnTheChart)
{
    details::BiorhythmPanel panel(owner, "15.03.1980");
    // Over needs the chart laid out, which happens only once it is shown.
    panel.show(); // the chart lays itself out when shown
    const core::BiorhythmChart& values = panel.Values();
    const auto expected = [&values](int i) {
        return QStringLiteral("%1: | %2 % | %3 % | %4 %")
            .arg(values.Day(i).toString("dd.MM.yyyy"))
            .arg(values.values[0][i])
            .arg(values.values[1][i])
            .arg(values.values[2][i])
            .toStdString();
    };
    // Positions round to the nearest day: 3.2 gives day 3, which is four days before index 7, and
    // 0.6 gives day 1.
    panel.ChartMouseMove(Over(panel, 3.2));
    EXPECT_EQ(Readout(panel), expected(3));
    EXPECT_EQ(panel.BioDate->text(), "06.01.2025:");
    panel.ChartMouseMove(Over(panel, 0.6));
    EXPECT_EQ(Readout(panel), expected(1));
    // Beyond the last day, up to the view's right edge, the last day is shown.
    panel.ChartMouseMove(QPoint(panel.Chart->width() - 1, 20));
    EXPECT_EQ(Readout(panel), expected(14));
    // Left of the first day's half nothing changes.
    panel.ChartMouseMove(Over(panel, -1));
    EXPECT_EQ(Readout(panel), expected(14));
    panel.ChartMouseMove(Over(panel, -0.2));
    EXPECT_EQ(Readout(panel), expected(0));
}

TEST_F(BiorhythmTabTest, WithoutBirthDateNothingIsDrawn)
{
    details::BiorhythmTab tab(owner, "N/A");
    tab.show();
    details::BiorhythmPanel& panel = *tab.Panel;
    // Without a birth date the date label is empty and each value is a bare "0" without "%". The
    // curves have no points, and the year picture stays white.
    EXPECT_EQ(Readout(panel), " | 0 | 0 | 0");
    EXPECT_TRUE(panel.Chart->Points()[0].isEmpty());
    const QImage picture = tab.BioImage->pixmap().toImage();
    EXPECT_EQ(picture.pixelColor(100, 100), QColor(Qt::white));

    // SpeedButton4 moves BioDay one day on, and Over(7) is that day. The readout shows its date,
    // with 0 % for each curve.
    panel.SpeedButton4->click();
    panel.ChartMouseMove(Over(panel, 7));
    EXPECT_EQ(Readout(panel), "11.01.2025: | 0 % | 0 % | 0 %");
}

TEST_F(BiorhythmTabTest, YearPictureHasADayPerCell)
{
    const QDate birth(1980, 3, 15);
    // The cell of day j of month m (0-based) at DpiStep 0.
    const auto cell = [](int m, int j) { return QPoint(10 * j + 28, 25 * m + 32); };
    for (int year : {2023, 2024}) {
        SCOPED_TRACE(year);
        // The picture shows the year of today, so the clock is set inside the year being checked.
        SetToday(QDate(year, 7, 1));
        details::BiorhythmTab tab(owner, "15.03.1980");
        const QImage picture = tab.BioImage->pixmap().toImage();
        const auto days = core::BiorhythmYear(birth, year, false);
        const auto color = [&days](int k) {
            const auto rgb = core::BiorhythmColor(days[k]);
            return QColor(rgb[0], rgb[1], rgb[2]);
        };
        EXPECT_EQ(picture.pixelColor(cell(0, 0)), color(0));
        // Index 58 is day of the year 31 + 27, counted from zero.
        EXPECT_EQ(picture.pixelColor(cell(1, 27)), color(58)); // 28 February
        EXPECT_EQ(picture.pixelColor(cell(11, 30)), color(int(days.size()) - 1));
        // Only in the leap year does the cell for the 29th take a colour, from index 59; in 2023
        // it stays white.
        const QColor leapDay = year == 2024 ? color(59) : QColor(Qt::white);
        EXPECT_EQ(picture.pixelColor(cell(1, 28)), leapDay);           // 29 February
        EXPECT_EQ(picture.pixelColor(cell(3, 30)), QColor(Qt::white)); // no 31 April
    }
}

TEST_F(BiorhythmTabTest, TidyLayoutAndScreenshot)
{
    details::BiorhythmTab tab(owner, "15.03.1980");
    // The tab is checked at its minimum size, with a readout shown, for overlapping or cut-off
    // widgets.
    tab.resize(tab.minimumSize());
    tab.show();
    tab.Panel->ChartMouseMove(Over(*tab.Panel, 11));
    testsupport::ExpectTidyLayout(&tab);

    // TORVALE_SHOTS=<folder> keeps a picture of the tab for a look by eye.
    const QString folder = qEnvironmentVariable("TORVALE_SHOTS");
    // The picture is saved only when the variable names a folder.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(tab.grab().save(QDir(folder).filePath("biorhythm.png")));
    }
}

} // namespace
