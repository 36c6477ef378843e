#include "widgets/StatusBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using widgets::StatusBar;

constexpr int kWidth = 300;

// Words that take about `rooms` widths of the bar's panel in one line.
QString Words(const QLabel& panel, double rooms)
{
    QString text = QStringLiteral("word");
    while (QFontMetrics(panel.font()).horizontalAdvance(text) < rooms * kWidth)
        text += QStringLiteral(" word");
    return text;
}

// The bar's height once it fits its text; its foot stays at the window's.
int Show(const QWidget& window, StatusBar& bar, const QString& text)
{
    bar.SetPanelText(0, text);
    bar.FitHeight();
    EXPECT_EQ(bar.geometry().bottom(), window.height() - 1);
    return bar.height();
}

// A bar that wraps shows a long text on more lines, up to its last; what does not fit then,
// or a word wider than the bar, shows whole in the tooltip. A bar that does not wrap keeps one
// line and puts every text wider than it into its tooltip.
TEST(StatusBar, AWrappingBarShowsALongTextOnMoreLines)
{
    QWidget window;
    window.resize(kWidth, 200);
    auto* bar = new StatusBar(&window, 1);
    bar->setGeometry(0, 200 - StatusBar::kHeight, kWidth, StatusBar::kHeight);
    const QLabel& panel = *bar->Panel(0);
    const QString oneLine = "Done.";
    const QString twoLines = Words(panel, 1.5);
    const QString threeLines = Words(panel, 2.5);
    const QString tenLines = Words(panel, 9.5);
    const QString wideWord(200, QChar('x'));

    for (const QString& text : {oneLine, twoLines, wideWord}) {
        EXPECT_EQ(Show(window, *bar, text), StatusBar::kHeight) << text.size();
        EXPECT_EQ(panel.toolTip().toStdString(),
                  (text == oneLine ? QString() : text).toStdString());
    }

    bar->SetWrapLines(3);
    EXPECT_EQ(Show(window, *bar, oneLine), StatusBar::kHeight);
    const int two = Show(window, *bar, twoLines);
    EXPECT_GT(two, StatusBar::kHeight);
    EXPECT_EQ(panel.toolTip().toStdString(), "");
    EXPECT_LE(panel.heightForWidth(panel.width()), panel.height());
    const int three = Show(window, *bar, threeLines);
    EXPECT_EQ(three - two, two - StatusBar::kHeight);
    EXPECT_EQ(panel.toolTip().toStdString(), "");
    EXPECT_EQ(Show(window, *bar, tenLines), three);
    EXPECT_EQ(panel.toolTip().toStdString(), tenLines.toStdString());
    EXPECT_EQ(Show(window, *bar, wideWord), StatusBar::kHeight);
    EXPECT_EQ(panel.toolTip().toStdString(), wideWord.toStdString());
    EXPECT_EQ(Show(window, *bar, oneLine), StatusBar::kHeight);
    EXPECT_EQ(panel.toolTip().toStdString(), "");
}

} // namespace
