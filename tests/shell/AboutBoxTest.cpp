// The about box on the services fake: its texts and where its two links lead.
#include "shell/About.h"

#include "support/DesktopStandIn.h"
#include "support/FakeServices.h"
#include "support/TidyLayout.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class AboutBoxTest : public ::testing::Test
{
  protected:
    // Dialog state is reset before and after each test, and the fake state gets the addresses and
    // versions the box shows.
    void SetUp() override
    {
        dialogs::ResetForTesting();
        main.state.HomePageUrl = "https://torvale.example.org/";
        main.state.SupportMailAddress = "support@torvale.example.org";
        main.state.ProgramVersion = "2.8";
        main.state.DbVersion = "120";
        main.state.DbDate = "01.12.2026";
    }
    void TearDown() override { dialogs::ResetForTesting(); }

    // Press and release at the label's centre, delivered with sendEvent, so the label has handled
    // the click when the call returns.
    static void Click(QLabel* label)
    {
        const QPoint middle = label->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, middle, label->mapToGlobal(middle),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, middle, label->mapToGlobal(middle),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &release);
    }

    testsupport::FakeServices main;
    // Collects what the box asks to have opened; Texts() gives them in order for comparison.
    testsupport::BrowserStandIn browser;
};

TEST_F(AboutBoxTest, ShowsTheVersionsAndTheAddressesOfTheInstallation)
{
    TAboutBox box(main);
    box.show();
    EXPECT_EQ(box.windowTitle(), "About Torvale");
    EXPECT_EQ(box.ProductName->text(), "Torvale");
    EXPECT_EQ(box.Version->text(), "Program version: 2.8");
    EXPECT_EQ(box.Label5->text(), "Data version: 120 (01.12.2026)");
    EXPECT_EQ(box.Label2->text(), "https://torvale.example.org/");
    EXPECT_EQ(box.Label4->text(), "support@torvale.example.org");
    testsupport::ExpectTidyLayout(&box);

    // The caption follows the language table in force when the box shows again.
    main.state.LanguageTable.Set(80, "Über Torvale");
    box.hide();
    box.show();
    EXPECT_EQ(box.windowTitle(), "Über Torvale");

    // Escape sent to the OK button must hide the box, as must a click on OK once the box shows
    // again.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box.OKButton, &esc);
    EXPECT_FALSE(box.isVisible());
    box.show();
    box.OKButton->click();
    EXPECT_FALSE(box.isVisible());
}

TEST_F(AboutBoxTest, LinksOpenTheShownAddressesExceptUnderTheRussianInterface)
{
    struct Case
    {
        const char* letter;
        QStringList opened;
    };
    // Under the letters e and g both links open the shown home page and a mailto for the shown
    // support address. Under r they lead to the Russian index page and the Russian support
    // constant, while Label2 still shows the main home page.
    const Case cases[] = {
        {"e", {"https://torvale.example.org/", "mailto:support@torvale.example.org"}},
        {"g", {"https://torvale.example.org/", "mailto:support@torvale.example.org"}},
        {"r",
         {"https://torvale.example.org/index_ru.html",
          QStringLiteral("mailto:") + TAboutBox::kRussianSupportAddress}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        main.state.LanguageLetter = c.letter;
        browser.opened.clear();
        // A fresh box per case, built after the language letter is set.
        TAboutBox box(main);
        box.show();
        Click(box.Label2);
        Click(box.Label4);
        EXPECT_EQ(browser.Texts(), c.opened);
        EXPECT_EQ(box.Label2->text(), "https://torvale.example.org/");
    }
}

} // namespace
