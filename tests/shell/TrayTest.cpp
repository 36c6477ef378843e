// The tray icon and its menu, minimising and closing, the tool bar's context menu, and
// the hints of the main window.
#include "shell/views/ViewFixture.h"

#include "browser/Player.h"
#include "widgets/Dialogs.h"
#include "widgets/HintWindow.h"
#include "widgets/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFrame>
#include <QHelpEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace viewtest {

namespace {

void Minimise(TMainForm& form)
{
    form.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
}

QString ShownHintOf(QWidget* widget)
{
    widgets::HideHint();
    QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &hint);
    return widgets::ShownHint();
}

} // namespace

TEST_F(ViewsTest, TrayMenuRepeatsTheToolBarAndKeepsRestoreHelpAndExitWhileBusy)
{
    StartForm();
    TMainForm& f = *form;
    const core::LanguageTable& lt = f.LanguageTable;
    EXPECT_EQ(f.N1->text(), lt[2]);
    EXPECT_EQ(f.PopupMenu2->defaultAction(), f.N1);
    EXPECT_EQ(f.N3->text(), lt[5]);
    EXPECT_EQ(f.N15->text(), lt[15]);
    EXPECT_EQ(f.N17->text(), lt[16]);
    EXPECT_EQ(f.PopupMenu2->actions().size(), 17); // separators included

    const std::vector<QAction*> commands = {f.N3, f.N4,  f.N5,  f.N7,  f.N8,
                                            f.N9, f.N10, f.N12, f.N13, f.N15};
    std::vector<bool> enabled;
    bool menuOpened = false;
    // The icon's right click while the player picker, opened from the menu, is up.
    f.MinTray = true;
    f.TrayAvailable = [] { return true; };
    Minimise(f);
    dialogs::AnswerNextDialog([&](QDialog& picker) {
        QTimer::singleShot(0, &f, [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), &picker);
            emit f.TrayIcon->activated(QSystemTrayIcon::Context);
            menuOpened = f.PopupMenu2->isVisible();
            for (QAction* item : commands)
                enabled.push_back(item->isEnabled());
            EXPECT_TRUE(f.N1->isEnabled());
            EXPECT_TRUE(f.N14->isEnabled());
            EXPECT_TRUE(f.N17->isEnabled());
            f.PopupMenu2->close();
            picker.reject();
        });
        picker.hide(); // shown again modally, as the program runs it
        picker.exec();
    });
    f.N3->trigger();
    EXPECT_TRUE(menuOpened);
    EXPECT_EQ(enabled, std::vector<bool>(commands.size(), false));

    emit f.TrayIcon->activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(f.PopupMenu2->isVisible());
    for (QAction* item : commands)
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    f.PopupMenu2->close();
    // A single click opens nothing.
    emit f.TrayIcon->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(f.PopupMenu2->isVisible());
    f.N1Click();
}

TEST_F(ViewsTest, MinimisingGoesToTheTrayOnlyWithMinTrayAndATray)
{
    const struct
    {
        const char* name;
        bool minTray;
        bool trayAvailable;
        bool toTray;
    } cases[] = {
        {"MinTray off", false, true, false},
        {"no tray on the desktop", true, false, false},
        {"MinTray on", true, true, true},
    };
    StartForm();
    TMainForm& f = *form;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.setWindowState(Qt::WindowNoState);
        f.show();
        f.MinTray = c.minTray;
        f.TrayAvailable = [&c] { return c.trayAvailable; };
        Minimise(f);
        EXPECT_EQ(f.TrayIcon->isVisible(), c.toTray);
        EXPECT_EQ(f.isHidden(), c.toTray);
        EXPECT_TRUE(f.isMinimized());
        if (!c.toTray)
            continue;
        EXPECT_EQ(f.TrayIcon->toolTip(), f.LanguageTable[0]);
        // A view brings the window back and removes the icon; so do a double click on the
        // icon and the restore item.
        const std::function<void()> restores[] = {
            [&] { ShowPlayer(kAnn); },
            [&] { f.TrayMessage(QSystemTrayIcon::DoubleClick); },
            [&] { f.N1->trigger(); },
        };
        for (const auto& restore : restores) {
            Minimise(f);
            ASSERT_TRUE(f.isHidden());
            restore();
            EXPECT_TRUE(f.isVisible());
            EXPECT_FALSE(f.isMinimized());
            EXPECT_FALSE(f.TrayIcon->isVisible());
        }
    }
}

TEST_F(ViewsTest, WithMinTrayAndExitTrayClosingMinimisesAndTheTrayExitEnds)
{
    StartForm();
    TMainForm& f = *form;
    f.MinTray = true;
    f.ExitTray = true;
    f.TrayAvailable = [] { return true; };
    EXPECT_FALSE(f.close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isHidden());
    EXPECT_TRUE(f.TrayIcon->isVisible());

    f.N1Click();
    f.ExitSpeedButtonClick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isHidden());

    EXPECT_TRUE(EndsTheProgram([&f] { f.N17->trigger(); }));
    EXPECT_FALSE(f.TrayIcon->isVisible());
}

TEST_F(ViewsTest, WithoutATrayExitTrayCannotKeepTheProgramFromClosing)
{
    StartForm();
    TMainForm& f = *form;
    f.MinTray = true;
    f.ExitTray = true;
    f.TrayAvailable = [] { return false; };
    EXPECT_TRUE(EndsTheProgram([&f] { f.ExitSpeedButtonClick(); }));
}

TEST_F(ViewsTest, HintsOfTheMainWindowFollowShowHintsAndArePadded)
{
    StartForm();
    TMainForm& f = *form;
    const QString hint = f.LanguageTable[20];
    ASSERT_FALSE(hint.isEmpty());
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        f.ShowHints = on;
        f.ApplyLanguage();
        EXPECT_EQ(ShownHintOf(f.PlayerSpeedButton), on ? "      " + hint + " " : QString());
    }

    // The grid's hint of a cell too narrow for its text shows at once.
    ShowPlayer(kAnn);
    f.Grid->SetColWidths(1, 30);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        f.ShowHints = on;
        f.ApplyLanguage();
        widgets::HideHint();
        f.GridMouseX = f.GridMouseY = -1;
        const QPoint at = f.Grid->viewport()->mapTo(f.Grid, f.Grid->CellRect(1, 1).center());
        f.GridMouseMove(at.x(), at.y());
        EXPECT_EQ(widgets::ShownHint(), on ? "      " + kBob + " " : QString());
    }
    widgets::HideHint();
}

TEST(HintWindow, PaddingLeavesAnEmptyHintEmpty)
{
    const struct
    {
        QString text;
        QString shown;
    } cases[] = {
        {"", ""},
        {"Player", "      Player "},
        {" ", "        "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widgets::PaddedHint(c.text), c.shown) << c.text.toStdString();
}

TEST_F(ViewsTest, SystemMenuKeepsTheCaptionsOfTheStartLanguage)
{
    StartForm();
    TMainForm& f = *form;
    const core::LanguageTable start = f.LanguageTable;
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(300, 30),
                                 f.ToolPanel->mapToGlobal(QPoint(300, 30)));
    QApplication::sendEvent(f.ToolPanel, &rightClick);
    EXPECT_TRUE(f.SystemMenu->isVisible());
    f.SystemMenu->close();

    for (int n : {2, 5, 75, 76, 77, 78, 80})
        f.LanguageTable.Set(n, QString("new %1").arg(n));
    f.ApplyLanguage();
    const QList<QAction*> items = f.SystemMenu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->menu(), f.PopupMenu1);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), start[80]);
    EXPECT_EQ(f.PopupMenu1->title(), start[75]);
    EXPECT_EQ(f.GetPopup->text(), start[76]);
    EXPECT_EQ(f.LocalPath->text(), start[77]);
    EXPECT_EQ(f.AddPopup->text(), start[78]);
    // The tray menu and the tool bar take the new texts.
    EXPECT_EQ(f.N1->text(), "new 2");
    EXPECT_EQ(f.N3->text(), "new 5");

    // The items run the update commands: the folder choice asks for a folder; the update from
    // a folder needs one chosen first.
    dialogs::AnswerNextFolder(QString());
    f.LocalPath->trigger();
    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Folder);
    EXPECT_EQ(dialogs::ShownCount(), 1);
    f.LocalUpdate.clear();
    f.AddPopup->trigger();
    EXPECT_EQ(dialogs::ShownCount(), 1);
}

TEST_F(ViewsTest, TheWindowOpensInTheMiddleOfTheScreen)
{
    StartForm();
    const QRect screen = form->screen()->availableGeometry();
    // The frame, unknown before the window shows, moves it by a few pixels.
    EXPECT_LE((form->frameGeometry().center() - screen.center()).manhattanLength(), 4);
}

} // namespace viewtest
