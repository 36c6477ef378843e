// The Options command: what OK does to the main window, and the compaction under it.
#include "ui/views/ViewFixture.h"

#include "core/MatchGridFill.h"
#include "shell/Options.h"
#include "widgets/Dialogs.h"
#include "widgets/Display.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace viewtest {

namespace {

// A second language whose Player caption differs from the English one.
void WriteTestLanguage(const testsupport::ProgramFolder& folder)
{
    QFile english(folder.Path("lang/English.lng"));
    // ASSERT in a void helper returns only from the helper, and the test goes on without the
    // language file.
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    QByteArray text = english.readAll();
    text.replace("\n40005=", "\n40005=Spieler\n40005-old=");
    QFile test(folder.Path("lang/Test.lng"));
    ASSERT_TRUE(test.open(QIODevice::WriteOnly));
    test.write(text);
}

} // namespace

TEST_F(ViewsTest, OptionsOkReloadsTheLanguageRecoloursAndHidesTheShownView)
{
    WriteTestLanguage(*folder);
    StartForm();
    ShowPlayer(kAnn);
    ASSERT_TRUE(form->GridPanel().Grid->isVisible());
    // Read before OK, so that OK can be shown to leave the indicators as they were.
    const bool indicators = form->GridPanel().IndicatorPanel->isVisible();
    const QString systemMenuBoard = form->Boards.DeciderBoard->Caption();

    bool busy = false;
    // Runs while the Options dialog is open. Each HardPanelClick opens a colour picker that takes
    // the colour queued just before it, and Button1Click is OK.
    dialogs::AnswerNextDialog([&busy, this](QDialog& dialog) {
        auto& options = dynamic_cast<TOptionsForm&>(dialog);
        busy = form->BusyFlag;
        options.LangComboBox->setCurrentText("Test");
        dialogs::AnswerNextColour(QColor(0x10, 0x20, 0x30));
        options.HardPanelClick(options.ColourPanel("AllSBPanel"));
        dialogs::AnswerNextColour(QColor(0x01, 0x02, 0x03));
        options.HardPanelClick(options.ColourPanel("WinPanel"));
        options.Button1Click();
    });
    form->Commands.OptionsSpeedButtonClick();

    EXPECT_TRUE(busy);
    EXPECT_FALSE(form->BusyFlag);
    EXPECT_EQ(form->LanguageName, "Test");
    EXPECT_EQ(form->LanguageTable[5], "Spieler");
    EXPECT_EQ(form->Commands.PlayerSpeedButton->text(), "Spieler");
    EXPECT_EQ(form->Boards.DeciderBoard->Caption(), systemMenuBoard); // set once, at start
    EXPECT_EQ(form->Boards.AllBoard->Color(), QColor(0x10, 0x20, 0x30));
    // After OK, every part of the shown view is hidden until a view is shown again.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             form->GridPanel().Grid, form->Boards.AllBoard, form->Context().Tool,
             form->Header().Label1, form->Boards.MatchCountBoard, form->Header().Flag1Image})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(form->GridPanel().IndicatorPanel->isVisible(), indicators);
    EXPECT_EQ(form->ViewMode, core::PlayerViewMode);

    // The next view paints Ann's won matches in the new colour.
    ShowPlayer(kAnn, false);
    int won = 0;
    // Row 0 is the header. Player-one cells filled with the colour picked for WinPanel count as
    // won matches, and at least one is expected.
    for (int row = 1; row < form->GridPanel().Grid->RowCount(); ++row)
        if (form->GridPanel().GridCellLook(core::ColPlayer1, row, false).Fill ==
            QColor(0x01, 0x02, 0x03))
            ++won;
    EXPECT_GT(won, 0);
}

// Defaults are chosen and then Cancel is pressed: neither the defaults nor a hidden view may
// follow.
TEST_F(ViewsTest, OptionsCancelLeavesTheViewAndTheColours)
{
    StartForm();
    ShowPlayer(kAnn);
    const int winColour = form->WinCol;
    dialogs::AnswerNextDialog([](QDialog& dialog) {
        auto& options = dynamic_cast<TOptionsForm&>(dialog);
        options.DefaultButtonClick();
        options.Button2Click();
    });
    form->Commands.OptionsSpeedButtonClick();
    EXPECT_TRUE(form->GridPanel().Grid->isVisible());
    EXPECT_EQ(form->WinCol, winColour);
    EXPECT_FALSE(form->BusyFlag);
}

TEST_F(ViewsTest, CompactionFromOptionsHidesTheViewAndTheWindowGoesOnWorking)
{
    StartForm();
    ShowPlayer(kAnn);
    const int rows = form->GridPanel().Grid->RowCount();
    dialogs::AnswerNextDialog([](QDialog& dialog) {
        auto& options = dynamic_cast<TOptionsForm&>(dialog);
        // Compaction runs from inside the dialog, and then Cancel is pressed, so any change to the
        // window comes from the compaction.
        options.CompressButtonClick();
        options.Button2Click();
    });
    form->Commands.OptionsSpeedButtonClick();

    // Exactly one message box is shown; its text is printed when the count is wrong.
    EXPECT_EQ(dialogs::ShownCount(), 1) << dialogs::LastShown().text.toStdString();
    EXPECT_FALSE(form->GridPanel().Grid->isVisible());
    // The connection is open again after the compaction, and the folder holds the compacted
    // database and its backup.
    EXPECT_TRUE(form->ADOConnection1.Connected());
    EXPECT_EQ(QDir(folder->Path()).entryList({"viveded.*"}, QDir::Files),
              (QStringList{"viveded.bak", "viveded.mdb"}));
    ShowPlayer(kAnn, false);
    // The same row count shows that the compaction kept Ann's matches.
    EXPECT_EQ(form->GridPanel().Grid->RowCount(), rows);
}

} // namespace viewtest
