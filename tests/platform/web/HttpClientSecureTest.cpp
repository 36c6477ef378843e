#include "platform/CurlLibrary.h"
#include "platform/HttpClient.h"
#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::HttpClient;
using platform::HttpResponse;
using Response = LocalHttpServer::Response;

// A secure server is trusted only when it speaks TLS 1.2 or later, and what breaks its
// connection is said in plain words, without the password of its address.
TEST(HttpClientSecure, RefusesOldTlsAndSaysWhatBrokeOff)
{
    LocalHttpServer old{LocalHttpServer::Tls{true}};
    old.Serve("/page", {200, "secret page", {}, false});
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    Response reset{200, "odds line\n", {}, false};
    reset.noLength = true;
    reset.streamBytes = 20000;
    reset.resetAtEnd = true;
    secure.Serve("/reset", reset);
    secure.Serve("/page", {200, "secret page", {}, false});

    HttpClient client;
    client.SetCaCertificates(LocalHttpServer::TestCa());
    const HttpResponse tooOld = client.Get(old.Url("/page"));
    EXPECT_EQ(tooOld.status, 0);
    EXPECT_EQ(tooOld.error.toStdString(),
              QStringLiteral("The secure connection to the server 127.0.0.1:%1 failed: the "
                             "server speaks only versions of TLS older than 1.2.")
                  .arg(old.Port())
                  .toStdString());
    EXPECT_TRUE(old.Requests().isEmpty());

    const HttpResponse cut = client.Get(secure.Url("/reset"));
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(cut.error.toStdString(),
              "The connection broke off in the middle of the answer (Connection reset by peer).");

    HttpClient untrusting;
    QUrl withPassword = secure.Url("/page");
    withPassword.setUserInfo("bob:hunter2");
    const HttpResponse refused = untrusting.Get(withPassword);
    EXPECT_TRUE(refused.error.startsWith(
        QStringLiteral("The secure connection to the server 127.0.0.1:%1 failed: ")
            .arg(secure.Port())))
        << refused.error.toStdString();
    EXPECT_FALSE(refused.error.contains("hunter2") || refused.error.contains("bob"));
}

// The system's authorities are read once a run, not by every secure request: they judge the
// test's server, whose authority they do not hold, the same each time.
TEST(HttpClientSecure, TheSystemsAuthoritiesAreReadOnceARun)
{
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    secure.Serve("/page", {200, "secret page", {}, false});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        HttpClient client;
        const HttpResponse response = client.Get(secure.Url("/page"));
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.error.contains("certificate")) << response.error.toStdString();
        EXPECT_EQ(platform::CurlLibrary::SystemCertificateReads(), 1);
    }
}

// Run by the next test in a process of its own, with SSLKEYLOGFILE set: a secure download.
TEST(HttpClientSecure, DISABLED_FetchesASecurePage)
{
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    secure.Serve("/page", {200, "secret page", {}, false});
    HttpClient client;
    client.SetCaCertificates(LocalHttpServer::TestCa());
    EXPECT_EQ(client.Get(secure.Url("/page")).body, "secret page");
    EXPECT_TRUE(qEnvironmentVariableIsSet("SSLKEYLOGFILE")) << "the environment is left as it was";
}

// The environment does not make the client write its TLS secrets to a file.
TEST(HttpClientSecure, TheSecretsOfAConnectionGoToNoFile)
{
    QTemporaryDir dir;
    const QString keys = dir.filePath("keys.log");
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SSLKEYLOGFILE", keys);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests",
               "--gtest_filter=HttpClientSecure.DISABLED_FetchesASecurePage"});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_TRUE(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
        << run.readAll().constData();
    EXPECT_FALSE(QFile::exists(keys));
}

} // namespace
