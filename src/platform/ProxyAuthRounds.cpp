#include "platform/ProxyAuthRounds.h"

#include <QByteArrayView>

#include <algorithm>
#include <functional>

namespace platform {

namespace {

using Scheme = ProxyAuthRounds::Scheme;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

QByteArrayView Trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && IsBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

// Calls `found` with each scheme a header value names and the text after its name, read as
// libcurl reads it: a name at the start or after a comma, ended by a blank, a comma or the
// value's end. Schemes libcurl is not allowed to answer count as None.
void ForEachScheme(QByteArrayView value, const std::function<void(Scheme, QByteArrayView)>& found)
{
    struct Name
    {
        QByteArrayView text;
        Scheme scheme;
    };
    static constexpr Name kNames[] = {{"Negotiate", Scheme::None},
                                      {"NTLM", Scheme::Ntlm},
                                      {"Digest", Scheme::Digest},
                                      {"Basic", Scheme::Basic}};
    value = Trimmed(value);
    qsizetype at = 0;
    while (at < value.size()) {
        const QByteArrayView here = value.sliced(at);
        for (const Name& name : kNames) {
            if (here.size() >= name.text.size() &&
                here.first(name.text.size()).compare(name.text, Qt::CaseInsensitive) == 0 &&
                (here.size() == name.text.size() || here[name.text.size()] == ',' ||
                 IsBlank(here[name.text.size()]))) {
                found(name.scheme, here.sliced(name.text.size()));
                break;
            }
        }
        while (at < value.size() && value[at] != ',')
            ++at;
        if (at < value.size())
            ++at;
        while (at < value.size() && IsBlank(value[at]))
            ++at;
    }
}

// Whether a Digest challenge's parameters hold stale=true (a name=value list, values quoted
// or not, commas inside quotes part of the value).
bool IsStale(QByteArrayView parameters)
{
    qsizetype at = 0;
    while (at < parameters.size()) {
        const qsizetype equals = parameters.indexOf('=', at);
        if (equals < 0)
            return false;
        const QByteArrayView name = Trimmed(parameters.sliced(at, equals - at));
        qsizetype end = equals + 1;
        while (end < parameters.size() && IsBlank(parameters[end]))
            ++end;
        QByteArrayView value;
        if (end < parameters.size() && parameters[end] == '"') {
            qsizetype close = end + 1;
            while (close < parameters.size() && parameters[close] != '"')
                close += parameters[close] == '\\' ? 2 : 1;
            value = parameters.sliced(end + 1, std::min(close, parameters.size()) - end - 1);
            end = close + 1;
        } else {
            const qsizetype comma = parameters.indexOf(',', end);
            const qsizetype stop = comma < 0 ? parameters.size() : comma;
            value = Trimmed(parameters.sliced(end, stop - end));
            end = stop;
        }
        if (name.compare("stale", Qt::CaseInsensitive) == 0)
            return value.compare("true", Qt::CaseInsensitive) == 0;
        const qsizetype comma = end < parameters.size() ? parameters.indexOf(',', end) : -1;
        if (comma < 0)
            return false;
        at = comma + 1;
    }
    return false;
}

struct Offer
{
    bool basic = false;
    bool digest = false;
    bool ntlm = false;
    bool digestStale = false; // of the first Digest challenge, the one libcurl reads
    bool ntlmToken = false;   // an NTLM challenge carries the proxy's message
};

Offer Offered(const QByteArrayList& challenges)
{
    Offer offer;
    for (const QByteArray& challenge : challenges) {
        ForEachScheme(challenge, [&](Scheme scheme, QByteArrayView rest) {
            switch (scheme) {
            case Scheme::Basic:
                offer.basic = true;
                break;
            case Scheme::Digest:
                if (!offer.digest)
                    offer.digestStale = IsStale(rest);
                offer.digest = true;
                break;
            case Scheme::Ntlm: {
                offer.ntlm = true;
                const QByteArrayView token = Trimmed(rest);
                offer.ntlmToken = offer.ntlmToken || (!token.isEmpty() && token.front() != ',');
                break;
            }
            case Scheme::None:
                break;
            }
        });
    }
    return offer;
}

bool Offers(const Offer& offer, Scheme scheme)
{
    switch (scheme) {
    case Scheme::Basic:
        return offer.basic;
    case Scheme::Digest:
        return offer.digest;
    case Scheme::Ntlm:
        return offer.ntlm;
    case Scheme::None:
        break;
    }
    return false;
}

} // namespace

ProxyAuthRounds::Scheme ProxyAuthRounds::Chosen(const QByteArrayList& challenges)
{
    const Offer offer = Offered(challenges);
    for (const Scheme scheme : {Scheme::Digest, Scheme::Ntlm, Scheme::Basic}) {
        if (Offers(offer, scheme))
            return scheme;
    }
    return Scheme::None;
}

bool ProxyAuthRounds::MayAnswer(const QByteArrayList& challenges)
{
    ++m_rounds;
    if (m_rounds == 1) {
        m_scheme = Chosen(challenges);
        return true;
    }
    // libcurl answers each round in the best scheme that round offers: in the first one's,
    // or not at all.
    if (Chosen(challenges) != m_scheme)
        return false;
    const Offer offer = Offered(challenges);
    switch (m_scheme) {
    case Scheme::Digest:
        // A nonce that went stale is asked for once more; a refusal is not.
        if (offer.digestStale && !m_staleTaken) {
            m_staleTaken = true;
            return true;
        }
        return false;
    case Scheme::Ntlm:
        // The proxy's message, in answer to the first one; NTLM starting over is a refusal.
        return m_rounds == 2 && offer.ntlmToken;
    case Scheme::Basic:
    case Scheme::None:
        break;
    }
    return false;
}

} // namespace platform
