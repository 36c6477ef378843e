/*
 * A help window built around a text browser that reads pages only from the program's help folder
 * and routes clicked links itself. The Help functions keep one viewer in a static State behind a
 * QPointer. The window deletes itself on close, so the next ShowTopic makes a new one. Each call
 * records the topic and sets the window over the active modal dialog. It places the window only
 * while it is hidden, then loads the page.
 */
#include "widgets/HelpViewer.h"

#include "platform/ProgramDir.h"
#include "widgets/TextResources.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace widgets {

namespace {

// The pages come from the help folder; what they name elsewhere is not read.
class HelpBrowser : public QTextBrowser
{
  public:
    using QTextBrowser::QTextBrowser;

  protected:
    // The name is resolved against the current page, and cleanPath removes ".." segments before
    // the prefix test. The '/' appended to the folder keeps a sibling folder such as "help2" from
    // matching. Any other target goes to OwnResourceOnly.
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QString folder = QDir::cleanPath(platform::ProgramFile("help")) + u'/';
        const QUrl target = source().resolved(name);
        if (target.isLocalFile() && QDir::cleanPath(target.toLocalFile()).startsWith(folder))
            return QTextBrowser::loadResource(type, name);
        return OwnResourceOnly(name);
    }
};

} // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new HelpBrowser(this))
{
    setWindowTitle(QStringLiteral("Torvale"));
    // The window belongs to no other: it must not keep the program running once the main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Links are followed here: pages of the help inside the window, web and mail addresses by
    // the desktop, anything else not at all.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
}

void HelpViewer::ShowTopic(const QString& topic)
{
    const QString path = platform::ProgramFile("help/html/" + topic + ".html");
    if (QFileInfo(path).isFile()) {
        m_browser->setSource(QUrl::fromLocalFile(path));
    } else {
        m_browser->clear();
        m_browser->setHtml(QStringLiteral("<p>The help page <b>%1</b> was not found.</p>")
                               .arg(topic.toHtmlEscaped()));
    }
    show();
    raise();
    activateWindow();
}

void HelpViewer::PlaceOver(const QWidget* window)
{
    const QWidget* over = window ? window->window() : nullptr;
    if (!over)
        return;
    // The outer size is centred on the owner's frame, then clamped into its screen's free area.
    // Example: room 0..1919, width 760, centre 1800 gives left 1420, clamped to min(1420, 1160) =
    // 1160. The max comes last, so a window wider than the room keeps its left edge on screen.
    QRect frame(QPoint(), frameGeometry().size());
    frame.moveCenter(over->frameGeometry().center());
    if (const QScreen* screen = over->screen()) {
        const QRect room = screen->availableGeometry();
        frame.moveLeft(
            std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1)));
        frame.moveTop(
            std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1)));
    }
    move(frame.topLeft());
}

void HelpViewer::StandOver(const QWidget* dialog)
{
    create(); // the window system's window, which the dialog's is set over
    // A null dialog clears the transient parent.
    windowHandle()->setTransientParent(dialog ? dialog->window()->windowHandle() : nullptr);
}

void HelpViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpViewer::FollowLink(const QUrl& url)
{
    // Relative links resolve against the current page. A local target that is not an existing file
    // is ignored, as is every other scheme.
    const QUrl target = m_browser->source().resolved(url);
    const QString scheme = target.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(target);
    else if (target.isLocalFile() && QFileInfo(target.toLocalFile()).isFile())
        m_browser->setSource(target);
}

} // namespace widgets

namespace Help {

namespace {
struct State
{
    // Becomes null once the window is deleted on close.
    QPointer<widgets::HelpViewer> viewer;
    QString lastTopic;
};

State& TheState()
{
    static State state;
    return state;
}
} // namespace

void ShowTopic(const QString& topic, const QWidget* askedBy)
{
    State& state = TheState();
    state.lastTopic = topic;
    if (!state.viewer) {
        state.viewer = new widgets::HelpViewer();
        state.viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    // This runs on every call, so the same window follows whichever modal dialog is active now, or
    // none.
    state.viewer->StandOver(QApplication::activeModalWidget());
    // An open window stays where the user put it.
    if (!state.viewer->isVisible())
        state.viewer->PlaceOver(askedBy);
    state.viewer->ShowTopic(topic);
}

QString LastTopic()
{
    return TheState().lastTopic;
}

widgets::HelpViewer* Viewer()
{
    return TheState().viewer;
}

void ResetForTesting()
{
    State& state = TheState();
    // Deleting through a null QPointer does nothing; a live window is destroyed and the pointer
    // nulls itself.
    delete state.viewer;
    state.lastTopic.clear();
}

} // namespace Help
