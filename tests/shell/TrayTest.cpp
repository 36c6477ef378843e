// The tray icon and its menu, minimising and closing, the tool bar's context menu, and
// the hints of the main window.
#include "shell/views/ViewFixture.h"

#include "browser/Player.h"
#include "widgets/Dialogs.h"
#include "widgets/HintWindow.h"
#include "widgets/StringGrid.h"

#include <QAbstractEventDispatcher>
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

#include <xcb/xcb.h>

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

// A click of a mouse button on a window as the X server reports it (the press and the
// release); true when the program's filters took both before the window could.
bool XClick(const QWidget& window, int button, quint32 time)
{
    bool taken = true;
    for (const uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE}) {
        xcb_button_press_event_t event{};
        event.response_type = type;
        event.detail = xcb_button_t(button);
        event.time = time;
        event.event = xcb_window_t(window.winId());
        qintptr result = 0;
        taken = QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t",
                                                                        &event, &result) &&
                taken;
    }
    QCoreApplication::processEvents();
    return taken;
}

} // namespace

// Without a notification-area service the icon is a window of the program docked in the
// panel, and the dialog blocks it as it blocks the main window.
TEST_F(ViewsTest, TheDockedIconTakesItsClicksWhileADialogIsUp)
{
    StartForm();
    TMainForm& f = *form;
    f.MinTray = true;
    f.Tray.TrayAvailable = [] { return true; };
    Minimise(f);
    QWidget icon(nullptr, Qt::Window | Qt::FramelessWindowHint);
    icon.setGeometry(900, 0, 22, 22);
    icon.show();
    f.Tray.TrayIconArea = [&icon] { return QRect(icon.mapToGlobal(QPoint(0, 0)), icon.size()); };

    EXPECT_FALSE(XClick(icon, 3, 100)) << "without a dialog the icon takes its own clicks";
    const auto yes = [](bool on) { return QString::fromLatin1(on ? "yes" : "no"); };
    QStringList seen;
    dialogs::AnswerNextDialog([&](QDialog& picker) {
        // A timer's call, not a posted one: the answers to the clicks are posted, and come
        // in the call.
        QTimer::singleShot(1, &f, [&] {
            seen << "main window's click taken: " + yes(XClick(f, 3, 200));
            const bool taken = XClick(icon, 3, 300);
            seen << "icon's right click taken: " + yes(taken) +
                        ", menu: " + yes(f.Tray.PopupMenu2->isVisible()) +
                        ", exit: " + yes(f.Tray.N17->isEnabled()) +
                        ", update: " + yes(f.Tray.N9->isEnabled());
            f.Tray.PopupMenu2->close();
            seen << "in the tray: " + yes(f.isHidden());
            XClick(icon, 1, 1000);
            XClick(icon, 1, 1010);
            seen << "double click restores: " + yes(f.isVisible());
            picker.reject();
        });
        picker.hide(); // shown again modally, as the program runs it
        picker.exec();
    });
    f.Tray.N3->trigger();
    EXPECT_EQ(seen.join('\n').toStdString(),
              "main window's click taken: no\n"
              "icon's right click taken: yes, menu: yes, exit: yes, update: no\n"
              "in the tray: yes\n"
              "double click restores: yes");
}

// A window manager that focuses the window under the pointer makes the program inactive as
// its docked icon is clicked; the notice must not close the tray menu that the click opens.
TEST_F(ViewsTest, TheProgramGoingInactiveLeavesOnlyTheTrayMenuOpen)
{
    StartForm();
    TMainForm& f = *form;
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QEvent activate(QEvent::ApplicationActivate);
    EXPECT_FALSE(shell::PassesByTheOpenTrayMenu(qApp, &deactivate)) << "no menu open";
    f.Tray.PopupMenu2->popup(QPoint(900, 30));
    ASSERT_EQ(QApplication::activePopupWidget(), f.Tray.PopupMenu2);
    EXPECT_TRUE(shell::PassesByTheOpenTrayMenu(qApp, &deactivate));
    EXPECT_FALSE(shell::PassesByTheOpenTrayMenu(qApp, &activate));
    EXPECT_FALSE(shell::PassesByTheOpenTrayMenu(&f, &deactivate));
    f.Tray.PopupMenu2->close();

    QMenu other;
    other.addAction("x");
    other.popup(QPoint(10, 10));
    EXPECT_FALSE(shell::PassesByTheOpenTrayMenu(qApp, &deactivate)) << "another menu";
    other.close();
}

TEST_F(ViewsTest, TrayMenuRepeatsTheToolBarAndKeepsRestoreHelpAndExitWhileBusy)
{
    StartForm();
    TMainForm& f = *form;
    const core::LanguageTable& lt = f.LanguageTable;
    EXPECT_EQ(f.Tray.N1->text(), lt[2]);
    EXPECT_EQ(f.Tray.PopupMenu2->defaultAction(), f.Tray.N1);
    EXPECT_EQ(f.Tray.N3->text(), lt[5]);
    EXPECT_EQ(f.Tray.N15->text(), lt[15]);
    EXPECT_EQ(f.Tray.N17->text(), lt[16]);
    EXPECT_EQ(f.Tray.PopupMenu2->actions().size(), 17); // separators included

    const std::vector<QAction*> commands = {f.Tray.N3,  f.Tray.N4, f.Tray.N5,  f.Tray.N7,
                                            f.Tray.N8,  f.Tray.N9, f.Tray.N10, f.Tray.N12,
                                            f.Tray.N13, f.Tray.N15};
    std::vector<bool> enabled;
    bool menuOpened = false;
    // The icon's right click while the player picker, opened from the menu, is up.
    f.MinTray = true;
    f.Tray.TrayAvailable = [] { return true; };
    Minimise(f);
    dialogs::AnswerNextDialog([&](QDialog& picker) {
        QTimer::singleShot(0, &f, [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), &picker);
            emit f.Tray.TrayIcon->activated(QSystemTrayIcon::Context);
            menuOpened = f.Tray.PopupMenu2->isVisible();
            for (QAction* item : commands)
                enabled.push_back(item->isEnabled());
            EXPECT_TRUE(f.Tray.N1->isEnabled());
            EXPECT_TRUE(f.Tray.N14->isEnabled());
            EXPECT_TRUE(f.Tray.N17->isEnabled());
            f.Tray.PopupMenu2->close();
            picker.reject();
        });
        picker.hide(); // shown again modally, as the program runs it
        picker.exec();
    });
    f.Tray.N3->trigger();
    EXPECT_TRUE(menuOpened);
    EXPECT_EQ(enabled, std::vector<bool>(commands.size(), false));

    emit f.Tray.TrayIcon->activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(f.Tray.PopupMenu2->isVisible());
    for (QAction* item : commands)
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    f.Tray.PopupMenu2->close();
    // A single click opens nothing.
    emit f.Tray.TrayIcon->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(f.Tray.PopupMenu2->isVisible());
    f.Tray.N1Click();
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
        f.Tray.TrayAvailable = [&c] { return c.trayAvailable; };
        Minimise(f);
        EXPECT_EQ(f.Tray.TrayIcon->isVisible(), c.toTray);
        EXPECT_EQ(f.isHidden(), c.toTray);
        EXPECT_TRUE(f.isMinimized());
        if (!c.toTray)
            continue;
        EXPECT_EQ(f.Tray.TrayIcon->toolTip(), f.LanguageTable[0]);
        // A view brings the window back and removes the icon; so do a double click on the
        // icon and the restore item.
        const std::function<void()> restores[] = {
            [&] { ShowPlayer(kAnn); },
            [&] { f.Tray.TrayMessage(QSystemTrayIcon::DoubleClick); },
            [&] { f.Tray.N1->trigger(); },
        };
        for (const auto& restore : restores) {
            Minimise(f);
            ASSERT_TRUE(f.isHidden());
            restore();
            EXPECT_TRUE(f.isVisible());
            EXPECT_FALSE(f.isMinimized());
            EXPECT_FALSE(f.Tray.TrayIcon->isVisible());
        }
    }
}

TEST_F(ViewsTest, WithMinTrayAndExitTrayClosingMinimisesAndTheTrayExitEnds)
{
    StartForm();
    TMainForm& f = *form;
    f.MinTray = true;
    f.ExitTray = true;
    f.Tray.TrayAvailable = [] { return true; };
    EXPECT_FALSE(f.close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isHidden());
    EXPECT_TRUE(f.Tray.TrayIcon->isVisible());

    f.Tray.N1Click();
    f.Commands.ExitSpeedButtonClick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.isHidden());

    EXPECT_TRUE(EndsTheProgram([&f] { f.Tray.N17->trigger(); }));
    EXPECT_FALSE(f.Tray.TrayIcon->isVisible());
}

TEST_F(ViewsTest, WithoutATrayExitTrayCannotKeepTheProgramFromClosing)
{
    StartForm();
    TMainForm& f = *form;
    f.MinTray = true;
    f.ExitTray = true;
    f.Tray.TrayAvailable = [] { return false; };
    EXPECT_TRUE(EndsTheProgram([&f] { f.Commands.ExitSpeedButtonClick(); }));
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
        EXPECT_EQ(ShownHintOf(f.Commands.PlayerSpeedButton),
                  on ? "      " + hint + " " : QString());
    }

    // The grid's hint of a cell too narrow for its text shows at once.
    ShowPlayer(kAnn);
    f.GridPanel().Grid->SetColWidths(1, 30);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        f.ShowHints = on;
        f.ApplyLanguage();
        widgets::HideHint();
        f.GridPanel().GridMouseX = f.GridPanel().GridMouseY = -1;
        const QPoint at = f.GridPanel().Grid->viewport()->mapTo(
            f.GridPanel().Grid, f.GridPanel().Grid->CellRect(1, 1).center());
        f.GridPanel().GridMouseMove(at.x(), at.y());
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
                                 f.Commands.ToolPanel->mapToGlobal(QPoint(300, 30)));
    QApplication::sendEvent(f.Commands.ToolPanel, &rightClick);
    EXPECT_TRUE(f.Tray.SystemMenu->isVisible());
    f.Tray.SystemMenu->close();

    for (int n : {2, 5, 75, 76, 77, 78, 80})
        f.LanguageTable.Set(n, QString("new %1").arg(n));
    f.ApplyLanguage();
    const QList<QAction*> items = f.Tray.SystemMenu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->menu(), f.Tray.PopupMenu1);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), start[80]);
    EXPECT_EQ(f.Tray.PopupMenu1->title(), start[75]);
    EXPECT_EQ(f.Tray.GetPopup->text(), start[76]);
    EXPECT_EQ(f.Tray.LocalPath->text(), start[77]);
    EXPECT_EQ(f.Tray.AddPopup->text(), start[78]);
    // The tray menu and the tool bar take the new texts.
    EXPECT_EQ(f.Tray.N1->text(), "new 2");
    EXPECT_EQ(f.Tray.N3->text(), "new 5");

    // The items run the update commands: the folder choice asks for a folder; the update from
    // a folder needs one chosen first.
    dialogs::AnswerNextFolder(QString());
    f.Tray.LocalPath->trigger();
    EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::Folder);
    EXPECT_EQ(dialogs::ShownCount(), 1);
    f.LocalUpdate.clear();
    f.Tray.AddPopup->trigger();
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
