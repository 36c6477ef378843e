#include "live/LiveViewLoader.h"
#include "support/LocalHttpServer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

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

// Whether the process runs (and is not a zombie).
bool Running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const QByteArray state = line.mid(line.lastIndexOf(')') + 2, 1);
    return state != "Z" && state != "X";
}

// Another host than the live page's server, on another loopback address: it counts what
// reaches it over UDP and TCP.
class OtherHost
{
  public:
    OtherHost()
    {
        udp.bind(kAddress, 0);
        tcp.listen(kAddress, 0);
        QObject::connect(&udp, &QUdpSocket::readyRead, &udp, [this] {
            while (udp.hasPendingDatagrams()) {
                udp.receiveDatagram(0);
                ++datagrams;
            }
        });
        QObject::connect(&tcp, &QTcpServer::newConnection, &tcp, [this] {
            while (QTcpSocket* socket = tcp.nextPendingConnection()) {
                ++connections;
                socket->close();
            }
        });
    }

    // `text` with @U and @T standing for the UDP and TCP ports.
    QByteArray With(const char* text) const
    {
        return QByteArray(text)
            .replace("@U", QByteArray::number(udp.localPort()))
            .replace("@T", QByteArray::number(tcp.serverPort()));
    }

    inline static const QHostAddress kAddress{QStringLiteral("127.0.0.2")};
    QUdpSocket udp;
    QTcpServer tcp;
    int datagrams = 0;
    int connections = 0;
};

// The live page's view as the program has it: its module loaded from the program folder,
// on the offscreen platform, against a local server. Its pages tell when they are done with
// a move to /done.html a moment after what they test. The engine reaches only the server of
// the first live page of the run, so each test's server takes the port of the first.
class LiveWebView : public testing::Test
{
  protected:
    LiveWebView()
        : view([this](const QUrl& url) { opened << url.toString(); },
               QStringLiteral(TORVALE_APP_DIR))
    {
        static const quint16 port = server.Port();
        EXPECT_TRUE(server.ListenOn(port));
        server.Serve("/done.html", Html(""));
        view.resize(400, 450);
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

    // /redirects.html: a picture, a script and a fetch that the page's server sends to
    // `host`; the page goes to /done.html?redirects once they are all done.
    void ServeRedirects(const OtherHost& host)
    {
        const LocalHttpServer::Response away{
            302, "", {{"Location", host.With("http://127.0.0.2:@T/away")}}};
        server.Serve("/to/picture.png", away);
        server.Serve("/to/script.js", away);
        server.Serve("/to/data", away);
        server.Serve("/redirects.html",
                     Html("<script src='/to/script.js'></script>"
                          "<script>const asked = [fetch('/to/data').catch(() => 0)];"
                          " for (let i = 0; i < 8; ++i) asked.push(new Promise(done => {"
                          "  const p = new Image(); p.onload = p.onerror = done;"
                          "  p.src = '/to/picture.png?' + i }));"
                          " Promise.all(asked).then(() => location.href = '/done.html?redirects')"
                          "</script>"));
    }

    // Sends the view to `path` and waits until `shown` has loaded.
    void Open(const QString& path, const QString& shown = {})
    {
        view.Navigate(server.Url(path));
        ASSERT_NE(view.View(), nullptr);
        web = qobject_cast<QWidget*>(ChildOfClass(&view, "QWebEngineView"));
        ASSERT_NE(web, nullptr);
        ASSERT_TRUE(WaitForPage(shown.isEmpty() ? path : shown));
    }

    // Until the page at `path` has loaded (and `also` holds). The view may take a new page.
    bool WaitForPage(const QString& path, const std::function<bool()>& also = {})
    {
        const bool shown = WaitUntil([&] {
            page = ChildOfClass(&view, "QWebEnginePage");
            return page && page->property("url").toUrl() == server.Url(path) &&
                   !page->property("loading").toBool() && (!also || also());
        });
        EXPECT_TRUE(shown) << qPrintable(path);
        return shown;
    }

    // Until the page's server has been asked for `target` this many times.
    bool WaitForRequests(const QByteArray& target, int times)
    {
        return WaitUntil([&] {
            int seen = 0;
            for (const LocalHttpServer::Request& request : server.Requests())
                seen += request.target == target;
            return seen == times;
        });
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

    void ClickAt(const QPoint& at, const QString& link = {},
                 Qt::MouseButton button = Qt::LeftButton)
    {
        MoveTo(at, link);
        QTest::mouseClick(web->focusProxy(), button, Qt::NoModifier, at);
    }

    LocalHttpServer server; // the live page's
    LocalHttpServer other;  // another server, on another port
    QStringList opened;     // what went to the user's browser
    LiveViewLoader view;
    QWidget* web = nullptr;
    QObject* page = nullptr;
};

// Only a real left click (or Enter) hands an address out, and only that of the link it was
// on, in the page or in a frame of it.
TEST_F(LiveWebView, OpensOutsideOnlyTheLinkTheUserTook)
{
    const QByteArray frame = "<iframe src='/frame.html' style='position: absolute; top: 350px;"
                             " left: 0; width: 300px; height: 45px; border: 0'></iframe>";
    server.Serve(
        "/timer.html",
        Html(WithOther("<script>setTimeout(() => { location.href = 'OTHER/timer';"
                       " setTimeout(() => location.href = '/done.html', 300) }, 50)</script>"
                       "<iframe src='/frametimer.html'></iframe>")));
    server.Serve("/frametimer.html",
                 Html(WithOther("<script>location.href = 'OTHER/frame'</script>")));
    server.Serve("/frame.html",
                 Html(WithOther("<a href='OTHER/framed' style='top: 0'>framed</a>"
                                "<script>addEventListener('click', () => top.postMessage('', '*'))"
                                "</script>")));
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
            "<a href='OTHER/menu' style='top: 300px' oncontextmenu=\"location.href = 'OTHER/menu';"
            " return false\">menu</a>" +
            frame +
            "<script>document.getElementById('focused').focus();"
            " const done = () => setTimeout(() => location.href = '/done.html', 300);"
            " for (const e of ['click', 'keydown', 'contextmenu', 'message'])"
            "  addEventListener(e, done)</script>")));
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
        Qt::MouseButton button = Qt::LeftButton;
    };
    const Case cases[] = {
        {"a script right after a click on no link", {150, 120}, "", ""},
        {"a click on a link whose script goes elsewhere", {150, 70}, "/shown", ""},
        {"a click on a file link", {150, 220}, "", ""},
        {"a click on a link to another server", {150, 20}, "/chosen", "/chosen"},
        {"Enter on a link to another server", {}, "", "/entered"},
        {"a right click on a link whose menu script goes there",
         {150, 320},
         "/menu",
         "",
         Qt::RightButton},
        {"a click on a link to another server in a frame of the page",
         {150, 370},
         "/framed",
         "/framed"},
    };
    for (const Case& c : cases) {
        opened.clear();
        Open("/live.html");
        if (c.at.isNull())
            QTest::keyClick(web->focusProxy(), Qt::Key_Return);
        else
            ClickAt(c.at, *c.link ? otherUrl + c.link : QString(), c.button);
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

// Nothing reaches another host, neither a page's peer connections nor what its own server
// sends elsewhere.
TEST_F(LiveWebView, ReachesNoOtherHost)
{
    OtherHost host;
    ASSERT_TRUE(host.tcp.isListening());
    ASSERT_EQ(host.udp.state(), QAbstractSocket::BoundState);
    // Peer connections with STUN and TURN servers at the other host, and a peer there.
    server.Serve(
        "/rtc.html",
        Html(host.With(
            "<script>const done = () => location.href = '/done.html?rtc';"
            " setTimeout(done, 3000);"
            " try {"
            "  const a = new RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.2:@U'},"
            "   {urls: ['turn:127.0.0.2:@U?transport=udp', 'turn:127.0.0.2:@T?transport=tcp'],"
            "    username: 'u', credential: 'p'}]});"
            "  const b = new RTCPeerConnection();"
            "  a.createDataChannel('d');"
            "  a.createOffer().then(offer => a.setLocalDescription(offer))"
            "   .then(() => b.setRemoteDescription(a.localDescription))"
            "   .then(() => b.createAnswer()).then(answer => a.setRemoteDescription(answer))"
            "   .then(() => Promise.all(["
            "    a.addIceCandidate({sdpMid: '0', candidate:"
            "     'candidate:1 1 udp 2122260223 127.0.0.2 @U typ host'}),"
            "    a.addIceCandidate({sdpMid: '0', candidate:"
            "     'candidate:2 1 tcp 1518280447 127.0.0.2 @T typ host tcptype passive'})]))"
            "   .catch(done);"
            " } catch (e) { done() }</script>")));
    ServeRedirects(host);
    for (const char* name : {"rtc", "redirects"}) {
        host.datagrams = host.connections = 0;
        Open(QStringLiteral("/%1.html").arg(name), QStringLiteral("/done.html?%1").arg(name));
        EXPECT_EQ(host.datagrams, 0) << name;
        EXPECT_EQ(host.connections, 0) << name;
    }
    // The engine's switches are not left for programs started later.
    EXPECT_FALSE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--proxy-server"));
}

// Runs the disabled test `filter` once for each environment, each in a process of its own
// (the engine reads its switches and variables once a run), all at once; returns them ended.
std::vector<std::unique_ptr<QProcess>>
RunAlone(const char* filter, const std::vector<QProcessEnvironment>& environments)
{
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const QProcessEnvironment& environment : environments) {
        auto& run = runs.emplace_back(std::make_unique<QProcess>());
        run->setProcessEnvironment(environment);
        run->setProcessChannelMode(QProcess::MergedChannels);
        run->start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=") + filter});
    }
    for (const auto& run : runs) {
        if (!run->waitForFinished(120000))
            run->kill();
        run->waitForFinished();
    }
    return runs;
}

// Run alone in a process of its own by the test below, with the user's engine switches of
// one case: what the page's server sends elsewhere still reaches nothing.
TEST_F(LiveWebView, DISABLED_KeepsRedirectsInWhateverTheUsersSwitches)
{
    OtherHost host;
    ASSERT_TRUE(host.tcp.isListening());
    ServeRedirects(host);
    Open("/redirects.html", "/done.html?redirects");
    EXPECT_EQ(host.connections, 0) << qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").constData();
}

// The user's own engine switches that would let the page out are set aside. The engine reads
// them once a run, at its start, so each case is a run of its own.
TEST(LiveWebViewSwitches, TheUsersOwnSwitchesLetNothingOut)
{
    const QByteArray direct = "function FindProxyForURL(url, host) { return 'DIRECT' }";
    const QByteArray cases[] = {
        "--no-proxy-server", "--proxy-auto-detect",
        "--proxy-pac-url=data:application/x-javascript-config;base64," + direct.toBase64(),
        "--", // nothing after it counts as a switch
    };
    std::vector<QProcessEnvironment> environments;
    for (const QByteArray& flags : cases) {
        environments.push_back(QProcessEnvironment::systemEnvironment());
        environments.back().insert("QTWEBENGINE_CHROMIUM_FLAGS", QString::fromUtf8(flags));
    }
    const auto runs =
        RunAlone("LiveWebView.DISABLED_KeepsRedirectsInWhateverTheUsersSwitches", environments);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_TRUE(runs[i]->exitStatus() == QProcess::NormalExit && runs[i]->exitCode() == 0)
            << cases[i].constData() << "\n"
            << runs[i]->readAll().constData();
    }
}

// Run alone in a process of its own by the test below, with a file for TLS secrets named: a
// secure live page. The engine refuses the server's certificate (it does not know the test's
// authority), which comes inside the handshake: the secrets of the connection are known then.
TEST(LiveWebViewSecure, DISABLED_LoadsASecurePage)
{
    const QByteArray keyLog = qgetenv("SSLKEYLOGFILE");
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    secure.Serve("/live.html", {200, "live", {{"Content-Type", "text/html"}}});
    LiveViewLoader view([](const QUrl&) {}, QStringLiteral(TORVALE_APP_DIR));
    view.show();
    view.Navigate(secure.Url("/live.html"));
    QObject* page = ChildOfClass(&view, "QWebEnginePage");
    ASSERT_NE(page, nullptr);
    QSignalSpy refused(page, SIGNAL(certificateError(QWebEngineCertificateError)));
    QSignalSpy loaded(page, SIGNAL(loadFinished(bool)));
    ASSERT_TRUE(WaitUntil([&] { return !loaded.isEmpty(); }));
    EXPECT_FALSE(refused.isEmpty()) << "no handshake with the server";
    EXPECT_EQ(qgetenv("SSLKEYLOGFILE"), keyLog) << "the environment is left as it was";
}

// No secret of the page's secure connections goes to a file, neither to the one SSLKEYLOGFILE
// names nor to one of the user's own engine switches. The engine reads them once a run, when
// its network service starts, so each case is a run of its own.
TEST(LiveWebViewSecure, TheSecretsOfAConnectionGoToNoFile)
{
    struct Case
    {
        const char* variable;
        const char* value; // @ for the file
    };
    const Case cases[] = {
        {"SSLKEYLOGFILE", "@"},
        {"QTWEBENGINE_CHROMIUM_FLAGS", "--ssl-key-log-file=@"},
    };
    QTemporaryDir dir;
    std::vector<QProcessEnvironment> environments;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString keys = dir.filePath(QStringLiteral("keys%1.log").arg(i));
        environments.push_back(QProcessEnvironment::systemEnvironment());
        environments.back().insert(cases[i].variable,
                                   QString::fromUtf8(cases[i].value).replace('@', keys));
    }
    const auto runs = RunAlone("LiveWebViewSecure.DISABLED_LoadsASecurePage", environments);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_TRUE(runs[i]->exitStatus() == QProcess::NormalExit && runs[i]->exitCode() == 0)
            << cases[i].variable << "\n"
            << runs[i]->readAll().constData();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("keys%1.log").arg(i))))
            << cases[i].variable << "=" << cases[i].value;
    }
}

// The page shows no dialog, asks for nothing and holds no other window: alert is dropped,
// confirm answers no, prompt nothing, a file chooser gets no file, a login is not asked
// for, and a page that wants to be kept is left for the next one.
TEST_F(LiveWebView, ShowsNoDialogOfThePage)
{
    // A dialog that comes all the same is noted and closed, so that the test goes on.
    QStringList dialogs;
    QTimer watch;
    QDialog today; // stands in for the today window beside the live page
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (dialog && dialog != &today && dialog->isVisible()) {
                dialogs << dialog->windowTitle();
                dialog->reject();
            }
        }
    });
    watch.start(20);

    server.Serve("/asks.html",
                 Html("<script>const answers = [];"
                      " for (let i = 0; i < 3; ++i) {"
                      "  alert('alert'); answers.push(confirm('confirm'), prompt('prompt', 'x')) }"
                      " fetch('/answers?' + answers.join());"
                      " setInterval(() => { alert('a'); confirm('c'); prompt('p') }, 0)</script>"));
    // The address the page asked for that begins with `start`, empty before it has asked.
    const auto asked = [this](const QByteArray& start) {
        for (const LocalHttpServer::Request& request : server.Requests())
            if (request.target.startsWith(start))
                return request.target;
        return QByteArray();
    };
    Open("/asks.html");
    ASSERT_TRUE(WaitUntil([&] { return !asked("/answers").isEmpty(); }));
    EXPECT_EQ(asked("/answers"), "/answers?false,,false,,false,");
    today.show();
    QTest::keyClick(today.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([&] { return !today.isVisible(); })) << "the page holds the today window";

    // A click gives the page the right to open a file chooser and to ask before it goes.
    server.Serve("/kept.html",
                 Html("<input type=file id=file>"
                      "<script>addEventListener('beforeunload', e => {"
                      "  e.preventDefault(); e.returnValue = 'stay' });"
                      " addEventListener('click', () => {"
                      "  document.getElementById('file').click(); fetch('/clicked') })</script>"));
    server.Serve("/clicked", Html(""));
    server.Serve("/login.html", {401, "login", {{"WWW-Authenticate", "Basic realm=\"live\""}}});
    Open("/kept.html");
    ClickAt({150, 100});
    ASSERT_TRUE(WaitUntil([&] { return !asked("/clicked").isEmpty(); }));
    Open("/login.html");
    EXPECT_EQ(dialogs.join(" | ").toStdString(), "");
}

// The view keeps nothing on disk, Qt's cache of the shaders it draws with neither (the
// offscreen platform of the tests draws without them).
TEST_F(LiveWebView, KeepsNoShaderCache)
{
    server.Serve("/live.html", Html("live"));
    Open("/live.html");
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DisableShaderDiskCache));
}

// A page that its server sends elsewhere is not shown, and the window says so; the page
// before stays until the next one comes.
TEST_F(LiveWebView, SaysWhenTheServerSendsThePageElsewhere)
{
    server.Serve("/live.html", Html("<script>document.title = 'first'</script>"));
    Open("/live.html");
    const auto* notice = view.findChild<QLabel*>("Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    const QByteArray elsewhere = WithOther("OTHER/elsewhere");
    server.Serve("/live.html", {302, "", {{"Location", elsewhere}}});
    view.Navigate(server.Url("/live.html"));
    EXPECT_TRUE(WaitUntil([&] { return notice->isVisible(); }));
    EXPECT_EQ(notice->text().toStdString(),
              "The server sent the live page to another address, which is not shown here: " +
                  elsewhere.toStdString());
    EXPECT_EQ(page->property("title").toString(), "first");
    EXPECT_TRUE(other.Requests().isEmpty());

    server.Serve("/live.html", Html("<script>document.title = 'second'</script>"));
    view.Navigate(server.Url("/live.html"));
    EXPECT_TRUE(
        WaitForPage("/live.html", [&] { return page->property("title").toString() == "second"; }));
    EXPECT_FALSE(notice->isVisible());
}

// A page whose own script goes elsewhere, once it has loaded, is not followed either; the
// window says that the page went there. The page asks the server when to go.
TEST_F(LiveWebView, SaysWhenThePageGoesElsewhereItself)
{
    const QByteArray elsewhere = WithOther("OTHER/went");
    server.Serve("/when", {404, "", {}});
    server.Serve("/goes.html",
                 Html(WithOther("<script>document.title = 'goes';"
                                " const go = () => fetch('/when').then(answer => answer.ok ?"
                                "  location.replace('OTHER/went') : setTimeout(go, 20));"
                                " addEventListener('load', go)</script>")));
    Open("/goes.html");
    const auto* notice = view.findChild<QLabel*>("Notice");
    ASSERT_NE(notice, nullptr);
    server.Serve("/when", Html(""));
    EXPECT_TRUE(WaitUntil([&] { return notice->isVisible(); }));
    EXPECT_EQ(notice->text().toStdString(),
              "The live page went to another address, which is not shown here: " +
                  elsewhere.toStdString());
    EXPECT_EQ(page->property("title").toString(), "goes");
    EXPECT_TRUE(other.Requests().isEmpty());
}

// A page whose script never lets its renderer go: the next page comes all the same and the
// renderer is ended, and a window closed ends the renderer of its page.
TEST_F(LiveWebView, EndsAPageThatNeverLetsGo)
{
    server.Serve("/loop.html",
                 Html("<script>setTimeout(() => { fetch('/looping'); while (true) {} }, 100)"
                      "</script>"));
    server.Serve("/looping", Html(""));
    server.Serve("/next.html", Html("next"));
    const auto renderer = [this] { return page->property("renderProcessPid").toLongLong(); };

    Open("/loop.html");
    ASSERT_TRUE(WaitForRequests("/looping", 1));
    const qint64 stuck = renderer();
    ASSERT_TRUE(Running(stuck));
    view.Navigate(server.Url("/next.html"));
    EXPECT_TRUE(WaitForPage("/next.html"));
    EXPECT_TRUE(WaitUntil([&] { return !Running(stuck); }));

    Open("/loop.html");
    ASSERT_TRUE(WaitForRequests("/looping", 2));
    const qint64 closed = renderer();
    ASSERT_TRUE(Running(closed));
    view.Leave();
    EXPECT_TRUE(WaitUntil([&] { return !Running(closed); }));
}

// A page that loops after every load is let go at every load, not only at every other one.
TEST_F(LiveWebView, LetsGoOfALoopingPageAtEveryLoad)
{
    server.Serve("/loop.html",
                 Html("<script>setTimeout(() => { fetch('/looping'); while (true) {} }, 100)"
                      "</script>"));
    server.Serve("/looping", Html(""));

    Open("/loop.html");
    ASSERT_TRUE(WaitForRequests("/looping", 1));
    for (int rescue = 1; rescue <= 2; ++rescue) {
        const qint64 stuck = page->property("renderProcessPid").toLongLong();
        view.Navigate(server.Url("/loop.html"));
        ASSERT_TRUE(WaitForRequests("/looping", rescue + 1)) << "rescue " << rescue;
        EXPECT_TRUE(WaitUntil([&] { return !Running(stuck); })) << "rescue " << rescue;
        ASSERT_TRUE(WaitForPage("/loop.html"));
    }
}

// A page that loops as it is left lets the next page through all the same.
TEST_F(LiveWebView, LetsGoOfAPageThatLoopsAsItIsLeft)
{
    server.Serve("/next.html", Html("next"));
    for (const char* event : {"pagehide", "unload"}) {
        const QString path = QStringLiteral("/%1.html").arg(event);
        server.Serve(path, Html(QByteArray("<script>addEventListener('") + event +
                                "', () => { while (true) {} })</script>"));
        Open(path);
        const qint64 stuck = page->property("renderProcessPid").toLongLong();
        view.Navigate(server.Url("/next.html"));
        EXPECT_TRUE(WaitForPage("/next.html")) << event;
        EXPECT_TRUE(WaitUntil([&] { return !Running(stuck); })) << event;
    }
}

// Enter on a link that has the focus in a frame of the page opens it as a click does.
TEST_F(LiveWebView, EnterOnAFocusedLinkInAFrameOpensIt)
{
    server.Serve("/frame.html", Html(WithOther("<a id=framed href='OTHER/framed'>framed</a>")));
    server.Serve(
        "/live.html",
        Html("<a href='/live.html' style='top: 0' onclick=\"event.preventDefault();"
             " frames[0].document.getElementById('framed').focus();"
             " document.title = 'focused'\">focus</a>"
             "<iframe src='/frame.html' style='position: absolute; top: 100px'></iframe>"));
    Open("/live.html");
    // The click gives the view the keyboard; its link only moves the focus into the frame.
    ClickAt({150, 20}, server.Url("/live.html").toString());
    ASSERT_TRUE(WaitForPage("/live.html", [&] { return page->property("title") == "focused"; }));
    QTest::keyClick(web->focusProxy(), Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.join(' ').toStdString(), other.Url("/framed").toString().toStdString());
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
