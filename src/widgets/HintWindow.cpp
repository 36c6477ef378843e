/*
 * Replaces Qt's tooltips with one program-made window. HintHandler filters the application's
 * events, takes each ToolTip request and hands its text to ShowHint. ShowHint pads the text and
 * passes it to a single TMyHintWindow, made on first use. That window sizes itself to the text,
 * stays on the mouse's screen and hides when its timer runs out. A per-window dynamic property can
 * silence every hint of that window's controls.
 */
#include "widgets/HintWindow.h"

#include "platform/Resources.h"
#include "widgets/ShownText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace widgets {

namespace {

const char* const kSwitchProperty = "torvaleHintSwitch";
constexpr int kPadding = 6;
// Room around the text: the frame and two pixels on each side.
constexpr int kMarginX = 3;
constexpr int kMarginY = 3;

// The one hint window of the program, made when the first hint shows. Qt deletes it with
// the application's other top-level windows.
QPointer<TMyHintWindow>& Instance()
{
    static QPointer<TMyHintWindow> window;
    return window;
}

} // namespace

TMyHintWindow::TMyHintWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setObjectName("TMyHintWindow");
    // The hint never takes focus and lets clicks pass through to the control beneath it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(QToolTip::font());
    m_displayTime.setSingleShot(true);
    m_displayTime.setInterval(kDisplayTime);
    connect(&m_displayTime, &QTimer::timeout, this, &QWidget::hide);
}

void TMyHintWindow::ActivateHint(const QPoint& globalPos, const QString& text,
                                 const QWidget* shownFor)
{
    m_text = Shown(this, text);
    m_shownFor = shownFor;
    const QFontMetrics metrics(font());
    // No word-wrap flag is given, so the text breaks only at its own line breaks, and the result
    // is the size of all its lines.
    const QRect textRect =
        metrics.boundingRect(QRect(0, 0, 2000, 0), Qt::AlignLeft | Qt::TextExpandTabs, m_text);
    const QPixmap picture = platform::Resources::Bitmap(QStringLiteral("HINT"));
    const int height = std::max(textRect.height() + 2 * kMarginY, picture.height());
    // The frame starts 20 pixels below the mouse. Example: text 100x16 with a 22-pixel picture
    // gives 100+6+2 = 108 wide and max(16+6, 22) = 22 high.
    QRect frame(globalPos + QPoint(0, 20), QSize(textRect.width() + 2 * kMarginX + 2, height));
    // Kept on the screen the mouse is on.
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect room = screen->availableGeometry();
        if (frame.right() > room.right())
            frame.moveRight(room.right());
        // Too low, the hint flips above the pointer with its bottom 4 pixels over it. The left
        // check runs after the right one, so a hint wider than the screen keeps its left edge
        // visible.
        if (frame.bottom() > room.bottom())
            frame.moveBottom(globalPos.y() - 4);
        if (frame.left() < room.left())
            frame.moveLeft(room.left());
    }
    setGeometry(frame);
    update();
    show();
    raise();
    // start() restarts a running timer, so each new hint gets the full display time.
    m_displayTime.start();
}

void TMyHintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The taller picture fits a taller line.
    const QPixmap small = platform::Resources::Bitmap(QStringLiteral("HINT"));
    const QPixmap picture = height() > small.height() + 1
                                ? platform::Resources::Bitmap(QStringLiteral("HINT7"))
                                : small;
    painter.drawPixmap(1, 1, picture);
    painter.setPen(Qt::black);
    painter.setFont(font());
    // At 120 dpi and above the text moves two pixels up, as the picture was drawn for it.
    const int top = kMarginY - 2 * (logicalDpiY() / 120);
    painter.drawText(rect().adjusted(kMarginX, top, 0, 0), Qt::AlignLeft | Qt::TextExpandTabs,
                     m_text);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QString PaddedHint(const QString& text)
{
    if (text.isEmpty())
        return text;
    return QString(kPadding, QChar(' ')) + text + QChar(' ');
}

void SetHintSwitch(QWidget* window, bool on)
{
    window->setProperty(kSwitchProperty, on);
}

bool HintSwitch(const QWidget* window)
{
    const QVariant on = window->property(kSwitchProperty);
    // A property never set is invalid and counts as on.
    return !on.isValid() || on.toBool();
}

void ShowHint(const QPoint& globalPos, const QString& text, QWidget* widget)
{
    if (text.isEmpty() || !HintSwitch(widget->window()))
        return;
    QPointer<TMyHintWindow>& window = Instance();
    if (!window)
        window = new TMyHintWindow();
    window->ActivateHint(globalPos, PaddedHint(text), widget);
}

void HideHint()
{
    if (TMyHintWindow* window = Instance())
        window->hide();
}

QString ShownHint()
{
    const TMyHintWindow* window = Instance();
    return window && window->isVisible() ? window->Text() : QString();
}

HintHandler::HintHandler(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

HintHandler::~HintHandler()
{
    HideHint();
}

bool HintHandler::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!HintSwitch(widget->window())) {
            HideHint();
            // Returning true with the switch off also stops Qt's own tooltip from showing.
            return true;
        }
        const QString text = widget->toolTip();
        // A control without a hint of its own passes the question to its parent.
        if (text.isEmpty())
            return false;
        ShowHint(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
        return true;
    }
    case QEvent::Leave:
    case QEvent::Hide: {
        const TMyHintWindow* window = Instance();
        // Only leaving or hiding the control the hint was shown for hides it.
        if (window && window->ShownFor() == watched)
            HideHint();
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        // Returning false hides the hint while the press, key or wheel still reaches its target.
        HideHint();
        return false;
    default:
        return false;
    }
}

} // namespace widgets
