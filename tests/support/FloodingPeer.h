#pragma once

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <thread>

// A peer on 127.0.0.1 that takes one connection, reads the request's head (or only the first
// bytes that come, as a TLS server reads a hello), answers with `head` and then sends `piece`
// over and over, as fast as the connection takes it or paced, until `forMs` milliseconds
// have passed; the connection stays open until then. It runs in a thread of its own, so the
// client's thread cannot slow it down: the client finds bytes waiting for as long as it
// reads. It tells whether the client closed the connection before its time was up.
class FloodingPeer
{
  public:
    struct Plan
    {
        QByteArray head;
        QByteArray piece; // none: nothing after the head
        int forMs = 0;
        // What it sends goes `slice` bytes at a time, one every `everyMs` milliseconds; 0:
        // as fast as the connection takes it.
        int everyMs = 0;
        qsizetype slice = 0;
        qint64 pieceBytes = -1; // at most this many bytes of pieces; -1: no end
        bool answersAnyBytes = false;
        bool speaksFirst = false; // sends at once, before anything comes
    };

    FloodingPeer(QByteArray head, QByteArray piece, int forMs);
    explicit FloodingPeer(Plan plan);
    ~FloodingPeer();
    FloodingPeer(const FloodingPeer&) = delete;
    FloodingPeer& operator=(const FloodingPeer&) = delete;

    quint16 Port() const { return m_port; }
    // Waits until it has stopped sending; true when that was the client's close.
    bool ClosedByTheClient();
    // Bytes handed to the connection so far, the head's included.
    qint64 Sent() const { return m_sent; }

  private:
    void Run(const Plan& plan);
    int Accept();
    // Sends `out` as the plan paces it; false once the connection is gone or time is up.
    bool Send(int connection, const Plan& plan, QByteArray out);
    // Reads and drops what the client sends until then, or the end of the time; false when
    // the client closed or the time is up.
    bool Wait(int connection, std::chrono::steady_clock::time_point until);

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_closedByClient{false};
    std::atomic<qint64> m_sent{0};
    std::chrono::steady_clock::time_point m_end;
    std::thread m_thread;
};
