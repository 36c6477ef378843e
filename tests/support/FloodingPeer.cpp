/*
 * The constructor binds a listener to a free loopback port and starts a thread running Run. Run
 * accepts one connection, reads the request as the plan says, sends the head and pieces through
 * Send, then idles in Wait until the deadline. m_stop, m_closedByClient and m_sent are atomics
 * shared with the test's thread. The destructor sets m_stop and joins, so every loop polls in
 * short slices to notice it.
 */
#include "support/FloodingPeer.h"

#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits up to `ms` for the socket to be ready, or to fail; false when neither came.
bool Ready(int socket, short events, int ms)
{
    pollfd watched{socket, events, 0};
    // poll returns 0 on timeout; an error or hang-up also sets revents, so a failed socket counts
    // as ready and the next recv or send reports it.
    return ::poll(&watched, 1, ms) > 0 && watched.revents != 0;
}

} // namespace

using Clock = std::chrono::steady_clock;

FloodingPeer::FloodingPeer(QByteArray head, QByteArray piece, int forMs)
    : FloodingPeer(Plan{std::move(head), std::move(piece), forMs})
{
}

FloodingPeer::FloodingPeer(Plan plan)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the system choose; on any failure the constructor returns with no thread, and
    // Port() stays 0.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 1) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this, plan = std::move(plan)] { Run(plan); });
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

int FloodingPeer::Accept()
{
    while (!m_stop) {
        if (Ready(m_listener, POLLIN, 50))
            return ::accept(m_listener, nullptr, nullptr);
    }
    return -1;
}

void FloodingPeer::Run(const Plan& plan)
{
    const int connection = Accept();
    if (connection < 0)
        return;
    QByteArray request;
    char buffer[4096];
    // Reading ends at the blank line after the head, at the first bytes when answersAnyBytes is
    // set, at once when speaksFirst is set, or when the client closes.
    while (!m_stop && !plan.speaksFirst && !request.contains("\r\n\r\n") &&
           !(plan.answersAnyBytes && !request.isEmpty())) {
        if (!Ready(connection, POLLIN, 50))
            continue;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, qsizetype(got));
    }
    // The deadline is set after the request is read, so forMs counts from the answer, not from the
    // connection.
    m_end = Clock::now() + std::chrono::milliseconds(plan.forMs);
    bool open = Send(connection, plan, plan.head);
    qint64 pieces = 0;
    while (open && !plan.piece.isEmpty() && (plan.pieceBytes < 0 || pieces < plan.pieceBytes)) {
        // With pieceBytes 100 and a 64-byte piece, the first send is 64 bytes, the second only 36,
        // and then the loop ends.
        const qint64 next = plan.pieceBytes < 0
                                ? plan.piece.size()
                                : std::min<qint64>(plan.piece.size(), plan.pieceBytes - pieces);
        open = Send(connection, plan, plan.piece.first(next));
        pieces += next;
    }
    if (open)
        Wait(connection, m_end);
    ::close(connection);
}

bool FloodingPeer::Send(int connection, const Plan& plan, QByteArray out)
{
    while (!out.isEmpty()) {
        if (m_stop || Clock::now() >= m_end)
            return false;
        if (!Ready(connection, POLLOUT, 50))
            continue;
        const size_t size =
            plan.everyMs > 0 ? size_t(std::min(plan.slice, out.size())) : size_t(out.size());
        const ssize_t sent = ::send(connection, out.constData(), size, MSG_NOSIGNAL);
        if (sent < 0) {
            m_closedByClient = true;
            return false;
        }
        m_sent += sent;
        out.remove(0, qsizetype(sent));
        if (plan.everyMs > 0 &&
            !Wait(connection, Clock::now() + std::chrono::milliseconds(plan.everyMs)))
            return false;
    }
    return true;
}

bool FloodingPeer::Wait(int connection, Clock::time_point until)
{
    char buffer[4096];
    // The wait ends at whichever comes first, `until` or the overall deadline, so a pacing pause
    // never outlasts forMs.
    while (!m_stop && Clock::now() < std::min(until, m_end)) {
        if (!Ready(connection, POLLIN, 20))
            continue;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            m_closedByClient = true;
            return false;
        }
    }
    return !m_stop && Clock::now() < m_end;
}
