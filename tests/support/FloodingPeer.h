#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

// A peer on 127.0.0.1 that takes one connection, reads the request's head, answers with
// `head` and then sends `piece` over and over, as fast as the connection takes it, for
// `forMs` milliseconds. It runs in a thread of its own, so the client's thread cannot slow
// it down: the client finds bytes waiting for as long as it reads. It tells whether the
// client closed the connection before its time was up.
class FloodingPeer
{
  public:
    FloodingPeer(QByteArray head, QByteArray piece, int forMs);
    ~FloodingPeer();
    FloodingPeer(const FloodingPeer&) = delete;
    FloodingPeer& operator=(const FloodingPeer&) = delete;

    quint16 Port() const { return m_port; }
    // Waits until it has stopped sending; true when that was the client's close.
    bool ClosedByTheClient();

  private:
    void Run(QByteArray head, QByteArray piece, int forMs);

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_closedByClient{false};
    std::thread m_thread;
};
