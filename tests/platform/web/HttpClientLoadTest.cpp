#include "platform/CurlTransfer.h"
#include "platform/HttpClient.h"
#include "support/FloodingPeer.h"
#include "support/LocalHttpServer.h"

#include <QEventLoop>
#include <QRandomGenerator>
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

namespace {

using platform::HttpClient;
using platform::HttpResponse;
using Response = LocalHttpServer::Response;

// Threads that keep the processor of the test's thread busy, as other programs do on a
// loaded machine; the test's thread stays on that processor meanwhile.
class BusyProcessor
{
  public:
    explicit BusyProcessor(int loops)
    {
        sched_getaffinity(0, sizeof m_was, &m_was);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
        for (int i = 0; i < loops; ++i) {
            m_loops.emplace_back([this, one] {
                pthread_setaffinity_np(pthread_self(), sizeof one, &one);
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
        }
    }
    ~BusyProcessor()
    {
        m_stop = true;
        for (std::thread& loop : m_loops)
            loop.join();
        sched_setaffinity(0, sizeof m_was, &m_was);
    }
    BusyProcessor(const BusyProcessor&) = delete;
    BusyProcessor& operator=(const BusyProcessor&) = delete;

  private:
    cpu_set_t m_was{};
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_loops;
};

// 1 MB that gzip packs about 30:1, as a large update file packs: two random bytes in every
// 144, the rest alike.
QByteArray PacksAbout30To1()
{
    QByteArray text(1024 * 1024, 'a');
    QRandomGenerator random(7);
    for (qsizetype i = 0; i + 1 < text.size(); i += 144) {
        text[i] = char(random.bounded(256));
        text[i + 1] = char(random.bounded(256));
    }
    return text;
}

// No guard ends an answer that a server sends in good order, however long its reading and
// unpacking take on a busy machine: a large packed update comes whole, with a length or in
// chunks, plain or secure, with three busy loops on the processor of the test.
TEST(HttpClientLoad, ALargePackedAnswerComesWholeOnABusyProcessor)
{
    constexpr int kMegabytes = 60;
    const QByteArray piece = PacksAbout30To1();
    const QByteArray packed = LocalHttpServer::Gzip(piece, kMegabytes);
    ASSERT_GT(kMegabytes * piece.size() / packed.size(), 25) << "packed about 30:1";
    ASSERT_LT(kMegabytes * piece.size() / packed.size(), 40) << "below the bomb's 40:1";
    LocalHttpServer plain;
    LocalHttpServer secure{LocalHttpServer::Tls{}};
    struct Case
    {
        const char* name;
        LocalHttpServer* server;
        bool chunked;
    };
    const Case cases[] = {
        {"plain, with a length", &plain, false},
        {"plain, in chunks", &plain, true},
        {"secure, with a length", &secure, false},
        {"secure, in chunks", &secure, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Response answer{200, packed, {{"Content-Encoding", "gzip"}}, false};
        answer.chunked = c.chunked;
        c.server->Serve("/update.tvl", answer);
        // As the update asks for its files.
        HttpClient client;
        client.SetTimeoutMs(0);
        client.SetStallLimitMs(30000);
        client.SetMaxBodyBytes(64 * 1024 * 1024);
        client.SetCaCertificates(LocalHttpServer::TestCa());
        HttpResponse response;
        {
            const BusyProcessor busy(3);
            response = client.Get(c.server->Url("/update.tvl"));
        }
        EXPECT_EQ(response.status, 200) << response.error.toStdString();
        ASSERT_EQ(response.body.size(), kMegabytes * piece.size());
        EXPECT_TRUE(response.body.startsWith(piece) && response.body.endsWith(piece));
    }
}

// A body of 200 MB at the full speed of the connection comes whole.
TEST(HttpClientLoad, AHugeBodyAtFullSpeedComesWhole)
{
    constexpr qint64 kBytes = 200LL * 1024 * 1024;
    FloodingPeer::Plan plan;
    plan.head = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kBytes) + "\r\n\r\n";
    plan.piece = QByteArray(64 * 1024, 'x');
    plan.pieceBytes = kBytes;
    plan.forMs = 60000;
    FloodingPeer server(plan);
    HttpClient client;
    client.SetTimeoutMs(0);
    client.SetStallLimitMs(30000);
    const HttpResponse response =
        client.Get(QUrl(QStringLiteral("http://127.0.0.1:%1/big").arg(server.Port())));
    EXPECT_EQ(response.status, 200) << response.error.toStdString();
    EXPECT_EQ(response.body.size(), kBytes);
    EXPECT_TRUE(server.ClosedByTheClient());
}

// A call into libcurl hands on a bounded part of the body, however much waits on the
// connection, so the loop turns between the parts of a fast answer. The peer sends from a
// thread of its own, so that much waits at each call, with a length and in chunks.
TEST(HttpClientLoad, ACallIntoLibcurlHandsOnABoundedPartOfTheBody)
{
    constexpr qint64 kBytes = 64LL * 1024 * 1024;
    const QByteArray piece(64 * 1024, 'x');
    const QByteArray chunk = "10000\r\n" + piece + "\r\n";
    struct Case
    {
        const char* name;
        QByteArray head;
        QByteArray piece;
        qint64 pieceBytes;
    };
    const Case cases[] = {
        {"with a length",
         "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kBytes) + "\r\n\r\n", piece,
         kBytes},
        {"in chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", chunk,
         kBytes / piece.size() * chunk.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloodingPeer::Plan plan{c.head, c.piece, 60000};
        plan.pieceBytes = c.pieceBytes;
        FloodingPeer server(plan);
        QEventLoop loop;
        qint64 body = 0;
        platform::CurlTransfer::Handlers handlers;
        handlers.headerLine = [](QByteArrayView) { return true; };
        handlers.body = [&](QByteArrayView data) {
            body += data.size();
            // The whole body, still framed as sent: the peer then waits, and nothing more comes.
            if (body >= c.pieceBytes)
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            return true;
        };
        handlers.ended = [&](const platform::CurlTransfer::Ended&) { loop.quit(); };
        platform::CurlTransfer transfer(
            {QUrl(QStringLiteral("http://127.0.0.1:%1/big").arg(server.Port())), nullptr, {}},
            std::move(handlers));
        loop.exec();
        EXPECT_EQ(body, c.pieceBytes);
        // One part, and what libcurl hands on at once beyond it.
        EXPECT_LE(transfer.MostBodyBytesInOneCall(),
                  platform::CurlTransfer::kMaxBodyBytesPerCall + CURL_MAX_WRITE_SIZE);
        EXPECT_GT(transfer.MostBodyBytesInOneCall(), 0);
    }
}

// A secure connection whose handshake stops after a few bytes is named as stalled, not as a
// server that never answered: every byte counts, whichever call into libcurl read it, also
// bytes that came before the client's hello and were read in the call that sent it. Bytes
// that trickle keep the request going. Sixteen requests at once, each to a server of its own.
TEST(HttpClientLoad, AHandshakeThatStopsIsNamedAsStalled)
{
    // The start of a TLS record four KB long, of which 200 bytes come.
    const QByteArray start = QByteArray("\x16\x03\x03\x10\x00", 5) + QByteArray(195, '\x02');
    struct Case
    {
        const char* name;
        bool speaksFirst;
        int everyMs; // ten bytes every so often; 0: all at once
    };
    const Case cases[] = {
        {"all at once, before the client's hello", true, 0},
        {"trickled in answer to the hello", false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloodingPeer::Plan plan;
        plan.head = start;
        plan.everyMs = c.everyMs;
        plan.slice = 10;
        plan.speaksFirst = c.speaksFirst;
        plan.answersAnyBytes = true;
        plan.forMs = 20000;
        constexpr int kAtOnce = 16;
        std::vector<std::unique_ptr<FloodingPeer>> servers;
        std::vector<std::unique_ptr<HttpClient>> clients;
        std::vector<HttpResponse> responses(kAtOnce);
        QEventLoop loop;
        int left = kAtOnce;
        for (int i = 0; i < kAtOnce; ++i) {
            servers.push_back(std::make_unique<FloodingPeer>(plan));
            clients.push_back(std::make_unique<HttpClient>());
            clients.back()->SetTimeoutMs(0);
            // Shorter than the trickle, longer than its pauses.
            clients.back()->SetStallLimitMs(1000);
            clients.back()->Start(
                QUrl(QStringLiteral("https://127.0.0.1:%1/odds").arg(servers.back()->Port())),
                [&, i](const HttpResponse& response) {
                    responses[i] = response;
                    if (--left == 0)
                        loop.quit();
                });
        }
        loop.exec();
        for (int i = 0; i < kAtOnce; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(responses[i].error.toStdString(),
                      QStringLiteral("The secure connection to the server 127.0.0.1:%1 stalled: "
                                     "nothing came for 1 seconds.")
                          .arg(servers[i]->Port())
                          .toStdString());
            EXPECT_EQ(servers[i]->Sent(), start.size()) << "all of it before the end";
            EXPECT_TRUE(servers[i]->ClosedByTheClient());
        }
    }
}

} // namespace
