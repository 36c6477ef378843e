#include "widgets/DialogKeys.h"
#include "widgets/HelpViewer.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with the switches of a test, an edit and a window of its own inside it; X is a
// key of its own. It never asks for its controls' keys: the base takes them when it shows.
class Window : public widgets::KeyedDialog
{
  public:
    Window()
        : KeyedDialog(
              nullptr, [this] { return topic; }, [this] { return hints; },
              [this] { return usLayout; })
    {
        Edit = new QLineEdit(this);
        Inner = new QDialog(this);
        InnerEdit = new QLineEdit(Inner);
    }

    bool FormKeyDown(QKeyEvent* event) override
    {
        if (KeyedDialog::FormKeyDown(event))
            return true;
        return event->key() == Qt::Key_X;
    }
    void FormShow() override { ++shows; }
    void FormResize() override { ++resizes; }

    QString topic = QStringLiteral("work1e");
    bool hints = true;
    bool usLayout = false;
    int shows = 0;
    int resizes = 0;
    QLineEdit* Edit;
    QDialog* Inner;
    QLineEdit* InnerEdit;
};

struct KeyedDialog : ::testing::Test
{
    void SetUp() override
    {
        Help::ResetForTesting();
        window = std::make_unique<Window>();
        window->show();
    }
    void TearDown() override { Help::ResetForTesting(); }

    static void Press(QWidget* target, int key, const QString& text = {}, quint32 scanCode = 0)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, scanCode, 0, 0, text);
        QApplication::sendEvent(target, &event);
    }

    // Whether a pause over `control` shows its hint. Each hint is a new text: the tip window
    // keeps the last one while it fades.
    bool ShowsHint(QWidget* control)
    {
        const QString hint = QStringLiteral("hint %1").arg(++m_hints);
        control->setToolTip(hint);
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(control, &event);
        const bool shown = QToolTip::text() == hint;
        QToolTip::hideText();
        return shown;
    }

    std::unique_ptr<Window> window;
    int m_hints = 0;
};

} // namespace

TEST_F(KeyedDialog, KeysOfItsControlsGoThroughTheWindowFirst)
{
    Press(window->Edit, Qt::Key_A, QStringLiteral("a"));
    Press(window->Edit, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(window->Edit->text(), "a") << "X is the window's own key";

    window->topic = QStringLiteral("work1f"); // the language changed while it was open
    Press(window->Edit, Qt::Key_F1);
    EXPECT_EQ(Help::LastTopic(), "work1f");
    EXPECT_TRUE(window->isVisible());

    // The keys of a window inside it are that window's.
    window->Inner->show();
    Press(window->InnerEdit, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(window->InnerEdit->text(), "x");
    Press(window->InnerEdit, Qt::Key_Escape);
    EXPECT_FALSE(window->Inner->isVisible());
    EXPECT_TRUE(window->isVisible());

    Press(window->Edit, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(KeyedDialog, AWindowThatHandlesItsShowingItselfStillHasEscAndF1)
{
    struct ShowsItself : Window
    {
        void showEvent(QShowEvent* event) override { QDialog::showEvent(event); }
    } own;
    own.show();
    Press(own.Edit, Qt::Key_F1);
    EXPECT_EQ(Help::LastTopic(), "work1e");
    Press(own.Edit, Qt::Key_Escape);
    EXPECT_FALSE(own.isVisible());
}

TEST_F(KeyedDialog, HintsAndUsLettersFollowTheSwitchesOfTheMoment)
{
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        window->hints = on;
        window->usLayout = on;
        window->Edit->clear();
        // A Russian layout's key at the place of D (X keycode 40).
        Press(window->Edit, 0x0412, QString(QChar(0x0432)), 40);
        EXPECT_EQ(window->Edit->text(), on ? QStringLiteral("d") : QString(QChar(0x0432)));
        EXPECT_EQ(ShowsHint(window->Edit), on);
    }
    window->Inner->show();
    EXPECT_TRUE(ShowsHint(window->InnerEdit)) << "the inner window's hints are its own";
}

TEST_F(KeyedDialog, EachShowingFillsTheWindowAndAResizeLaysItOutAgain)
{
    EXPECT_EQ(window->shows, 1);
    window->hide();
    window->show();
    EXPECT_EQ(window->shows, 2);

    const int before = window->resizes;
    window->resize(window->width() + 40, window->height() + 30);
    EXPECT_EQ(window->resizes, before + 1);
}
