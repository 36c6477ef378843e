#include "platform/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/LocalProxy.h"

#include <gtest/gtest.h>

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
    quint16 closedPort = 0;
    {
        LocalProxy gone;
        closedPort = gone.Port();
    }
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
