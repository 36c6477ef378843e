#include "platform/CurlLibrary.h"
#include "platform/HttpClient.h"
#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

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

// Names where the system's authorities are read from, for one test; libcurl's own after it.
class SystemCertificatesFrom
{
  public:
    explicit SystemCertificatesFrom(const QString& file)
    {
        platform::CurlLibrary::SetSystemCertificatesForTesting(
            platform::CurlLibrary::CertificateSources{QFile::encodeName(file), {}});
    }
    ~SystemCertificatesFrom() { platform::CurlLibrary::SetSystemCertificatesForTesting({}); }
    SystemCertificatesFrom(const SystemCertificatesFrom&) = delete;
    SystemCertificatesFrom& operator=(const SystemCertificatesFrom&) = delete;
};

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return file.fileName();
}

// The system's authorities are read once a run, not by every secure request, and judge each
// server as they should: the test's server, whose authority they do not hold, is refused each
// time; with the test's authority among them, its server is trusted, under the names of its
// certificate alone.
TEST(HttpClientSecure, TheSystemsAuthoritiesAreReadOnceARun)
{
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    secure.Serve("/page", {200, "secret page", {}, false});
    std::optional<int> reads;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        HttpClient client;
        const HttpResponse response = client.Get(secure.Url("/page"));
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.error.contains("certificate")) << response.error.toStdString();
        if (!reads)
            reads = platform::CurlLibrary::SystemCertificateReads();
        EXPECT_EQ(platform::CurlLibrary::SystemCertificateReads(), *reads);
    }

    QTemporaryDir dir;
    const SystemCertificatesFrom system(
        WriteFile(dir, "authorities.pem", LocalHttpServer::TestCa()));
    // The same server at an address of the loopback that its certificate does not name.
    LocalHttpServer elsewhere{LocalHttpServer::Tls{}};
    elsewhere.Serve("/page", {200, "secret page", {}, false});
    ASSERT_TRUE(elsewhere.ListenOn(0, QHostAddress("127.0.0.2")));
    const QUrl otherName(QStringLiteral("https://127.0.0.2:%1/page").arg(elsewhere.Port()));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        HttpClient client;
        const HttpResponse trusted = client.Get(secure.Url("/page"));
        EXPECT_EQ(trusted.status, 200) << trusted.error.toStdString();
        EXPECT_EQ(trusted.body, "secret page");
        const HttpResponse misnamed = client.Get(otherName);
        EXPECT_EQ(misnamed.status, 0);
        EXPECT_TRUE(misnamed.error.endsWith(
            "no alternative certificate subject name matches target host name '127.0.0.2'."))
            << misnamed.error.toStdString();
        EXPECT_EQ(platform::CurlLibrary::SystemCertificateReads(), *reads + 1);
    }
    EXPECT_TRUE(elsewhere.Requests().isEmpty());
}

// System authorities that cannot be read are named as such, with their file, by every secure
// request of the run; they are not read again for each.
TEST(HttpClientSecure, UnreadableSystemAuthoritiesAreNamed)
{
    QTemporaryDir dir;
    const QString empty = WriteFile(dir, "empty.pem", {});
    const SystemCertificatesFrom system(empty);
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    secure.Serve("/page", {200, "secret page", {}, false});
    const int reads = platform::CurlLibrary::SystemCertificateReads();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        HttpClient client;
        const HttpResponse response = client.Get(secure.Url("/page"));
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.error.toStdString(),
                  QStringLiteral("The secure connection to the server 127.0.0.1:%1 failed: the "
                                 "system's certificate authorities could not be read from %2.")
                      .arg(secure.Port())
                      .arg(empty)
                      .toStdString());
        EXPECT_EQ(platform::CurlLibrary::SystemCertificateReads(), reads + 1);
    }
    EXPECT_TRUE(secure.Requests().isEmpty());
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
