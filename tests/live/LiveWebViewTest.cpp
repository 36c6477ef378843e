#include "live/LiveWebView.h"
#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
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

LocalHttpServer::Response Page(const QByteArray& body)
{
    return {200, "<html><body>" + body + "</body></html>", {{"Content-Type", "text/html"}}};
}

// The real web view on the offscreen platform, against a local server.
TEST(LiveWebView, StaysOnItsServerAndSendsOtherLinksOut)
{
    LocalHttpServer server;
    server.Serve("/live.html", Page("<a id=same href='/second.html'>same</a>"
                                    "<a id=out href='http://example.org/x'>out</a>"
                                    "<a id=file href='file:///etc/passwd'>file</a>"));
    server.Serve("/second.html", Page("second"));
    QList<QUrl> opened;
    LiveWebView view([&opened](const QUrl& url) { opened << url; });
    view.resize(400, 300);
    view.show();
    EXPECT_EQ(view.View(), nullptr) << "the engine starts with the first page";

    view.Navigate(server.Url("/live.html"));
    ASSERT_NE(view.View(), nullptr);
    QWebEnginePage* page = view.View()->page();
    QList<QUrl> loaded; // the pages that finished loading
    QObject::connect(page, &QWebEnginePage::loadFinished, &view, [&](bool ok) {
        if (ok)
            loaded << page->url();
    });
    ASSERT_TRUE(WaitUntil([&] { return loaded.size() == 1; }));
    EXPECT_TRUE(page->profile()->isOffTheRecord());

    for (const char* link : {"file", "out"})
        page->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(link));
    ASSERT_TRUE(WaitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QList<QUrl>{QUrl("http://example.org/x")}) << "the file link goes nowhere";

    page->runJavaScript("document.getElementById('same').click()");
    ASSERT_TRUE(WaitUntil([&] { return loaded.size() == 2; }));
    EXPECT_EQ(loaded, (QList<QUrl>{server.Url("/live.html"), server.Url("/second.html")}));
    EXPECT_EQ(opened.size(), 1);
}

} // namespace
