#pragma once

#include <QtGlobal>

#include <map>

namespace platform {

// Counts the bytes that come on a transfer's TCP sockets, read or not, as the kernel counts
// them: what a library on top reads and parses itself counts too. A socket is known by its
// descriptor and by the socket it was when added, so one closed behind the tally's back (libcurl
// closes a connection attempt that lost without telling) is dropped at the next look, and a
// descriptor taken since by another socket counts nothing of that one.
class SocketTally
{
  public:
    // A new socket, counted from its first byte.
    void Add(int socket);
    // Counts what came on it up to now, then forgets it; before its close.
    void Remove(int socket);
    // Adds what came since the last look; false when a socket cannot tell (no TCP).
    bool Update();
    // What came in all, on every socket ever added, up to the last look.
    quint64 BytesIn() const { return m_bytesIn; }
    // What came and was also read off the sockets, as of now (also a look).
    quint64 BytesRead();
    // How many sockets it counts.
    std::size_t Sockets() const { return m_sockets.size(); }

  private:
    struct Counted
    {
        quint64 identity = 0; // the socket's inode
        quint64 bytes = 0;    // come when last looked at
    };
    std::map<int, Counted> m_sockets;
    quint64 m_bytesIn = 0;
};

} // namespace platform
