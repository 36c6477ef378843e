#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace platform {

// Follows a proxy's challenges (the Proxy-Authenticate values of each of its 407 answers)
// through one request and says whether libcurl may answer the next one. libcurl answers a
// challenge in the best scheme offered (Digest, then NTLM, then Basic) and, on a later one,
// in whatever scheme that one offers, Basic included, for as long as the proxy asks; here
// the password goes only in the scheme of the first challenge, and only for the rounds that
// scheme takes: Basic one, Digest one (and one more for a stale nonce), NTLM two (its
// first message, then its last for the proxy's challenge). A later challenge that offers a
// better scheme beside the first one's would be answered in that one, so it is not answered.
class ProxyAuthRounds
{
  public:
    enum class Scheme { None, Basic, Digest, Ntlm };

    // The scheme libcurl answers these challenges in; None when none of them is offered.
    static Scheme Chosen(const QByteArrayList& challenges);

    // The next 407 of the proxy, with its challenges: true when it may be answered. The
    // first always may (libcurl answers it only when it offers a scheme it takes).
    bool MayAnswer(const QByteArrayList& challenges);
    // The scheme of the first challenge; None before it, or when it offered none libcurl takes.
    Scheme First() const { return m_scheme; }
    int Rounds() const { return m_rounds; }

  private:
    Scheme m_scheme = Scheme::None;
    int m_rounds = 0; // 407s seen
    bool m_staleTaken = false;
};

} // namespace platform
