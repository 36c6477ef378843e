#include "platform/SocketTally.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using platform::SocketTally;

// Two ends of a TCP connection on the loopback.
struct Connection
{
    int client = -1;
    int server = -1;

    Connection()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(listener, 1) == 0 &&
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            client = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(client, reinterpret_cast<sockaddr*>(&address), length) == 0)
                server = ::accept(listener, nullptr, nullptr);
        }
        ::close(listener);
    }
    ~Connection()
    {
        for (const int end : {client, server}) {
            if (end >= 0)
                ::close(end);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sends `bytes` to the client, and waits until they are there.
    void Send(qsizetype bytes) const
    {
        const int before = Waiting();
        const QByteArray data(bytes, 'x');
        ASSERT_EQ(::send(server, data.constData(), size_t(bytes), 0), bytes);
        for (int i = 0; i < 1000 && Waiting() < before + bytes; ++i)
            ::poll(nullptr, 0, 10);
        ASSERT_EQ(Waiting(), before + bytes);
    }
    int Waiting() const
    {
        int bytes = 0;
        return ::ioctl(client, SIOCINQ, &bytes) == 0 ? bytes : -1;
    }
};

// What came counts whether or not it was read, up to a socket's removal; what was read is
// told apart.
TEST(SocketTally, CountsWhatCameReadOrNot)
{
    const Connection one;
    ASSERT_GE(one.server, 0);
    SocketTally tally;
    tally.Add(one.client);
    one.Send(100);
    EXPECT_TRUE(tally.Update());
    EXPECT_EQ(tally.BytesIn(), 100u);
    EXPECT_EQ(tally.BytesRead(), 0u);
    char buffer[40];
    ASSERT_EQ(::recv(one.client, buffer, sizeof buffer, 0), 40);
    EXPECT_EQ(tally.BytesRead(), 40u);
    one.Send(30);
    tally.Remove(one.client);
    EXPECT_EQ(tally.BytesIn(), 130u) << "the last bytes before its removal";
    one.Send(5);
    tally.Update();
    EXPECT_EQ(tally.BytesIn(), 130u);
}

// A socket closed behind the tally's back is dropped, and the descriptor, taken again by
// another connection, counts nothing of that one.
TEST(SocketTally, DropsASocketClosedBehindItsBack)
{
    const Connection first;
    const Connection second;
    ASSERT_GE(first.server, 0);
    ASSERT_GE(second.server, 0);
    SocketTally tally;
    const int descriptor = ::dup(first.client);
    tally.Add(descriptor);
    first.Send(100);
    tally.Update();
    ASSERT_EQ(tally.BytesIn(), 100u);
    // Closed, then its number taken by the other connection's socket.
    ::close(descriptor);
    ASSERT_EQ(::dup2(second.client, descriptor), descriptor);
    second.Send(1000);
    first.Send(10);
    tally.Update();
    EXPECT_EQ(tally.BytesIn(), 100u);
    EXPECT_EQ(tally.Sockets(), 0u);
    ::close(descriptor);

    // Closed, its number free.
    const int closed = ::dup(first.client);
    tally.Add(closed);
    ::close(closed);
    EXPECT_TRUE(tally.Update());
    EXPECT_EQ(tally.Sockets(), 0u);
}

} // namespace
