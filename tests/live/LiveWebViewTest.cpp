#include "live/LiveViewLoader.h"
#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The engine works in processes of its own: the test lets the event loop run until the page
// did what it waits for. The limit is only there to end a test that hangs.
bool WaitUntil(const std::function<bool()>& done)
{
    QDeadlineTimer limit(60000);
    while (!done() && !limit.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

QObject* ChildOfClass(QObject* root, const char* className)
{
    for (QObject* child : root->findChildren<QObject*>())
        if (child->inherits(className))
            return child;
    return nullptr;
}

// The live page's view as the program has it: its module loaded from the program folder,
// on the offscreen platform, against a local server. Its pages tell when they are done with
// a move to /done.html a moment after what they test.
class LiveWebView : public testing::Test
{
  protected:
    LiveWebView()
        : view([this](const QUrl& url) { opened << url.toString(); },
               QStringLiteral(TORVALE_APP_DIR))
    {
        server.Serve("/done.html", Html(""));
        view.resize(400, 300);
        view.show();
    }

    static LocalHttpServer::Response Html(const QByteArray& body)
    {
        const QByteArray style = "a, div { position: absolute; left: 0; width: 300px; height: 40px;"
                                 " display: block }";
        return {200,
                "<html><head><style>" + style + "</style></head><body>" + body + "</body></html>",
                {{"Content-Type", "text/html"}}};
    }

    // `text` with OTHER standing for the other server's address.
    QByteArray WithOther(const char* text) const
    {
        return QByteArray(text).replace("OTHER",
                                        other.Url("").toString(QUrl::StripTrailingSlash).toUtf8());
    }

    // Sends the view to `path` and waits until `shown` has loaded.
    void Open(const QString& path, const QString& shown = {})
    {
        view.Navigate(server.Url(path));
        ASSERT_NE(view.View(), nullptr);
        web = qobject_cast<QWidget*>(ChildOfClass(&view, "QWebEngineView"));
        ASSERT_NE(web, nullptr);
        page = ChildOfClass(web, "QWebEnginePage");
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(WaitForPage(shown.isEmpty() ? path : shown));
    }

    // Until the page at `path` has loaded (and `also` holds).
    bool WaitForPage(const QString& path, const std::function<bool()>& also = {})
    {
        const bool shown = WaitUntil([&] {
            return page->property("url").toUrl() == server.Url(path) &&
                   !page->property("loading").toBool() && (!also || also());
        });
        EXPECT_TRUE(shown) << qPrintable(path);
        return shown;
    }

    // Real input on the widget that takes the view's input (there once a page has loaded):
    // the pointer moves there and, over a link, waits until the page says which one. The move
    // is sent as an event: QTest moves the cursor instead, which the offscreen platform does
    // not pass on.
    void MoveTo(const QPoint& at, const QString& link = {})
    {
        QSignalSpy hovered(page, SIGNAL(linkHovered(QString)));
        QMouseEvent move(QEvent::MouseMove, at, web->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(web->focusProxy(), &move);
        if (!link.isEmpty()) {
            ASSERT_TRUE(WaitUntil([&] {
                return !hovered.isEmpty() && hovered.last().first() == link;
            })) << qPrintable(link);
        }
    }

    void ClickAt(const QPoint& at, const QString& link = {})
    {
        MoveTo(at, link);
        QTest::mouseClick(web->focusProxy(), Qt::LeftButton, Qt::NoModifier, at);
    }

    LocalHttpServer server; // the live page's
    LocalHttpServer other;  // another server, on another port
    QStringList opened;     // what went to the user's browser
    LiveViewLoader view;
    QWidget* web = nullptr;
    QObject* page = nullptr;
};

// Only a real click (or Enter) hands an address out, and only that of the link it was on.
TEST_F(LiveWebView, OpensOutsideOnlyTheLinkTheUserTook)
{
    server.Serve(
        "/timer.html",
        Html(WithOther("<script>setTimeout(() => { location.href = 'OTHER/timer';"
                       " setTimeout(() => location.href = '/done.html', 300) }, 50)</script>")));
    server.Serve(
        "/live.html",
        Html(WithOther(
            "<a id=out href='OTHER/chosen' style='top: 0'>out</a>"
            "<a href='OTHER/shown' style='top: 50px' onclick=\"event.preventDefault();"
            " location.href = 'OTHER/swapped'\">swap</a>"
            "<div style='top: 100px' onclick=\"location.href = 'OTHER/plain'\">plain</div>"
            "<a id=focused href='OTHER/entered' style='top: 150px'>enter</a>"
            "<a href='file:///etc/passwd' style='top: 200px'>file</a>"
            "<a href='/second.html' style='top: 250px'>same</a>"
            "<script>document.getElementById('focused').focus();"
            " const done = () => setTimeout(() => location.href = '/done.html', 300);"
            " addEventListener('click', done); addEventListener('keydown', done)</script>")));
    server.Serve("/second.html", Html("second"));
    const QString otherUrl = other.Url("").toString(QUrl::StripTrailingSlash);
    EXPECT_EQ(view.View(), nullptr) << "the engine starts with the first page";

    Open("/timer.html", "/done.html");
    EXPECT_EQ(opened.join(' ').toStdString(), "") << "a timer's navigation";

    struct Case
    {
        const char* name;
        QPoint at;        // where the click goes; none: Enter on the focused link
        const char* link; // the link under the pointer
        const char* opened;
    };
    const Case cases[] = {
        {"a script right after a click on no link", {150, 120}, "", ""},
        {"a click on a link whose script goes elsewhere", {150, 70}, "/shown", ""},
        {"a click on a file link", {150, 220}, "", ""},
        {"a click on a link to another server", {150, 20}, "/chosen", "/chosen"},
        {"Enter on a link to another server", {}, "", "/entered"},
    };
    for (const Case& c : cases) {
        opened.clear();
        Open("/live.html");
        if (c.at.isNull())
            QTest::keyClick(web->focusProxy(), Qt::Key_Return);
        else
            ClickAt(c.at, *c.link ? otherUrl + c.link : QString());
        const qsizetype expected = *c.opened ? 1 : 0;
        ASSERT_TRUE(WaitForPage("/done.html", [&] { return opened.size() >= expected; })) << c.name;
        EXPECT_EQ(opened.join(' ').toStdString(),
                  expected ? (otherUrl + c.opened).toStdString() : "")
            << c.name;
    }

    // The server's own pages load in the view.
    opened.clear();
    Open("/live.html");
    ClickAt({150, 270}, server.Url("/second.html").toString());
    EXPECT_TRUE(WaitForPage("/second.html"));
    EXPECT_EQ(opened.join(' ').toStdString(), "");
}

// Pictures, scripts and fetches of the page come from its server or not at all.
TEST_F(LiveWebView, FetchesNothingFromAnotherServer)
{
    server.Serve(
        "/live.html",
        Html(WithOther("<script src='OTHER/script.js'></script>"
                       "<img src='/picture.png'>"
                       "<script>Promise.all([fetch('OTHER/data').catch(() => 0),"
                       " new Promise(done => { const i = new Image(); i.onload = i.onerror = done;"
                       " i.src = 'OTHER/picture.png' })]).then(() => location.href = '/done.html')"
                       "</script>")));
    Open("/live.html", "/done.html");
    EXPECT_TRUE(other.Requests().isEmpty()) << other.Requests().first().target.constData();
    QStringList asked;
    for (const LocalHttpServer::Request& request : server.Requests())
        asked << QString::fromUtf8(request.target);
    EXPECT_TRUE(asked.contains("/picture.png")) << qPrintable(asked.join(' '));
}

// Without its module the window says why instead of showing the page.
TEST(LiveViewLoader, SaysWhyWithoutItsModule)
{
    QTemporaryDir empty;
    LiveViewLoader view([](const QUrl&) {}, empty.path());
    view.Navigate(QUrl("http://127.0.0.1:1/live.html"));
    EXPECT_EQ(view.View(), nullptr);
    const QLabel* message = view.findChild<QLabel*>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "The live page cannot be shown. " +
                                   LiveViewLoader::ModulePath(empty.path()) +
                                   ": The shared library was not found.");
}

} // namespace
