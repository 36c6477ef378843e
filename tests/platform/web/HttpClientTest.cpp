#include "platform/HttpClient.h"
#include "platform/Convert.h"
#include "support/LocalHttpServer.h"
#include "support/LocalProxy.h"
#include "support/Quitting.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using platform::HttpClient;
using platform::MakeProxy;
using platform::ProxySettings;

TEST(MakeProxy, CopiesOnlyWhatIsSet)
{
    const ProxySettings base{"old.example", 8080, "olduser", "oldpass"};
    struct Case
    {
        const char* name;
        bool useProxy;
        const char* addr;
        const char* port;
        const char* user;
        const char* password;
        ProxySettings expected;
    };
    const Case cases[] = {
        {"proxy off keeps everything", false, "new.example", "3128", "bob", "pw", base},
        {"all set", true, "new.example", "3128", "bob", "pw", {"new.example", 3128, "bob", "pw"}},
        {"empty values keep the old ones", true, "", "", "", "pw", base},
        {"user without password", true, "", "", "bob", "", {"old.example", 8080, "bob", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeProxy(c.useProxy, c.addr, c.port, c.user, c.password, base), c.expected);
    }
}

TEST(MakeProxy, BadPortFailsWithoutShowingThePassword)
{
    try {
        MakeProxy(true, "proxy.example", "80a", "bob", "s3cret-pw");
        FAIL() << "no error";
    } catch (const platform::ConvertError& e) {
        EXPECT_STREQ(e.what(), "'80a' is not a valid integer value");
    }
}

class HttpClientTest : public ::testing::Test
{
  protected:
    LocalHttpServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, ReturnsStatusAndBodyAndDoesNotFollowRedirects)
{
    server.Serve("/ok", {200, "hello", {}, false});
    server.Serve("/missing", {404, "nothing here", {}, false});
    server.Serve("/moved", {302, "", {{"Location", server.Url("/ok").toEncoded()}}, false});

    struct Case
    {
        const char* path;
        int status;
        QByteArray body;
    };
    for (const Case& c : {Case{"/ok?x=1", 200, "hello"}, Case{"/missing", 404, "nothing here"},
                          Case{"/moved", 302, ""}}) {
        SCOPED_TRACE(c.path);
        const qsizetype before = server.Requests().size();
        const platform::HttpResponse response = client.Get(server.Url(c.path));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_TRUE(response.error.isEmpty()) << response.error.toStdString();
        ASSERT_EQ(server.Requests().size(), before + 1) << "exactly one request";
        EXPECT_EQ(server.Requests().back().target, QByteArray(c.path));
        EXPECT_FALSE(server.Requests().back().headers.contains("proxy-authorization"));
    }
}

TEST_F(HttpClientTest, NoAnswerGivesStatusZeroAndAnError)
{
    server.Serve("/silent", {200, "", {}, true});
    client.SetTimeoutMs(200);
    const platform::HttpResponse timedOut = client.Get(server.Url("/silent"));
    EXPECT_EQ(timedOut.status, 0);
    EXPECT_FALSE(timedOut.error.isEmpty());

    QUrl closed;
    {
        LocalHttpServer gone;
        closed = gone.Url("/ok");
    }
    const platform::HttpResponse refused = client.Get(closed);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.isEmpty());
}

TEST_F(HttpClientTest, ProxySettingsReachTheRequest)
{
    server.Serve("/page", {200, "through the proxy", {}, false});
    server.RequireProxyAuth(true);
    client.SetProxy(
        MakeProxy(true, "127.0.0.1", QString::number(server.Port()), "alice", "s3cret-pw"));

    const platform::HttpResponse response = client.Get(QUrl("http://example.invalid/page"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "through the proxy");
    const LocalHttpServer::Request& last = server.Requests().back();
    EXPECT_EQ(last.target, "http://example.invalid/page");
    EXPECT_EQ(last.headers.value("proxy-authorization"),
              "Basic " + QByteArray("alice:s3cret-pw").toBase64());
}

TEST_F(HttpClientTest, RefusedProxyCredentialsEndTheRequestWithoutLeakingThem)
{
    server.RequireProxyAuth(true, true);
    client.SetTimeoutMs(5000);
    client.SetProxy({"127.0.0.1", server.Port(), "alice", "s3cret-pw"});

    const platform::HttpResponse response = client.Get(QUrl("http://example.invalid/page"));
    EXPECT_EQ(response.status, 407);
    EXPECT_EQ(server.Requests().size(), 2) << "one answer to the challenge, no endless retries";
    EXPECT_FALSE(response.error.contains("s3cret"));
    EXPECT_FALSE(response.body.contains("s3cret"));
}

} // namespace

namespace {

// Also a body Qt cannot unpack: it keeps the server's 200 with an error and no body.
TEST_F(HttpClientTest, ABodyCutShortOrNotUnpackedIsAFailureNotAnAnswer)
{
    const QByteArray body(20000, 'x');
    LocalHttpServer::Response cut{200, body, {}, false};
    cut.cutBodyAfter = 12000;
    server.Serve("/cut", cut);
    LocalHttpServer::Response closed{200, body, {}, false};
    closed.closeWithoutAnswer = true;
    server.Serve("/closed", closed);
    server.Serve("/whole", {200, body, {}, false});
    const QList<QPair<QByteArray, QByteArray>> gzip = {{"Content-Encoding", "gzip"}};
    server.Serve("/broken", {200, "not packed at all", gzip, false});
    // A packed body far larger than it came is taken for a bomb.
    server.Serve("/bomb", {200, LocalHttpServer::Gzip(QByteArray(1024, 'x'), 12 * 1024), gzip});
    server.Serve("/packed", {200, LocalHttpServer::Gzip(body), gzip});

    for (const char* path : {"/cut", "/closed", "/broken", "/bomb"}) {
        SCOPED_TRACE(path);
        const platform::HttpResponse response = client.Get(server.Url(path));
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.body.isEmpty());
        EXPECT_FALSE(response.error.isEmpty());
    }
    for (const char* path : {"/whole", "/packed"}) {
        SCOPED_TRACE(path);
        const platform::HttpResponse whole = client.Get(server.Url(path));
        EXPECT_EQ(whole.status, 200);
        EXPECT_EQ(whole.body, body);
    }
}

TEST_F(HttpClientTest, ABodyBeyondTheLargestOrACancelEndsTheRequest)
{
    server.Serve("/big", {200, QByteArray(64 * 1024 + 1, 'x'), {}, false});
    server.Serve("/fits", {200, QByteArray(64 * 1024, 'x'), {}, false});
    server.Serve("/silent", {200, "", {}, true});
    client.SetMaxBodyBytes(64 * 1024);
    const platform::HttpResponse big = client.Get(server.Url("/big"));
    EXPECT_EQ(big.status, 0);
    EXPECT_TRUE(big.body.isEmpty());
    EXPECT_EQ(big.error, "The answer is larger than 64 KB.");
    EXPECT_EQ(client.Get(server.Url("/fits")).status, 200);

    // The user's Cancel comes through the loop that waits for the answer.
    QTimer::singleShot(0, [this] { client.Cancel(); });
    const platform::HttpResponse cancelled = client.Get(server.Url("/silent"));
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.status, 0);
    EXPECT_EQ(client.Get(server.Url("/fits")).status, 200) << "the client works on";
}

TEST(HttpFailureText, SaysWhyInPlainWords)
{
    struct Case
    {
        platform::HttpResponse response;
        QString text;
    };
    const Case cases[] = {
        {{200, "x", {}}, ""},
        {{0, {}, "Connection refused"}, "Connection refused"},
        {{302, {}, {}},
         "The server sent the request to another address (HTTP 302); such "
         "redirects are not followed."},
        {{404, {}, {}}, "The server has no such file (HTTP 404)."},
        {{403, {}, {}}, "The server refused the request (HTTP 403)."},
        {{503, {}, {}}, "The server failed to answer (HTTP 503)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FailureText(c.response), c.text) << c.response.status;
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched)
{
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "data:,hello"}) {
        SCOPED_TRACE(url);
        const platform::HttpResponse response = client.Get(QUrl(url));
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.body.isEmpty());
        EXPECT_FALSE(response.error.isEmpty());
    }
    EXPECT_TRUE(server.Requests().isEmpty());
}

} // namespace

namespace {

using Response = LocalHttpServer::Response;

// The messages Qt and our code log while it lives.
class CaughtMessages
{
  public:
    CaughtMessages() : m_previous(qInstallMessageHandler(&CaughtMessages::Catch))
    {
        s_caught.clear();
    }
    ~CaughtMessages() { qInstallMessageHandler(m_previous); }
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;

    const QStringList& Texts() const { return s_caught; }

  private:
    static void Catch(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        s_caught << text;
    }

    static inline QStringList s_caught;
    QtMessageHandler m_previous;
};

TEST_F(HttpClientTest, TheProgramsExitCancelsAGetWhoseAnswerThenFindsNothing)
{
    Response late{200, "late", {}, false};
    late.delayMs = 500;
    server.Serve("/late", late);
    server.Serve("/ok", {200, "hello", {}, false});

    QCoreApplication::exit(0);
    const platform::HttpResponse response = client.Get(server.Url("/late"));
    EXPECT_FALSE(client.Running());
    // Past the moment the answer would have come.
    testsupport::ProcessEventsFor(1000);
    testsupport::EndQuitting();
    EXPECT_TRUE(response.cancelled);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.isEmpty());
    EXPECT_EQ(response.error, "The download was cancelled: the program is closing.");
    EXPECT_EQ(client.Get(server.Url("/ok")).body, "hello") << "the client works on";

    // A request started before, by another caller, is not that Get's to drop.
    server.Serve("/silent", {200, "", {}, true});
    bool otherEnded = false;
    client.Start(server.Url("/silent"), [&](const platform::HttpResponse&) { otherEnded = true; });
    QCoreApplication::exit(0);
    const bool refusedGetCancelled = client.Get(server.Url("/ok")).cancelled;
    const bool otherRuns = client.Running();
    testsupport::EndQuitting();
    EXPECT_TRUE(refusedGetCancelled);
    EXPECT_TRUE(otherRuns);
    client.Cancel();
    EXPECT_TRUE(otherEnded);
}

// However the answer is framed or packed, the client stops taking it at the largest body.
TEST_F(HttpClientTest, AnAnswerOverTheLargestIsNotReadOn)
{
    constexpr qint64 kLargest = 1024 * 1024;
    Response withLength{200, "line\n", {}, false};
    withLength.streamBytes = 100 * 1024 * 1024;
    Response chunked = withLength;
    chunked.chunked = true;
    Response noLength = withLength;
    noLength.noLength = true;
    // Unpacked twice the largest body, below what Qt takes for a bomb.
    const Response packed{
        200, LocalHttpServer::Gzip(QByteArray(1024, 'x'), 2048), {{"Content-Encoding", "gzip"}}};
    // Packing cannot shrink this one: its body on the wire is as long as unpacked.
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    QRandomGenerator(37).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    Response packedChunked{200, LocalHttpServer::Gzip(noise, 512), {{"Content-Encoding", "gzip"}}};
    packedChunked.chunked = true;
    packedChunked.streamBytes = packedChunked.body.size();
    struct Case
    {
        const char* name;
        Response answer;
    };
    const Case cases[] = {
        {"with its length", withLength},       {"chunked", chunked},
        {"without a length", noLength},        {"packed", packed},
        {"packed and chunked", packedChunked},
    };
    client.SetMaxBodyBytes(kLargest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve("/big", c.answer);
        const platform::HttpResponse response = client.Get(server.Url("/big"));
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.body.isEmpty());
        EXPECT_EQ(response.error.toStdString(), "The answer is larger than 1 MB.");
        if (c.answer.streamBytes > 0) {
            ASSERT_TRUE(
                testsupport::ProcessEventsUntil([&] { return server.Streamed("/big").closed; }));
            EXPECT_FALSE(server.Streamed("/big").whole)
                << server.Streamed("/big").written << " bytes written";
        }
    }
}

// A download that ends without its answer reads nothing of the reply it gave up.
TEST_F(HttpClientTest, AnEndedDownloadLeavesNoWarning)
{
    Response big{200, "x", {}, false};
    big.streamBytes = 10 * 1024 * 1024;
    big.chunked = true;
    server.Serve("/big", big);
    server.Serve("/silent", {200, "", {}, true});
    const CaughtMessages messages;
    client.SetMaxBodyBytes(64 * 1024);
    EXPECT_FALSE(client.Get(server.Url("/big")).error.isEmpty());
    client.SetTimeoutMs(100);
    EXPECT_FALSE(client.Get(server.Url("/silent")).error.isEmpty());
    client.SetTimeoutMs(30000);
    QTimer::singleShot(0, [this] { client.Cancel(); });
    EXPECT_TRUE(client.Get(server.Url("/silent")).cancelled);
    EXPECT_EQ(messages.Texts().join('\n').toStdString(), "");
}

// A header that never ends is read no further than the largest header, and a request given
// up for any reason closes its connection: the server sees it go.
TEST_F(HttpClientTest, AHeaderThatNeverEndsIsCutOffAndItsConnectionClosed)
{
    Response letters{200, "a", {}, false};
    letters.streamBytes = qint64(1024) * 1024 * 1024;
    letters.endlessHeader = true;
    Response lines = letters;
    lines.body = "X-Line: y\r\n";
    lines.streamBytes = 100 * 1024 * 1024;
    client.SetMaxBodyBytes(1024 * 1024);
    client.SetTimeoutMs(2000);
    for (const auto& [name, answer] :
         {std::pair{"one endless line", letters}, {"short lines", lines}}) {
        SCOPED_TRACE(name);
        server.Serve("/endless", answer);
        const platform::HttpResponse response = client.Get(server.Url("/endless"));
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.error.toStdString(), "The answer's header is larger than 64 KB.");
        ASSERT_TRUE(
            testsupport::ProcessEventsUntil([&] { return server.Streamed("/endless").closed; }));
        EXPECT_LT(server.Streamed("/endless").written, 1024 * 1024);
    }

    // A header that stops coming: the time limit, the user's Cancel and a dropped request.
    Response stalled = letters;
    stalled.streamBytes = 20;
    server.Serve("/stalled", stalled);
    client.SetTimeoutMs(300);
    EXPECT_EQ(client.Get(server.Url("/stalled")).error.toStdString(),
              "The server did not finish its answer within 0.3 seconds.");
    ASSERT_TRUE(
        testsupport::ProcessEventsUntil([&] { return server.Streamed("/stalled").closed; }));
    client.SetTimeoutMs(30000);
    const auto streaming = [&] { return server.Streamed("/stalled").whole; };
    for (const char* end : {"cancelled", "dropped"}) {
        SCOPED_TRACE(end);
        server.Serve("/stalled", stalled);
        auto other = std::make_unique<HttpClient>();
        bool called = false;
        other->Start(server.Url("/stalled"), [&](const platform::HttpResponse&) { called = true; });
        ASSERT_TRUE(testsupport::ProcessEventsUntil(streaming));
        if (end == std::string("cancelled"))
            other->Cancel();
        else
            other.reset();
        EXPECT_EQ(called, end == std::string("cancelled"));
        EXPECT_TRUE(
            testsupport::ProcessEventsUntil([&] { return server.Streamed("/stalled").closed; }));
    }
}

// Unpacking stops at the largest body: a bomb is named as one at once, however far it would
// unpack.
TEST_F(HttpClientTest, APackedBombIsRefusedBeforeItIsUnpacked)
{
    const QList<QPair<QByteArray, QByteArray>> gzip = {{"Content-Encoding", "gzip"}};
    server.Serve("/bomb", {200, LocalHttpServer::Gzip(QByteArray(1024 * 1024, 0), 256), gzip});
    client.SetMaxBodyBytes(64 * 1024 * 1024);
    client.SetTimeoutMs(10000);
    const platform::HttpResponse response = client.Get(server.Url("/bomb"));
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.error.startsWith("Decompression failed")) << response.error.toStdString();
}

} // namespace

namespace {

using Response = LocalHttpServer::Response;

// Only an answer that came to its end is whole: a packed stream cut short with a length that
// matches what came, or a body without a length that a reset broke off, is a failure.
TEST_F(HttpClientTest, ACutAnswerIsAFailureNotAWholeOne)
{
    QByteArray lines;
    for (int i = 0; i < 2000; ++i)
        lines += "2026-12-16;12:00;1.85;2.05 line " + QByteArray::number(i) + "\n";
    const QByteArray gzip = LocalHttpServer::Gzip(lines);
    const QByteArray zlib = qCompress(lines).mid(4);
    Response reset{200, lines, {}, false};
    reset.noLength = true;
    reset.streamBytes = lines.size();
    reset.resetAtEnd = true;
    Response closed = reset;
    closed.resetAtEnd = false;
    struct Case
    {
        const char* name;
        Response answer;
        const char* error; // how it begins; none for a whole answer
    };
    const Case cases[] = {
        {"gzip cut short",
         {200, gzip.left(gzip.size() / 3), {{"Content-Encoding", "gzip"}}},
         "The packed answer breaks off before its end."},
        {"deflate cut short",
         {200, zlib.left(zlib.size() / 3), {{"Content-Encoding", "deflate"}}},
         "The packed answer breaks off before its end."},
        {"no length, reset", reset, "The connection broke off in the middle of the answer"},
        {"no length, closed in order", closed, nullptr},
        {"gzip whole", {200, gzip, {{"Content-Encoding", "gzip"}}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve("/odds", c.answer);
        const platform::HttpResponse response = client.Get(server.Url("/odds"));
        if (c.error) {
            EXPECT_EQ(response.status, 0);
            EXPECT_TRUE(response.body.isEmpty());
            EXPECT_TRUE(response.error.startsWith(c.error)) << response.error.toStdString();
        } else {
            EXPECT_EQ(response.status, 200) << response.error.toStdString();
            EXPECT_EQ(response.body, lines);
        }
    }
}

// A download that keeps coming outlives a limit on stalls; one that stops does not, and a
// limit on the whole request still holds where it is set.
TEST_F(HttpClientTest, ALimitOnStallsLetsASlowDownloadFinish)
{
    Response trickle{200, "update line;\n", {}, false};
    trickle.streamBytes = 160 * 1024;
    trickle.pieceBytes = 8 * 1024;
    trickle.pieceEveryMs = 50; // about a second in all
    server.Serve("/slow", trickle);
    Response stops = trickle;
    stops.pieceEveryMs = 60 * 60 * 1000; // the first piece, then nothing
    server.Serve("/stops", stops);
    server.Serve("/silent", {200, "", {}, true});

    client.SetTimeoutMs(0);
    client.SetStallLimitMs(400);
    const platform::HttpResponse slow = client.Get(server.Url("/slow"));
    EXPECT_EQ(slow.status, 200) << slow.error.toStdString();
    EXPECT_EQ(slow.body.size(), trickle.streamBytes);
    EXPECT_EQ(client.Get(server.Url("/stops")).error.toStdString(),
              "The server sent nothing more of its answer for 0.4 seconds.");
    EXPECT_EQ(client.Get(server.Url("/silent")).error.toStdString(),
              "The server did not answer within 0.4 seconds.");

    client.SetStallLimitMs(0);
    client.SetTimeoutMs(400);
    EXPECT_EQ(client.Get(server.Url("/slow")).error.toStdString(),
              "The server did not finish its answer within 0.4 seconds.");
}

// What is not an answer of HTTP/1.1, or frames its body loosely, fails at once and says so.
TEST_F(HttpClientTest, AnAnswerNotHttpOrLooselyFramedFailsAtOnce)
{
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const auto raw = [](const QByteArray& bytes) {
        Response answer;
        answer.raw = bytes;
        return answer;
    };
    // HTTP/2's settings frame, with no line end, and the connection left open.
    Response http2 =
        raw(QByteArray("\x00\x00\x12\x04\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x64", 15));
    http2.rawKeepsOpen = true;
    struct Case
    {
        const char* name;
        Response answer;
        const char* error;
    };
    const Case cases[] = {
        {"HTTP/2 frames", http2, "The server's answer is not HTTP."},
        {"two lengths", raw(ok + "Content-Length: 4\r\nContent-Length: 2\r\n\r\nodds"),
         "The server's answer states two different lengths."},
        {"a chunk size with 0x",
         raw(ok + "Transfer-Encoding: chunked\r\n\r\n0x4\r\nodds\r\n0\r\n\r\n"),
         "The server's answer is not HTTP."},
        {"packed, then chunked",
         raw(ok + "Transfer-Encoding: gzip, chunked\r\n\r\n4\r\nodds\r\n0\r\n\r\n"),
         "The server's answer is framed in a way not read here: a transfer coding other than "
         "chunks alone."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve("/odds", c.answer);
        const platform::HttpResponse response = client.Get(server.Url("/odds"));
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.body.isEmpty());
        EXPECT_EQ(response.error.toStdString(), c.error);
    }
}

} // namespace

namespace {

using Response = LocalHttpServer::Response;

// Every byte that comes counts against the limit on stalls: a header, a proxy's answer or a
// TLS handshake that trickles goes on; one that stops is named for what stopped.
TEST_F(HttpClientTest, EveryByteThatComesCountsAgainstTheStallLimit)
{
    Response trickled{200, "odds", {}, false};
    trickled.pieceBytes = 1;
    trickled.pieceEveryMs = 40; // the header's second line alone takes most of a second
    server.Serve("/trickled", trickled);
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    secure.Serve("/odds", {200, "odds", {}, false});
    LocalProxy slow;
    slow.Trickle(64, 25); // its answer and the handshake's bytes, over a second or so
    Response stops{200, "a", {}, false};
    stops.streamBytes = 20;
    stops.endlessHeader = true;
    server.Serve("/stops", stops);

    client.SetTimeoutMs(0);
    client.SetStallLimitMs(250);
    client.SetCaCertificates(LocalHttpServer::TestCa());
    const platform::HttpResponse header = client.Get(server.Url("/trickled"));
    EXPECT_EQ(header.status, 200) << header.error.toStdString();
    EXPECT_EQ(header.body, "odds");
    client.SetProxy({"127.0.0.1", slow.Port(), {}, {}});
    const platform::HttpResponse tunnel = client.Get(secure.Url("/odds"));
    EXPECT_EQ(tunnel.status, 200) << tunnel.error.toStdString();
    EXPECT_EQ(tunnel.body, "odds");
    client.SetProxy({});
    EXPECT_EQ(client.Get(server.Url("/stops")).error.toStdString(),
              "The server sent nothing more of its answer for 0.25 seconds.");
}

// What libcurl finds wrong with an answer is said in plain words, and a password in the
// address is not among them.
TEST_F(HttpClientTest, FailuresFoundByLibcurlAreSaidInPlainWords)
{
    const auto open = [](const QByteArray& bytes) {
        Response answer;
        answer.raw = bytes;
        answer.rawKeepsOpen = true;
        return answer;
    };
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const quint16 closedPort = LocalHttpServer::ClosedPort();
    struct Case
    {
        const char* name;
        Response answer;
        QString url; // the server's path when empty
        QString error;
    };
    const Case cases[] = {
        {"a chunk size that never ends",
         open(ok + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray(40, 'f')),
         {},
         "The server's answer is not HTTP."},
        {"a status line over 100 KB",
         open(ok.left(13) + QByteArray(110 * 1024, 'x')),
         {},
         "The answer's header is larger than 64 KB."},
        {"a password in the address",
         {},
         QStringLiteral("http://bob:hunter2@127.0.0.1:%1/odds").arg(closedPort),
         QStringLiteral("Could not connect to the server 127.0.0.1:%1 (Connection refused).")
             .arg(closedPort)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve("/odds", c.answer);
        const platform::HttpResponse response =
            client.Get(c.url.isEmpty() ? server.Url("/odds") : QUrl(c.url));
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.error.toStdString(), c.error.toStdString());
    }
}

} // namespace
