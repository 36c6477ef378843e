#include "support/FloodingPeer.h"

#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Waits up to `ms` for the socket to be ready, or to fail; false when neither came.
bool Ready(int socket, short events, int ms)
{
    pollfd watched{socket, events, 0};
    return ::poll(&watched, 1, ms) > 0 && watched.revents != 0;
}

} // namespace

FloodingPeer::FloodingPeer(QByteArray head, QByteArray piece, int forMs)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 1) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this, head, piece, forMs] { Run(head, piece, forMs); });
}

FloodingPeer::~FloodingPeer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

bool FloodingPeer::ClosedByTheClient()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_closedByClient;
}

void FloodingPeer::Run(QByteArray head, QByteArray piece, int forMs)
{
    int connection = -1;
    while (!m_stop && connection < 0) {
        if (Ready(m_listener, POLLIN, 50))
            connection = ::accept(m_listener, nullptr, nullptr);
    }
    if (connection < 0)
        return;
    QByteArray request;
    char buffer[4096];
    while (!m_stop && !request.contains("\r\n\r\n")) {
        if (!Ready(connection, POLLIN, 50))
            continue;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, qsizetype(got));
    }
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(forMs);
    QByteArray out = head;
    while (!m_stop && Clock::now() < end) {
        if (!Ready(connection, POLLOUT, 50))
            continue;
        const ssize_t sent = ::send(connection, out.constData(), size_t(out.size()), MSG_NOSIGNAL);
        if (sent < 0) {
            m_closedByClient = true;
            break;
        }
        out.remove(0, qsizetype(sent));
        if (out.isEmpty())
            out = piece;
    }
    ::close(connection);
}
