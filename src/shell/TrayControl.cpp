#include "shell/TrayControl.h"

#include "platform/Resources.h"
#include "services/Services.h"
#include "shell/CommandBar.h"
#include "shell/TrayClicks.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>

namespace shell {

namespace {

const char* const kTrayMenu = "trayMenu";

} // namespace

bool PassesByTheOpenTrayMenu(const QObject* receiver, const QEvent* event)
{
    if (receiver != QCoreApplication::instance() || event->type() != QEvent::ApplicationDeactivate)
        return false;
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->property(kTrayMenu).toBool();
}

TrayControl::TrayControl(QMainWindow& window, services::Services& main, CommandBar& commands)
    : m_window(window), m_main(main), m_commands(commands)
{
}

TrayControl::~TrayControl() = default;

void TrayControl::CreateTrayMenu(QWidget* toolPanel)
{
    TrayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
    PopupMenu2 = new QMenu(&m_window);
    PopupMenu2->setObjectName("PopupMenu2");
    PopupMenu2->setProperty(kTrayMenu, true);
    const auto item = [this](QAction*& action, const char* name, auto* receiver, auto click) {
        action = PopupMenu2->addAction(QString());
        action->setObjectName(name);
        connect(action, &QAction::triggered, receiver, click);
    };
    CommandBar* const c = &m_commands;
    item(N1, "N1", this, &TrayControl::N1Click);
    PopupMenu2->setDefaultAction(N1);
    PopupMenu2->addSeparator();
    item(N3, "N3", c, &CommandBar::PlayerSpeedButtonClick);
    item(N4, "N4", c, &CommandBar::TourSpeedButtonClick);
    item(N5, "N5", c, &CommandBar::HistorySpeedButtonClick);
    PopupMenu2->addSeparator();
    item(N7, "N7", c, &CommandBar::TodaySpeedButtonClick);
    item(N8, "N8", c, &CommandBar::LiveSpeedButtonClick);
    item(N9, "N9", c, &CommandBar::UpdateSpeedButtonClick);
    item(N10, "N10", c, &CommandBar::RatingsSpeedButtonClick);
    PopupMenu2->addSeparator();
    item(N12, "N12", c, &CommandBar::OptionsSpeedButtonClick);
    item(N13, "N13", c, &CommandBar::LinksSpeedButtonClick);
    item(N14, "N14", c, &CommandBar::HelpSpeedButtonClick);
    item(N15, "N15", c, &CommandBar::AboutSpeedButtonClick);
    PopupMenu2->addSeparator();
    item(N17, "N17", this, &TrayControl::N17Click);
    connect(PopupMenu2, &QMenu::aboutToShow, this, &TrayControl::PopupMenu2Popup);

    // The menu is opened here on the icon's right click rather than handed to the icon: a
    // dialog opened from the menu blocks the windows of the program, and the menu must still
    // open then, with what it allows. An icon docked by XEmbed is itself such a window; its
    // clicks are taken before the block drops them, and answered once the X event is handled.
    TrayIcon = new QSystemTrayIcon(&m_window);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, &TrayControl::TrayMessage);
    TrayIconArea = [this] { return TrayIcon->isVisible() ? TrayIcon->geometry() : QRect(); };
    m_blockedClicks = std::make_unique<TrayClicks>(
        [this] { return TrayIconArea(); },
        [this](QSystemTrayIcon::ActivationReason reason) {
            QMetaObject::invokeMethod(
                this, [this, reason] { TrayMessage(reason); }, Qt::QueuedConnection);
        });
    QCoreApplication::instance()->installNativeEventFilter(m_blockedClicks.get());
    CreateSystemMenuItems(toolPanel);
}

// The tool bar's context menu stands in for the window's system menu; it gets its items at
// start.
void TrayControl::CreateSystemMenuItems(QWidget* toolPanel)
{
    SystemMenu = new QMenu(&m_window);
    SystemMenu->setObjectName("SystemMenu");
    PopupMenu1 = new QMenu(&m_window);
    PopupMenu1->setObjectName("PopupMenu1");
    GetPopup = PopupMenu1->addAction(QString());
    GetPopup->setObjectName("GetPopup");
    LocalPath = PopupMenu1->addAction(QString());
    LocalPath->setObjectName("LocalPath");
    AddPopup = PopupMenu1->addAction(QString());
    AddPopup->setObjectName("AddPopup");
    connect(GetPopup, &QAction::triggered, &m_commands, &CommandBar::GetPopupClick);
    connect(LocalPath, &QAction::triggered, &m_commands, &CommandBar::LocalPathClick);
    connect(AddPopup, &QAction::triggered, &m_commands, &CommandBar::AddToDatabaseExecute);
    toolPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(toolPanel, &QWidget::customContextMenuRequested, this,
            [this, toolPanel](const QPoint& at) {
                if (!SystemMenu->isEmpty())
                    SystemMenu->popup(toolPanel->mapToGlobal(at));
            });
}

void TrayControl::ApplyLanguage()
{
    const core::LanguageTable& text = m_main.State().LanguageTable;
    N1->setText(text[2]);
    QAction* const commands[] = {N3, N4, N5, N7, N8, N9, N10, N12, N13, N14, N15, N17};
    for (int i = 0; i < 12; ++i)
        commands[i]->setText(text[5 + i]);
}

void TrayControl::CreateSystemMenu()
{
    const core::LanguageTable& text = m_main.State().LanguageTable;
    SystemMenu->clear();
    PopupMenu1->setTitle(text[75]);
    SystemMenu->addMenu(PopupMenu1);
    SystemMenu->addSeparator();
    SystemAbout = SystemMenu->addAction(text[80]);
    SystemAbout->setObjectName("SystemAbout");
    connect(SystemAbout, &QAction::triggered, &m_commands, &CommandBar::AboutSpeedButtonClick);
    GetPopup->setText(text[76]);
    LocalPath->setText(text[77]);
    AddPopup->setText(text[78]);
}

bool TrayControl::SetTrayIcon(TrayOperation op)
{
    switch (op) {
    case TrayAdd:
        // The icon shows once it has its picture (Modify).
        return TrayAvailable();
    case TrayModify:
        if (!TrayAvailable())
            return false;
        TrayIcon->setIcon(platform::Resources::Icon("trayico"));
        TrayIcon->setToolTip(m_main.State().LanguageTable[0].left(63));
        TrayIcon->show();
        return TrayIcon->isVisible();
    case TrayDelete:
        TrayIcon->hide();
        return true;
    }
    return false;
}

void TrayControl::AppMinimize()
{
    if (!m_main.State().MinTray)
        return; // on the task bar as usual
    SetTrayIcon(TrayAdd);
    SetTrayIcon(TrayModify);
    // Without an icon to click the window could not come back.
    if (!TrayAvailable() || !TrayIcon->isVisible())
        return;
    // The window stays hidden while a dialog opened from the tray menu closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_window.hide();
}

void TrayControl::TrayMessage(QSystemTrayIcon::ActivationReason reason)
{
    // Single clicks do nothing.
    if (reason == QSystemTrayIcon::DoubleClick) {
        N1Click();
        m_window.raise();
        m_window.activateWindow();
    } else if (reason == QSystemTrayIcon::Context) {
        PopupMenu2->popup(QCursor::pos());
    }
}

void TrayControl::N1Click()
{
    if (TrayIcon->isVisible() || m_window.isMinimized()) {
        m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
        m_window.show();
        QGuiApplication::setQuitOnLastWindowClosed(true);
    }
    SetTrayIcon(TrayDelete);
}

void TrayControl::N17Click()
{
    ExitRequested = true;
    m_window.close();
}

void TrayControl::PopupMenu2Popup()
{
    // The tray stays usable while a dialog is open; restore, Help and exit then still work.
    const bool busy = m_main.State().BusyFlag;
    for (QAction* item : {N3, N4, N5, N7, N8, N9, N10, N12, N13, N15})
        item->setEnabled(!busy);
}

bool TrayControl::CloseMinimises() const
{
    const services::MainWindowState& state = m_main.State();
    return state.MinTray && state.ExitTray && TrayAvailable();
}

} // namespace shell
