#include "platform/CurlTransfer.h"
#include "platform/HttpClient.h"
#include "support/FloodingPeer.h"
#include "support/LocalHttpServer.h"
#include "support/LocalProxy.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::HttpClient;
using platform::HttpResponse;
using platform::MakeProxy;

constexpr const char* kSecret = "s3cret-pw";

// A web server that asks for proxy credentials, as one that wants the password would.
LocalHttpServer::Response AskingForTheProxyPassword()
{
    return {407, "who are you?", {{"Proxy-Authenticate", "Basic realm=\"give it\""}}, false};
}

bool AnyRequestCarriesProxyCredentials(const LocalHttpServer& server)
{
    for (const LocalHttpServer::Request& request : server.Requests()) {
        if (request.headers.contains("proxy-authorization"))
            return true;
    }
    return false;
}

// The proxy's credentials go to the proxy, on the connection to it, and nowhere else.
TEST(HttpClientProxy, ThePasswordGoesToTheProxyAloneNeverToTheServer)
{
    // Through a proxy's tunnel: the server's 407 comes from inside it.
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    secure.Serve("/asks", AskingForTheProxyPassword());
    LocalProxy proxy;
    proxy.RequireCredentials({"Basic realm=\"proxy\""}, "alice", kSecret);
    HttpClient tunnelled;
    tunnelled.SetCaCertificates(LocalHttpServer::TestCa());
    tunnelled.SetProxy({"127.0.0.1", proxy.Port(), "alice", kSecret});
    const HttpResponse throughTunnel = tunnelled.Get(secure.Url("/asks"));
    EXPECT_EQ(throughTunnel.status, 407);
    EXPECT_EQ(platform::FailureText(throughTunnel), "The server refused the request (HTTP 407).");
    ASSERT_FALSE(secure.Requests().isEmpty());
    EXPECT_FALSE(AnyRequestCarriesProxyCredentials(secure));
    EXPECT_EQ(proxy.Requests().back().method, "CONNECT");
    EXPECT_EQ(proxy.Credentials().back(), "Basic " + QByteArray("alice:s3cret-pw").toBase64());

    // Use proxy on with no proxy address but a user: a direct request, without credentials.
    LocalHttpServer plain;
    plain.Serve("/asks", AskingForTheProxyPassword());
    HttpClient direct;
    direct.SetProxy(MakeProxy(true, "", "", "alice", kSecret));
    const HttpResponse straight = direct.Get(plain.Url("/asks"));
    EXPECT_EQ(straight.status, 407);
    EXPECT_EQ(plain.Requests().size(), 1);
    EXPECT_FALSE(AnyRequestCarriesProxyCredentials(plain));
}

// Every scheme a proxy asks for is answered as it asks, and a proxy that does not offer
// Basic never gets the password in the clear.
TEST(HttpClientProxy, AnswersTheSchemeTheProxyAsksFor)
{
    LocalHttpServer server;
    server.Serve("/page", {200, "through", {}, false});
    const QByteArray digest = QByteArray("Digest realm=\"") + LocalProxy::kRealm + "\", nonce=\"" +
                              LocalProxy::kNonce + "\", qop=\"auth\"";
    struct Case
    {
        const char* name;
        QList<QByteArray> challenges;
        const char* scheme; // of the credentials sent last
        bool through;       // the test proxy checks Basic and Digest only
    };
    const Case cases[] = {
        {"Basic", {"Basic realm=\"proxy\""}, "Basic ", true},
        {"Digest, with basic in its realm", {digest}, "Digest ", true},
        {"several headers, Basic in a later one",
         {"Negotiate", "Basic realm=\"proxy\""},
         "Basic ",
         true},
        {"NTLM", {"NTLM"}, "NTLM ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalProxy proxy;
        proxy.RequireCredentials(c.challenges, "alice", kSecret);
        HttpClient client;
        client.SetProxy({"127.0.0.1", proxy.Port(), "alice", kSecret});
        const HttpResponse response = client.Get(server.Url("/page"));
        if (c.through) {
            EXPECT_EQ(response.status, 200) << response.error.toStdString();
            EXPECT_EQ(response.body, "through");
        }
        ASSERT_FALSE(proxy.Credentials().isEmpty());
        EXPECT_TRUE(proxy.Credentials().back().startsWith(c.scheme))
            << proxy.Credentials().back().toStdString();
        if (QByteArray(c.scheme) != "Basic ") {
            for (const QByteArray& sent : proxy.Credentials())
                EXPECT_FALSE(sent.startsWith("Basic")) << sent.toStdString();
        }
    }
    EXPECT_FALSE(AnyRequestCarriesProxyCredentials(server));
}

// The proxy is the one of the settings: one that the environment names is not used, with
// the settings' proxy or without one.
TEST(HttpClientProxy, TheEnvironmentNamesNoProxy)
{
    LocalHttpServer server;
    server.Serve("/page", {200, "direct", {}, false});
    LocalProxy named;
    LocalProxy configured;
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(named.Port());
    const char* variables[] = {"http_proxy", "HTTPS_PROXY", "ALL_PROXY", "no_proxy"};
    QList<QByteArray> before;
    for (const char* name : variables)
        before << qgetenv(name);
    qputenv("http_proxy", address);
    qputenv("HTTPS_PROXY", address);
    qputenv("ALL_PROXY", address);
    // An exception list that would lead past the settings' proxy.
    qputenv("no_proxy", "127.0.0.1");
    HttpClient direct;
    const HttpResponse straight = direct.Get(server.Url("/page"));
    HttpClient proxied;
    proxied.SetProxy({"127.0.0.1", configured.Port(), {}, {}});
    const HttpResponse through = proxied.Get(server.Url("/page"));
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i].isNull())
            qunsetenv(variables[i]);
        else
            qputenv(variables[i], before[i]);
    }
    EXPECT_EQ(straight.body, "direct");
    EXPECT_EQ(through.body, "direct");
    EXPECT_TRUE(named.Requests().isEmpty());
    EXPECT_EQ(configured.Requests().size(), 1);
}

// A failure of the connection names what failed: the secure connection, the proxy.
TEST(HttpClientProxy, FailuresOfTheSecureConnectionAndTheProxyAreNamed)
{
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    secure.Serve("/page", {200, "secret page", {}, false});
    HttpClient client;
    // The system's authorities know nothing of the test's.
    const HttpResponse untrusted = client.Get(secure.Url("/page"));
    EXPECT_EQ(untrusted.status, 0);
    EXPECT_TRUE(untrusted.error.startsWith(
        QStringLiteral("The secure connection to the server 127.0.0.1:%1 failed: ")
            .arg(secure.Port())))
        << untrusted.error.toStdString();
    EXPECT_TRUE(untrusted.error.contains("certificate")) << untrusted.error.toStdString();
    client.SetCaCertificates(LocalHttpServer::TestCa());
    EXPECT_EQ(client.Get(secure.Url("/page")).body, "secret page");

    LocalProxy refusing;
    refusing.RequireCredentials({"Basic realm=\"proxy\""}, "alice", "another password");
    const quint16 closedPort = LocalHttpServer::ClosedPort();
    struct Case
    {
        const char* name;
        quint16 port;
        QUrl url;
        QString error;
    };
    const Case cases[] = {
        {"credentials refused, plain", refusing.Port(), QUrl("http://example.invalid/page"),
         "The proxy refused the user name and password (HTTP 407)."},
        {"credentials refused, tunnel", refusing.Port(), secure.Url("/page"),
         "The proxy refused the user name and password (HTTP 407)."},
        {"proxy down", closedPort, QUrl("http://example.invalid/page"),
         QStringLiteral("Could not connect to the proxy 127.0.0.1:%1 (Connection refused).")
             .arg(closedPort)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.SetProxy({"127.0.0.1", c.port, "alice", kSecret});
        const HttpResponse response = client.Get(c.url);
        EXPECT_EQ(platform::FailureText(response).toStdString(), c.error.toStdString());
        EXPECT_FALSE(response.error.contains(kSecret));
    }
}

} // namespace

namespace {

using platform::HttpClient;
using platform::HttpResponse;

QByteArray DigestChallenge(const QByteArray& more = {})
{
    return QByteArray("Digest realm=\"") + LocalProxy::kRealm + "\", nonce=\"" +
           LocalProxy::kNonce + "\", qop=\"auth\"" + more;
}

bool AnyBasic(const QByteArrayList& credentials)
{
    return std::any_of(credentials.begin(), credentials.end(),
                       [](const QByteArray& sent) { return sent.startsWith("Basic"); });
}

// A GET of one of the test's servers through the proxy, as `user` with the test's password
// (none without a user).
HttpResponse GetThrough(const LocalProxy& proxy, const char* user, const QUrl& url,
                        qint64 maxBodyBytes = 0)
{
    HttpClient client;
    client.SetCaCertificates(LocalHttpServer::TestCa());
    client.SetMaxBodyBytes(maxBodyBytes);
    client.SetProxy({"127.0.0.1", proxy.Port(), user, user[0] ? kSecret : ""});
    return client.Get(url);
}

// A plain and a secure web server, each with the update's status at /update.php.
struct StatusServers
{
    StatusServers()
    {
        for (LocalHttpServer* server : {&plain, &secure})
            server->Serve("/update.php", {200, "status", {}, false});
    }
    LocalHttpServer plain;
    LocalHttpServer secure{LocalHttpServer::Tls{}};
};

// Digest and NTLM are answered as a proxy expects them: Digest's uri is the request line's,
// query included, and NTLM's three messages keep to one connection, its last awaited.
TEST(HttpClientProxy, DigestAndNtlmGetThroughForPlainAndSecureAddresses)
{
    StatusServers servers;
    struct Case
    {
        const char* name;
        QByteArray challenge;
        const LocalHttpServer* server;
        int requests; // of the whole exchange
    };
    const Case cases[] = {
        {"Digest, plain", DigestChallenge(), &servers.plain, 2},
        {"Digest, secure", DigestChallenge(), &servers.secure, 2},
        {"NTLM, plain", "NTLM", &servers.plain, 3},
        {"NTLM, secure", "NTLM", &servers.secure, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalProxy proxy;
        proxy.RequireCredentials({c.challenge}, "alice", kSecret);
        const HttpResponse response =
            GetThrough(proxy, "alice", c.server->Url("/update.php?version=120&l=E"));
        EXPECT_EQ(response.status, 200) << response.error.toStdString();
        EXPECT_EQ(response.body, "status");
        ASSERT_EQ(proxy.Requests().size(), c.requests);
        EXPECT_FALSE(AnyBasic(proxy.Credentials()));
        if (c.challenge == "NTLM") {
            EXPECT_TRUE(proxy.NtlmCompleted());
            EXPECT_EQ(proxy.Connections()[1], proxy.Connections()[2]) << "one connection";
        }
    }
}

// The password goes only in the scheme the proxy asked for, and only for the rounds that
// scheme takes. A 407 from inside the tunnel is the server's: it ends the request at once,
// and the proxy is not asked again.
TEST(HttpClientProxy, ThePasswordGoesInTheProxysSchemeAloneAndNoMoreOftenThanItTakes)
{
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    secure.Serve("/asks", AskingForTheProxyPassword());
    LocalHttpServer plain;
    plain.Serve("/page", {200, "through", {}, false});
    const QString serverRefused = "The server refused the request (HTTP 407).";
    const QString proxyRefused = "The proxy refused the user name and password (HTTP 407).";
    enum class Proxy { Digest, Ntlm, DigestThenBasic, NtlmAlwaysClosing, NtlmThenDigestToo };
    struct Case
    {
        const char* name;
        Proxy proxy;
        const LocalHttpServer* server;
        const char* path;
        QString error;
        int proxyRequests;
    };
    const Case cases[] = {
        {"Digest proxy, the server asks in Basic", Proxy::Digest, &secure, "/asks", serverRefused,
         2},
        {"NTLM proxy, the server asks in Basic", Proxy::Ntlm, &secure, "/asks", serverRefused, 3},
        {"Digest refused, then Basic offered", Proxy::DigestThenBasic, &plain, "/page",
         proxyRefused, 2},
        {"NTLM starting over, plain", Proxy::NtlmAlwaysClosing, &plain, "/page", proxyRefused, 2},
        {"NTLM starting over, secure", Proxy::NtlmAlwaysClosing, &secure, "/asks", proxyRefused, 2},
        {"NTLM, then its challenge beside Digest, plain", Proxy::NtlmThenDigestToo, &plain, "/page",
         proxyRefused, 2},
        {"NTLM, then its challenge beside Digest, secure", Proxy::NtlmThenDigestToo, &secure,
         "/asks", proxyRefused, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalProxy proxy;
        switch (c.proxy) {
        case Proxy::Digest:
            proxy.RequireCredentials({DigestChallenge()}, "alice", kSecret);
            break;
        case Proxy::Ntlm:
            proxy.RequireCredentials({"NTLM"}, "alice", kSecret);
            break;
        case Proxy::DigestThenBasic:
            proxy.RequireCredentials({DigestChallenge()}, "alice", "another password");
            proxy.ChallengeCredentialsWith({"Basic realm=\"proxy\""});
            break;
        case Proxy::NtlmAlwaysClosing:
            proxy.RequireCredentials({"NTLM"}, "alice", kSecret);
            proxy.RefuseAll();
            proxy.CloseAfterEachChallenge();
            break;
        case Proxy::NtlmThenDigestToo:
            // libcurl would answer the second round in Digest, the better scheme.
            proxy.RequireCredentials({"NTLM"}, "alice", kSecret);
            proxy.OfferBesideNtlm({DigestChallenge()});
            break;
        }
        const qsizetype serverRequests = c.server->Requests().size();
        const HttpResponse response = GetThrough(proxy, "alice", c.server->Url(c.path));
        EXPECT_EQ(platform::FailureText(response).toStdString(), c.error.toStdString());
        EXPECT_TRUE(response.body.isEmpty());
        EXPECT_EQ(proxy.Requests().size(), c.proxyRequests);
        EXPECT_FALSE(AnyBasic(proxy.Credentials()));
        for (const QByteArray& sent : proxy.Credentials())
            EXPECT_FALSE(sent.startsWith("Digest") && c.proxy != Proxy::Digest &&
                         c.proxy != Proxy::DigestThenBasic)
                << "a scheme the proxy did not ask for first";
        const qsizetype reached = c.error == serverRefused ? 1 : 0;
        EXPECT_EQ(c.server->Requests().size() - serverRequests, reached);
    }
    EXPECT_FALSE(AnyRequestCarriesProxyCredentials(secure));
    EXPECT_FALSE(AnyRequestCarriesProxyCredentials(plain));
}

// A proxy that answers the tunnel's request with a challenge whose body keeps coming cannot
// hold the program: libcurl reads it a byte at a time, and the request ends when it has read
// more than the largest page, however fast it comes, or at once on Cancel. Its connection
// closes long before the proxy would stop.
TEST(HttpClientProxy, AProxyAnswerThatNeverPausesHoldsNothing)
{
    const QByteArray head = "HTTP/1.1 407 Proxy Authentication Required\r\n"
                            "Proxy-Authenticate: Basic realm=\"proxy\"\r\n"
                            "Content-Length: 100000000000\r\n\r\n";
    const QString tooLarge = "The proxy's page that asks for the password is larger than 256 KB.";
    struct Case
    {
        const char* name;
        int everyMs; // a piece of 64 KB every so often; 0: as fast as it goes
        int cancelAfterMs;
    };
    const Case cases[] = {
        {"at full speed", 0, 0},
        {"at full speed, cancelled", 0, 100},
        {"64 KB every half second", 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloodingPeer::Plan plan{head, QByteArray(64 * 1024, 'x'), 30000};
        plan.everyMs = c.everyMs;
        plan.slice = 64 * 1024;
        FloodingPeer proxy(plan);
        HttpClient client;
        client.SetProxy({"127.0.0.1", proxy.Port(), "alice", kSecret});
        const QObject scope;
        if (c.cancelAfterMs > 0)
            QTimer::singleShot(c.cancelAfterMs, &scope, [&client] { client.Cancel(); });
        const HttpResponse response = client.Get(QUrl("https://example.invalid/update.php"));
        EXPECT_EQ(response.status, 0);
        // Its count is whole once it has stopped.
        EXPECT_TRUE(proxy.ClosedByTheClient());
        if (c.cancelAfterMs > 0) {
            EXPECT_TRUE(response.cancelled || response.error == tooLarge)
                << response.error.toStdString();
        } else {
            EXPECT_EQ(response.error, tooLarge);
            // Read up to its count: not ended sooner by anything else.
            EXPECT_GE(proxy.Sent() - head.size(), platform::CurlTransfer::kMaxChallengeBodyBytes);
        }
    }
}

// The page of a challenge that libcurl answers counts by what came on the socket after its
// header, also what libcurl parses itself and never hands on (a chunk's endless extension),
// for a plain request as for the tunnel's: with the update's settings (no whole-request limit)
// it is the count that ends the request, not a limit of time.
TEST(HttpClientProxy, TheChallengesPageCountsWhatCameOnTheSocket)
{
    const QString tooLarge = "The proxy's page that asks for the password is larger than 256 KB.";
    const QByteArray challenge = "HTTP/1.1 407 Proxy Authentication Required\r\n"
                                 "Proxy-Authenticate: Basic realm=\"proxy\"\r\n";
    struct Case
    {
        const char* name;
        const char* url;
        QByteArray head;
        QByteArray piece;
    };
    const char* plain = "http://example.invalid/update.php";
    const char* secure = "https://example.invalid/update.php";
    const QByteArray chunked = challenge + "Transfer-Encoding: chunked\r\n\r\n";
    const Case cases[] = {
        {"plain, a chunk's endless extension", plain, chunked + "1;", QByteArray(64 * 1024, 'a')},
        {"secure, a chunk's endless extension", secure, chunked + "1;", QByteArray(64 * 1024, 'a')},
        {"secure, a length", secure, challenge + "Content-Length: 100000000000\r\n\r\n",
         QByteArray(64 * 1024, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloodingPeer proxy(c.head, c.piece, 20000);
        HttpClient client;
        client.SetTimeoutMs(0);
        client.SetStallLimitMs(30000);
        client.SetMaxBodyBytes(64 * 1024 * 1024);
        client.SetProxy({"127.0.0.1", proxy.Port(), "alice", kSecret});
        const HttpResponse response = client.Get(QUrl(c.url));
        EXPECT_EQ(response.error.toStdString(), tooLarge.toStdString());
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(proxy.ClosedByTheClient()) << "before the proxy stopped";
        EXPECT_GE(proxy.Sent() - c.head.size(), platform::CurlTransfer::kMaxChallengeBodyBytes);
    }
}

// A proxy's page with its challenge is no answer: a large one (a branded page) passes before
// the password goes, for a plain request and for the tunnel's, also for a request whose answer
// may be small; without a user the proxy is said to ask for one.
TEST(HttpClientProxy, ALargePageWithTheChallengeStopsNoRequest)
{
    StatusServers servers;
    const QString asks = "The proxy asks for a user name and password (HTTP 407).";
    struct Case
    {
        const char* name;
        const LocalHttpServer* server;
        const char* user;
        qint64 maxBody;
        QString error;
    };
    const Case cases[] = {
        {"plain, with the password", &servers.plain, "alice", 0, {}},
        {"secure, with the password", &servers.secure, "alice", 0, {}},
        {"the update's status, with the password", &servers.plain, "alice", 64 * 1024, {}},
        {"plain, no user", &servers.plain, "", 0, asks},
        {"secure, no user", &servers.secure, "", 0, asks},
        {"the update's status, no user", &servers.plain, "", 64 * 1024, asks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalProxy proxy;
        proxy.RequireCredentials({"Basic realm=\"proxy\""}, "alice", kSecret);
        proxy.ChallengePage("<html>" + QByteArray(100 * 1024, 'p') + "</html>");
        const HttpResponse response =
            GetThrough(proxy, c.user, c.server->Url("/update.php?version=120&l=E"), c.maxBody);
        EXPECT_EQ(response.error.toStdString(), c.error.toStdString());
        EXPECT_EQ(response.status, c.error.isEmpty() ? 200 : c.server == &servers.plain ? 407 : 0);
        EXPECT_EQ(response.body, c.error.isEmpty() ? "status" : "");
    }
}

// A proxy that asks for a way of signing in that the program does not speak is told so,
// whether or not a user is set: no password went.
TEST(HttpClientProxy, AProxyThatAsksForAnotherWayOfSigningInIsNamed)
{
    StatusServers servers;
    struct Case
    {
        const char* name;
        QByteArray challenge; // empty: a 407 without any
        const LocalHttpServer* server;
        const char* user;
    };
    const Case cases[] = {
        {"Negotiate alone, plain", "Negotiate", &servers.plain, "alice"},
        {"Negotiate alone, secure", "Negotiate", &servers.secure, "alice"},
        {"a bare 407, plain", "", &servers.plain, "alice"},
        {"a bare 407, secure", "", &servers.secure, "alice"},
        {"Negotiate alone, no user", "Negotiate", &servers.plain, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalProxy proxy;
        proxy.RequireCredentials({c.challenge}, "alice", kSecret);
        const HttpResponse response = GetThrough(proxy, c.user, c.server->Url("/update.php"));
        EXPECT_EQ(response.error.toStdString(),
                  "The proxy asks for a way of signing in that this program does not speak "
                  "(HTTP 407).");
        EXPECT_EQ(proxy.Requests().size(), 1);
        EXPECT_TRUE(proxy.Credentials().isEmpty());
    }
}

// A challenge that libcurl cannot answer after all, once it has read it, ends the request as
// the proxy's 407: no password could go with a Digest challenge without a nonce (the way it
// asks is not one this program speaks), and NTLM's exchange is refused when the proxy closes
// the connection its challenge came on.
TEST(HttpClientProxy, AChallengeThatCannotBeAnsweredAfterAllIsTheProxys)
{
    StatusServers servers;
    const QString anotherWay =
        "The proxy asks for a way of signing in that this program does not speak (HTTP 407).";
    const QString refused = "The proxy refused the user name and password (HTTP 407).";
    const QByteArray noNonce = QByteArray("Digest realm=\"") + LocalProxy::kRealm + "\"";
    struct Case
    {
        const char* name;
        QByteArray challenge;
        bool closes; // after each challenge
        QByteArray page;
        const LocalHttpServer* server;
        QString error;
        int proxyRequests;
    };
    const QByteArray page = "<html>\r\n<body>Access denied.</body>\r\n</html>\r\n";
    const Case cases[] = {
        {"Digest without a nonce, plain", noNonce, false, {}, &servers.plain, anotherWay, 1},
        {"Digest without a nonce, with a page, plain", noNonce, false, page, &servers.plain,
         anotherWay, 1},
        {"Digest without a nonce, secure", noNonce, false, page, &servers.secure, anotherWay, 1},
        {"NTLM's challenge, then a close, plain", "NTLM", true, {}, &servers.plain, refused, 2},
        {"NTLM's challenge, then a close, with a page, plain", "NTLM", true, page, &servers.plain,
         refused, 2},
        {"NTLM's challenge, then a close, secure", "NTLM", true, page, &servers.secure, refused, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalProxy proxy;
        proxy.RequireCredentials({c.challenge}, "alice", kSecret);
        proxy.ChallengePage(c.page);
        if (c.closes)
            proxy.CloseAfterEachChallenge();
        const HttpResponse response = GetThrough(proxy, "alice", c.server->Url("/update.php"));
        EXPECT_EQ(response.error.toStdString(), c.error.toStdString());
        EXPECT_EQ(response.status, c.server == &servers.plain ? 407 : 0);
        EXPECT_TRUE(response.body.isEmpty());
        EXPECT_EQ(proxy.Requests().size(), c.proxyRequests);
        EXPECT_FALSE(AnyBasic(proxy.Credentials()));
    }
}

// What a hostile proxy sends in answer to the tunnel's request, or with a challenge whose body
// libcurl reads past our reader, is capped and named for what it is.
TEST(HttpClientProxy, AnOversizedAnswerOfTheProxyIsNamed)
{
    struct Case
    {
        const char* name;
        QByteArray head;
        QByteArray piece;
        const char* url;
        const char* error;
    };
    const char* secure = "https://example.invalid/update.php";
    const Case cases[] = {
        {"endless header lines", "HTTP/1.1 407 Proxy Authentication Required\r\n", "X-Line: y\r\n",
         secure, "The proxy's answer is larger than 64 KB."},
        {"one endless line", "HTTP/1.1 200 Connection established\r\nX-Line: ", "y", secure,
         "The proxy's answer has a line longer than 16 KB."},
        {"a challenge's endless body",
         "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n"
         "Content-Length: 100000000000\r\n\r\n",
         QByteArray(1024, 'x'), "http://example.invalid/update.php",
         "The proxy's page that asks for the password is larger than 256 KB."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloodingPeer proxy(c.head, c.piece, 20000);
        HttpClient client;
        client.SetProxy({"127.0.0.1", proxy.Port(), "alice", kSecret});
        const HttpResponse response = client.Get(QUrl(c.url));
        EXPECT_EQ(response.error.toStdString(), c.error);
        EXPECT_TRUE(proxy.ClosedByTheClient());
    }
}

} // namespace
