/*
 * Builds the wait window and offers two ways to run pending events in the middle of long work.
 * TWaitForm is a frameless, always-on-top tool window of fixed size with a red bold caption and a
 * progress bar without text, and it centres itself on the screen each time it is shown.
 * ProcessPendingMessages installs an InputHoldBack filter on the application for a single
 * processEvents call that already excludes window-system input, so input posted from inside the
 * program is cloned and set aside, then posted again once the filter is gone. ProcessPendingInput
 * runs every kind of event and refuses to nest.
 */
#include "widgets/Wait.h"

#include "widgets/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <memory>
#include <vector>

namespace widgets {

TWaitForm::TWaitForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Panel1(new QFrame(this)), Label1(new QLabel(QStringLiteral("Please, wait..."), Panel1)),
      Progress(new QProgressBar(Panel1))
{
    // It only tells the user to wait: the main window keeps the keyboard and its look.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(183, 55);
    // The panel covers the whole fixed window, so its sunken frame is the window's only border.
    Panel1->setGeometry(0, 0, 183, 55);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    QFont font = Label1->font();
    // Qt tries the families in order, so the second one serves wherever the first is not
    // installed.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
    font.setPixelSize(16);
    font.setBold(true);
    Label1->setFont(font);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(palette);
    Label1->move(35, 4);
    // Sized only after the font is set, so the label fits the bold 16-pixel text.
    Label1->adjustSize();

    Progress->setGeometry(11, 28, 161, 10);
    // A default range only; the users set the maximum and position themselves.
    Progress->setRange(0, 100);
    Progress->setTextVisible(false);
}

void TWaitForm::showEvent(QShowEvent* event)
{
    // Centred on every show, not once, so a window shown again is placed afresh.
    dialogs::CenterOnScreen(this);
    QWidget::showEvent(event);
}

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// The event loop already holds back input from the window system; input posted inside the
// program is held back here and posted again once the messages are processed.
class InputHoldBack : public QObject
{
  public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!IsUserInput(event->type()))
            return false;
        // The event belongs to whoever delivers it and is gone after delivery, so a clone is kept;
        // returning true stops the original from reaching `watched`.
        held.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
        return true;
    }

    void Release()
    {
        // A target destroyed while its events were held leaves a null QPointer; its events are not
        // posted and are deleted by the clear. postEvent takes ownership, hence release.
        for (auto& [target, event] : held)
            if (target)
                QCoreApplication::postEvent(target, event.release());
        held.clear();
    }

    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held;
};

} // namespace

void ProcessPendingMessages()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    InputHoldBack holdBack;
    app->installEventFilter(&holdBack);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The filter comes off before the held events are posted again and before the local object
    // dies, so the next pass of the event loop delivers them normally.
    app->removeEventFilter(&holdBack);
    holdBack.Release();
}

void ProcessPendingInput()
{
    // A handler run by processEvents that calls here again returns at once instead of nesting a
    // second event pass.
    static bool inside = false;
    if (inside || !QCoreApplication::instance())
        return;
    inside = true;
    QCoreApplication::processEvents();
    inside = false;
}

} // namespace widgets
