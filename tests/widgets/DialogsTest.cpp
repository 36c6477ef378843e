/*
 * Tests the dialogs hook that lets a test answer message boxes, modal dialogs and folder choices
 * ahead of time, and tests the help viewer. Answers queued with AnswerNext, AnswerNextDialog or
 * AnswerNextFolder are taken in order by the next box, Exec or ChooseFolder, and each box shown is
 * recorded for LastShown and ShownCount. A box with no answer, or with an answer of the wrong
 * kind, throws UnexpectedDialog. The help tests point the program folder at a temporary one
 * holding pages, then check that one viewer is reused, placed and given input.
 */
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"

#include "platform/ProgramDir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace dialogs;

namespace {

struct DialogsHook : ::testing::Test
{
    // Resetting before and after each test makes counts such as ShownCount cover that test's boxes
    // alone, with no answer left queued by another test.
    void SetUp() override { ResetForTesting(); }
    void TearDown() override { ResetForTesting(); }
};

} // namespace

// Each answer goes to the next box whatever its text: Yes makes AskYesNo true, No makes it false,
// Cancel comes back from AskYesNoCancel, and Ok closes the error box, so the queue is empty after
// four.
TEST_F(DialogsHook, QueuedAnswersAreTakenInOrderAndRecorded)
{
    AnswerNext(Answer::Yes);
    AnswerNext(Answer::No);
    AnswerNext(Answer::Cancel);
    AnswerNext(Answer::Ok);

    EXPECT_TRUE(AskYesNo(nullptr, "Delete the preset?", "Question"));
    EXPECT_FALSE(AskYesNo(nullptr, "Delete it really?", "Question"));
    EXPECT_EQ(AskYesNoCancel(nullptr, "Save the note?", "Question"), Answer::Cancel);
    ShowError(nullptr, "Wrong date", "Error");

    EXPECT_EQ(ShownCount(), 4);
    EXPECT_EQ(PendingAnswers(), 0);
    const Shown last = LastShown();
    EXPECT_EQ(last.kind, Kind::Error);
    EXPECT_EQ(last.text, "Wrong date");
    EXPECT_EQ(last.caption, "Error");
}

TEST_F(DialogsHook, UnexpectedOrMismatchedBoxesFailLoudly)
{
    EXPECT_THROW(ShowWarning(nullptr, "Try later", "Error"), UnexpectedDialog);
    EXPECT_EQ(LastShown().kind, Kind::Warning) << "recorded even when unanswered";
    EXPECT_EQ(LastShown().text, "Try later");

    // An answer of the wrong kind is dropped, not kept. If this Yes stayed queued, AskYesNo below
    // would take it and would not throw.
    AnswerNext(Answer::Yes);
    EXPECT_THROW(ShowError(nullptr, "x", "Error"), UnexpectedDialog);
    AnswerNext(Answer::Ok);
    EXPECT_THROW(AskYesNo(nullptr, "x", "Question"), UnexpectedDialog);
    AnswerNextDialog([](QDialog&) {});
    EXPECT_THROW(AskYesNoCancel(nullptr, "x", "Question"), UnexpectedDialog);

    QDialog dialog;
    EXPECT_THROW(Exec(&dialog), UnexpectedDialog);
}

TEST_F(DialogsHook, ReportExceptionShowsTheMessageUnderTheProgramTitle)
{
    AnswerNext(Answer::Ok);
    // The exception's what() text becomes the error text, and the caption is the program title.
    ReportException(std::runtime_error("no such table: players"));
    EXPECT_EQ(LastShown().kind, Kind::Error);
    EXPECT_EQ(LastShown().text, "no such table: players");
    EXPECT_EQ(LastShown().caption, "Torvale");
}

TEST_F(DialogsHook, ExecHandsTheShownDialogToTheTest)
{
    QDialog dialog;
    dialog.setWindowTitle("Options");
    bool wasVisible = false;
    // The callback runs while the dialog is shown, and its accept ends Exec with that result.
    AnswerNextDialog([&](QDialog& d) {
        wasVisible = d.isVisible();
        d.accept();
    });
    EXPECT_EQ(Exec(&dialog), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(LastShown().kind, Kind::Dialog);
    EXPECT_EQ(LastShown().caption, "Options");

    AnswerNextDialog([](QDialog&) {}); // left open: rejected
    EXPECT_EQ(Exec(&dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());

    // Plain answers also end Exec: Ok gives Accepted and Cancel gives Rejected.
    AnswerNext(Answer::Ok);
    EXPECT_EQ(Exec(&dialog), QDialog::Accepted);
    AnswerNext(Answer::Cancel);
    EXPECT_EQ(Exec(&dialog), QDialog::Rejected);
}

TEST(Help, TopicsOpenInOneReusedViewer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("help/html"));
    QFile page(folder.filePath("help/html/work1e.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>The main window</h1></body></html>");
    page.close();
    platform::SetProgramFolderOverride(folder.path());
    // The guard undoes the folder override and the viewer even when an ASSERT leaves the test
    // early.
    const auto restore = qScopeGuard([] {
        Help::ResetForTesting();
        platform::SetProgramFolderOverride(QString());
    });
    // Dropping any viewer left by an earlier test makes the Viewer() checked below the one this
    // ShowTopic creates.
    Help::ResetForTesting();

    Help::ShowTopic("work1e", nullptr);
    widgets::HelpViewer* viewer = Help::Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(Help::LastTopic(), "work1e");
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains("The main window"));

    // A topic with no page still goes to the same viewer, which shows a not-found text in place of
    // the page.
    Help::ShowTopic("work99r", nullptr);
    EXPECT_EQ(Help::Viewer(), viewer);
    EXPECT_EQ(Help::LastTopic(), "work99r");
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains("work99r was not found"));

    Help::ResetForTesting();
    EXPECT_EQ(Help::Viewer(), nullptr);
}

TEST(Help, TheViewerOpensOverTheWindowThatAskedAndEscClosesIt)
{
    const auto restore = qScopeGuard([] { Help::ResetForTesting(); });
    Help::ResetForTesting();
    QWidget asker;
    asker.setGeometry(200, 150, 400, 300);
    auto* control = new QLineEdit(&asker);
    asker.show();

    Help::ShowTopic("work1e", control);
    widgets::HelpViewer* viewer = Help::Viewer();
    ASSERT_NE(viewer, nullptr);
    // Centred on it, give or take the frame the platform adds once the window shows.
    EXPECT_LE((viewer->frameGeometry().center() - asker.frameGeometry().center()).manhattanLength(),
              4);

    // Moved by the user, it stays where it is for the next topic.
    viewer->move(0, 0);
    Help::ShowTopic("work2e", control);
    EXPECT_EQ(viewer->pos(), QPoint(0, 0));

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc is sent to the browser inside the viewer, yet it hides the whole viewer.
    QApplication::sendEvent(viewer->Browser(), &esc);
    EXPECT_FALSE(viewer->isVisible());
}

// A modal dialog takes the input of every other window. The help it opens (or brings back)
// takes its own all the same, as the window system brings it: the keys scroll it, and Esc
// closes the help alone, the dialog left as the user had it.
TEST(Help, TheViewerTakesInputOverAModalDialog)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("help/html"));
    QFile page(folder.filePath("help/html/work14e.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // Two hundred paragraphs make the page taller than the viewer, so PageDown can move the scroll
    // bar.
    page.write("<html><body>" + QByteArray(200, ' ').replace(" ", "<p>Options</p>") +
               "</body></html>");
    page.close();
    platform::SetProgramFolderOverride(folder.path());
    const auto restore = qScopeGuard([] {
        Help::ResetForTesting();
        platform::SetProgramFolderOverride(QString());
    });

    // Runs twice: once with the viewer already open when the modal dialog shows, and once with the
    // viewer first created from inside it.
    for (const bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore ? "open before the dialog" : "opened by the dialog");
        Help::ResetForTesting();
        if (openBefore)
            Help::ShowTopic("work14e", nullptr);
        QDialog dialog;
        dialog.setModal(true);
        auto* edit = new QLineEdit(&dialog);
        dialog.show();
        edit->setText("typed");
        Help::ShowTopic("work14e", edit);
        // A QPointer turns null if Esc deletes the viewer, so the check after Esc accepts a viewer
        // that is gone as well as one that is hidden.
        const QPointer<widgets::HelpViewer> viewer = Help::Viewer();
        ASSERT_TRUE(viewer);
        QCoreApplication::processEvents(); // the window system's activation of the help
        EXPECT_EQ(QApplication::activeWindow(), viewer.data());

        // Keys go to the viewer's window handle, the way the window system delivers them, not
        // straight to a widget.
        QTest::keyClick(viewer->windowHandle(), Qt::Key_PageDown);
        EXPECT_GT(viewer->Browser()->verticalScrollBar()->value(), 0);
        QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(!viewer || !viewer->isVisible());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(edit->text(), "typed");
    }
}

TEST_F(DialogsHook, FolderChoicesAreAnsweredLikeBoxes)
{
    // Folder answers queue like box answers. An empty path stands for a cancelled choice and comes
    // back as an empty string.
    AnswerNextFolder("/data/updates");
    AnswerNextFolder("");
    EXPECT_EQ(ChooseFolder(nullptr, "Choose the folder"), "/data/updates");
    EXPECT_EQ(LastShown().kind, Kind::Folder);
    EXPECT_EQ(LastShown().caption, "Choose the folder");
    EXPECT_EQ(ChooseFolder(nullptr, "Choose the folder"), "") << "cancelled";

    // The queue is empty here, so the unanswered choice throws. After that, a box answer cannot
    // answer a folder choice, and a folder answer cannot answer a box.
    EXPECT_THROW(ChooseFolder(nullptr, "unanswered"), UnexpectedDialog);
    AnswerNext(Answer::Ok);
    EXPECT_THROW(ChooseFolder(nullptr, "answered as a box"), UnexpectedDialog);
    AnswerNextFolder("/x");
    EXPECT_THROW(ShowError(nullptr, "x", "Error"), UnexpectedDialog);
}
