/*
 * Checks the query form, a small dialog that asks for one line of text and writes it into the
 * caller's string, and the wait form with its message pump. Each query test runs the form through
 * dialogs::Exec, with dialogs::AnswerNextDialog queuing a callback that types and presses keys
 * inside the shown dialog; ResetForTesting clears the recorded message boxes before and after each
 * test. TQueryForm::SetTextSource swaps the form's translated texts for numbered strings, so a
 * check can tell which entry was asked for. The wait-form tests check its fixed layout and that
 * ProcessPendingMessages runs timers while holding keyboard and mouse input back.
 */
#include "widgets/Dialogs.h"
#include "widgets/Querystring.h"
#include "widgets/Wait.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using widgets::TQueryForm;

namespace {

struct QueryForm : ::testing::Test
{
    // Starts every test with no recorded or queued message boxes.
    void SetUp() override { dialogs::ResetForTesting(); }
    // Clears the recorded boxes and empties the text source, so numbered captions from one test
    // never reach the next.
    void TearDown() override
    {
        dialogs::ResetForTesting();
        TQueryForm::SetTextSource({});
    }

    // Sends the key straight to the target and returns only after it has been handled, so the
    // dialog reacts before Exec returns.
    static void Press(QWidget* target, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};

// Counts the input it receives.
struct InputCounter : QWidget
{
    int keys = 0;
    int clicks = 0;
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

} // namespace

// Enter, through either Return or the keypad key, stores the edit's text; Esc closes the form and
// leaves the caller's string as it was.
TEST_F(QueryForm, EnterStoresTheFieldAndEscLeavesTheCallersText)
{
    struct Case
    {
        const char* name;
        QString typed; // appended to the initial text
        int key;
        QString expected;
    };
    // With "Default" as the initial text, " 2" typed at the end makes "Default 2"; "before" stands
    // for the caller's text untouched.
    const Case cases[] = {
        {"Enter with a new name", " 2", Qt::Key_Return, "Default 2"},
        {"Enter with the initial text unchanged", "", Qt::Key_Enter, "Default"},
        {"Esc after typing", " 2", Qt::Key_Escape, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString result = "before";
        TQueryForm form(nullptr, &result, "Presets", "Name of the preset:", "Default");
        // The callback runs once the form is up; end(false) puts the cursor after the initial text
        // without selecting, so the typed text is appended rather than replacing it.
        dialogs::AnswerNextDialog([&](QDialog&) {
            form.Edit1->setFocus();
            form.Edit1->end(false);
            form.Edit1->insert(c.typed);
            Press(form.Edit1, c.key);
        });
        dialogs::Exec(&form);
        EXPECT_EQ(result, c.expected);
        // Each way out, whether Enter or Esc, must close the form.
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(QueryForm, CancelButtonForgetsTheCallersText)
{
    QString kept = "";
    TQueryForm cancelled(nullptr, &kept, "Stake", "Stake:", "10");
    // Clicks Cancel from inside the running dialog.
    dialogs::AnswerNextDialog([&](QDialog&) { cancelled.Button2->click(); });
    dialogs::Exec(&cancelled);
    EXPECT_EQ(kept, "") << "Cancel leaves the text empty, which callers read as cancelled";
    cancelled.Button1Click(); // the result address is gone after Cancel
    EXPECT_EQ(kept, "");
}

TEST_F(QueryForm, LayoutLimitAndCancelCaption)
{
    // Entry n becomes "LTn", so the caption and message checks below name the entry number that
    // was used.
    TQueryForm::SetTextSource([](int entry) { return QStringLiteral("LT%1").arg(entry); });
    QString result;
    TQueryForm form(nullptr, &result, "Bookmaker", "Address:", "");
    EXPECT_EQ(form.windowTitle(), "Bookmaker");
    EXPECT_EQ(form.Label1->text(), "Address:");
    EXPECT_EQ(form.size(), QSize(354, 90));
    EXPECT_EQ(form.Edit1->geometry().topLeft(), QPoint(8, 24));
    EXPECT_EQ(form.Edit1->width(), 337);
    EXPECT_EQ(form.Button1->geometry(), QRect(95, 56, 75, 25));
    EXPECT_EQ(form.Button2->geometry(), QRect(183, 56, 75, 25));
    EXPECT_TRUE(form.Button1->isDefault());
    EXPECT_EQ(form.Button1->text(), "OK");

    form.show();
    // Cancel's caption is checked only after show(), where it reads entry 245 of the text source.
    EXPECT_EQ(form.Button2->text(), "LT245");

    // A text beyond 250 characters is refused whole, and says so once the edit is undone.
    form.Edit1->setText("abc");
    // Both pastes exceed 250 characters; the short one and the very long one must each leave "abc"
    // in place.
    for (const QString& pasted : {QString(300, 'x'), QString(40000, '9')}) {
        QApplication::clipboard()->setText(pasted);
        form.Edit1->selectAll();
        form.Edit1->paste();
        EXPECT_EQ(form.Edit1->text(), "abc");
        EXPECT_EQ(dialogs::ShownCount(), 0) << "not while the box is still undoing";
        // Answers the coming message box with Ok so that showing it never blocks the test.
        dialogs::AnswerNext(dialogs::Answer::Ok);
        // The warning is posted, not shown during the paste, so it appears only once the posted
        // events are delivered.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dialogs::ShownCount(), 1);
        EXPECT_EQ(dialogs::LastShown().text, "LT546");
        EXPECT_EQ(dialogs::LastShown().caption, "LT1");
        dialogs::ResetForTesting();
    }
    // Exactly 250 characters are taken; the one more inserted after them is refused with a single
    // message, and OK then stores the 250.
    QApplication::clipboard()->setText(QString(250, 'x'));
    form.Edit1->selectAll();
    form.Edit1->paste();
    dialogs::AnswerNext(dialogs::Answer::Ok);
    form.Edit1->insert("y");
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialogs::ShownCount(), 1);
    form.Button1->click();
    EXPECT_EQ(result, QString(250, 'x'));
}

TEST(WaitForm, DesignOfTheWindow)
{
    widgets::TWaitForm wait;
    EXPECT_EQ(wait.size(), QSize(183, 55));
    EXPECT_TRUE(wait.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(wait.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(wait.Label1->text(), "Please, wait...");
    EXPECT_EQ(wait.Label1->pos(), QPoint(35, 4));
    EXPECT_EQ(wait.Progress->geometry(), QRect(11, 28, 161, 10));
    EXPECT_EQ(wait.Progress->maximum(), 100);
    EXPECT_FALSE(wait.Progress->isHidden());
}

// Queues a zero-delay timer and one key and one mouse press for the target before the fill starts.
TEST(WaitForm, FillProcessesMessagesButHoldsUserInputBack)
{
    InputCounter target;
    target.show();
    int ticks = 0;
    QTimer::singleShot(0, [&] { ++ticks; });
    QApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    QApplication::postEvent(&target,
                            new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));

    // The fill: a few rows, messages processed after each.
    for (int row = 0; row < 3; ++row)
        widgets::ProcessPendingMessages();
    // The timer fired once across all three calls.
    EXPECT_EQ(ticks, 1) << "timers run during the fill";
    EXPECT_EQ(target.keys, 0);
    EXPECT_EQ(target.clicks, 0);

    QApplication::processEvents(); // back in the message loop: the input arrives, once
    EXPECT_EQ(target.keys, 1);
    EXPECT_EQ(target.clicks, 1);
}
