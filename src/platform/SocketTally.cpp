#include "platform/SocketTally.h"

#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <optional>

namespace platform {

namespace {

// The socket a descriptor stands for now; none when it is no socket (any more).
std::optional<quint64> Identity(int socket)
{
    struct stat status
    {
    };
    if (fstat(socket, &status) != 0 || !S_ISSOCK(status.st_mode))
        return std::nullopt;
    return quint64(status.st_ino);
}

// The bytes that have come on a TCP connection so far, read or not; none when it cannot tell.
std::optional<quint64> BytesReceived(int socket)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
        length <
            socklen_t(offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received))
        return std::nullopt;
    return quint64(info.tcpi_bytes_received);
}

} // namespace

void SocketTally::Add(int socket)
{
    m_sockets[socket] = Counted{Identity(socket).value_or(0), 0};
}

void SocketTally::Remove(int socket)
{
    Update();
    m_sockets.erase(socket);
}

bool SocketTally::Update()
{
    bool counted = true;
    for (auto it = m_sockets.begin(); it != m_sockets.end();) {
        Counted& socket = it->second;
        if (Identity(it->first) != socket.identity) {
            it = m_sockets.erase(it);
            continue;
        }
        const std::optional<quint64> now = BytesReceived(it->first);
        if (now) {
            m_bytesIn += *now - std::min(socket.bytes, *now);
            socket.bytes = *now;
        } else {
            counted = false;
        }
        ++it;
    }
    return counted;
}

quint64 SocketTally::BytesRead()
{
    // What waits in a socket is read after what came, so looked at last: a byte that comes
    // meanwhile counts as not read.
    Update();
    quint64 unread = 0;
    for (const auto& [socket, counted] : m_sockets) {
        int waiting = 0;
        if (ioctl(socket, SIOCINQ, &waiting) == 0 && waiting > 0)
            unread += quint64(waiting);
    }
    return m_bytesIn - std::min(unread, m_bytesIn);
}

} // namespace platform
