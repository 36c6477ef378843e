#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QAction;
class QEvent;
class QMainWindow;
class QMenu;
class QWidget;

namespace services {
class Services;
} // namespace services

namespace shell {

class CommandBar;
class TrayClicks;

// Whether the application is to pass by `event` sent to it: the notice that the program is
// no longer the active one, while the tray menu is open. Qt closes every open menu at that
// notice, and a window manager that gives the focus to the window under the pointer sends it
// as the docked icon is clicked, so the menu closed as it opened.
bool PassesByTheOpenTrayMenu(const QObject* receiver, const QEvent* event);

// The tray icon and its menu, minimising to the tray, and the tool bar's context menu that
// stands in for the window's system menu.
class TrayControl : public QObject
{
    Q_OBJECT

  public:
    TrayControl(QMainWindow& window, services::Services& main, CommandBar& commands);
    ~TrayControl() override;

    // Makes the tray menu, the icon and the system menu; `toolPanel` opens the latter.
    void CreateTrayMenu(QWidget* toolPanel);
    // The tray menu's captions from the language table.
    void ApplyLanguage();
    // The system menu gets its items at start, with the captions of the language then.
    void CreateSystemMenu();

    enum TrayOperation { TrayAdd = 0, TrayModify = 1, TrayDelete = 2 };
    // Whether the desktop accepted the request; the icon shows from Modify to Delete.
    bool SetTrayIcon(TrayOperation op);
    // Minimising with MinTray on hides the window behind the tray icon, when there is one.
    void AppMinimize();
    void TrayMessage(QSystemTrayIcon::ActivationReason reason);
    void N1Click();  // restore from the tray; every view calls it
    void N17Click(); // exit from the tray, also when closing only minimises
    void PopupMenu2Popup();
    // With MinTray and ExitTray on, closing minimises to the tray, where the exit item ends
    // the program; without a tray closing closes.
    bool CloseMinimises() const;

    // Whether the desktop has a notification area; a test gives its own answer.
    std::function<bool()> TrayAvailable;
    // Where the icon shows on the screen, empty when it does not; a test gives its own.
    std::function<QRect()> TrayIconArea;
    // Set by the tray's exit item: the close that follows really closes.
    bool ExitRequested = false;

    QSystemTrayIcon* TrayIcon = nullptr;
    QMenu* PopupMenu2 = nullptr; // the tray menu
    QAction* N1 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N7 = nullptr;
    QAction* N8 = nullptr;
    QAction* N9 = nullptr;
    QAction* N10 = nullptr;
    QAction* N12 = nullptr;
    QAction* N13 = nullptr;
    QAction* N14 = nullptr;
    QAction* N15 = nullptr;
    QAction* N17 = nullptr;
    // The tool bar's context menu: the data-update sub-menu PopupMenu1 and About.
    QMenu* SystemMenu = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* GetPopup = nullptr;
    QAction* LocalPath = nullptr;
    QAction* AddPopup = nullptr;
    QAction* SystemAbout = nullptr;

  private:
    void CreateSystemMenuItems(QWidget* toolPanel);

    QMainWindow& m_window;
    services::Services& m_main;
    CommandBar& m_commands;
    std::unique_ptr<TrayClicks> m_blockedClicks;
};

} // namespace shell
