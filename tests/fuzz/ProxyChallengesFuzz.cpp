// A proxy's 407 answers through one request, as their challenges come: each round is a count
// byte (up to three challenges), then each challenge as a length byte and its text.
#include "FuzzSupport.h"

#include "platform/ProxyAuthRounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using platform::ProxyAuthRounds;
    fuzz::Input input(data, size);
    ProxyAuthRounds rounds;
    ProxyAuthRounds::Scheme first = ProxyAuthRounds::Scheme::None;
    int answered = 0;
    for (int round = 0; round < 16; ++round) {
        QByteArrayList challenges;
        for (int count = input.Byte() % 4; count > 0; --count)
            challenges << input.Field();
        if (round == 0)
            first = ProxyAuthRounds::Chosen(challenges);
        const bool answers = rounds.MayAnswer(challenges);
        fuzz::Check(round > 0 || answers, "the first challenge may be answered");
        if (round > 0 && answers) {
            ++answered;
            fuzz::Check(first == ProxyAuthRounds::Scheme::Digest ||
                            first == ProxyAuthRounds::Scheme::Ntlm,
                        "only Digest and NTLM take a second round");
            fuzz::Check(ProxyAuthRounds::Chosen(challenges) == first,
                        "a later round is answered only in the first one's scheme");
        }
        fuzz::Check(answered <= 1, "no scheme takes a third round");
    }
    return 0;
}
