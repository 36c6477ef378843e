// The tray icon and its menu, minimising to the tray, and the tool bar's context menu.
#include "shell/Main.h"

#include "platform/Resources.h"

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QWindowStateChangeEvent>

void TMainForm::CreateTrayMenu()
{
    TrayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    const auto item = [this](QAction*& action, const char* name, void (TMainForm::*click)()) {
        action = PopupMenu2->addAction(QString());
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, click);
    };
    item(N1, "N1", &TMainForm::N1Click);
    PopupMenu2->setDefaultAction(N1);
    PopupMenu2->addSeparator();
    item(N3, "N3", &TMainForm::PlayerSpeedButtonClick);
    item(N4, "N4", &TMainForm::TourSpeedButtonClick);
    item(N5, "N5", &TMainForm::HistorySpeedButtonClick);
    PopupMenu2->addSeparator();
    item(N7, "N7", &TMainForm::TodaySpeedButtonClick);
    item(N8, "N8", &TMainForm::LiveSpeedButtonClick);
    item(N9, "N9", &TMainForm::UpdateSpeedButtonClick);
    item(N10, "N10", &TMainForm::RatingsSpeedButtonClick);
    PopupMenu2->addSeparator();
    item(N12, "N12", &TMainForm::OptionsSpeedButtonClick);
    item(N13, "N13", &TMainForm::LinksSpeedButtonClick);
    item(N14, "N14", &TMainForm::HelpSpeedButtonClick);
    item(N15, "N15", &TMainForm::AboutSpeedButtonClick);
    PopupMenu2->addSeparator();
    item(N17, "N17", &TMainForm::N17Click);
    connect(PopupMenu2, &QMenu::aboutToShow, this, &TMainForm::PopupMenu2Popup);

    // The menu is opened here on the icon's right click rather than handed to the icon: a
    // dialog opened from the menu blocks the windows of the program, and the menu must still
    // open then, with what it allows.
    TrayIcon = new QSystemTrayIcon(this);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, &TMainForm::TrayMessage);

    // The tool bar's context menu stands in for the window's system menu; it gets its
    // items at start.
    SystemMenu = new QMenu(this);
    SystemMenu->setObjectName("SystemMenu");
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    GetPopup = PopupMenu1->addAction(QString());
    GetPopup->setObjectName("GetPopup");
    LocalPath = PopupMenu1->addAction(QString());
    LocalPath->setObjectName("LocalPath");
    AddPopup = PopupMenu1->addAction(QString());
    AddPopup->setObjectName("AddPopup");
    connect(GetPopup, &QAction::triggered, this, &TMainForm::GetPopupClick);
    connect(LocalPath, &QAction::triggered, this, &TMainForm::LocalPathClick);
    connect(AddPopup, &QAction::triggered, this, &TMainForm::AddToDatabaseExecute);
    ToolPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ToolPanel, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!SystemMenu->isEmpty())
            SystemMenu->popup(ToolPanel->mapToGlobal(at));
    });
}

void TMainForm::ApplyTrayLanguage()
{
    N1->setText(LanguageTable[2]);
    QAction* const commands[] = {N3, N4, N5, N7, N8, N9, N10, N12, N13, N14, N15, N17};
    for (int i = 0; i < 12; ++i)
        commands[i]->setText(LanguageTable[5 + i]);
}

void TMainForm::CreateSystemMenu()
{
    SystemMenu->clear();
    PopupMenu1->setTitle(LanguageTable[75]);
    SystemMenu->addMenu(PopupMenu1);
    SystemMenu->addSeparator();
    SystemAbout = SystemMenu->addAction(LanguageTable[80]);
    SystemAbout->setObjectName("SystemAbout");
    connect(SystemAbout, &QAction::triggered, this, &TMainForm::AboutSpeedButtonClick);
    GetPopup->setText(LanguageTable[76]);
    LocalPath->setText(LanguageTable[77]);
    AddPopup->setText(LanguageTable[78]);
}

bool TMainForm::SetTrayIcon(TrayOperation op)
{
    switch (op) {
    case TrayAdd:
        // The icon shows once it has its picture (Modify).
        return TrayAvailable();
    case TrayModify:
        if (!TrayAvailable())
            return false;
        TrayIcon->setIcon(platform::Resources::Icon("trayico"));
        TrayIcon->setToolTip(LanguageTable[0].left(63));
        TrayIcon->show();
        return TrayIcon->isVisible();
    case TrayDelete:
        TrayIcon->hide();
        return true;
    }
    return false;
}

void TMainForm::AppMinimize()
{
    if (!MinTray)
        return; // on the task bar as usual
    SetTrayIcon(TrayAdd);
    SetTrayIcon(TrayModify);
    // Without an icon to click the window could not come back.
    if (!TrayAvailable() || !TrayIcon->isVisible())
        return;
    // The window stays hidden while a dialog opened from the tray menu closes.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    hide();
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)) {
        // Hidden once the window system is done minimising it.
        QMetaObject::invokeMethod(this, &TMainForm::AppMinimize, Qt::QueuedConnection);
    }
}

void TMainForm::TrayMessage(QSystemTrayIcon::ActivationReason reason)
{
    // Single clicks do nothing.
    if (reason == QSystemTrayIcon::DoubleClick) {
        N1Click();
        raise();
        activateWindow();
    } else if (reason == QSystemTrayIcon::Context) {
        PopupMenu2->popup(QCursor::pos());
    }
}

void TMainForm::N1Click()
{
    if (TrayIcon->isVisible() || isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        QGuiApplication::setQuitOnLastWindowClosed(true);
    }
    SetTrayIcon(TrayDelete);
}

void TMainForm::N17Click()
{
    ExitRequested = true;
    close();
}

void TMainForm::PopupMenu2Popup()
{
    // The tray stays usable while a dialog is open; restore, Help and exit then still work.
    for (QAction* item : {N3, N4, N5, N7, N8, N9, N10, N12, N13, N15})
        item->setEnabled(!BusyFlag);
}

bool TMainForm::CloseMinimises()
{
    return MinTray && ExitTray && TrayAvailable();
}
